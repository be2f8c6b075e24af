/*
 * Tests the kit's toolbar image list. It covers loading a PNG strip that keeps per-pixel alpha,
 * adding a bitmap strip whose grey becomes transparent, and failing on an unknown resource. It
 * also covers drawing with alpha blending, and greying disabled images, between PrepareDrawImage
 * and EndDrawImage.
 */
#include <gtest/gtest.h>

#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "kit/CBCGPToolBarImages.h"
#include "platform/resource/ResourceImages.h"
#include "platform/window/WinUser.h"
#include "tests/kit/data/KitTest.h"

namespace {

TEST(ToolBarImages, PngStripKeepsItsAlphaAndBitmapStripLeavesOutTheGrey) {
  CBCGPToolBarImages png;
  png.SetImageSize(CSize(16, 15));
  ASSERT_TRUE(png.Load(IDP_KIT_HOT));
  EXPECT_EQ(png.GetCount(), 3);
  // Pixels read as 0xAARRGGBB: here white at alpha 0x80, then a fully transparent pixel.
  EXPECT_EQ(png.GetImagePixels(0)[0], 0x80FFFFFFu);
  EXPECT_EQ(png.GetImagePixels(0)[1], 0x00000000u);
  EXPECT_EQ(png.GetImagePixels(2)[4 * 16 + 4], 0xFFFF00FFu);  // magenta block

  CBCGPToolBarImages bmp;
  bmp.SetImageSize(CSize(16, 15));
  HBITMAP strip = ::LoadBitmapW(nullptr, MAKEINTRESOURCEW(IDR_KIT_TOOLS));
  ASSERT_NE(strip, nullptr);
  // AddImage returns the index of the strip's first image. The strip holds three, so the second
  // add starts at 3.
  EXPECT_EQ(bmp.AddImage(strip), 0);
  EXPECT_EQ(bmp.AddImage(strip), 3);
  ::DeleteObject(strip);
  EXPECT_EQ(bmp.GetCount(), 6);
  // The strip's grey background pixel becomes fully transparent zero.
  EXPECT_EQ(bmp.GetImagePixels(0)[0], 0x00000000u);
  EXPECT_EQ(bmp.GetImagePixels(1)[4 * 16 + 4], 0xFF00FF00u);
  // An index past the last image gives no pixels.
  EXPECT_TRUE(bmp.GetImagePixels(6).empty());

  CBCGPToolBarImages none;
  EXPECT_FALSE(none.Load(9999));
  EXPECT_FALSE(none.IsValid());
}

TEST(ToolBarImages, DrawBlendsByAlphaAndGreysDisabledImages) {
  CDC screen;
  screen.Attach(::GetDC(nullptr));
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, 40, 20);
  ::ReleaseDC(nullptr, screen.Detach());
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 40, 20, RGB(0, 0, 0));
  CBCGPToolBarImages png;
  png.SetImageSize(CSize(16, 15));
  ASSERT_TRUE(png.Load(IDP_KIT_HOT));
  CBCGPDrawState ds;
  ASSERT_TRUE(png.PrepareDrawImage(ds));
  EXPECT_TRUE(png.Draw(&dc, 2, 3, 0));
  EXPECT_TRUE(png.Draw(&dc, 20, 3, 1, TRUE));
  // Index 3 is past the PNG strip's three images, so nothing is drawn.
  EXPECT_FALSE(png.Draw(&dc, 0, 0, 3));
  png.EndDrawImage(ds);
  struct Case {
    int x, y;
    COLORREF color;
  } cases[] = {
      {2, 3, RGB(128, 128, 128)},   // white at alpha 128 over black: 255 * 128 / 255
      {3, 3, RGB(0, 0, 0)},         // transparent
      {2 + 4, 3 + 4, RGB(255, 255, 0)},
      // Cyan (0,255,255) disabled: 128 + ((59 * 255 + 11 * 255) / 100) / 2 = 217.
      {20 + 4, 3 + 4, RGB(217, 217, 217)},
  };
  for (const Case& c : cases) EXPECT_EQ(dc.GetPixel(c.x, c.y), c.color) << c.x << "," << c.y;
  dc.SelectObject(old);
}

}  // namespace
