// Small system helpers of the support library: the text of the last error, the product strings of
// a version resource, and a wait that keeps the thread's messages flowing.
#pragma once

#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"

// Stores the thread's last error code in dwCode and returns the system's text for it (ending in
// "\r\n"), or the empty string when the system has none.
CString GetLastErrorText(DWORD& dwCode);

// Reads ProductName, InternalName and ProductVersion from the version information of the file, or
// of the module when pszPath is null, in its first translation. TRUE only when all three were read;
// the strings read before a failure keep their new values, the others stay as they were.
BOOL bGetVersionStrings(LPCWSTR pszPath, HMODULE hModule, CString& strProductName, CString& strInternalName,
                        CString& strProductVersion);

// Waits about nMilliseconds while dispatching the thread's messages: each pass takes at most one
// message off the queue, then sleeps 10 ms (5 ms when the wait is 5 ms or less); at least one pass.
void vPumpMessages(int nMilliseconds);
