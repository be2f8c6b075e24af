/*
 * Wraps three system services in RunGuarded: the text of the last error through FormatMessageW,
 * product strings through the version-information API, and a timed wait that dispatches queued
 * messages. The functions share no state.
 */
#include "support/SystemHelpers.h"

#include <cstdio>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Errors.h"
#include "platform/base/LocalMemory.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/VersionInfo.h"
#include "platform/resource/Resources.h"
#include "platform/window/WinUser.h"
#include "support/CatchProtocol.h"

CString GetLastErrorText(DWORD& dwCode) {
  // The code is read before RunGuarded runs, because any call made inside it could change the
  // thread's last error.
  dwCode = GetLastError();
  DWORD dwWanted = dwCode;
  return zurerer::RunGuarded(u"", u"GetLastErrorText", CString(), [&] {
    LPWSTR pszText = nullptr;
    DWORD dwLength = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        dwWanted, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&pszText), 0, nullptr);
    CString strText;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER has the system allocate the text, which has to be released
    // with LocalFree. The returned length excludes the terminator.
    if (dwLength && pszText) strText = CString(pszText, static_cast<int>(dwLength));
    if (pszText) LocalFree(pszText);
    return strText;
  });
}

BOOL bGetVersionStrings(LPCWSTR pszPath, HMODULE hModule, CString& strProductName, CString& strInternalName,
                        CString& strProductVersion) {
  return zurerer::RunGuarded(u"", u"bGetVersionStrings", FALSE, [&]() -> BOOL {
    std::vector<WCHAR> module;
    if (!pszPath) {
      module.resize(4096);
      if (!GetModuleFileNameW(hModule, module.data(), static_cast<DWORD>(module.size()))) return FALSE;
      pszPath = module.data();
    }
    DWORD dwHandle = 0;
    DWORD dwSize = GetFileVersionInfoSizeW(pszPath, &dwHandle);
    if (!dwSize) return FALSE;
    std::vector<BYTE> info(dwSize);
    if (!GetFileVersionInfoW(pszPath, 0, dwSize, info.data())) return FALSE;

    LPVOID pTranslation = nullptr;
    UINT nLength = 0;
    // The Translation value holds pairs of a language word and a code-page word. At least one pair
    // (4 bytes) is required, and only the first pair is used.
    if (!VerQueryValueW(info.data(), u"\\VarFileInfo\\Translation", &pTranslation, &nLength) || nLength < 4)
      return FALSE;
    const WORD* pWords = static_cast<const WORD*>(pTranslation);
    char szBlock[16];
    // The block name is both words as eight lowercase hex digits, e.g. language 0x0409 and code
    // page 0x04b0 give "040904b0".
    std::snprintf(szBlock, sizeof szBlock, "%04x%04x", pWords[0], pWords[1]);

    CString* targets[] = {&strProductName, &strInternalName, &strProductVersion};
    const char16_t* names[] = {u"ProductName", u"InternalName", u"ProductVersion"};
    for (int i = 0; i < 3; ++i) {
      CString strQuery = CString(u"\\StringFileInfo\\") + CString(szBlock) + u"\\" + names[i];
      LPVOID pValue = nullptr;
      UINT nValueLength = 0;
      // A missing name ends the read at once, so the outputs assigned in earlier passes keep their
      // new values.
      if (!VerQueryValueW(info.data(), strQuery, &pValue, &nValueLength)) return FALSE;
      *targets[i] = static_cast<LPCWSTR>(pValue);
    }
    return TRUE;
  });
}

void vPumpMessages(int nMilliseconds) {
  zurerer::RunGuarded(u"", u"vPumpMessages", [&] {
    // A wait over 5 ms steps by 10 ms, otherwise by 5 ms. The do loop runs at least once, so a 0
    // ms wait still sleeps 5 ms, and a 25 ms wait takes three passes and 30 ms.
    DWORD dwStep = nMilliseconds > 5 ? 10 : 5;
    int nWaited = 0;
    do {
      MSG msg;
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      Sleep(dwStep);
      nWaited += static_cast<int>(dwStep);
    } while (nWaited < nMilliseconds);
  });
}
