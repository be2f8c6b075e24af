/*
 * Drives a tooltip window created in SetUp and destroyed in TearDown. Mouse messages reach it
 * through TTM_RELAYEVENT, and the Clock is advanced instead of waiting, so exact delay boundaries
 * can be tested. Tools are rectangles of parent_'s client area registered by id. The tests check
 * the default show and autopop delays, the tip's place and size, hiding on a click, on leaving and
 * when deactivated, text asked for through TTN_GETDISPINFOW, wrapping at a maximum width, and
 * moving a tool's rectangle. Wait always pumps after advancing, so timer-driven changes land
 * before the checks.
 */
#include "platform/base/Clock.h"
#include "platform/window/controls/ToolTips.h"
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

class ToolTipTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The tip starts at zero size and hidden because WS_VISIBLE is absent. Its owner is parent_,
    // which also receives its notifications.
    tip_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, u"tooltips_class32", nullptr, WS_POPUP, 0, 0, 0, 0, parent_,
                           nullptr, nullptr, nullptr);
    // The tip uses the fixture's font, so its widths can be compared with Extent.
    SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }
  void TearDown() override {
    DestroyWindow(tip_);
    ControlTest::TearDown();
  }
  void AddTool(UINT_PTR id, RECT r, LPWSTR text) {
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = parent_;
    ti.uId = id;
    ti.rect = r;
    ti.lpszText = text;
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  }
  // Moves the pointer to a client point of the parent and relays the move.
  void Relay(UINT message, int x, int y) {
    POINT p = At(parent_, x, y);
    // The real cursor moves only for WM_MOUSEMOVE, so a relayed click leaves the pointer where it
    // is.
    if (message == WM_MOUSEMOVE) wt::MouseMove(p.x, p.y);
    // lParam carries client coordinates and pt carries the screen point, as in a message taken
    // from the queue.
    MSG msg{parent_, message, 0, MAKELPARAM(x, y), 0, p};
    SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  static void Wait(DWORD ms) {
    zurerer::Clock::Advance(ms);
    wt::PumpMessages();
  }
  bool Shown() const { return IsWindowVisible(tip_) != FALSE; }
  RECT TipRect() const {
    RECT r{};
    GetWindowRect(tip_, &r);
    return r;
  }
  HWND tip_ = nullptr;
};

