// The pen colour swatch, painted on a known bitmap.
#include <gtest/gtest.h>

#include "app/CAppContext.h"
#include "app/CColorButton.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Exposes the protected OnDraw so a test can paint the swatch straight onto a bitmap.
class SwatchPainter : public CColorButton {
 public:
  void Paint(CDC* dc, const CRect& rect) { OnDraw(dc, rect, 0); }
};

}  // namespace

TEST(ColorButton, PaintsAWhiteEdgedSquareOfThePenColourOnGrey) {
  GetAppContext()->m_option.m_crPen = RGB(255, 0, 0);
  apptest::PixelCanvas canvas(22, 12, RGB(0, 0, 255));
  // In a 20 by 10 rectangle the outermost ring is grey, the next ring white and the rest the pen's
  // red; pixels at x 20 or y 10 keep the blue ground, so nothing is painted outside.
  SwatchPainter().Paint(canvas.dc(), CRect(0, 0, 20, 10));
  struct Probe {
    int x, y;
    COLORREF colour;
  };
  const Probe probes[] = {
      {0, 0, RGB(192, 192, 192)},  {19, 9, RGB(192, 192, 192)}, {1, 1, RGB(255, 255, 255)},
      {18, 8, RGB(255, 255, 255)}, {2, 2, RGB(255, 0, 0)},      {17, 7, RGB(255, 0, 0)},
      {20, 10, RGB(0, 0, 255)},    {21, 0, RGB(0, 0, 255)},
  };
  for (const Probe& p : probes) EXPECT_EQ(canvas.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}
