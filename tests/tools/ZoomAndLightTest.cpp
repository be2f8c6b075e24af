// The magnifier's placement, the full-screen zoom's frozen, doubled and panned copy, and lights-off.
#include "platform/base/Clock.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CControlCenter.h"
#include "tools/CFullZoomWnd.h"
#include "tools/CLightWnd.h"
#include "tools/CZoomWnd.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

// A wallpaper whose every pixel tells where it is.
std::uint32_t Marked(int x, int y) {
  // Packs the low byte of x into bits 16-23, the low byte of y into bits 8-15 and both high parts
  // into the lowest byte, so each pixel of a screen below 4096x4096 gets its own value:
  // Marked(300, 5) is 44 << 16 | 5 << 8 | 16.
  return (static_cast<std::uint32_t>(x & 0xFF) << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8) |
         static_cast<std::uint32_t>((x >> 8) * 16 + (y >> 8));
}

void UseMarkedWallpaper() {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) pixels.push_back(Marked(x, y));
  // Pixels are pushed row by row, y outer, so index y * kScreenWidth + x holds Marked(x, y).
  wt::SetWallpaper(kScreenWidth, kScreenHeight, pixels);
}

class Magnifier : public ToolsTest {};

TEST_F(Magnifier, PlacementKeepsTheWindowOnTheScreenAndTheSourceInIt) {
  struct Row {
    const char* where;
    POINT cursor;
    POINT source;
    POINT window;
  };
  // In these rows the source is the cursor less 10 on each axis, held between 0 and the screen
  // less the 200x60 area (1020 - 10 = 1010 is held at 1024 - 200 = 824). The window sits 200 right
  // and 60 below the source, but its x never passes 1024 - 402 = 622.
  const Row rows[] = {
      {"middle, the window pushed left of the right limit", {500, 400}, {490, 390}, {622, 450}},
      {"upper left", {100, 100}, {90, 90}, {290, 150}},
      {"top-left corner: the source stops at (0, 0)", {3, 4}, {0, 0}, {200, 60}},
      {"bottom-right corner: the window jumps above the source", {1020, 760}, {824, 708}, {622, 586}},
      {"bottom-left: the window held at the lower limit", {10, 760}, {0, 708}, {200, 646}},
  };
  for (const Row& r : rows) {
    // A 1024x768 screen and a 200x60 source area, the same values bOnZoom passes to vSetParams.
    const CZoomWnd::Placement p = CZoomWnd::PlaceFor(r.cursor, 1024, 768, 200, 60, 2);
    EXPECT_EQ(p.source.x, r.source.x) << r.where;
    EXPECT_EQ(p.source.y, r.source.y) << r.where;
    EXPECT_EQ(p.window.x, r.window.x) << r.where;
    EXPECT_EQ(p.window.y, r.window.y) << r.where;
  }
}

TEST_F(Magnifier, FollowsThePointerShowingTheAreaTwiceEnlarged) {
  UseMarkedWallpaper();
  wt::MouseMove(100, 100);
  ControlCenter().bOnZoom();
  CZoomWnd* zoom = ControlCenter().m_pZoomWnd;
  ASSERT_TRUE(zoom->IsWindowVisible());
  CRect r;
  zoom->GetWindowRect(&r);
  // The 200x60 source doubled is 400x120; a 1-pixel border on each side makes 402x122. The
  // window's corner is the source's corner (90, 90) plus (200, 60).
  EXPECT_EQ(r, CRect(290, 150, 290 + 402, 150 + 122));
  // The source (90, 90)-(290, 150) doubled inside the 1-pixel border, from the next tick on.
  zurerer::Clock::Advance(100);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(291, 151), Marked(90, 90));
  // Window pixel (291 + 21, 151 + 9) lies 21 and 9 pixels into the doubled picture, so it shows
  // source pixel (90 + 21 / 2, 90 + 9 / 2) = (100, 94).
  EXPECT_EQ(wt::ScreenPixel(291 + 21, 151 + 9), Marked(100, 94));
  // The next timer tick follows the pointer.
  wt::MouseMove(3, 4);
  zurerer::Clock::Advance(100);
  wt::PumpMessages();
  zoom->GetWindowRect(&r);
  // With the pointer at (3, 4) the source is held at (0, 0) and the window lands at (200, 60), as
  // in the placement table's corner row.
  EXPECT_EQ(r.TopLeft(), CPoint(200, 60));
  EXPECT_EQ(wt::ScreenPixel(201, 61), Marked(0, 0));
  // The program under it keeps the focus.
  EXPECT_NE(GetForegroundWindow(), zoom->GetSafeHwnd());
  // Off destroys it.
  ControlCenter().bOnZoom();
  EXPECT_FALSE(::IsWindow(zoom->GetSafeHwnd()));
}

TEST_F(Magnifier, StartsWithItsOwnDefaultsBeforeItsParametersAreSet) {
  CZoomWnd zoom;
  wt::MouseMove(100, 100);
  ASSERT_TRUE(zoom.Create());
  CRect r;
  zoom.GetWindowRect(&r);
  // Without vSetParams, Create already places the window for a 200x60 source 10 pixels up and left
  // of the pointer. It stays hidden until vShow.
  EXPECT_EQ(r.TopLeft(), CPoint(100 - 10 + 200, 100 - 10 + 60));
  EXPECT_FALSE(zoom.IsWindowVisible());
  zoom.DestroyWindow();
}

class FullZoom : public ToolsTest {};

