/*
 * Tests the shell's app-bar messages on a simulated screen: docking reservations shrink the work
 * area, auto-hide bars are limited to one per edge, and a desktop panel makes bars re-place
 * themselves. AppBarWindow creates a popup window whose procedure records each callback
 * notification in one static list shared by every instance and test. Send fills APPBARDATA with
 * that window and callback and copies the adjusted rectangle back. Notifications are posted, so a
 * test must pump messages before reading the list and must clear it first.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/services/Shell.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"

namespace {

struct AppBarWindow {
  HWND hwnd = nullptr;
  // A function-local static, so every window and test appends to the same list.
  static std::vector<std::pair<HWND, WPARAM>>& Heard() {
    static std::vector<std::pair<HWND, WPARAM>> heard;
    return heard;
  }
  // Registering the same name returns the same id on every call, so Proc and Send agree on the
  // callback message.
  static UINT Callback() { return RegisterWindowMessageW(u"AppBarTestNotify"); }
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == Callback()) {
      Heard().emplace_back(h, w);
      return 0;
    }
    return DefWindowProcW(h, m, w, l);
  }
  AppBarWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = u"AppBarTestWindow";
    RegisterClassW(&wc);
    hwnd = CreateWindowExW(0, u"AppBarTestWindow", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 300, nullptr, nullptr,
                           nullptr, nullptr);
  }
  ~AppBarWindow() { DestroyWindow(hwnd); }
  UINT_PTR Send(DWORD message, UINT edge = 0, RECT* rc = nullptr, LPARAM lParam = 0) {
    // Fields in declaration order: size, window, callback message, edge, rectangle and lParam. A
    // null rc sends an empty rectangle.
    APPBARDATA d{36, hwnd, Callback(), edge, rc ? *rc : RECT{}, lParam};
    UINT_PTR r = SHAppBarMessage(message, &d);
    // Copies the rectangle back so that QUERYPOS and SETPOS adjustments reach the caller.
    if (rc) *rc = d.rc;
    return r;
  }
};

RECT AppBarWorkArea() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

std::array<LONG, 4> AppBarRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

TEST(AppBar, DockedBarsShareTheWorkArea) {
  // A fixed 1024x768 screen makes the expected rectangles below exact.
  zurerer::window::testing::SetScreenSize(1024, 768);
  AppBarWindow a, b;
  AppBarWindow::Heard().clear();
  ASSERT_EQ(a.Send(ABM_NEW), TRUE);
  // A second ABM_NEW for a window already registered returns FALSE.
  EXPECT_EQ(a.Send(ABM_NEW), FALSE);
  ASSERT_EQ(b.Send(ABM_NEW), TRUE);
  EXPECT_EQ(a.Send(ABM_GETSTATE), 0u);

  RECT left{0, 0, 100, 768};
  ASSERT_EQ(a.Send(ABM_SETPOS, ABE_LEFT, &left), TRUE);
  EXPECT_EQ(AppBarRect(left), AppBarRect(RECT{0, 0, 100, 768}));
  // The 100-wide left bar moves the work area's left edge to 100.
  EXPECT_EQ(AppBarRect(AppBarWorkArea()), AppBarRect(RECT{100, 0, 1024, 768}));

  // b fits beside a on the same edge, keeps its own width and place along the edge.
  RECT query{0, 100, 50, 300};
  ASSERT_EQ(b.Send(ABM_QUERYPOS, ABE_LEFT, &query), TRUE);
  // b is pushed to the right of a's reservation. Its x range 0..50 becomes 100..150, keeping width
  // 50 and its top and bottom.
  EXPECT_EQ(AppBarRect(query), AppBarRect(RECT{100, 100, 150, 300}));
  RECT right{900, 0, 1024, 768};
  ASSERT_EQ(b.Send(ABM_SETPOS, ABE_RIGHT, &right), TRUE);
  EXPECT_EQ(AppBarRect(AppBarWorkArea()), AppBarRect(RECT{100, 0, 900, 768}));
  // a's own place is fitted without its own reservation.
  RECT again{0, 0, 100, 768};
  ASSERT_EQ(a.Send(ABM_QUERYPOS, ABE_LEFT, &again), TRUE);
  EXPECT_EQ(AppBarRect(again), AppBarRect(RECT{0, 0, 100, 768}));

  // Floating (an empty rectangle) gives the edge back.
  RECT none{};
  // An edge value that names no edge, with an empty rectangle, floats the bar and releases its
  // reservation.
  ASSERT_EQ(a.Send(ABM_SETPOS, static_cast<UINT>(-2), &none), TRUE);
  EXPECT_EQ(AppBarRect(AppBarWorkArea()), AppBarRect(RECT{0, 0, 900, 768}));
  ASSERT_EQ(b.Send(ABM_REMOVE), TRUE);
  EXPECT_EQ(AppBarRect(AppBarWorkArea()), AppBarRect(RECT{0, 0, 1024, 768}));
  // Removing a bar that is already removed returns FALSE.
  EXPECT_EQ(b.Send(ABM_REMOVE), FALSE);

  // Each change notifies the other bar: a's SETPOS notifies b, b's SETPOS notifies a, a floating
  // notifies b, and b's removal notifies a. That gives the four entries below.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  using Heard = std::vector<std::pair<HWND, WPARAM>>;
  EXPECT_EQ(AppBarWindow::Heard(), (Heard{{b.hwnd, ABN_POSCHANGED}, {a.hwnd, ABN_POSCHANGED},
                                          {b.hwnd, ABN_POSCHANGED}, {a.hwnd, ABN_POSCHANGED}}));
  a.Send(ABM_REMOVE);
}

TEST(AppBar, OneAutoHideBarPerEdge) {
  AppBarWindow a, b;
  a.Send(ABM_NEW);
  b.Send(ABM_NEW);
  EXPECT_EQ(a.Send(ABM_GETAUTOHIDEBAR, ABE_TOP), 0u);
  EXPECT_EQ(a.Send(ABM_SETAUTOHIDEBAR, ABE_TOP, nullptr, TRUE), TRUE);
  EXPECT_EQ(b.Send(ABM_SETAUTOHIDEBAR, ABE_TOP, nullptr, TRUE), FALSE);  // refused: the edge is a's
  EXPECT_EQ(b.Send(ABM_SETAUTOHIDEBAR, ABE_LEFT, nullptr, TRUE), TRUE);
  EXPECT_EQ(b.Send(ABM_GETAUTOHIDEBAR, ABE_TOP), reinterpret_cast<UINT_PTR>(a.hwnd));
  // Clearing an edge owned by another bar returns TRUE but leaves the owner in place.
  EXPECT_EQ(b.Send(ABM_SETAUTOHIDEBAR, ABE_TOP, nullptr, FALSE), TRUE);  // not b's: nothing changes
  EXPECT_EQ(b.Send(ABM_GETAUTOHIDEBAR, ABE_TOP), reinterpret_cast<UINT_PTR>(a.hwnd));
  EXPECT_EQ(a.Send(ABM_REMOVE), TRUE);
  // Removing a bar also frees its auto-hide edge.
  EXPECT_EQ(b.Send(ABM_GETAUTOHIDEBAR, ABE_TOP), 0u);
  EXPECT_EQ(b.Send(ABM_GETAUTOHIDEBAR, ABE_LEFT), reinterpret_cast<UINT_PTR>(b.hwnd));
  // An edge value outside the four edges is refused.
  EXPECT_EQ(b.Send(ABM_SETAUTOHIDEBAR, 7, nullptr, TRUE), FALSE);
  b.Send(ABM_REMOVE);
}

TEST(AppBar, AnotherProgramsPanelMakesEveryBarPlaceItselfAgain) {
  namespace wt = zurerer::window::testing;
  wt::SetScreenSize(1024, 768);
  AppBarWindow a;
  ASSERT_EQ(a.Send(ABM_NEW), TRUE);
  wt::PumpMessages();
  AppBarWindow::Heard().clear();

  RECT panel{0, 0, 1024, 30};
  // A 30-high panel from another program notifies every registered bar once.
  wt::SetDesktopPanel(&panel);
  wt::PumpMessages();
  using Heard = std::vector<std::pair<HWND, WPARAM>>;
  EXPECT_EQ(AppBarWindow::Heard(), (Heard{{a.hwnd, ABN_POSCHANGED}}));
  RECT top{0, 0, 1024, 50};
  ASSERT_EQ(a.Send(ABM_QUERYPOS, ABE_TOP, &top), TRUE);
  // A top bar is placed below the panel: 0..50 becomes 30..80, keeping its height of 50.
  EXPECT_EQ(AppBarRect(top), AppBarRect(RECT{0, 30, 1024, 80}));

  wt::SetDesktopPanel(nullptr);
  wt::PumpMessages();
  // Removing the panel notifies again, so the count reaches 2.
  EXPECT_EQ(AppBarWindow::Heard().size(), 2u);
  a.Send(ABM_REMOVE);
}
