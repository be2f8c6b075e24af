/*
 * Checks the emulated GDI's device-independent bitmaps: GetDIBits in several formats,
 * CreateDIBitmap, DIB sections at every depth including bitfield masks, section colour tables, and
 * what GetObject reports for device, monochrome and section bitmaps. Most tests select a bitmap
 * into a memory DC, then draw with GDI calls or write raw bytes. They check GetPixel and the
 * stored bytes, which run bottom-up with each row padded to a multiple of four bytes. Each test
 * selects the old bitmap back before deleting the DC and the bitmap.
 */
#include <cstring>
#include <vector>

#include "tests/platform/gdi/GdiFixture.h"

using namespace zurerer::gdi::test;

namespace {
// A header followed by room for 256 colour entries, the most an 8-bit table holds. It is cast to
// BITMAPINFO wherever a colour table is written or read.
struct InfoWithTable {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};
}  // namespace

using Dibs = GdiTest;

TEST_F(Dibs, GetDIBitsOfTwoByTwoAt24BitsGivesBottomUpRowsPaddedToFourBytes) {
  Canvas c(2, 2);
  SetPixelV(c.dc(), 0, 0, kRed);
  SetPixelV(c.dc(), 1, 0, kGreen);
  SetPixelV(c.dc(), 0, 1, kBlue);
  SetPixelV(c.dc(), 1, 1, kWhite);
  HBITMAP copy = CreateCompatibleBitmap(c.dc(), 2, 2);
  HDC dc = CreateCompatibleDC(c.dc());
  HGDIOBJ old = SelectObject(dc, copy);
  BitBlt(dc, 0, 0, 2, 2, c.dc(), 0, 0, SRCCOPY);
  SelectObject(dc, old);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // A bit count of 0 with no buffer asks only for the format: 32 bits per pixel and 2 x 2 x 4 = 16
  // bytes.
  info.bmiHeader.biBitCount = 0;
  EXPECT_EQ(GetDIBits(dc, copy, 0, 2, nullptr, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);
  EXPECT_EQ(info.bmiHeader.biSizeImage, 16u);
  // At 24 bits a row is 2 x 3 = 6 bytes padded to 8, so two rows again need 16.
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  EXPECT_EQ(GetDIBits(dc, copy, 0, 2, nullptr, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.bmiHeader.biSizeImage, 16u);
  std::uint8_t bits[16];
  // The 0xAA fill lets the comparison also show that the padding bytes are written as zero.
  std::memset(bits, 0xAA, sizeof bits);
  EXPECT_EQ(GetDIBits(dc, copy, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
  const std::uint8_t expected[16] = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,   // bottom row: blue, white
                                     0, 0, 0xFF, 0, 0xFF, 0, 0, 0};        // top row: red, green
  EXPECT_EQ(std::memcmp(bits, expected, 16), 0);
  DeleteDC(dc);
  DeleteObject(copy);
}

TEST_F(Dibs, GetDIBitsAtEightBitsUsesTheSelectedPaletteAndNearestIndex) {
  Canvas c(2, 1);
  SetPixelV(c.dc(), 0, 0, RGB(250, 10, 10));
  SetPixelV(c.dc(), 1, 0, RGB(10, 10, 240));
  HBITMAP bmp = CreateCompatibleBitmap(c.dc(), 2, 1);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, 2, 1, c.dc(), 0, 0, SRCCOPY);
  SelectObject(dc, old);
  // Laid out like a LOGPALETTE with 3 entries, each in red, green, blue order: black at 0, blue at
  // 1, red at 2.
  struct {
    WORD version, count;
    PALETTEENTRY e[3];
  } lp = {0x300, 3, {{0, 0, 0, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}}};
  HPALETTE pal = CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
  HPALETTE oldPal = SelectPalette(dc, pal, TRUE);
  InfoWithTable info{};
  info.header = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  std::uint8_t bits[4] = {9, 9, 9, 9};
  // At 8 bits, GetDIBits maps each pixel to the nearest entry of the DC's selected palette and
  // fills the table from it. (250, 10, 10) becomes 2 and (10, 10, 240) becomes 1.
  EXPECT_EQ(GetDIBits(dc, bmp, 0, 1, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 1);
  EXPECT_EQ(bits[0], 2);
  EXPECT_EQ(bits[1], 1);
  EXPECT_EQ(info.colors[2].rgbRed, 255);
  EXPECT_EQ(info.colors[1].rgbBlue, 255);
  SelectPalette(dc, oldPal, TRUE);
  DeleteObject(pal);
  DeleteDC(dc);
  DeleteObject(bmp);
}

TEST_F(Dibs, SectionsOfEveryDepthDrawThroughTheirOwnFormat) {
  for (int depth : {1, 4, 8, 16, 24, 32}) {
    InfoWithTable info{};
    info.header = {sizeof(BITMAPINFOHEADER), 8, 2, 1, static_cast<WORD>(depth), BI_RGB, 0, 0, 0, 0, 0};
    for (int i = 0; i < 256; ++i) info.colors[i] = RGBQUAD{0, 0, 0, 0};
    // RGBQUAD stores blue, green, red, so entry 1 is red, and the paletted depths store red as
    // index 1.
    info.colors[1] = RGBQUAD{0, 0, 255, 0};  // red
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr) << depth;
    ASSERT_NE(bits, nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    RECT r{0, 0, 3, 1};  // bottom-up: row 0 on screen is the last stored row
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dc, &r, red);
    DeleteObject(red);
    EXPECT_EQ(GetPixel(dc, 2, 0), kRed) << depth;
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(0, 0, 0)) << depth;
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0)) << depth;
    // Rows round the 8 pixels' bits up to whole 32-bit words. At 1 bit (8 + 31) / 32 * 4 = 4
    // bytes, and at 24 bits (192 + 31) / 32 * 4 = 24 bytes.
    int stride = ((8 * depth + 31) / 32) * 4;
    const auto* top = static_cast<const std::uint8_t*>(bits) + stride;  // stored row 1 is y = 0
    // Pixels 0 to 2 are filled. At 1 bit the three high bits give 0xE0. At 4 bits the high nibble
    // comes first, giving 0x11 then 0x10. At 16 bits, red in the 5-5-5 layout is 0x7C00. At 24 and
    // 32 bits, pixel 2 starts at byte 6 and byte 8 respectively, with red two bytes in.
    switch (depth) {
      case 1: EXPECT_EQ(top[0], 0xE0); break;
      case 4: EXPECT_EQ(top[0], 0x11); EXPECT_EQ(top[1], 0x10); break;
      case 8: EXPECT_EQ(top[2], 1); EXPECT_EQ(top[3], 0); break;
      case 16: EXPECT_EQ(top[4] | (top[5] << 8), 0x7C00); break;
      case 24: EXPECT_EQ(top[8], 0xFF); EXPECT_EQ(top[6], 0); break;
      case 32: EXPECT_EQ(top[10], 0xFF); break;
    }
    DIBSECTION ds;
    EXPECT_EQ(GetObject(section, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBitsPixel, depth);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, stride);
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBmih.biHeight, 2);
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
  }
}