TEST_F(FullZoom, ShowsTheFrozenScreenDoubledAroundThePointerAndPansWithinIt) {
  UseMarkedWallpaper();
  wt::MouseMove(512, 384);
  ControlCenter().bDraw(2);
  wt::PumpMessages();
  CFullZoomWnd* full = ControlCenter().m_pFullZoomWnd;
  ASSERT_TRUE(full->IsWindowVisible());
  // The pan starts at the pointer's position.
  EXPECT_EQ(full->GetPan(), CPoint(512, 384));
  // Screen pixel (X, Y) shows copy pixel (pan / 2 + X / 2, pan / 2 + Y / 2): the pointer's point stays put.
  struct Probe {
    int x, y;
  };
  for (Probe p : {Probe{512, 384}, Probe{0, 0}, Probe{1023, 767}, Probe{101, 333}}) {
    // For example (1023, 767) shows copy pixel (256 + 511, 192 + 383) = (767, 575).
    EXPECT_EQ(wt::ScreenPixel(p.x, p.y), Marked(256 + p.x / 2, 192 + p.y / 2)) << p.x << "," << p.y;
  }
  // A drag to the left moves the picture left with the mouse.
  wt::MouseMove(600, 400);
  wt::MouseDown(1);
  wt::MouseMove(500, 400);
  wt::PumpMessages();
  // The held mouse moved 100 pixels left and the pan grew by 100: 512 + 100 = 612.
  EXPECT_EQ(full->GetPan(), CPoint(612, 384));
  // Far drags stop where the copy ends.
  wt::MouseMove(-3000, -3000);
  wt::PumpMessages();
  // At pan (1024, 768) the screen's bottom-right pixel shows (512 + 511, 384 + 383), the copy's
  // own bottom-right pixel.
  EXPECT_EQ(full->GetPan(), CPoint(1024, 768));
  EXPECT_EQ(wt::ScreenPixel(1023, 767), Marked(1023, 767));
  wt::MouseMove(3000, 3000);
  wt::MouseUp(1);
  wt::PumpMessages();
  // The opposite far drag holds the pan at (0, 0), where the screen's top-left shows the copy's
  // top-left.
  EXPECT_EQ(full->GetPan(), CPoint(0, 0));
  EXPECT_EQ(wt::ScreenPixel(0, 0), Marked(0, 0));
}

TEST_F(FullZoom, EscDoubleClickAndRightClickEachEndTheTool) {
  struct Row {
    const char* how;
    std::function<void()> end;
  };
  const Row rows[] = {
      {"Esc", [] { wt::KeyDown(VK_ESCAPE), wt::KeyUp(VK_ESCAPE); }},
      {"double-click", [] { wt::Click(300, 300), wt::Click(300, 300); }},
      {"right-click", [] { wt::Click(300, 300, 3); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.how);
    ControlCenter().bDraw(2);
    wt::PumpMessages();
    ASSERT_TRUE(ControlCenter().m_pFullZoomWnd->IsWindowVisible());
    // Cleared so that the check below sees only the calls the ending makes.
    neighbours_.calls.clear();
    r.end();
    wt::PumpMessages();
    EXPECT_FALSE(::IsWindow(ControlCenter().m_pFullZoomWnd->GetSafeHwnd()));
    // The window is destroyed, not hidden. Tool 15, mode 0 and the single "style 15" call are what
    // bEndTool leaves behind.
    EXPECT_EQ(ControlCenter().m_nTool, 15);
    EXPECT_EQ(ControlCenter().m_nMode, 0);
    EXPECT_EQ(neighbours_.calls, (std::vector<std::string>{"style 15"}));
  }
}

class LightsOff : public ToolsTest {};

TEST_F(LightsOff, BlacksOutTheScreenHidesThePointerAndIgnoresASingleClick) {
  ControlCenter().bOnLight();
  wt::MouseMove(400, 300);
  wt::PumpMessages();
  // Every probe is black wherever it lies, and the pointer is hidden too.
  for (POINT p : {POINT{0, 0}, POINT{1023, 767}, POINT{512, 384}}) EXPECT_EQ(wt::ScreenPixel(p.x, p.y), 0u);
  EXPECT_FALSE(wt::PointerShown());
  wt::Click(400, 300);
  wt::PumpMessages();
  // A single click leaves the window up; only the ways tested below close it.
  EXPECT_TRUE(ControlCenter().m_pLightWnd->IsWindowVisible());
  // Other tools come and go above it; pause and resume leave it.
  ControlCenter().bDraw(5);
  ControlCenter().bSwitchMode();
  ControlCenter().bSwitchMode();
  EXPECT_TRUE(ControlCenter().m_pLightWnd->IsWindowVisible());
  EXPECT_EQ(ControlCenter().m_nTool, 5);
}

TEST_F(LightsOff, EscDoubleClickAndRightClickEachCloseIt) {
  const std::function<void()> ways[] = {
      [] { wt::KeyDown(VK_ESCAPE), wt::KeyUp(VK_ESCAPE); },
      [] { wt::Click(300, 300), wt::Click(300, 300); },
      [] { wt::Click(300, 300, 3); },
  };
  for (const auto& close : ways) {
    ControlCenter().bOnLight();
    wt::PumpMessages();
    ASSERT_TRUE(ControlCenter().m_pLightWnd->IsWindowVisible());
    close();
    wt::PumpMessages();
    EXPECT_FALSE(::IsWindow(ControlCenter().m_pLightWnd->GetSafeHwnd()));
    // With the window gone, the fixture's plain wallpaper shows again, because this test never set
    // the marked one.
    EXPECT_EQ(wt::ScreenPixel(512, 384), kWallpaper);
  }
}

}  // namespace
