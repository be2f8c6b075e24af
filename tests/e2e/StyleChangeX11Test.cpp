// Windows made layered after creation, as programs usually make them: beside a compositor the
// surface moves to an X window with an alpha channel, without one it stays a plain one shaped by
// its colour key; either way it keeps its title, owner, keyboard focus and pixels, shows right and
// takes clicks and keys as before. A popup placed in the topmost band later becomes an effect window
// no window manager handles.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/window/CompositingManager.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/x11/X11Backend.h"
#include "tests/e2e/E2ESession.h"

namespace {

using e2e::PumpFor;
using e2e::PumpUntil;

using zurerer::window::Sys;

std::map<HWND, std::vector<UINT>>& StyleChangeMessages() {
  static std::map<HWND, std::vector<UINT>> seen;
  return seen;
}

std::map<HWND, std::function<void(HDC, const RECT&)>>& StyleChangePainters() {
  static std::map<HWND, std::function<void(HDC, const RECT&)>> painters;
  return painters;
}

LRESULT StyleChangeWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_LBUTTONDOWN || (message == WM_KEYDOWN && wParam == 'K')) StyleChangeMessages()[hwnd].push_back(message);
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    if (auto it = StyleChangePainters().find(hwnd); it != StyleChangePainters().end()) it->second(dc, client);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void StyleChangeFill(HDC dc, RECT r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Within one step per channel: what a compositor's rounding leaves.
bool StyleChangeNear(std::uint32_t got, std::uint32_t want) {
  for (int shift : {0, 8, 16}) {
    int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
    if (a - b > 1 || b - a > 1) return false;
  }
  return true;
}

class X11StyleChange : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::Session& s = e2e::TheSession();
    ASSERT_TRUE(s.up) << s.error;
    Sys();
    ASSERT_TRUE(e2e::EnsureWindowClass(u"StyleChangeWindow", StyleChangeWindowProc));
    StyleChangeMessages().clear();
    // Another program's blue window lies below ours.
    Client().ShowOtherWindow(100, 100, 200, 100, 0x0000FF);
  }

  void TearDown() override {
    e2e::SaveScreenIfFailed();
    for (HWND h : made_) DestroyWindow(h);
    Client().HideOtherWindow();
  }

  static e2e::XTestClient& Client() { return e2e::TheSession().client; }
  static bool Compositor() { return e2e::TheSession().compositor; }
  static unsigned long Native(HWND h) { return static_cast<zurerer::window::X11Backend*>(Sys().backend)->NativeWindow(h); }

  // A plain popup over the blue window, left half magenta and right half red, shown with the focus.
  HWND ShowPlainPopup() {
    HWND h = CreateWindowExW(0, u"StyleChangeWindow", u"Restyled", WS_POPUP, 100, 100, 200, 100, nullptr, nullptr,
                             nullptr, nullptr);
    made_.push_back(h);
    StyleChangePainters()[h] = [](HDC dc, const RECT& r) {
      StyleChangeFill(dc, RECT{0, 0, r.right / 2, r.bottom}, RGB(255, 0, 255));
      StyleChangeFill(dc, RECT{r.right / 2, 0, r.right, r.bottom}, RGB(255, 0, 0));
    };
    ShowWindow(h, SW_SHOW);
    SetForegroundWindow(h);
    return h;
  }

  // What the screen shows at one point.
  static std::uint32_t At(int x, int y) { return Client().Grab(x, y, 1, 1)[0]; }


  static int Count(HWND h, UINT message) {
    int n = 0;
    for (UINT m : StyleChangeMessages()[h]) n += m == message;
    return n;
  }

  // The window keeps the keyboard and takes clicks: a key typed reaches it, a click on (x, y)
  // reaches it and not the window below.
  void ExpectTakesKeysAndClicksAt(HWND h, int x, int y) {
    Client().Key("k", true);
    Client().Key("k", false);
    EXPECT_TRUE(PumpUntil([&] { return Count(h, WM_KEYDOWN) == 1; }));
    Client().TakeOtherClicks();
    Client().Click(x, y);
    EXPECT_TRUE(PumpUntil([&] { return Count(h, WM_LBUTTONDOWN) == 1; }));
    EXPECT_EQ(Client().TakeOtherClicks(), 0);
  }

  // The X window showing the surface now is one of its own kind: 32 bits deep beside a compositor.
  void ExpectWindowKind(HWND h, unsigned long before) {
    const unsigned long now = Native(h);
    ASSERT_NE(now, 0u);
    EXPECT_NE(now, before) << "a layered popup is shown without a window manager, so in a new X window";
    EXPECT_EQ(Client().DepthOf(now), Compositor() ? 32 : 24);
    EXPECT_EQ(Client().TextOf(now, "_NET_WM_NAME"), "Restyled");
  }

  std::vector<HWND> made_;
};

TEST_F(X11StyleChange, CompositingManagerIsTheOwnerOfTheScreensSelection) {
  // Beside picom the selection is owned and see-through drawing blends; on a bare server it is not.
  EXPECT_EQ(zurerer::window::CompositingManagerRuns(), Compositor());
  EXPECT_EQ(zurerer::window::CompositingManagerRuns(), Client().SelectionOwned("_NET_WM_CM_S0"));
}