TEST_F(Dibs, BitfieldMasksAreReadableThroughTheDibSection) {
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[3];
  } info = {{sizeof(BITMAPINFOHEADER), 4, 4, 1, 16, BI_BITFIELDS, 0, 0, 0, 0, 0}, {0xF800, 0x07E0, 0x001F}};
  void* bits = nullptr;
  // The three masks right after the header describe 5-6-5 red, green and blue, and GetObject gives
  // them back in dsBitfields.
  HBITMAP section = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  DIBSECTION ds;
  GetObject(section, sizeof ds, &ds);
  EXPECT_EQ(ds.dsBmih.biCompression, BI_BITFIELDS);
  EXPECT_EQ(ds.dsBitfields[0], 0xF800u);
  EXPECT_EQ(ds.dsBitfields[1], 0x07E0u);
  EXPECT_EQ(ds.dsBitfields[2], 0x001Fu);
  static_cast<WORD*>(bits)[0] = 0xF800;  // bottom-left pixel: full red
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  // In this 4-row bottom-up section, stored row 0 is y = 3.
  EXPECT_EQ(GetPixel(dc, 0, 3), kRed);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(section);
}

TEST_F(Dibs, DeviceAndMonochromeBitmapsDescribeThemselves) {
  HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  // A screen-compatible bitmap has 32 bits per pixel, so a 10-pixel row is 40 bytes. The
  // monochrome row of 10 bits rounds up to 2 bytes.
  HBITMAP colour = CreateCompatibleBitmap(screen, 10, 3);
  BITMAP bm;
  EXPECT_EQ(GetObject(colour, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bm.bmPlanes, 1);
  EXPECT_EQ(bm.bmWidth, 10);
  EXPECT_EQ(bm.bmWidthBytes, 40);
  HBITMAP mono = CreateBitmap(10, 3, 1, 1, nullptr);
  GetObject(mono, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(bm.bmWidthBytes, 2);
  // A bitmap compatible with a fresh memory DC is monochrome, as the DC holds a 1x1 mono bitmap.
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP fromMem = CreateCompatibleBitmap(mem, 4, 4);
  GetObject(fromMem, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  SIZE old;
  EXPECT_TRUE(SetBitmapDimensionEx(colour, 90, 80, &old));
  SIZE dim;
  GetBitmapDimensionEx(colour, &dim);
  EXPECT_EQ(dim.cx, 90);
  EXPECT_EQ(dim.cy, 80);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(colour), static_cast<HGDIOBJ>(mono), static_cast<HGDIOBJ>(fromMem)})
    DeleteObject(o);
  DeleteDC(mem);
  DeleteDC(screen);
}

TEST_F(Dibs, SetDIBitsAndCreateDIBitmapReadEveryRow) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::uint8_t bits[8] = {0xFF, 0, 0, 0, 0, 0, 0xFF, 0};  // bottom blue, top red
  HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  // CBM_INIT copies the bits in at creation, and bottom-up order puts the second stored row, red,
  // at y = 0.
  HBITMAP bmp = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, bits, &info, DIB_RGB_COLORS);
  ASSERT_NE(bmp, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bmp);
  EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
  EXPECT_EQ(GetPixel(dc, 0, 1), kBlue);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bmp);
  DeleteDC(screen);
}

