/*
 * Tests the drop shadow painter on a small memory canvas filled with one colour, reading pixels
 * back to see how much of the ground colour each pixel keeps. Draw takes a DC, the popup's
 * rectangle, a shadow width and a flag that keeps the strips it saves. The cases are the fade on
 * true-colour displays, empty input, a popup narrower than the shadow's rounded ends, repainting
 * from kept strips, and the dither on palette displays. DepthGuard sets the display depth the
 * painter reads from the global data and restores it when the test leaves.
 */
#include <gtest/gtest.h>

#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/CFODropShadow.h"
#include "platform/gdi/Gdi.h"

namespace {

// The channels differ, so a scale shows in each one; 70 % gives RGB(140, 70, 35).
constexpr COLORREF kGround = RGB(200, 100, 50);

// Scales each channel with integer truncation; for example, 50 * 77 / 100 = 38.
COLORREF Kept(COLORREF c, int percent) {
  return RGB(GetRValue(c) * percent / 100, GetGValue(c) * percent / 100, GetBValue(c) * percent / 100);
}

// A 40 x 30 memory DC over a 32-bit DIB, filled with one colour.
class ShadowCanvas {
 public:
  explicit ShadowCanvas(COLORREF fill = kGround) {
    dc.Attach(::CreateCompatibleDC(nullptr));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 40;
    // A negative height makes the DIB top-down, so (x, y) is counted from the top-left.
    info.bmiHeader.biHeight = -30;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap = ::CreateDIBSection(dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The previous bitmap is kept so the destructor can select it back before deleting bitmap.
    old = ::SelectObject(dc.GetSafeHdc(), bitmap);
    Fill(fill);
  }
  ~ShadowCanvas() {
    ::SelectObject(dc.GetSafeHdc(), old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc.Detach());
  }
  void Fill(COLORREF color) { dc.FillSolidRect(0, 0, 40, 30, color); }
  COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
  CDC dc;

 private:
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
};

// Restores the display depth the canvas reads after a test that pretends another one.
class DepthGuard {
 public:
  // The destructor restores the saved depth even when an ASSERT returns early from the test.
  explicit DepthGuard(int bits) : saved_(FOGetGlobalData().nBitsPerPixel) { FOGetGlobalData().nBitsPerPixel = bits; }
  ~DepthGuard() { FOGetGlobalData().nBitsPerPixel = saved_; }