TEST_F(ToolTipTest, ShowsAfterTheInitialDelayBelowThePointerAndPopsAfterAutoPop) {
  AddTool(1, RECT{0, 0, 100, 50}, const_cast<LPWSTR>(u"Tip"));
  EXPECT_EQ(SendMessageW(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
  Relay(WM_MOUSEMOVE, 10, 10);
  // With the default initial delay the tip is still hidden at 499 ms and shows at exactly 500 ms.
  Wait(499);
  EXPECT_FALSE(Shown());
  Wait(1);
  ASSERT_TRUE(Shown());
  RECT r = TipRect();
  // The tip's top-left sits at the pointer's x and 20 pixels below the pointer's y, e.g. client
  // (10, 10) puts it at parent left + 10, parent top + 30.
  EXPECT_EQ((std::vector<LONG>{r.left, r.top}), (std::vector<LONG>{kParentRect.left + 10, kParentRect.top + 10 + 20}));
  // The width is the text extent plus 10 pixels of border and margin.
  EXPECT_EQ(r.right - r.left, Extent(u"Tip") + 10);
  EXPECT_EQ(wt::ScreenPixel(r.left, r.top), Pixel(GetSysColor(COLOR_WINDOWFRAME)));
  EXPECT_EQ(wt::ScreenPixel(r.left + 2, r.top + 2), Pixel(GetSysColor(COLOR_INFOBK)));
  EXPECT_EQ(NotifyCodes(tip_), (std::vector<UINT>{TTN_SHOW}));
  // The autopop time counts from the show: it is still visible after 4999 ms and gone at 5000 ms,
  // with TTN_POP logged.
  Wait(4999);
  EXPECT_TRUE(Shown());
  Wait(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(NotifyCodes(tip_), (std::vector<UINT>{TTN_SHOW, TTN_POP}));
}

TEST_F(ToolTipTest, ClicksLeavingAndDeactivationKeepTheTipAway) {
  AddTool(1, RECT{0, 0, 100, 50}, const_cast<LPWSTR>(u"One"));
  AddTool(2, RECT{0, 60, 100, 110}, const_cast<LPWSTR>(u"Two"));
  // The initial delay is shortened to 100 ms so each show in this test takes one Wait(100).
  SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, 100);
  Relay(WM_MOUSEMOVE, 10, 10);
  Wait(100);
  ASSERT_TRUE(Shown());
  // A click hides it, and resting on the same tool does not bring it back.
  Relay(WM_LBUTTONDOWN, 10, 10);
  EXPECT_FALSE(Shown());
  // After the click, moving within the same tool and waiting well past the delay does not show the
  // tip again.
  Relay(WM_MOUSEMOVE, 11, 10);
  Wait(1000);
  EXPECT_FALSE(Shown());
  // Another tool shows; leaving every tool hides at once.
  Relay(WM_MOUSEMOVE, 10, 70);
  Wait(100);
  EXPECT_TRUE(Shown());
  // (200, 200) lies outside both tools, so the tip hides with no wait.
  Relay(WM_MOUSEMOVE, 200, 200);
  EXPECT_FALSE(Shown());
  // Deactivated, nothing shows; a deleted tool is no tool.
  SendMessageW(tip_, TTM_ACTIVATE, FALSE, 0);
  Relay(WM_MOUSEMOVE, 10, 10);
  Wait(1000);
  EXPECT_FALSE(Shown());
  SendMessageW(tip_, TTM_ACTIVATE, TRUE, 0);
  // Only cbSize, hwnd and uId are filled in, which is enough to name tool 1 for deletion.
  TTTOOLINFOW ti{sizeof(TTTOOLINFOW), 0, parent_, 1, {}, nullptr, nullptr, 0, nullptr};
  SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  Relay(WM_MOUSEMOVE, 12, 12);
  Wait(1000);
  EXPECT_FALSE(Shown());
  // Only tool 2 is left after the delete.
  EXPECT_EQ(SendMessageW(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST_F(ToolTipTest, AskedTextWrapsAtTheMaximumWidth) {
  // LPSTR_TEXTCALLBACKW makes the tip ask parent_ for its text through TTN_GETDISPINFOW before
  // TTN_SHOW, and the fixture answers with DispInfoText.
  AddTool(1, RECT{0, 0, 100, 50}, LPSTR_TEXTCALLBACKW);
  DispInfoText() = u"Tip";
  Relay(WM_MOUSEMOVE, 10, 10);
  Wait(500);
  ASSERT_TRUE(Shown());
  RECT single = TipRect();
  EXPECT_EQ(NotifyCodes(tip_), (std::vector<UINT>{TTN_GETDISPINFOW, TTN_SHOW}));
  SendMessageW(tip_, TTM_POP, 0, 0);
  EXPECT_FALSE(Shown());
  // Three words that do not fit side by side in 40 pixels take three lines.
  DispInfoText() = u"alpha beta gamma";
  SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 40);
  // Leaving the tool first makes the next move a fresh entry, so a new initial delay starts.
  Relay(WM_MOUSEMOVE, 200, 200);
  Relay(WM_MOUSEMOVE, 10, 10);
  Wait(500);
  ASSERT_TRUE(Shown());
  RECT multi = TipRect();
  // The single-line tip minus its 10 pixels of padding gives one line's height. Three wrapped
  // lines therefore measure 3 * line + 10, and the width is the widest word plus 10.
  int line = single.bottom - single.top - 10;
  EXPECT_EQ(multi.bottom - multi.top, 3 * line + 10);
  EXPECT_EQ(multi.right - multi.left, std::max({Extent(u"alpha"), Extent(u"beta"), Extent(u"gamma")}) + 10);
  // A new tool rectangle moves where the tool is.
  TTTOOLINFOW ti{sizeof(TTTOOLINFOW), 0, parent_, 1, RECT{150, 150, 250, 250}, nullptr, nullptr, 0, nullptr};
  SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
  // The tool now covers 150..250, so (10, 11) is outside every tool and the tip stays hidden.
  Relay(WM_MOUSEMOVE, 10, 11);
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace ctltest
