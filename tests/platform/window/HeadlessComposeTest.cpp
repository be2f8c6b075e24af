// The virtual desktop's composition on a small screen of its own: every way a surface covers what
// is under it, side by side and stacked, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/window/headless/HeadlessBackend.h"

namespace {

using zurerer::window::HeadlessBackend;
using zurerer::window::PixelImage;
using zurerer::window::ShapeMask;
using Rows = std::vector<std::vector<std::uint32_t>>;

HWND Handle(std::uintptr_t n) { return reinterpret_cast<HWND>(n); }

// A 10 x 3 screen over a 3 x 1 wallpaper (1, 2, 3 after its top byte is dropped), front first:
//   E plain at (0,1)-(2,2);
//   A plain at (1,0)-(4,2), only 2 x 1 presented: the rest is black;
//   B constant alpha 128 and a colour key at (3,0)-(8,1), over C and the wallpaper;
//   C shaped at (5,0)-(10,2), its first pixel with a top byte;
//   D unmapped over the whole screen;
//   F constant alpha 64 at (0,2)-(6,3), only 4 x 1 presented: black blends over the rest;
//   G colour key alone at (6,2)-(10,3).
// Surface pixels carry top bytes here and there; the screen never shows them.
class HeadlessComposeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.SetScreenSize(10, 3);
    desktop_.SetWallpaper(PixelImage{3, 1, {0xFF000001, 0x000002, 0x000003}});
    Surface(kD, RECT{0, 0, 10, 3}, PixelImage{});
    Surface(kC, RECT{5, 0, 10, 2},
            PixelImage{5, 2, {0x7F0C0C0C, 0x0C0C0C, 0x0C0C0C, 0x0C0C0C, 0x0C0C0C,  //
                              0x0D0D0D, 0x0D0D0D, 0x0D0D0D, 0x0D0D0D, 0x0D0D0D}});
    desktop_.SetSurfaceShape(Handle(kC), ShapeMask{5, 2, {true, false, true, true, false, false, true, true, false, true}},
                             ShapeMask{});
    Surface(kB, RECT{3, 0, 8, 1}, PixelImage{5, 1, {0x808080, 0x0000FF, 0x40C0FF, 0xFF0000FF, 0x102030}});
    desktop_.SetSurfaceLayering(Handle(kB), true, 128, true, RGB(0, 0, 255));
    Surface(kA, RECT{1, 0, 4, 2}, PixelImage{2, 1, {0xAA000010, 0x000011}});
    Surface(kE, RECT{0, 1, 2, 2}, PixelImage{2, 1, {0x0E0E0E, 0x0E0E0F}});
    Surface(kF, RECT{0, 2, 6, 3}, PixelImage{4, 1, {0xFFFFFF, 0x000000, 0x804020, 0xFF102030}});
    desktop_.SetSurfaceLayering(Handle(kF), true, 64, false, 0);
    Surface(kG, RECT{6, 2, 10, 3}, PixelImage{4, 1, {0x0000FF, 0x123456, 0x0000FF, 0xAA654321}});
    desktop_.SetSurfaceLayering(Handle(kG), false, 255, true, RGB(0, 0, 255));
    desktop_.RestackSurfaces({Handle(kE), Handle(kA), Handle(kB), Handle(kC), Handle(kD), Handle(kF), Handle(kG)});
    desktop_.UnmapSurface(Handle(kD));
  }

  void Surface(std::uintptr_t n, const RECT& rect, const PixelImage& pixels) {
    desktop_.CreateSurface(Handle(n), rect, 0, 0);
    if (pixels.width > 0) desktop_.Present(Handle(n), pixels, {});
    desktop_.MapSurface(Handle(n));
  }

  Rows Screen() {
    Rows rows(3, std::vector<std::uint32_t>(10));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 10; ++x) rows[y][x] = desktop_.ScreenPixel(x, y);
    return rows;
  }

  static constexpr std::uintptr_t kA = 1, kB = 2, kC = 3, kD = 4, kE = 5, kF = 6, kG = 7;
  HeadlessBackend desktop_;
};

// The row under F and G, the same in every picture below.
const std::vector<std::uint32_t> kBottomRow = {0x404041, 0x000001, 0x20100A, 0x04080D, 0x000001,
                                               0x000002, 0x000001, 0x123456, 0x000003, 0x654321};

TEST_F(HeadlessComposeTest, StackedSurfacesComposeAsLaidOneOverAnother) {
  EXPECT_EQ(Screen(), (Rows{
                          {0x000001, 0x000010, 0x000011, 0x000000, 0x000002, 0x266686, 0x000001, 0x0E161E, 0x0C0C0C, 0x000001},
                          {0x0E0E0E, 0x0E0E0F, 0x000000, 0x000000, 0x000002, 0x000003, 0x0D0D0D, 0x0D0D0D, 0x000003, 0x0D0D0D},
                          kBottomRow,
                      }));
}

TEST_F(HeadlessComposeTest, CaptureLeavesSurfacesOutAndBlanksWhatLiesOffTheScreen) {
  // Without E and A, B blends over the wallpaper at x = 3; the capture starts two columns left of
  // the screen and one row above it.
  PixelImage shot = desktop_.CaptureScreen(RECT{-2, -1, 10, 3}, {Handle(kE), Handle(kA)});
  ASSERT_EQ(shot.width, 12);
  ASSERT_EQ(shot.height, 4);
  std::vector<std::uint32_t> expected(12, 0);
  const Rows screen = {
      {0x000001, 0x000002, 0x000003, 0x404041, 0x000002, 0x266686, 0x000001, 0x0E161E, 0x0C0C0C, 0x000001},
      {0x000001, 0x000002, 0x000003, 0x000001, 0x000002, 0x000003, 0x0D0D0D, 0x0D0D0D, 0x000003, 0x0D0D0D},
      kBottomRow,
  };
  for (const auto& row : screen) {
    expected.insert(expected.end(), {0, 0});
    expected.insert(expected.end(), row.begin(), row.end());
  }
  EXPECT_EQ(shot.pixels, expected);
}

TEST_F(HeadlessComposeTest, DamageRecomposesOnlyWhatChangedAndMovedSurfacesLeaveNoTrail) {
  EXPECT_EQ(desktop_.ScreenPixel(1, 0), 0x000010u);
  // A moves one row down: its old row shows B, C and the wallpaper again; its new one covers F.
  desktop_.SetSurfaceGeometry(Handle(kA), RECT{1, 1, 4, 3});
  EXPECT_EQ(Screen(), (Rows{
                          {0x000001, 0x000002, 0x000003, 0x404041, 0x000002, 0x266686, 0x000001, 0x0E161E, 0x0C0C0C, 0x000001},
                          {0x0E0E0E, 0x0E0E0F, 0x000011, 0x000000, 0x000002, 0x000003, 0x0D0D0D, 0x0D0D0D, 0x000003, 0x0D0D0D},
                          {0x404041, 0x000000, 0x000000, 0x000000, 0x000001, 0x000002, 0x000001, 0x123456, 0x000003, 0x654321},
                      }));
}

}  // namespace