 private:
  int saved_;
};

TEST(CFODropShadow, FadeDarkensTheStripsOneRowHigherWithARoundedCorner) {
  DepthGuard depth(32);
  ShadowCanvas canvas;
  CFODropShadow shadow;
  // The popup's client area: 20 x 16 at (2, 3); the shadow is 4 wide, 70 % at the edge, 30 / 4 % steps.
  ASSERT_TRUE(shadow.Draw(&canvas.dc, CRect(2, 3, 22, 19), 4, FALSE));
  struct Case {
    const char* what;
    int x, y;
    int percent;
  } cases[] = {
      {"bottom strip depth 0 lies on the popup's own last row", 11, 18, 70},
      {"bottom strip ends at the popup's right edge", 21, 18, 70},
      {"bottom strip depth 1", 15, 19, 77},
      {"bottom strip depth 2", 15, 20, 85},
      {"bottom strip depth 3", 15, 21, 92},
      {"the last row of the shadowed area stays", 15, 22, 100},
      {"right strip starts straight at row s + 1, one row higher", 22, 7, 70},
      {"above it nothing", 22, 6, 100},
      {"right strip depth 3", 25, 10, 92},
      {"corner centre", 22, 18, 70},
      {"corner at distance 3", 22, 21, 92},
      {"corner outside the quarter disc", 25, 21, 100},
      {"rounded start of the bottom strip", 10, 18, 70},
      {"rounded start, depth 3", 7, 18, 92},
      {"left of the rounded start", 6, 18, 100},
      {"inside the popup", 10, 10, 100},
  };
  // The steps 77, 85 and 92 match 70 + 30 * depth / 4 in integer arithmetic.
  for (const Case& c : cases) EXPECT_EQ(canvas.At(c.x, c.y), Kept(kGround, c.percent)) << c.what;
  // Drawing with FALSE keeps no strips.
  EXPECT_FALSE(shadow.HasSavedStrips());
}

TEST(CFODropShadow, NothingToPaintIsSuccess) {
  DepthGuard depth(32);
  ShadowCanvas canvas;
  CFODropShadow shadow;
  // A width of 0 and a rectangle of zero width each return TRUE, without painting and without
  // keeping strips.
  EXPECT_TRUE(shadow.Draw(&canvas.dc, CRect(2, 3, 22, 19), 0, TRUE));
  EXPECT_TRUE(shadow.Draw(&canvas.dc, CRect(5, 5, 5, 20), 4, TRUE));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(canvas.At(x, y), kGround) << x << "," << y;
  EXPECT_FALSE(shadow.HasSavedStrips());
}

TEST(CFODropShadow, NarrowPopupGetsOnlyTheRoundedPieces) {
  DepthGuard depth(32);
  ShadowCanvas canvas;
  CFODropShadow shadow;
  // 8 wide: the straight bottom strip would run from x = 9 to 7, so only the rounded start and the corner.
  ASSERT_TRUE(shadow.Draw(&canvas.dc, CRect(0, 0, 8, 16), 4, FALSE));
  // The pixel is darkened by both pieces: 70 % of 70 %, so red goes 200 to 140 to 98.
  EXPECT_EQ(canvas.At(8, 15), Kept(Kept(kGround, 70), 70)) << "the corner and the rounded start meet at x = 8";
  EXPECT_EQ(canvas.At(5, 15), Kept(kGround, 92)) << "rounded start at depth 3";
  EXPECT_EQ(canvas.At(6, 15), Kept(kGround, 85)) << "rounded start at depth 2";
  EXPECT_EQ(canvas.At(4, 15), kGround);
}

TEST(CFODropShadow, KeptStripsArePaintedAgainUnchanged) {
  DepthGuard depth(32);
  ShadowCanvas canvas;
  CFODropShadow shadow;
  ASSERT_TRUE(shadow.Draw(&canvas.dc, CRect(2, 3, 22, 19), 4, TRUE));
  EXPECT_TRUE(shadow.HasSavedStrips());
  // After a blue repaint, the second Draw puts back the strips saved from the first, instead of
  // darkening the blue.
  canvas.Fill(RGB(0, 0, 255));
  ASSERT_TRUE(shadow.Draw(&canvas.dc, CRect(2, 3, 22, 19), 4, TRUE));
  EXPECT_EQ(canvas.At(22, 10), Kept(kGround, 70)) << "what lay under the popup when it was first painted";
  EXPECT_EQ(canvas.At(15, 21), Kept(kGround, 92));
  EXPECT_EQ(canvas.At(22, 6), kGround) << "the saved strip covers the whole right column from the top";
  EXPECT_EQ(canvas.At(10, 10), RGB(0, 0, 255)) << "the popup itself is not touched";
  // Reset discards the kept strips.
  shadow.Reset();
  EXPECT_FALSE(shadow.HasSavedStrips());
}

TEST(CFODropShadow, OnPaletteDisplaysTheStripsAreADither) {
  DepthGuard depth(8);
  ShadowCanvas canvas(RGB(255, 255, 255));
  CFODropShadow shadow;
  ASSERT_TRUE(shadow.Draw(&canvas.dc, CRect(2, 3, 22, 19), 4, FALSE));
  // Every other pixel of every other row turns black: rows 0 and 4 of the pattern on even columns,
  // rows 2 and 6 on odd ones; the pattern lies on the DC's own grid.
  auto dithered = [](int x, int y) { return (y % 4 == 0 && x % 2 == 0) || (y % 4 == 2 && x % 2 == 1); };
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // The expected areas are half-open: the bottom strip covers x 6 to 25 and rows 19 to 22, the
      // right strip x 22 to 25 and rows 7 to 18. Everything else stays white.
      const bool bottom = x >= 6 && x < 26 && y >= 19 && y < 23;
      const bool right = x >= 22 && x < 26 && y >= 7 && y < 19;
      const COLORREF expected = (bottom || right) && dithered(x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255);
      ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
    }
}

}  // namespace