TEST_F(X11StyleChange, ConstantAlphaSetAfterCreationBlendsAndKeepsFocusOwnerAndClicks) {
  HWND h = ShowPlainPopup();
  HWND owned = CreateWindowExW(0, u"StyleChangeWindow", u"", WS_POPUP | WS_CAPTION, 400, 100, 50, 50, h, nullptr,
                               nullptr, nullptr);
  made_.push_back(owned);
  ASSERT_TRUE(PumpUntil([] { return At(250, 150) == 0xFF0000u; }));
  const unsigned long before = Native(h);
  ASSERT_EQ(Client().NumbersOf(Native(owned), "WM_TRANSIENT_FOR"), std::vector<long>{static_cast<long>(before)});

  SetWindowLongPtrW(h, GWL_EXSTYLE, GetWindowLongPtrW(h, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(h, 0, 128, LWA_ALPHA);
  ExpectWindowKind(h, before);
  EXPECT_EQ(Client().NumbersOf(Native(owned), "WM_TRANSIENT_FOR"), std::vector<long>{static_cast<long>(Native(h))});
  // Red over blue at 128: 128 red and 127 blue; magenta over blue: 128 red, 255 blue. Without a
  // compositor the window's own pixels show.
  const std::uint32_t red = Compositor() ? 0x80007F : 0xFF0000, magenta = Compositor() ? 0x8000FF : 0xFF00FF;
  EXPECT_TRUE(PumpUntil([&] { return StyleChangeNear(At(250, 150), red) && StyleChangeNear(At(150, 150), magenta); }))
      << std::hex << At(250, 150) << " " << At(150, 150);

  // A change that alters nothing about how the window is shown keeps its X window.
  const unsigned long layered = Native(h);
  SetWindowLongPtrW(h, GWL_EXSTYLE, GetWindowLongPtrW(h, GWL_EXSTYLE) | WS_EX_NOACTIVATE);
  SetWindowLongPtrW(h, GWL_STYLE, GetWindowLongPtrW(h, GWL_STYLE));
  EXPECT_EQ(Native(h), layered);

  ExpectTakesKeysAndClicksAt(h, 250, 150);
}

// A captionless popup placed in the topmost band is an effect window no window manager handles,
// and an ordinary one again once it leaves the band.
TEST_F(X11StyleChange, PopupPlacedTopmostLaterIsLeftAloneByWindowManagers) {
  HWND h = ShowPlainPopup();
  ASSERT_TRUE(PumpUntil([] { return At(250, 150) == 0xFF0000u; }));
  EXPECT_FALSE(Client().OverrideRedirectOf(Native(h)));

  SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(Client().OverrideRedirectOf(Native(h)));
  EXPECT_EQ(Client().TextOf(Native(h), "_NET_WM_NAME"), "Restyled");
  EXPECT_TRUE(PumpUntil([] { return At(150, 150) == 0xFF00FFu && At(250, 150) == 0xFF0000u; }));
  ExpectTakesKeysAndClicksAt(h, 250, 150);

  SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_FALSE(Client().OverrideRedirectOf(Native(h)));
}

TEST_F(X11StyleChange, ColourKeySetAfterCreationShowsAndPassesClicksToWhatIsBelow) {
  HWND h = ShowPlainPopup();
  ASSERT_TRUE(PumpUntil([] { return At(150, 150) == 0xFF00FFu; }));
  const unsigned long before = Native(h);

  SetWindowLongPtrW(h, GWL_EXSTYLE, GetWindowLongPtrW(h, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(h, RGB(255, 0, 255), 0, LWA_COLORKEY);
  ExpectWindowKind(h, before);
  EXPECT_TRUE(PumpUntil([] { return At(150, 150) == 0x0000FFu && At(250, 150) == 0xFF0000u; }))
      << std::hex << At(150, 150) << " " << At(250, 150);

  Client().TakeOtherClicks();
  Client().Click(150, 150);
  PumpFor(200);
  EXPECT_EQ(Client().TakeOtherClicks(), 1);
  EXPECT_EQ(Count(h, WM_LBUTTONDOWN), 0);
  ExpectTakesKeysAndClicksAt(h, 250, 150);
}

// Back to a plain window: the alpha channel goes with the layering, the picture stays.
TEST_F(X11StyleChange, LayeringTakenAwayShowsThePlainWindowAgain) {
  HWND h = ShowPlainPopup();
  SetWindowLongPtrW(h, GWL_EXSTYLE, GetWindowLongPtrW(h, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(h, RGB(255, 0, 255), 0, LWA_COLORKEY);
  ASSERT_TRUE(PumpUntil([] { return At(150, 150) == 0x0000FFu && At(250, 150) == 0xFF0000u; }));
  const unsigned long layered = Native(h);

  SetWindowLongPtrW(h, GWL_EXSTYLE, GetWindowLongPtrW(h, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
  EXPECT_NE(Native(h), layered);
  EXPECT_EQ(Client().DepthOf(Native(h)), 24);
  EXPECT_TRUE(PumpUntil([] { return At(150, 150) == 0xFF00FFu && At(250, 150) == 0xFF0000u; }))
      << std::hex << At(150, 150) << " " << At(250, 150);
  ExpectTakesKeysAndClicksAt(h, 150, 150);
}

}  // namespace
