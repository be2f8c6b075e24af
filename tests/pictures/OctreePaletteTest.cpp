#include <gtest/gtest.h>

#include <cstring>

#include "pictures/DibConvert.h"
#include "pictures/OctreePalette.h"
#include "platform/gdi/Gdi.h"
#include "tests/pictures/DibTestPictures.h"

TEST(OctreePalette, PaletteOfAPictureWithThreeColoursHoldsExactlyThem) {
  const TestHandleCounts counts;
  const DWORD red = 0xC80A0A, green = 0x0AC80A, blue = 0x0A0AC8;
  HGLOBAL dib = TestDib(3, 2, 24, {red, green, blue, blue, red, red});
  // In child order: the highest bits of red, green and blue make the child index 4 r + 2 g + b, so
  // blue (1) comes before green (2) and red (4).
  for (UINT colourBits : {8u, 4u, 1u}) {
    HPALETTE palette = OctreePaletteOfHandle(dib, 8, colourBits);
    EXPECT_EQ(TestPaletteColours(palette), (Pixels{blue, green, red})) << colourBits;
    DeleteObject(palette);
  }
  TestFree(dib);
  EXPECT_TRUE(counts.Same());
}

TEST(OctreePalette, ReducingFoldsTheDeepestNodeIntoTheAverage) {
  // Black and (0, 0, 1) differ only in the last bit: with two colours they fold into one leaf, whose
  // average is black; white and (255, 255, 254) fold into (255, 255, 254).
  HGLOBAL dib = TestDib(4, 1, 24, {0x000000, 0x000001, 0xFFFFFF, 0xFFFFFE});
  HPALETTE palette = OctreePaletteOfHandle(dib, 2, 8);
  EXPECT_EQ(TestPaletteColours(palette), (Pixels{0x000000, 0xFFFFFE}));
  DeleteObject(palette);
  // One colour: everything folds into the root.
  palette = OctreePaletteOfHandle(dib, 1, 8);
  EXPECT_EQ(TestPaletteColours(palette), (Pixels{0x7F7F7F}));
  DeleteObject(palette);
  TestFree(dib);
}

TEST(OctreePalette, ReadsEveryDepth) {
  const struct {
    int bits;
    Pixels pixels;
    std::vector<RGBQUAD> table;
    Pixels palette;
  } cases[] = {
      {1, {0, 1}, {{0, 0, 200, 0}, {0, 200, 0, 0}}, {0x00C800, 0xC80000}},
      {4, {3, 3}, {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {10, 20, 30, 0}}, {0x1E140A}},
      {8, {1, 0}, {{0, 0, 0, 0}, {255, 255, 255, 0}}, {0x000000, 0xFFFFFF}},
      // 5-5-5 without masks: 31 becomes 248.
      {16, {0x7C00, 0x001F}, {}, {0x0000F8, 0xF80000}},
      {32, {0x00102030, 0x00102030}, {}, {0x102030}},
  };
  for (const auto& c : cases) {
    HGLOBAL dib = TestDib(2, 1, c.bits, c.pixels, c.table);
    HPALETTE palette = OctreePaletteOfHandle(dib, 16, 8);
    EXPECT_EQ(TestPaletteColours(palette), c.palette) << c.bits;
    if (palette) DeleteObject(palette);
    TestFree(dib);
  }
}

TEST(OctreePalette, SectionsWithColourMasks) {
  // A 5-6-5 section: 31 of red becomes 248, 63 of green 252.
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[3];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = 2;
  info.header.biHeight = 1;
  info.header.biPlanes = 1;
  info.header.biBitCount = 16;
  info.header.biCompression = BI_BITFIELDS;
  info.masks[0] = 0xF800;
  info.masks[1] = 0x07E0;
  info.masks[2] = 0x001F;
  void* bits = nullptr;
  HBITMAP section =
      CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bits, nullptr);
  const WORD pixels[2] = {0xF800, 0x07E0};
  std::memcpy(bits, pixels, sizeof pixels);
  HPALETTE palette = OctreePalette(section, 4, 8);
  EXPECT_EQ(TestPaletteColours(palette), (Pixels{0x00FC00, 0xF80000}));
  DeleteObject(palette);
  DeleteObject(section);
}

TEST(OctreePalette, RefusesBadCountsAndBitmapsThatAreNoSections) {
  HGLOBAL dib = TestDib(1, 1, 24, {0x123456});
  EXPECT_EQ(OctreePaletteOfHandle(dib, 0, 8), nullptr);
  EXPECT_EQ(OctreePaletteOfHandle(dib, 4, 0), nullptr);
  EXPECT_EQ(OctreePaletteOfHandle(dib, 4, 9), nullptr);
  HBITMAP plain = CreateBitmap(2, 2, 1, 1, nullptr);
  EXPECT_EQ(OctreePalette(plain, 4, 8), nullptr);
  DeleteObject(plain);
  TestFree(dib);
}
