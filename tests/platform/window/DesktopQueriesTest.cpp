/*
 * Tests the work area and the compositing-manager query. LeaveOutStrip is checked as pure geometry
 * on one rectangle. ReserveScreenStrip is checked through the live work area, which combines the
 * strips reserved by windows and drops a strip when its window is removed or destroyed.
 */
#include "platform/window/CompositingManager.h"
#include "platform/window/WorkArea.h"

#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// RECT has no operator==, so its edges go into a tuple that EXPECT_EQ can compare and print.
std::tuple<LONG, LONG, LONG, LONG> QueryEdges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

TEST(WorkAreaStrips, AStripSpanningAnEdgeWholeMovesThatEdgeIn) {
  const SIZE screen{1024, 768};
  const RECT whole{0, 0, 1024, 768};
  struct Case {
    RECT strip;
    RECT area;
  };
  // A strip moves an edge only when it covers that edge whole. (0,0,80,768) moves the left edge to
  // 80. (-5,-5,1030,40) spans the top edge even though it runs past it, so the top moves to 40.
  // (0,100,80,600) misses part of the left edge, so nothing moves.
  const Case cases[] = {
      {{0, 0, 80, 768}, {80, 0, 1024, 768}},       // left
      {{950, 0, 1024, 768}, {0, 0, 950, 768}},     // right
      {{0, 0, 1024, 30}, {0, 30, 1024, 768}},      // top
      {{0, 720, 1024, 768}, {0, 0, 1024, 720}},    // bottom
      {{-5, -5, 1030, 40}, {0, 40, 1024, 768}},    // beyond the screen's corners
      {{0, 100, 80, 600}, {0, 0, 1024, 768}},      // not the whole edge: nothing reserved
      {{300, 300, 400, 400}, {0, 0, 1024, 768}},   // inside the screen
  };
  for (const Case& c : cases)
    EXPECT_EQ(QueryEdges(zurerer::window::LeaveOutStrip(whole, screen, c.strip)), QueryEdges(c.area))
        << c.strip.left << "," << c.strip.top << "," << c.strip.right << "," << c.strip.bottom;
  // An area already less a strip stays as it is when the strip is left out again.
  const RECT less{80, 0, 1024, 768};
  // The 60-wide strip reaches only to 60, short of the left edge already at 80, so the area is
  // left as it is.
  EXPECT_EQ(QueryEdges(zurerer::window::LeaveOutStrip(less, screen, RECT{0, 0, 60, 768})), QueryEdges(less));
}

TEST_F(WindowTest, ReservedStripsLeaveTheWorkAreaAndGoWithTheirWindow) {
  HWND left = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 80, 768}, 0);
  HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{80, 0, 1024, 30}, 0);
  const RECT leftStrip{0, 0, 80, 768};
  const RECT topStrip{0, 0, 1024, 30};
  zurerer::window::ReserveScreenStrip(left, &leftStrip);
  zurerer::window::ReserveScreenStrip(top, &topStrip);
  RECT area{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
  // The two strips add up: left at 80 and top at 30.
  EXPECT_EQ(QueryEdges(area), QueryEdges(RECT{80, 30, 1024, 768}));
  zurerer::window::ReserveScreenStrip(top, nullptr);
  // Passing nullptr removes that window's strip.
  EXPECT_EQ(QueryEdges(zurerer::window::WorkArea()), QueryEdges(RECT{80, 0, 1024, 768}));
  DestroyWindow(left);
  // Destroying a window removes its strip as well.
  EXPECT_EQ(QueryEdges(zurerer::window::WorkArea()), QueryEdges(RECT{0, 0, 1024, 768}));
}

TEST_F(WindowTest, CompositingManagerAnswerIsTheVirtualDesktopsOwn) {
  // The check starts true, and the test sets it back to true before it ends.
  EXPECT_TRUE(zurerer::window::CompositingManagerRuns());
  wt::SetCompositingManager(false);
  EXPECT_FALSE(zurerer::window::CompositingManagerRuns());
  wt::SetCompositingManager(true);
  EXPECT_TRUE(zurerer::window::CompositingManagerRuns());
}
