/*
 * Turns a caught exception into a debugger message and a TRACE_EXCEPTION log entry; each report
 * function builds its text and hands it to CatchReport, and does nothing while no log object
 * exists.
 */
#include "support/CatchProtocol.h"

#include "platform/base/DebugOutput.h"
#include "platform/base/WideString.h"
#include "support/CTraceLog.h"

namespace zurerer {
namespace {

// The texts are built to their full length: a long reason or name is never cut.
void CatchReport(const std::u16string& text, LPCWSTR pszClass, LPCWSTR pszMethod) {
  OutputDebugStringW(text.c_str());
  // Unlike the debugger output, this entry is dropped when logging is off or the mask lacks the
  // bit.
  g_pTraceLog->bWriteLog(TRACE_EXCEPTION, text.c_str(), pszClass, pszMethod, nullptr, -1, nullptr);
}

std::u16string CatchWhere(LPCWSTR pszClass, LPCWSTR pszMethod) {
  return std::u16string(pszClass ? pszClass : u"") + u"::" + (pszMethod ? pszMethod : u"") + u"\n";
}

}  // namespace

void ReportSehException(const seh_exception_base& e, LPCWSTR pszClass, LPCWSTR pszMethod) {
  if (!g_pTraceLog) return;
  CatchReport(e.get_report().str(), pszClass, pszMethod);
}

void ReportStdException(const std::exception& e, LPCWSTR pszClass, LPCWSTR pszMethod) {
  if (!g_pTraceLog) return;
  const char* reason = e.what();
  std::u16string text = u"Exception Reason: " + FromUtf8(reason ? reason : "") + u"; At: " +
                        CatchWhere(pszClass, pszMethod);
  // Class and method are inside the text already, so they go as null.
  CatchReport(text, nullptr, nullptr);
}

void ReportOtherException(LPCWSTR pszClass, LPCWSTR pszMethod) {
  if (!g_pTraceLog) return;
  CatchReport(u"Exception At: " + CatchWhere(pszClass, pszMethod), nullptr, nullptr);
}

}  // namespace zurerer
