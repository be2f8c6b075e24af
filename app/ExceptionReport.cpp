/*
 * Turns a caught framework exception into one report line and sends it to the debugger output and,
 * when a trace log exists, to that log. It also tells an existing file from a missing path or a
 * folder.
 */
#include "app/ExceptionReport.h"

#include <string>

#include "framework/core/CException.h"
#include "platform/base/DebugOutput.h"
#include "platform/base/Files.h"
#include "support/CTraceLog.h"

namespace zurerer {

void ReportFrameworkException(const CException* e, LPCWSTR pszClass, LPCWSTR pszMethod) {
  WCHAR reason[512] = {0};
  // A null exception, or one that gives no text or an empty text, gets the shorter "Exception At"
  // form.
  const bool hasReason = e != nullptr && e->GetErrorMessage(reason, 512) && reason[0] != 0;
  std::u16string text = hasReason ? u"Exception Reason: " + std::u16string(reason) + u"; At: " : u"Exception At: ";
  // A null class or method name becomes empty, so a free function reported with an empty class
  // reads "::hGetDib".
  text += std::u16string(pszClass ? pszClass : u"") + u"::" + (pszMethod ? pszMethod : u"") + u"\n";
  OutputDebugStringW(text.c_str());
  if (g_pTraceLog) g_pTraceLog->bWriteLog(TRACE_EXCEPTION, text.c_str(), nullptr, nullptr, nullptr, -1, nullptr);
}

bool IsExistingFile(LPCWSTR path) {
  if (path == nullptr || path[0] == 0) return false;
  // A missing path gives INVALID_FILE_ATTRIBUTES, and a folder is turned away by its directory
  // bit.
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace zurerer
