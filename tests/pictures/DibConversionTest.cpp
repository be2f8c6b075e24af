/*
 * Tests building colour tables for a given depth, converting DIBs to other sizes and depths, and
 * making DIBs from device bitmaps and DIB sections. ConversionPalette makes a GDI palette from
 * plain entries, and SameQuad compares table entries while ignoring their reserved byte. The table
 * test reads both sources through DibHandleLock and unlocks them before freeing them. The other
 * tests compare handle counts at their start and end, so every converted picture has to be freed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pictures/DibConversion.h"
#include "pictures/DibConvert.h"
#include "pictures/DibHandleLock.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "tests/pictures/DibTestPictures.h"

namespace {

// LOGPALETTE already declares one entry, so the block has one entry to spare; 0x300 is the version
// GDI palettes carry.
HPALETTE ConversionPalette(const std::vector<PALETTEENTRY>& entries) {
  std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * entries.size());
  LOGPALETTE* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(entries.size());
  std::memcpy(logical->palPalEntry, entries.data(), sizeof(PALETTEENTRY) * entries.size());
  return CreatePalette(logical);
}

bool SameQuad(const RGBQUAD& a, const RGBQUAD& b) {
  return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

}  // namespace

TEST(DibConversion, ColourTablesByDepthAndSource) {
  HPALETTE palette = ConversionPalette({{10, 20, 30, 0}, {40, 50, 60, 0}});
  HGLOBAL four = TestDib(1, 1, 4, {0}, {{1, 2, 3, 0}, {4, 5, 6, 0}});
  HGLOBAL deep = TestDib(1, 1, 24, {0x112233});
  // get() gives the locked bytes that DibBuildColorTable reads as its source.
  DibHandleLock fourLock(four), deepLock(deep);
  PALETTEENTRY stock[16];
  // The first 16 stock entries are what a 4-bit table falls back to when there is neither a
  // palette nor a source table.
  GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 16, stock);

  // Everything past the 40-byte header is filled with 0xEE, so entries the function leaves alone
  // stay recognisable. There is room for a full 256-entry table.
  auto table = [](int bits, const BYTE* source, HPALETTE pal) {
    std::vector<BYTE> header(40 + 4 * 256, 0xEE);
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biBitCount = static_cast<WORD>(bits);
    std::memcpy(header.data(), &h, sizeof h);
    EXPECT_TRUE(DibBuildColorTable(header.data(), source, pal));
    const RGBQUAD* q = reinterpret_cast<const RGBQUAD*>(header.data() + 40);
    return std::vector<RGBQUAD>(q, q + 256);
  };
  // A 1-bit table is black and white even when a palette is given.
  auto t = table(1, deepLock.get(), palette);
  EXPECT_TRUE(SameQuad(t[0], {0, 0, 0, 0}) && SameQuad(t[1], {255, 255, 255, 0}));
  EXPECT_EQ(t[2].rgbRed, 0xEE);  // a 1-bit table has two entries
  // Palette entries are red, green, blue, and they land in the table reversed as blue, green, red
  // quads.
  t = table(4, deepLock.get(), palette);
  EXPECT_TRUE(SameQuad(t[0], {30, 20, 10, 0}) && SameQuad(t[1], {60, 50, 40, 0}));
  // With no palette, the source's own table is copied.
  t = table(4, fourLock.get(), nullptr);
  EXPECT_TRUE(SameQuad(t[0], {1, 2, 3, 0}) && SameQuad(t[1], {4, 5, 6, 0}));
  t = table(4, deepLock.get(), nullptr);
  for (int i = 0; i < 16; ++i)
    EXPECT_TRUE(SameQuad(t[static_cast<std::size_t>(i)], {stock[i].peBlue, stock[i].peGreen, stock[i].peRed, 0})) << i;
  t = table(8, deepLock.get(), nullptr);  // an octree palette of the picture
  EXPECT_TRUE(SameQuad(t[0], {0x33, 0x22, 0x11, 0}));
  // A 24-bit header takes no table, yet the call still succeeds.
  t = table(24, deepLock.get(), palette);
  EXPECT_EQ(t[0].rgbRed, 0xEE);  // no table
  fourLock.Unlock();
  deepLock.Unlock();
  TestFree(four);
  TestFree(deep);
  DeleteObject(palette);
}

TEST(DibConversion, ConvertCopiesOrStretchesIntoTheNewFormat) {
  const TestHandleCounts counts;
  HGLOBAL dib = TestDib(2, 1, 24, {0xFF0000, 0x0000FF});
  const struct {
    const char* name;
    int width, height, bits;
    BOOL stretch;
    Pixels expected;
  } cases[] = {
      {"stretched", 4, 2, 24, TRUE, {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}},
      {"copied at the top left", 3, 2, 24, FALSE, {0xFF0000, 0x0000FF, 0, 0, 0, 0}},
      {"same size", 2, 1, 32, TRUE, {0xFF0000, 0x0000FF}},
  };
  for (const auto& c : cases) {
    // With stretch the picture is scaled to the new size; without it the picture is copied to the
    // top left and the rest is left black.
    HGLOBAL converted = DibConvertOfHandle(dib, c.width, c.height, c.bits, c.stretch, nullptr);
    EXPECT_EQ(TestPixels(converted), c.expected) << c.name;
    TestFree(converted);
  }
  // To 8 bits: an octree table of the picture's colours (blue before red), each pixel its index.
  HGLOBAL eight = DibConvertDepthOfHandle(dib, 8, nullptr);
  // Red, the first pixel, is entry 1 because blue sorts first in the table.
  EXPECT_EQ(TestPixels(eight), (Pixels{1, 0}));
  const auto table = TestTable(eight);
  ASSERT_EQ(table.size(), 256u);
  EXPECT_TRUE(SameQuad(table[0], {255, 0, 0, 0}) && SameQuad(table[1], {0, 0, 255, 0}));
  TestFree(eight);
  // Zero width and an unsupported depth of 7 are refused.
  EXPECT_EQ(DibConvertOfHandle(dib, 0, 1, 24, TRUE, nullptr), nullptr);
  EXPECT_EQ(DibConvertOfHandle(dib, 1, 1, 7, TRUE, nullptr), nullptr);
  TestFree(dib);
  EXPECT_TRUE(counts.Same());
}

TEST(DibConversion, DibsOfBitmapsAndSections) {
  const TestHandleCounts counts;
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 2, 1);
  ReleaseDC(nullptr, screen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  SetPixel(dc, 0, 0, RGB(255, 255, 255));
  SetPixel(dc, 1, 0, RGB(0, 0, 0));
  SelectObject(dc, previous);
  DeleteDC(dc);

  HGLOBAL automatic = DibFromBitmapAuto(bitmap, nullptr);  // the 32-bit screen format gives 24 bits
  EXPECT_EQ(TestPixels(automatic), (Pixels{0xFFFFFF, 0}));
  // At 1 bit, the white pixel is index 1 and the black one is index 0.
  HGLOBAL mono = DibFromBitmapAtDepth(bitmap, nullptr, 1);
  EXPECT_EQ(TestPixels(mono), (Pixels{1, 0}));
  DeleteObject(bitmap);

  HGLOBAL grey = TestGreyDib(3, 1, {5, 6, 7});
  // Round trip from an 8-bit grey picture to a DIB section and back keeps the indices and the grey
  // table.
  HBITMAP section = DibToDibSectionOfHandle(grey);
  HGLOBAL back = DibFromDibSection(section);
  EXPECT_EQ(TestPixels(back), (Pixels{5, 6, 7}));
  const auto table = TestTable(back);
  ASSERT_EQ(table.size(), 256u);
  EXPECT_TRUE(SameQuad(table[7], {7, 7, 7, 0}));
  DeleteObject(section);
  // A plain bitmap is not a DIB section, so there is nothing to read back.
  HBITMAP plain = CreateBitmap(2, 2, 1, 1, nullptr);
  EXPECT_EQ(DibFromDibSection(plain), nullptr);
  DeleteObject(plain);
  for (HGLOBAL d : {automatic, mono, grey, back}) TestFree(d);
  EXPECT_TRUE(counts.Same());
}
