// The diagnostics log: one text file per day in the program's "Log" folder, written through the
// process's one log object (g_pTraceLog), which the application context derives from CTraceLog.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

// Levels; the one given to bWriteLog picks the label that opens the entry.
constexpr DWORD TRACE_FUNC_ENTRY = 0x1;
constexpr DWORD TRACE_FUNC_RETURN = 0x2;
constexpr DWORD TRACE_VAR_CHANGED = 0x4;
constexpr DWORD TRACE_RECEIVE_MSG = 0x100;
constexpr DWORD TRACE_SEND_MSG = 0x200;
constexpr DWORD TRACE_PROMPT = 0x400;
constexpr DWORD TRACE_CALL_FAIL = 0x10000;
constexpr DWORD TRACE_EXCEPTION = 0x20000;
constexpr DWORD TRACE_FATAL = 0x40000;
constexpr DWORD TRACE_OTHER_ERROR = 0x80000;

class CTraceLog {
 public:
  // Makes this object the process's log (g_pTraceLog); logging stays off until bLoadSettings.
  CTraceLog();
  virtual ~CTraceLog();
  CTraceLog(const CTraceLog&) = delete;
  CTraceLog& operator=(const CTraceLog&) = delete;

  // TRUE when bLoadSettings succeeds. Overrides call this first.
  virtual BOOL bInitialize();
  // TRUE. Overrides call this first.
  virtual BOOL bUninitialize();
  // The name that begins the daily file's name.
  virtual LPCWSTR GetLogName() = 0;
  // Fills the four settings below; non-zero on success.
  virtual BOOL bLoadSettings() = 0;

  // Writes one entry when logging is enabled and the level shares a bit with the trace mask;
  // TRUE when nothing was to be written, else the result of bAppendLine. Null parts are left
  // out; nLine -1 means no line.
  BOOL bWriteLog(DWORD dwLevel, LPCWSTR pszText, LPCWSTR pszClass, LPCWSTR pszMethod, LPCWSTR pszFile,
                 int nLine, LPCWSTR pszExtra);
  // Appends one record ("HH:MM:SS ", the entry, a line end) to today's file, creating the Log
  // folder when it is missing. FALSE only when that folder cannot be made; an entry whose file
  // cannot be opened is lost.
  BOOL bAppendLine(LPCWSTR pszEntry);
  // The path of today's file (UTF-8), making the Log folder when it is missing; empty when that
  // folder cannot be made.
  std::string TodaysFilePath();

  int m_nRunMode;
  DWORD m_dwTraceMask;
  BOOL m_bPopupMsgbox;
  BOOL m_bEnabled;
};

// The process's log object, or null while there is none.
extern CTraceLog* g_pTraceLog;
