// What other programs and a window manager change about our windows on a real X server: another
// program taking the keyboard, our window moved, minimised, restored and activated from outside, and
// the work area. The tests that need a window manager skip on a bare server; e2e_desktop_openbox runs
// them all beside one.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/x11/X11Backend.h"
#include "tests/e2e/E2ESession.h"

namespace {

using e2e::PumpFor;
using e2e::PumpUntil;

using zurerer::window::Sys;

struct DesktopSeen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

std::vector<DesktopSeen>& DesktopLog() {
  static std::vector<DesktopSeen> log;
  return log;
}

// Windows of this class paint themselves green and log their messages.
LRESULT DesktopWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DesktopLog().push_back(DesktopSeen{hwnd, message, wParam, lParam});
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

constexpr std::uint32_t kDesktopGreen = 0x0AC81E;

class X11Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::Session& s = e2e::TheSession();
    ASSERT_TRUE(s.up) << s.error;
    Sys();
    ASSERT_TRUE(e2e::EnsureWindowClass(u"E2EDesktopWindow", DesktopWindowProc));
    DesktopLog().clear();
  }

  void TearDown() override {
    if (window_) DestroyWindow(window_);
    Client().HideOtherWindow();
    PumpFor(100);
  }

  e2e::XTestClient& Client() { return e2e::TheSession().client; }
  bool WindowManagerRuns() { return Client().SelectionOwned("WM_S0"); }

  // Our main window, shown and active, once the desktop has settled.
  HWND ShowActiveWindow(int x, int y, int width, int height) {
    window_ = CreateWindowExW(0, u"E2EDesktopWindow", u"desktop test", WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y,
                              width, height, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    EXPECT_TRUE(PumpUntil([&] { return Client().Grab(x + width / 2, y + height - 5, 1, 1)[0] == kDesktopGreen; }));
    PumpFor(300);
    DesktopLog().clear();
    return window_;
  }

  unsigned long Native(HWND h) { return static_cast<zurerer::window::X11Backend*>(Sys().backend)->NativeWindow(h); }



  static std::vector<WPARAM> Heard(HWND h, UINT message) {
    std::vector<WPARAM> out;
    for (const DesktopSeen& s : DesktopLog())
      if (s.hwnd == h && s.message == message) out.push_back(s.wParam);
    return out;
  }

  static RECT WindowRect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
  }

  HWND window_ = nullptr;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(X11Desktop, AnotherProgramTakingTheKeyboardDeactivatesUsAndGivingItBackActivates) {
  HWND h = ShowActiveWindow(100, 100, 200, 120);
  ASSERT_EQ(GetForegroundWindow(), h);

  Client().ShowOtherWindow(500, 400, 100, 100, 0x0000FF);
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == nullptr; }));
  EXPECT_EQ(Heard(h, WM_ACTIVATE), std::vector<WPARAM>{WA_INACTIVE});
  EXPECT_EQ(Heard(h, WM_ACTIVATEAPP), std::vector<WPARAM>{FALSE});
  EXPECT_EQ(GetFocus(), nullptr);

  DesktopLog().clear();
  Client().GiveFocus(Native(h));
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == h; }));
  EXPECT_EQ(Heard(h, WM_ACTIVATEAPP), std::vector<WPARAM>{TRUE});
  EXPECT_EQ(Heard(h, WM_ACTIVATE), std::vector<WPARAM>{WA_ACTIVE});
  // Our own activation echoed back by the server changes nothing more.
  PumpFor(1200);
  EXPECT_EQ(Heard(h, WM_ACTIVATE).size(), 1u);
}

