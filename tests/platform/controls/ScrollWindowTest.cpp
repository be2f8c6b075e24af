#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

using ScrollWindowTest = ControlTest;

constexpr RECT kPanelRect{600, 300, 800, 400};  // 200x100, no frame

// Paints the panel red with a black 10x10 square at (20, 20) straight into its pixels, so only
// a copy can move the square (the window itself paints white).
void PaintPattern(HWND w) {
  HDC dc = GetDC(w);
  RECT all{0, 0, 200, 100};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, red);
  DeleteObject(red);
  RECT square{20, 20, 30, 30};
  FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(w, dc);
}

TEST_F(ScrollWindowTest, CopiesThePixelsAndRepaintsOnlyTheUncoveredStrip) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, kPanelRect, RGB(255, 255, 255));
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{100, 50, 120, 70}, RGB(0, 0, 255), w);
  wt::PumpMessages();
  PaintPattern(w);
  ScrollWindow(w, 0, -10, nullptr, nullptr);
  wt::PumpMessages();
  struct Probe {
    int x, y;
    std::uint32_t rgb;
  } probes[] = {
      {25, 15, 0x000000},  // the square, ten pixels higher
      {25, 25, 0xFF0000},  // red came up from below it
      {25, 89, 0xFF0000},  // the last copied row
      {25, 90, 0xFFFFFF},  // the strip the window painted again
      {25, 99, 0xFFFFFF},
      {110, 50, 0x0000FF},  // the child moved up with the contents
  };
  for (const Probe& p : probes) EXPECT_EQ(wt::ScreenPixel(600 + p.x, 300 + p.y), p.rgb) << p.x << "," << p.y;
  RECT cr;
  GetWindowRect(child, &cr);
  EXPECT_EQ(cr.top, 300 + 40);
  DestroyWindow(w);
}

TEST_F(ScrollWindowTest, ExReportsTheUncoveredStripWithinTheClipRectangle) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, kPanelRect, RGB(255, 255, 255));
  wt::PumpMessages();
  PaintPattern(w);
  Log().clear();
  // Only x 0..50 moves, 15 pixels right; nothing is invalidated without SW_INVALIDATE.
  RECT clip{0, 0, 50, 100};
  RECT uncovered{};
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(ScrollWindowEx(w, 15, 0, nullptr, &clip, region, &uncovered, 0), SIMPLEREGION);
  wt::PumpMessages();
  EXPECT_TRUE(LogOf(WM_PAINT).empty());
  EXPECT_EQ((std::vector<LONG>{uncovered.left, uncovered.top, uncovered.right, uncovered.bottom}),
            (std::vector<LONG>{0, 0, 15, 100}));
  RECT box{};
  GetRgnBox(region, &box);
  EXPECT_EQ(box.right, 15);
  DeleteObject(region);
  struct Probe {
    int x;
    std::uint32_t rgb;
  } probes[] = {{37, 0x000000}, {44, 0x000000}, {45, 0xFF0000}, {34, 0xFF0000}, {52, 0xFF0000}};
  for (const Probe& p : probes) EXPECT_EQ(wt::ScreenPixel(600 + p.x, 325), p.rgb) << p.x;
  DestroyWindow(w);
}

}  // namespace
}  // namespace ctltest