TEST_F(Dibs, ColourTablesOfASelectedSectionCanBeReadAndChanged) {
  InfoWithTable info{};
  // A biClrUsed of 4 sizes the table to four entries. Entry 1 is green, and the single pixel byte
  // is set to 1.
  info.header = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 8, BI_RGB, 0, 0, 0, 4, 0};
  info.colors[1] = RGBQUAD{0, 255, 0, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  static_cast<std::uint8_t*>(bits)[0] = 1;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  RGBQUAD table[4];
  EXPECT_EQ(GetDIBColorTable(dc, 0, 4, table), 4u);
  EXPECT_EQ(table[1].rgbGreen, 255);
  EXPECT_EQ(GetPixel(dc, 0, 0), kGreen);
  RGBQUAD blue{255, 0, 0, 0};
  // Replacing entry 1 makes the same unchanged byte read blue. A start index of 4 lies past the
  // table and sets nothing.
  EXPECT_EQ(SetDIBColorTable(dc, 1, 1, &blue), 1u);
  EXPECT_EQ(GetPixel(dc, 0, 0), kBlue);
  EXPECT_EQ(SetDIBColorTable(dc, 4, 1, &blue), 0u);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(section);
}

TEST_F(Dibs, DrawingOnAPalettedSectionLeavesTheBytesOfOtherRowsAlone) {
  InfoWithTable info{};
  // A 4 x 3 section at 8 bits has 4-byte rows. Entries 1 and 2 are the same red.
  info.header = {sizeof(BITMAPINFOHEADER), 4, 3, 1, 8, BI_RGB, 0, 0, 0, 3, 0};
  info.colors[1] = RGBQUAD{0, 0, 255, 0};
  info.colors[2] = RGBQUAD{0, 0, 255, 0};  // the same red twice
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* bytes = static_cast<std::uint8_t*>(bits);
  bytes[0] = 2;  // bottom row, first pixel: the second red
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  RECT top{0, 0, 4, 1};
  HBRUSH red = CreateSolidBrush(kRed);
  // Row y = 0 is stored row 2, starting at byte 8, and (3, 1) is byte 4 + 3 = 7. Red painted there
  // becomes index 1, while byte 0 keeps 2 and still reads red at (0, 2).
  FillRect(dc, &top, red);
  SetPixelV(dc, 3, 1, kRed);
  EXPECT_EQ(bytes[0], 2);        // untouched row keeps its index
  EXPECT_EQ(bytes[2 * 4], 1);    // the filled top row takes the first nearest entry
  EXPECT_EQ(bytes[1 * 4 + 3], 1);
  EXPECT_EQ(GetPixel(dc, 0, 2), kRed);
  DeleteObject(red);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(section);
}
