/*
 * Drives Shell_NotifyIconW through adding, modifying, clicking and deleting one icon, whose owner
 * window records the callback messages, and through the refusal when no tray is present. TrayData
 * fills the fields every call here shares. TrayOwner's static list gathers WM_USER + 110 messages
 * once the queue is pumped.
 */
#include <gtest/gtest.h>

#include "platform/services/ServicesTesting.h"
#include "platform/services/Shell.h"
#include "platform/window/WinUser.h"

namespace {

namespace st = zurerer::services::testing;

struct TrayOwner {
  HWND hwnd = nullptr;
  static std::vector<std::pair<WPARAM, LPARAM>>& Clicks() {
    static std::vector<std::pair<WPARAM, LPARAM>> clicks;
    return clicks;
  }
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // WM_USER + 110 is the callback message TrayData registers; wParam is the icon id and lParam
    // the mouse message.
    if (m == WM_USER + 110) Clicks().emplace_back(w, l);
    return DefWindowProcW(h, m, w, l);
  }
  TrayOwner() {
    Clicks().clear();
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = u"TrayOwner";
    RegisterClassW(&wc);
    hwnd = CreateWindowExW(0, u"TrayOwner", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  ~TrayOwner() { DestroyWindow(hwnd); }
};

NOTIFYICONDATAW TrayData(HWND hwnd, UINT flags, const char16_t* tip) {
  NOTIFYICONDATAW nid{};
  nid.cbSize = 152;
  nid.hWnd = hwnd;
  nid.uID = 112;
  nid.uFlags = flags;
  nid.uCallbackMessage = WM_USER + 110;
  // Copies the tip up to its terminating zero or 64 units; the rest stays zero from the
  // value-initialised struct.
  for (int i = 0; tip[i] && i < 64; ++i) nid.szTip[i] = tip[i];
  return nid;
}

}  // namespace

TEST(NotifyIcon, AddModifyClickDelete) {
  st::SetFakeTrayPresent(true);
  TrayOwner owner;
  NOTIFYICONDATAW nid = TrayData(owner.hwnd, NIF_MESSAGE | NIF_ICON | NIF_TIP, u"Zurerer");
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &nid));
  // Adding the same window and id a second time is refused.
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &nid));
  ASSERT_EQ(st::FakeTrayIcons().size(), 1u);
  EXPECT_EQ(st::FakeTrayIcons()[0].tip, u"Zurerer");
  EXPECT_EQ(st::FakeTrayIcons()[0].callbackMessage, WM_USER + 110u);

  // A tip filling all 64 units without its zero keeps 63 of them.
  NOTIFYICONDATAW tip = TrayData(owner.hwnd, NIF_TIP, u"");
  // Every unit of szTip is filled, leaving no terminating zero.
  for (WCHAR& c : tip.szTip) c = u'x';
  ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &tip));
  EXPECT_EQ(st::FakeTrayIcons()[0].tip, std::u16string(63, u'x'));
  // This modify leaves out NIF_MESSAGE, so the callback message stays as it was.
  EXPECT_EQ(st::FakeTrayIcons()[0].callbackMessage, WM_USER + 110u);

  ASSERT_TRUE(st::ClickFakeTrayIcon(owner.hwnd, 112, WM_LBUTTONDOWN));
  ASSERT_TRUE(st::ClickFakeTrayIcon(owner.hwnd, 112, WM_RBUTTONUP));
  // Id 113 names no icon, so the click fails and posts nothing.
  EXPECT_FALSE(st::ClickFakeTrayIcon(owner.hwnd, 113, WM_RBUTTONUP));
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  // Each click arrives as the callback message, with wParam the id 112 and lParam the mouse
  // message.
  EXPECT_EQ(TrayOwner::Clicks(), (std::vector<std::pair<WPARAM, LPARAM>>{{112, WM_LBUTTONDOWN}, {112, WM_RBUTTONUP}}));

  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &nid));
  // Deleting a second time fails.
  EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &nid));
  EXPECT_TRUE(st::FakeTrayIcons().empty());
}

TEST(NotifyIcon, WithoutTrayAddFails) {
  TrayOwner owner;
  NOTIFYICONDATAW nid = TrayData(owner.hwnd, NIF_MESSAGE | NIF_ICON | NIF_TIP, u"Zurerer");
  st::SetFakeTrayPresent(false);
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &nid));
  // Presence is restored before the real path runs, so later tests see a tray.
  st::SetFakeTrayPresent(true);
  // The real path asks the display, and the virtual desktop has no notification area.
  st::UseRealServices(true);
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &nid));
  st::UseRealServices(false);
}
