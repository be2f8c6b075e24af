#include "support/SystemHelpers.h"

#include "platform/base/Clock.h"
#include "platform/base/Errors.h"
#include "platform/base/LocalMemory.h"
#include "platform/window/WinUser.h"
#include "support/CatchProtocol.h"

CString GetLastErrorText(DWORD& dwCode) {
  dwCode = GetLastError();
  DWORD dwWanted = dwCode;
  return zurerer::RunGuarded(u"", u"GetLastErrorText", CString(), [&] {
    LPWSTR pszText = nullptr;
    DWORD dwLength = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        dwWanted, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&pszText), 0, nullptr);
    CString strText;
    if (dwLength && pszText) strText = CString(pszText, static_cast<int>(dwLength));
    if (pszText) LocalFree(pszText);
    return strText;
  });
}

void vPumpMessages(int nMilliseconds) {
  zurerer::RunGuarded(u"", u"vPumpMessages", [&] {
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