TEST_F(X11Desktop, WindowShownAtCreationTakesTheKeyboard) {
  struct Case {
    DWORD style;
    DWORD exStyle;
    bool layeredAfter;  // made layered once shown, as see-through windows usually are
  } cases[] = {{WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, false},
               {WS_OVERLAPPEDWINDOW, 0, false},
               {WS_POPUP, 0, false},
               {WS_POPUP, WS_EX_TOOLWINDOW, false},
               {WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, false},
               {WS_POPUP, WS_EX_LAYERED | WS_EX_TOPMOST, false},
               {WS_POPUP, 0, true}};
  for (const Case& c : cases) {
    // Another program has the keyboard; our window, visible from its creation, is then given it.
    Client().ShowOtherWindow(500, 400, 100, 100, 0x0000FF);
    window_ = CreateWindowExW(c.exStyle, u"E2EDesktopWindow", u"shown at creation", c.style | WS_VISIBLE, 100, 100,
                              200, 120, nullptr, nullptr, nullptr, nullptr);
    if (c.exStyle & WS_EX_LAYERED) SetLayeredWindowAttributes(window_, 0, 255, LWA_ALPHA);
    if (c.layeredAfter) {
      SetWindowLongW(window_, GWL_EXSTYLE, GetWindowLongW(window_, GWL_EXSTYLE) | WS_EX_LAYERED);
      SetLayeredWindowAttributes(window_, 0, 255, LWA_ALPHA);
    }
    EXPECT_EQ(GetForegroundWindow(), window_) << c.style << " " << c.exStyle;
    EXPECT_TRUE(PumpUntil([&] { return Client().Grab(200, 215, 1, 1)[0] == kDesktopGreen; }));
    // A window manager grants the keyboard when it gets to the request: the key is pressed once it has.
    EXPECT_TRUE(PumpUntil([&] { return Client().FocusLeftOtherWindow(); }, 2000)) << c.style << " " << c.exStyle;
    DesktopLog().clear();
    Client().Key("a", true);
    Client().Key("a", false);
    EXPECT_TRUE(PumpUntil([&] { return !Heard(window_, WM_KEYUP).empty(); }, 2000)) << c.style << " " << c.exStyle;
    EXPECT_EQ(Heard(window_, WM_KEYDOWN), std::vector<WPARAM>{'A'}) << c.style << " " << c.exStyle;
    EXPECT_EQ(GetForegroundWindow(), window_) << c.style << " " << c.exStyle;
    DestroyWindow(window_);
    window_ = nullptr;
    Client().HideOtherWindow();
    PumpFor(100);
  }
}

TEST_F(X11Desktop, WindowMovedAndSizedFromOutsideFollowsWithoutMovingBack) {
  HWND h = ShowActiveWindow(100, 100, 200, 120);
  Client().MoveWindow(Native(h), 300, 200, 250, 150);
  ASSERT_TRUE(PumpUntil([&] { return SameRect(WindowRect(h), RECT{300, 200, 550, 350}); }));
  ASSERT_FALSE(Heard(h, WM_SIZE).empty());
  EXPECT_EQ(Heard(h, WM_SIZE).back(), SIZE_RESTORED);
  EXPECT_FALSE(Heard(h, WM_MOVE).empty());
  // The new size is painted, and nothing of ours asks the server for another place.
  EXPECT_TRUE(PumpUntil([&] { return Client().Grab(545, 345, 1, 1)[0] == kDesktopGreen; }));
  PumpFor(1200);
  EXPECT_TRUE(SameRect(WindowRect(h), RECT{300, 200, 550, 350}));
  EXPECT_EQ(Client().Grab(545, 345, 1, 1)[0], kDesktopGreen);

  // Our own moves are not reported back as the desktop's.
  DesktopLog().clear();
  for (int i = 1; i <= 5; ++i) MoveWindow(h, 300 + 10 * i, 200, 250, 150, TRUE);
  PumpFor(1200);
  EXPECT_EQ(Heard(h, WM_WINDOWPOSCHANGED).size(), 5u);
  EXPECT_TRUE(SameRect(WindowRect(h), RECT{350, 200, 600, 350}));
}

TEST_F(X11Desktop, EmptyWindowKeepsItsSizeThoughTheServerKeepsOnePixel) {
  window_ = CreateWindowExW(0, u"E2EDesktopWindow", u"", WS_POPUP, 50, 50, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window_, SW_SHOWNA);
  PumpFor(300);
  MoveWindow(window_, 60, 70, 0, 0, TRUE);
  PumpFor(500);
  EXPECT_TRUE(SameRect(WindowRect(window_), RECT{60, 70, 60, 70}));
  for (const DesktopSeen& seen : DesktopLog())
    if (seen.hwnd == window_ && seen.message == WM_SIZE) EXPECT_EQ(seen.lParam, 0);
}

