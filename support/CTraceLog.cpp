#include "support/CTraceLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WideString.h"

CTraceLog* g_pTraceLog = nullptr;

namespace {

const char16_t* TraceLevelLabel(DWORD dwLevel) {
  switch (dwLevel) {
    case TRACE_FUNC_ENTRY: return u"[Func Entry]";
    case TRACE_FUNC_RETURN: return u"[Func Return]";
    case TRACE_VAR_CHANGED: return u"[Var Changed]";
    case TRACE_RECEIVE_MSG: return u"[Receive Msg]";
    case TRACE_SEND_MSG: return u"[Send Msg]";
    case TRACE_PROMPT: return u"[Prompt]";
    case TRACE_CALL_FAIL: return u"[Call Fail]";
    case TRACE_EXCEPTION: return u"[Exception]";
    case TRACE_FATAL: return u"[Fatal]";
    case TRACE_OTHER_ERROR: return u"[Other Error]";
    default: return u"[Other";
  }
}

// The bytes of a record as the log file holds them: every line feed as CR LF, every character up
// to U+00FF as the one byte of its value, and any other character as '?' so the rest of the text
// is still written.
void TraceAppendBytes(std::string& out, std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\n') {
      out += "\r\n";
    } else if (c <= 0xFF) {
      out += static_cast<char>(c);
    } else {
      out += '?';
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
    }
  }
}

}  // namespace

CTraceLog::CTraceLog() : m_nRunMode(0), m_dwTraceMask(0xFFFFFFFF), m_bPopupMsgbox(1), m_bEnabled(0) {
  g_pTraceLog = this;
}

CTraceLog::~CTraceLog() {
  if (g_pTraceLog == this) g_pTraceLog = nullptr;
}

BOOL CTraceLog::bInitialize() { return bLoadSettings() ? TRUE : FALSE; }

BOOL CTraceLog::bUninitialize() { return TRUE; }

BOOL CTraceLog::bWriteLog(DWORD dwLevel, LPCWSTR pszText, LPCWSTR pszClass, LPCWSTR pszMethod, LPCWSTR pszFile,
                          int nLine, LPCWSTR pszExtra) {
  if (!m_bEnabled || (dwLevel & m_dwTraceMask) == 0) return TRUE;
  std::u16string entry;
  if (pszFile) {
    entry += u"FileName: ";
    entry += pszFile;
    if (nLine != -1) {
      entry += u" Line: ";
      entry += zurerer::FromUtf8(std::to_string(nLine));
    }
    entry += u'\n';
  }
  entry += TraceLevelLabel(dwLevel);
  if (pszClass) entry += pszClass;
  if (pszMethod) {
    entry += u"::";
    entry += pszMethod;
  }
  if (pszExtra) {
    entry += u"::";
    entry += pszExtra;
  }
  if (pszText) {
    entry += u'=';
    entry += pszText;
  }
  return bAppendLine(entry.c_str());
}

std::string CTraceLog::TodaysFilePath() {
  // The "Log" folder beside the executable, or in the user's data folder when the program's own
  // folder cannot be written.
  std::u16string folder = zurerer::ProgramFileToWrite(u"Log");
  if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(folder.c_str(), nullptr))
    return {};
  SYSTEMTIME now;
  GetLocalTime(&now);
  char szName[64];
  std::snprintf(szName, sizeof szName, "_%04d-%02d-%02d.log", now.wYear, now.wMonth, now.wDay);
  return zurerer::ToUtf8(folder + u"/" + (GetLogName() ? GetLogName() : u"")) + szName;
}

BOOL CTraceLog::bAppendLine(LPCWSTR pszEntry) {
  std::string path = TodaysFilePath();
  if (path.empty()) return FALSE;
  SYSTEMTIME now;
  GetLocalTime(&now);

  char szTime[16];
  std::snprintf(szTime, sizeof szTime, "%02d:%02d:%02d ", now.wHour, now.wMinute, now.wSecond);
  std::string record = szTime;
  TraceAppendBytes(record, pszEntry ? std::u16string_view(pszEntry) : std::u16string_view());
  record += "\r\n";

  // One write per record on a file opened for appending: records of two threads never interleave.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return TRUE;  // the entry is lost
  size_t done = 0;
  while (done < record.size()) {
    ssize_t n = ::write(fd, record.data() + done, record.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return TRUE;
}
