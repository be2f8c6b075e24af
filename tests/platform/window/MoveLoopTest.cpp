/*
 * Drives the caption move loop and the non-client frame with simulated mouse input and checks
 * where windows end up. SnappingProc sits in front of RecorderProc, so it can change the WM_MOVING
 * rectangle before the loop applies it while every message is still logged. The table test checks
 * that the client size, AdjustWindowRectEx and WM_NCHITTEST agree for each style. The StepRunner
 * test checks conditions while the modal loop still holds the mouse capture.
 */
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// Snaps the left edge of the moving rectangle to a multiple of 50.
LRESULT SnappingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Rounds to the nearest multiple: a left edge of 137 gives (137 + 25) / 50 * 50 = 150, and the
  // width is kept so only the position changes.
  if (message == WM_MOVING) {
    auto* r = reinterpret_cast<RECT*>(lParam);
    LONG width = r->right - r->left;
    r->left = (r->left + 25) / 50 * 50;
    r->right = r->left + width;
  }
  return RecorderProc(hwnd, message, wParam, lParam);
}

}  // namespace

TEST_F(WindowTest, CaptionDragMovesTheWindowWhereTheMovingHandlerSays) {
  HWND w = MakeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{100, 100, 300, 200}, RGB(0, 255, 0));
  // Installed after creation; because SnappingProc forwards to RecorderProc, the log still sees
  // every message.
  SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SnappingProc));
  wt::PumpMessages();
  RECT client = {};
  GetClientRect(w, &client);
  // The 200-pixel width loses a 3-pixel frame edge on each side; the height also loses both edges
  // and the 19 pixels the caption takes here.
  EXPECT_EQ(client.right, 200 - 2 * 3);
  EXPECT_EQ(client.bottom, 100 - 3 - 3 - 19);
  Log().clear();
  wt::MouseMove(150, 110);  // on the caption
  wt::MouseDown(1);
  // From the press at (150, 110) with the window at x 100, the move to (187, 140) proposes left
  // 137 and top 130, snapped to 150. The move to (191, 150) proposes 141 and 140, snapped again to
  // 150, which gives the rectangle checked below.
  wt::MouseMove(187, 140);
  wt::MouseMove(191, 150);
  wt::MouseUp(1);
  wt::PumpMessages();
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{150, 140, 350, 240}));
  EXPECT_EQ(LogOf(WM_ENTERSIZEMOVE).size(), 1u);
  // One WM_MOVING per mouse move inside the loop, between a single enter and a single exit.
  EXPECT_EQ(LogOf(WM_MOVING).size(), 2u);
  EXPECT_EQ(LogOf(WM_EXITSIZEMOVE).size(), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
  std::vector<Logged> moves = LogOf(WM_MOVE);
  ASSERT_FALSE(moves.empty());
  // The window's left edge of 150 plus the 3-pixel frame edge.
  EXPECT_EQ(GET_X_LPARAM(moves.back().lParam), 153);  // the client origin
  EXPECT_EQ(wt::ScreenPixel(200, 200), Pixel(RGB(0, 255, 0)));
}

TEST_F(WindowTest, FrameEdgesAndHitTestsFollowTheStyles) {
  struct Case {
    DWORD style;
    DWORD exStyle;
    POINT probe;
    LRESULT hit;
    LONG clientWidth;
  };
  // Client widths from a 100-pixel window: a plain border costs 1 pixel per side (98), a thick
  // frame 4 (92), a caption frame 3 (94), and a static edge with a border, or a client edge alone,
  // 2 (96).
  for (const Case& c : {Case{WS_POPUP, 0, {1, 1}, HTCLIENT, 100}, Case{WS_POPUP | WS_BORDER, 0, {0, 50}, HTBORDER, 98},
                        Case{WS_POPUP | WS_THICKFRAME, 0, {0, 50}, HTLEFT, 92},
                        Case{WS_POPUP | WS_THICKFRAME, 0, {99, 99}, HTBOTTOMRIGHT, 92},
                        Case{WS_POPUP | WS_BORDER, WS_EX_STATICEDGE, {1, 50}, HTBORDER, 96},
                        Case{WS_CHILD, WS_EX_CLIENTEDGE, {1, 50}, HTBORDER, 96},
                        Case{WS_POPUP | WS_CAPTION, 0, {50, 10}, HTCAPTION, 94}}) {
    HWND parent = nullptr;
    // A WS_CHILD window needs a parent; destroying that parent at the end also destroys the child.
    if (c.style & WS_CHILD) parent = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300}, 0);
    HWND w = MakeWindow(c.style | WS_VISIBLE, RECT{0, 0, 100, 100}, 0, parent, c.exStyle);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, c.clientWidth) << std::hex << c.style << " " << c.exStyle;
    RECT adjusted{0, 0, client.right, client.bottom};
    AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
    // Feeding the client size back through AdjustWindowRectEx must give the full 100-pixel width
    // again.
    EXPECT_EQ(adjusted.right - adjusted.left, 100);
    EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(c.probe.x, c.probe.y)), c.hit);
    DestroyWindow(parent ? parent : w);
  }
}

TEST_F(WindowTest, StepsDriveAMoveLoopFromInside) {
  HWND w = MakeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{100, 100, 300, 200}, RGB(0, 255, 0));
  auto left = [w] {
    RECT r;
    GetWindowRect(w, &r);
    return r.left;
  };
  // Steps run in order between the press and the release, so the capture and position checks are
  // made while the move loop is still running.
  wt::StepRunner runner;
  runner.Do("press on the caption", [] {
         wt::MouseMove(150, 110);
         wt::MouseDown(1);
       })
      .WaitUntil("the move loop holds the mouse", [w] { return GetCapture() == w; }, 50)
      .Do("drag", [] { wt::MouseMove(170, 110); })
      .WaitUntil("the window follows", [&] { return left() == 120; }, 50)
      .Check("still inside the loop", [w] { return GetCapture() == w; })
      .Do("release", [] { wt::MouseUp(1); })
      .WaitUntil("the loop ended", [] { return GetCapture() == nullptr; }, 50);
  EXPECT_TRUE(runner.Run()) << (runner.Failures().empty() ? "" : runner.Failures().front());
  // The 20-pixel drag from x 150 to 170 moves the left edge from 100 to 120; no snapping procedure
  // is installed in this test.
  EXPECT_EQ(left(), 120);
  EXPECT_EQ(LogOf(WM_EXITSIZEMOVE).size(), 1u);
}
