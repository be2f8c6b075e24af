// The tray icon. The real path goes to the desktop's notification area through the window system;
// where the desktop has none, NIM_ADD fails so the caller can fall back. The fake keeps the icons
// and lets a test click them.
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/services/ServiceMode.h"
#include "platform/services/ServicesTesting.h"
#include "platform/services/Shell.h"
#include "platform/window/TrayIcons.h"
#include "platform/window/WinUser.h"

namespace zurerer::services {
namespace {

// The fake notification area shared by Shell_NotifyIconW and the test helpers; the mutex guards
// both members, and an icon is identified by its window and id together, a pair NIM_ADD lets exist
// at most once.
struct FakeTray {
  std::mutex mutex;
  bool present = true;
  std::vector<testing::FakeTrayIcon> icons;
};

FakeTray& Tray() {
  static FakeTray tray;
  return tray;
}

// Reads at most the first 63 units and stops at the first zero, so the 64th is never read: "abc"
// followed by a zero gives "abc", and an unterminated tip gives its first 63 units.
std::u16string TrayTip(const NOTIFYICONDATAW& d) {
  return std::u16string(d.szTip, std::find(d.szTip, d.szTip + 63, u'\0'));
}

// Only members whose NIF_ flag is set change, so an NIM_MODIFY carrying only NIF_TIP keeps the
// earlier callback message and icon.
void TrayApply(testing::FakeTrayIcon& icon, const NOTIFYICONDATAW& d) {
  if (d.uFlags & NIF_MESSAGE) icon.callbackMessage = d.uCallbackMessage;
  if (d.uFlags & NIF_ICON) icon.icon = d.hIcon;
  if (d.uFlags & NIF_TIP) icon.tip = TrayTip(d);
}

}  // namespace

namespace testing {

void SetFakeTrayPresent(bool present) {
  std::lock_guard<std::mutex> lock(Tray().mutex);
  Tray().present = present;
  // Taking the tray away drops its icons, so they must be added again once it returns.
  if (!present) Tray().icons.clear();
}

std::vector<FakeTrayIcon> FakeTrayIcons() {
  std::lock_guard<std::mutex> lock(Tray().mutex);
  return Tray().icons;
}

bool ClickFakeTrayIcon(HWND hwnd, UINT id, UINT mouseMessage) {
  UINT callback = 0;
  {
    std::lock_guard<std::mutex> lock(Tray().mutex);
    auto it = std::find_if(Tray().icons.begin(), Tray().icons.end(),
                           [&](const FakeTrayIcon& i) { return i.hwnd == hwnd && i.id == id; });
    // A click on an unknown icon, or on one added without a callback message, posts nothing.
    if (it == Tray().icons.end() || !it->callbackMessage) return false;
    callback = it->callbackMessage;
  }
  // Posted after the lock is released, with the icon id in wParam and the mouse message in lParam.
  return PostMessageW(hwnd, callback, id, static_cast<LPARAM>(mouseMessage)) != FALSE;
}

}  // namespace testing
}  // namespace zurerer::services

namespace {

using zurerer::services::TrayTip;

// Fields whose flag is clear reach the window layer as 0, null or an empty tip on NIM_ADD, and as
// null pointers on NIM_MODIFY.
BOOL RealNotifyIcon(DWORD message, const NOTIFYICONDATAW& d) {
  namespace zw = zurerer::window;
  switch (message) {
    case NIM_ADD:
      return zw::AddTrayIcon(d.hWnd, d.uID, (d.uFlags & NIF_MESSAGE) ? d.uCallbackMessage : 0,
                             (d.uFlags & NIF_ICON) ? d.hIcon : nullptr,
                             (d.uFlags & NIF_TIP) ? TrayTip(d) : std::u16string());
    case NIM_MODIFY: {
      // Built before the call so the pointer passed for the tip refers to a string that lives
      // through it.
      const std::u16string tip = TrayTip(d);
      return zw::ModifyTrayIcon(d.hWnd, d.uID, (d.uFlags & NIF_MESSAGE) ? &d.uCallbackMessage : nullptr,
                                (d.uFlags & NIF_ICON) ? &d.hIcon : nullptr, (d.uFlags & NIF_TIP) ? &tip : nullptr);
    }
    case NIM_DELETE: return zw::DeleteTrayIcon(d.hWnd, d.uID);
    default: return FALSE;
  }
}

}  // namespace

BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data) {
  using namespace zurerer::services;
  if (!data) return FALSE;
  if (!FakeServices()) return RealNotifyIcon(message, *data);
  std::lock_guard<std::mutex> lock(Tray().mutex);
  if (!Tray().present) return FALSE;
  auto it = std::find_if(Tray().icons.begin(), Tray().icons.end(), [&](const testing::FakeTrayIcon& i) {
    return i.hwnd == data->hWnd && i.id == data->uID;
  });
  switch (message) {
    case NIM_ADD: {
      // Refused for an icon that is already there or for a handle that is not a window.
      if (it != Tray().icons.end() || !IsWindow(data->hWnd)) return FALSE;
      testing::FakeTrayIcon icon{data->hWnd, data->uID, 0, nullptr, {}};
      TrayApply(icon, *data);
      Tray().icons.push_back(icon);
      return TRUE;
    }
    case NIM_MODIFY:
      if (it == Tray().icons.end()) return FALSE;
      TrayApply(*it, *data);
      return TRUE;
    case NIM_DELETE:
      if (it == Tray().icons.end()) return FALSE;
      Tray().icons.erase(it);
      return TRUE;
    default:
      return FALSE;
  }
}
