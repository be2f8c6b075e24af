/*
 * Tests painting DIBs, bitmaps and palettes onto in-memory canvases and reads the results back
 * pixel by pixel with GetPixel. It also tests ColourStep's clamping and BusyWait against a fake
 * clock. Canvases live in inner braces so their DC and bitmap are destroyed before the handle
 * counts are compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "pictures/DibPaint.h"
#include "platform/base/Clock.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "tests/pictures/DibTestPictures.h"

namespace {

// Reads one canvas row left to right, one GetPixel call per pixel.
std::vector<COLORREF> PaintRow(HDC dc, int y, int width) {
  std::vector<COLORREF> row;
  for (int x = 0; x < width; ++x) row.push_back(GetPixel(dc, x, y));
  return row;
}

}  // namespace

TEST(DibPaint, PaintsAStretchedPartOfADib) {
  const TestHandleCounts counts;
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), grey = RGB(9, 9, 9);
  // 2 x 2: red, blue over white, black. The source rectangle counts from the top.
  HGLOBAL deep = TestDib(2, 2, 24, {0xFF0000, 0x0000FF, 0xFFFFFF, 0x000000});
  // RGBQUAD stores blue first, so entry 0 is red and entry 1 blue. The top row is blue, red and
  // the bottom row red, blue.
  HGLOBAL indexed = TestDib(2, 2, 1, {1, 0, 0, 1}, {{0, 0, 255, 0}, {255, 0, 0, 0}});
  {
    TestCanvas canvas(4, 2, grey);
    const RECT destination{0, 0, 4, 1}, topRow{0, 0, 2, 1};
    // A 2-pixel source row stretched to 4 doubles each pixel. Only row 0 is painted, so row 1
    // keeps the grey fill.
    EXPECT_NE(DibPaint(canvas.dc, &destination, deep, &topRow, nullptr, SRCINVERT), 0);
    EXPECT_EQ(PaintRow(canvas.dc, 0, 4), (std::vector<COLORREF>{red, red, blue, blue}));
    EXPECT_EQ(PaintRow(canvas.dc, 1, 4), (std::vector<COLORREF>(4, grey)));
    // An indexed picture paints through its own table: 1 is blue, 0 red.
    const RECT bottomRow{0, 1, 2, 2}, second{0, 1, 2, 2};
    // Source row y = 1 is the bottom picture row, indices 0 and 1, which paints red then blue.
    EXPECT_NE(DibPaint(canvas.dc, &second, indexed, &bottomRow, nullptr, SRCCOPY), 0);
    EXPECT_EQ(PaintRow(canvas.dc, 1, 4), (std::vector<COLORREF>{red, blue, grey, grey}));
    HGLOBAL broken = TestDib(2, 2, 24, Pixels(4, 0));
    // Zeroing the first 4 bytes sets biSize to 0.
    std::memset(GlobalLock(broken), 0, 4);  // header size 0
    GlobalUnlock(broken);
    EXPECT_EQ(DibPaint(canvas.dc, &destination, broken, &topRow, nullptr, SRCCOPY), 0);
    // Rectangles whose sizes do not fit in an int are refused.
    const int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    // For wide, right minus left is 2^31 - 1 - (-2^31) = 2^32 - 1, past the int range. low does
    // the same vertically, and under is one row high but starts at the int minimum.
    const RECT wide{least, 0, most, 1}, low{0, least, 2, most}, under{0, least, 2, least + 1};
    EXPECT_EQ(DibPaint(canvas.dc, &wide, deep, &topRow, nullptr, SRCCOPY), 0);
    EXPECT_EQ(DibPaint(canvas.dc, &destination, deep, &low, nullptr, SRCCOPY), 0);
    EXPECT_EQ(DibPaint(canvas.dc, &destination, deep, &under, nullptr, SRCCOPY), 0);
    // PalettePaint refuses the same over-wide destination.
    EXPECT_FALSE(PalettePaint(canvas.dc, &wide, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE))));
    TestFree(broken);
  }
  TestFree(deep);
  TestFree(indexed);
  EXPECT_TRUE(counts.Same());
}

TEST(DibPaint, DeepPicturesOnAPaletteDeviceGoThroughThe332Table) {
  // Grey 100 becomes the table's levels 109, 109, 85 on an 8-bit device; a true-colour one keeps it.
  HGLOBAL deep = TestDib(1, 1, 24, {0x646464});
  TestCanvas palette(1, 1, 0), trueColour(1, 1, 0);
  // Makes this canvas report an 8-bit device while trueColour keeps its 32-bit one.
  zurerer::gdi::SetDeviceTestTraits(palette.dc, 8, false);
  const RECT one{0, 0, 1, 1};
  EXPECT_NE(DibPaint(palette.dc, &one, deep, &one, nullptr, SRCCOPY), 0);
  EXPECT_NE(DibPaint(trueColour.dc, &one, deep, &one, nullptr, SRCCOPY), 0);
  EXPECT_EQ(GetPixel(palette.dc, 0, 0), RGB(109, 109, 85));
  EXPECT_EQ(GetPixel(trueColour.dc, 0, 0), RGB(100, 100, 100));
  TestFree(deep);
}

TEST(DibPaint, BitmapsCopyWithTheRasterOperationOrStretch) {
  const TestHandleCounts counts;
  {
    TestCanvas source(2, 1, RGB(0, 0, 0));
    SetPixel(source.dc, 1, 0, RGB(0, 255, 0));
    HBITMAP bitmap = CreateCompatibleBitmap(source.dc, 2, 1);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, 2, 1, source.dc, 0, 0, SRCCOPY);
    // Deselects the bitmap and deletes the DC, so only the bitmap stays live for BitmapPaint and
    // the final handle count.
    SelectObject(dc, previous);
    DeleteDC(dc);

    TestCanvas canvas(4, 2, RGB(255, 0, 0));
    const RECT same{0, 0, 2, 1}, all{0, 0, 2, 1}, wide{0, 1, 4, 2};
    // SRCINVERT XORs source with destination: red XOR black stays red, and red XOR green gives
    // yellow (255, 255, 0).
    EXPECT_TRUE(BitmapPaint(canvas.dc, &same, bitmap, &all, nullptr, SRCINVERT));
    EXPECT_EQ(PaintRow(canvas.dc, 0, 4),
              (std::vector<COLORREF>{RGB(255, 0, 0), RGB(255, 255, 0), RGB(255, 0, 0), RGB(255, 0, 0)}));
    // A 2-pixel bitmap stretched into 4 columns gives each source pixel two columns.
    EXPECT_TRUE(BitmapPaint(canvas.dc, &wide, bitmap, &all, nullptr, SRCCOPY));
    EXPECT_EQ(PaintRow(canvas.dc, 1, 4),
              (std::vector<COLORREF>{RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 255, 0), RGB(0, 255, 0)}));
    DeleteObject(bitmap);
  }
  EXPECT_TRUE(counts.Same());
}

TEST(DibPaint, PalettesPaintAsAGridOfWholeCells) {
  // Five entries: two to a row (sqrt 5 = 2.2), three rows. A 7 x 7 rectangle gives 3 x 2 cells and
  // shrinks to 6 x 6.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 4 * sizeof(PALETTEENTRY));
  // LOGPALETTE already holds one PALETTEENTRY, so four more make room for the five entries.
  LOGPALETTE* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 5;
  const COLORREF colours[5] = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0), RGB(5, 0, 0)};
  // Only the red component differs, so each cell's colour identifies its entry.
  for (int i = 0; i < 5; ++i) logical->palPalEntry[i] = PALETTEENTRY{GetRValue(colours[i]), 0, 0, 0};
  HPALETTE palette = CreatePalette(logical);
  const COLORREF o = RGB(9, 9, 9);
  TestCanvas canvas(8, 8, o);
  const RECT rect{0, 0, 7, 7};
  ASSERT_TRUE(PalettePaint(canvas.dc, &rect, palette));
  const COLORREF a = colours[0], b = colours[1], c = colours[2], d = colours[3], e = colours[4];
  const std::vector<COLORREF> rows[8] = {{a, a, a, b, b, b, o, o}, {a, a, a, b, b, b, o, o}, {c, c, c, d, d, d, o, o},
                                         {c, c, c, d, d, d, o, o}, {e, e, e, o, o, o, o, o}, {e, e, e, o, o, o, o, o},
                                         {o, o, o, o, o, o, o, o}, {o, o, o, o, o, o, o, o}};
  for (int y = 0; y < 8; ++y) EXPECT_EQ(PaintRow(canvas.dc, y, 8), rows[y]) << y;
  const RECT tiny{0, 0, 1, 1};
  // A 1 x 1 rectangle is too small to hold whole cells for a two-column grid, and the call returns
  // FALSE.
  EXPECT_FALSE(PalettePaint(canvas.dc, &tiny, palette));
  DeleteObject(palette);
}

TEST(DibPaint, ColourStepsStopAtTheirTargets) {
  const struct {
    int steps[3], targets[3], start[3], end[3];
    BOOL reached;
  } cases[] = {
      {{10, 10, 10}, {100, 100, 100}, {0, 95, 100}, {10, 100, 100}, FALSE},
      {{-10, 5, 0}, {0, 255, 7}, {5, 252, 7}, {0, 255, 7}, TRUE},
      {{50, -50, 300}, {255, 0, 255}, {250, 20, 0}, {255, 0, 255}, TRUE},
      // A step away from its target only stops at the range's end.
      {{-10, 10, 0}, {100, 0, 0}, {5, 250, 0}, {0, 255, 0}, FALSE},
  };
  // In the first case red goes 0 to 10, short of 100, green goes 95 to 105 and stops at 100, and
  // blue is already there. Not all three reached, so the result is FALSE. In the last case red
  // stops at 0 and green at 255, and neither target is met.
  for (const auto& c : cases) {
    int r = c.start[0], g = c.start[1], b = c.start[2];
    EXPECT_EQ(ColourStep(c.steps[0], c.steps[1], c.steps[2], c.targets[0], c.targets[1], c.targets[2], &r, &g, &b),
              c.reached);
    EXPECT_EQ(r, c.end[0]);
    EXPECT_EQ(g, c.end[1]);
    EXPECT_EQ(b, c.end[2]);
  }
}

TEST(DibPaint, BusyWaitLetsTheTimeGoBy) {
  // With the fake clock in use, the check shows that BusyWait itself moves timeGetTime forward by
  // at least the requested 25 ms.
  zurerer::Clock::UseFakeClock(SYSTEMTIME{2026, 1, 0, 5, 9, 0, 0, 0});
  const DWORD start = timeGetTime();
  BusyWait(25);
  EXPECT_GE(timeGetTime() - start, 25u);
  // Restores the real clock so later tests are not affected.
  zurerer::Clock::UseRealClock();
}