TEST_F(X11Desktop, MinimisedAndRestoredFromATaskBar) {
  if (!WindowManagerRuns()) GTEST_SKIP() << "needs a window manager";
  HWND h = ShowActiveWindow(100, 100, 200, 120);
  Client().AskIconify(Native(h));
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(h) != FALSE; }));
  EXPECT_EQ(Heard(h, WM_SIZE), std::vector<WPARAM>{SIZE_MINIMIZED});
  EXPECT_NE(GetForegroundWindow(), h);

  DesktopLog().clear();
  Client().AskActivation(Native(h));
  ASSERT_TRUE(PumpUntil([&] { return !IsIconic(h) && GetForegroundWindow() == h; }));
  EXPECT_EQ(Heard(h, WM_SIZE), std::vector<WPARAM>{SIZE_RESTORED});
  EXPECT_TRUE(SameRect(WindowRect(h), RECT{100, 100, 300, 220}));
  EXPECT_TRUE(PumpUntil([&] { return Client().Grab(200, 215, 1, 1)[0] == kDesktopGreen; }));
}

TEST_F(X11Desktop, OurOwnMinimiseAndRestoreAreNotReportedBack) {
  if (!WindowManagerRuns()) GTEST_SKIP() << "needs a window manager";
  HWND h = ShowActiveWindow(100, 100, 200, 120);
  // Each change is let show on the server before the next: the window manager's echoes of changes
  // made in one instant can come after the later ones.
  const auto green = [this] { return Client().Grab(200, 215, 1, 1)[0] == kDesktopGreen; };
  ShowWindow(h, SW_MINIMIZE);
  EXPECT_TRUE(PumpUntil([&] { return !green(); }));
  ShowWindow(h, SW_RESTORE);
  EXPECT_TRUE(PumpUntil(green));
  ShowWindow(h, SW_MINIMIZE);
  EXPECT_TRUE(PumpUntil([&] { return !green(); }));
  PumpFor(1500);
  EXPECT_TRUE(IsIconic(h));
  EXPECT_EQ(Heard(h, WM_SIZE), (std::vector<WPARAM>{SIZE_MINIMIZED, SIZE_RESTORED, SIZE_MINIMIZED}));
  ShowWindow(h, SW_RESTORE);
  PumpFor(1500);
  EXPECT_FALSE(IsIconic(h));
  EXPECT_EQ(Client().Grab(200, 215, 1, 1)[0], kDesktopGreen);
}

TEST_F(X11Desktop, HiddenWhileMinimisedStaysHiddenWhenATaskBarAsksForIt) {
  if (!WindowManagerRuns()) GTEST_SKIP() << "needs a window manager";
  HWND h = ShowActiveWindow(100, 100, 200, 120);
  ShowWindow(h, SW_MINIMIZE);
  PumpFor(300);
  ShowWindow(h, SW_HIDE);
  PumpFor(300);
  Client().AskActivation(Native(h));
  PumpFor(1000);
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_TRUE(Client().ShownWindowsTitled("desktop test").empty());
  EXPECT_NE(Client().Grab(200, 215, 1, 1)[0], kDesktopGreen);
}

TEST_F(X11Desktop, WorkAreaChangeIsToldOnceToOurWindows) {
  HWND h = ShowActiveWindow(100, 100, 200, 120);
  Client().PublishWorkArea(0, 40, 1024, 728);
  ASSERT_TRUE(PumpUntil([&] { return !Heard(h, WM_SETTINGCHANGE).empty(); }));
  EXPECT_EQ(Heard(h, WM_SETTINGCHANGE).front(), SPI_SETWORKAREA);
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_EQ(area.top, 40);
  // Publishing the same area again is no change.
  std::size_t told = Heard(h, WM_SETTINGCHANGE).size();
  Client().PublishWorkArea(0, 40, 1024, 728);
  PumpFor(300);
  EXPECT_EQ(Heard(h, WM_SETTINGCHANGE).size(), told);
  Client().PublishWorkArea(0, 0, 1024, 768);
  EXPECT_TRUE(PumpUntil([&] { return Heard(h, WM_SETTINGCHANGE).size() > told; }));
}
