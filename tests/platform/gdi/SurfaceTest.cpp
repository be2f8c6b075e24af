/*
 * Tests device contexts that draw into a pixel buffer owned by the caller. Such a DC is placed at
 * an origin inside the buffer, clipped to a visible region set in DC coordinates, and carries an
 * owner pointer that can be read back. The tests also check that the display DC comes from the
 * installed provider and falls back to the ordinary display DC once the provider is cleared.
 */
#include <vector>

#include "platform/gdi/GdiSurface.h"
#include "tests/platform/gdi/GdiFixture.h"

using namespace zurerer::gdi::test;
using zurerer::gdi::Surface;

using Surfaces = GdiTest;

TEST_F(Surfaces, SurfaceDcDrawsAtItsOriginWithinTheVisibleRegion) {
  std::vector<std::uint32_t> pixels(8 * 6, 0x00FFFFFF);
  // The surface is 8 by 6 pixels with a stride of 8*4=32 bytes per row.
  Surface s{pixels.data(), 8, 6, 8 * 4};
  int owner = 0;
  // Origin (2,1) makes DC point (0,0) land on buffer pixel (2,1). The owner pointer is stored and
  // returned as given.
  HDC dc = zurerer::gdi::CreateSurfaceDC(s, POINT{2, 1}, &owner);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(zurerer::gdi::SurfaceDCOwner(dc), &owner);
  HRGN visible = CreateRectRgn(0, 0, 3, 3);
  // The visible region is 3x3 in DC coordinates, which is buffer pixels x 2..4 and y 1..3. It is
  // deleted right after being set, and the fill below is still limited to it.
  zurerer::gdi::SetSurfaceDCVisibleRegion(dc, visible);
  DeleteObject(visible);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT all{-10, -10, 20, 20};
  FillRect(dc, &all, red);
  int painted = 0;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      if (pixels[y * 8 + x] == 0xFF0000) {
        ++painted;
        EXPECT_TRUE(x >= 2 && x < 5 && y >= 1 && y < 4) << x << "," << y;
      }
  // The 3x3 visible region gives 9 pixels, even though the fill rectangle covers the whole buffer.
  EXPECT_EQ(painted, 9);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 3);
  DeleteObject(red);
  EXPECT_TRUE(zurerer::gdi::DeleteSurfaceDC(dc));
  EXPECT_FALSE(zurerer::gdi::DeleteSurfaceDC(dc));
}

TEST_F(Surfaces, DisplayDcComesFromTheProviderWhenOneIsSet) {
  std::vector<std::uint32_t> screen(4 * 4, 0x000000FF);
  // The provider captures screen by reference, so it must be cleared before screen goes out of
  // scope, as is done below.
  zurerer::gdi::SetDisplayDCProvider([&] {
    return zurerer::gdi::CreateSurfaceDC(Surface{screen.data(), 4, 4, 16}, POINT{0, 0}, nullptr);
  });
  HDC dc = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  // The provider's buffer value 0x000000FF is blue in this layout, so GetPixel reports
  // RGB(0,0,255).
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 255));
  Canvas copy(4, 4);
  BitBlt(copy.dc(), 0, 0, 4, 4, dc, 0, 0, SRCCOPY);
  EXPECT_EQ(copy.Color(1, 2), RGB(0, 0, 255));
  EXPECT_TRUE(DeleteDC(dc));
  zurerer::gdi::SetDisplayDCProvider(nullptr);
  HDC plain = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetPixel(plain, 0, 0), RGB(0, 0, 0));
  DeleteDC(plain);
}
