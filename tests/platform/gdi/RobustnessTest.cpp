/*
 * Feeds GDI calls absurd sizes, null and deleted handles, coordinates at the ends of the int
 * range, oversized pens and dash arrays, malformed DIB headers and bad palette arguments. For each
 * case the call must either be refused with its failure value (null, 0, FALSE or ERROR) or draw
 * only the part that lands on the canvas without hanging. Some tests also check the exact pixels
 * that should appear, for the clipped line walker, edges, frame controls and brush origins. Each
 * test builds its own canvas and deletes what it creates.
 */
#include <climits>
#include <vector>

#include "platform/gdi/Raster.h"
#include "platform/gdi/SystemMetrics.h"
#include "tests/platform/gdi/GdiFixture.h"

using namespace zurerer::gdi::test;

using Robustness = GdiTest;

TEST_F(Robustness, AbsurdBitmapSizesAreRefused) {
  HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(screen, 100000, 100000), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(screen, -5, 10), nullptr);
  // A 2^20 by 2^20 bitmap at 32 bits per pixel would need 2^42 bytes and is refused. The next call
  // asks for 2 planes and is refused as well.
  EXPECT_EQ(CreateBitmap(1 << 20, 1 << 20, 1, 32, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), INT_MAX, INT_MIN, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  // bits is set to a non-null value first, so the next check shows that a failed CreateDIBSection
  // writes null back to it.
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  // 7 bits per pixel is not a depth the call accepts. The header after it uses RLE8 compression,
  // which a DIB section also refuses.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 7, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 8, BI_RLE8, 0, 0, 0, 0, 0};
  EXPECT_EQ(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  DeleteDC(screen);
}

TEST_F(Robustness, NullAndStaleHandlesFailQuietly) {
  EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_PEN)), nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  // Once the pen is deleted its handle is stale. Deleting it again, selecting it and asking
  // GetObject about it all fail.
  DeleteObject(pen);
  EXPECT_FALSE(DeleteObject(pen));
  Canvas c(2, 2);
  EXPECT_EQ(SelectObject(c.dc(), pen), nullptr);
  EXPECT_EQ(SelectObject(c.dc(), nullptr), nullptr);
  EXPECT_FALSE(Rectangle(nullptr, 0, 0, 1, 1));
  EXPECT_FALSE(BitBlt(c.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  EXPECT_EQ(FillRect(c.dc(), nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  EXPECT_EQ(GetObject(pen, 0, nullptr), 0);
  EXPECT_FALSE(Polygon(c.dc(), nullptr, 3));
  EXPECT_FALSE(Polyline(c.dc(), nullptr, 2));
  // The same applies to a device context: after DeleteDC, a second delete and SaveDC both report
  // failure.
  HDC dc = CreateCompatibleDC(nullptr);
  DeleteDC(dc);
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(SaveDC(dc), 0);
}

TEST_F(Robustness, CoordinatesFarOutsideAreClippedWithoutHanging) {
  Canvas c(16, 16);
  HDC dc = c.dc();
  MoveToEx(dc, INT_MIN, INT_MIN, nullptr);
  LineTo(dc, INT_MAX, INT_MAX);
  POINT far[] = {{INT_MIN, 0}, {INT_MAX, 8}, {0, INT_MAX}, {-2000000000, -2000000000}};
  Polygon(dc, far, 4);
  Polyline(dc, far, 4);
  Ellipse(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  RoundRect(dc, -2000000000, -5, 2000000000, 10, INT_MAX, INT_MAX);
  Rectangle(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  PolyBezier(dc, far, 4);
  // The radius is 0xFFFFFFFF and the sweep is 1e30 degrees; the call only has to return.
  AngleArc(dc, 0, 0, 0xFFFFFFFFu, 0, 1e30f);
  HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
  RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  FillRect(dc, &huge, b);
  // The fill rectangle spans the whole int range but is clipped to the 16x16 canvas, so (5,5)
  // takes the brush colour.
  EXPECT_EQ(c.Color(5, 5), RGB(1, 2, 3));
  BitBlt(dc, INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX, dc, INT_MAX / 2, 0, SRCCOPY);
  StretchBlt(dc, 0, 0, INT_MAX, INT_MAX, dc, 0, 0, 1, 1, SRCCOPY);
  // With a 1:1 window mapped to an INT_MAX viewport, every logical unit becomes INT_MAX device
  // units, so the LineTo below maps far outside int.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1, 1, nullptr);
  SetViewportExtEx(dc, INT_MAX, INT_MAX, nullptr);
  LineTo(dc, 1000000, 3);
  IntersectClipRect(dc, 0, 0, 4, 4);
  // Eight offsets of INT_MAX each push the clip well past the int range.
  for (int i = 0; i < 8; ++i) OffsetClipRgn(dc, INT_MAX, INT_MAX);
  HRGN rounded = CreateRoundRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  EXPECT_NE(rounded, nullptr);
  DeleteObject(rounded);
  HRGN r = CreatePolygonRgn(far, 4, ALTERNATE);
  EXPECT_NE(r, nullptr);
  // The polygon's points already reach INT_MAX, so shifting by INT_MAX cannot be represented and
  // OffsetRgn returns ERROR.
  EXPECT_EQ(OffsetRgn(r, INT_MAX, INT_MAX), ERROR);
  DeleteObject(r);
  DeleteObject(b);
}

TEST_F(Robustness, PenWidthsAndDashArraysFromDocumentsAreBounded) {
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
  // A user style with 17 dash entries is refused, as are an empty user style and a cosmetic pen
  // wider than 1.
  std::vector<DWORD> many(17, 3);
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, &lb, 17, many.data()), nullptr);
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, &lb, 0, nullptr), nullptr);
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 5, &lb, 0, nullptr), nullptr);
  const DWORD tiny[] = {0, 0}, huge[] = {0xFFFFFFFFu, 1};
  Canvas c(20, 20);
  // One dash array is all zeros and the other has a 0xFFFFFFFF dash; both go with a pen width of
  // 0xFFFFFFFF.
  for (const DWORD* dashes : {tiny, huge}) {
    Selected pen(c.dc(), ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 0xFFFFFFFFu, &lb, 2, dashes));
    EXTLOGPEN info[2];
    ASSERT_GT(GetObject(GetCurrentObject(c.dc(), OBJ_PEN), sizeof info, info), 0);
    // Whatever width was requested, the pen the DC reports is at most 32768 wide.
    EXPECT_LE(info[0].elpWidth, 32768u);
    MoveToEx(c.dc(), 0, 0, nullptr);
    LineTo(c.dc(), 19, 19);
  }
  Selected wide(c.dc(), CreatePen(PS_SOLID, INT_MAX, RGB(0, 0, 0)));
  LineTo(c.dc(), 0, 19);
  Selected tinyDash(c.dc(), ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 1, &lb, 2, std::vector<DWORD>{1, 1}.data()));
  MoveToEx(c.dc(), -100000000, 5, nullptr);
  LineTo(c.dc(), 100000000, 5);
  // This line runs from -100000000 to 100000000 with a 1-on 1-off dash, and the test requires
  // (10,5) to come out black.
  EXPECT_EQ(c.Color(10, 5), RGB(0, 0, 0));
}

TEST_F(Robustness, DibTransfersRejectBadHeaders) {
  Canvas c(2, 2);
  std::uint8_t bits[64] = {};
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // Start scan 5 lies beyond the bitmap's 2 rows, so no lines are copied.
  EXPECT_EQ(GetDIBits(c.dc(), c.bitmap(), 5, 2, bits, &info, DIB_RGB_COLORS), 0);
  // A header size of 8 is smaller than BITMAPINFOHEADER, so both transfers reject the header. The
  // headers that follow add a width of 0 and then BI_BITFIELDS with all three masks zero.
  info.bmiHeader.biSize = 8;
  EXPECT_EQ(GetDIBits(c.dc(), c.bitmap(), 0, 2, bits, &info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(StretchDIBits(c.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 0);
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 0, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(StretchDIBits(c.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 0);
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[3];
  } noMasks = {{sizeof(BITMAPINFOHEADER), 2, 2, 1, 16, BI_BITFIELDS, 0, 0, 0, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(StretchDIBits(c.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, reinterpret_cast<BITMAPINFO*>(&noMasks),
                          DIB_RGB_COLORS, SRCCOPY), 0);
  // Source rectangles outside the DIB draw nothing and do not read outside it.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // The source rectangle (1000,-1000) lies outside the 2x2 DIB, so the canvas keeps its white at
  // (0,0).
  StretchDIBits(c.dc(), 0, 0, 2, 2, 1000, -1000, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(c.Color(0, 0), RGB(255, 255, 255));
}

TEST_F(Robustness, PalettesRefuseBadVersionsAndIndices) {
  struct {
    WORD version, count;
    PALETTEENTRY e[2];
  } lp = {0x200, 2, {{1, 2, 3, 0}, {4, 5, 6, 0}}};
  // Version 0x200 is refused; the same entries with version 0x300 make a palette.
  EXPECT_EQ(CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp)), nullptr);
  lp.version = 0x300;
  HPALETTE pal = CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
  PALETTEENTRY e[4];
  EXPECT_EQ(GetPaletteEntries(pal, 5, 1, e), 0u);
  // Start 1 with count 4 is cut down to the single entry that exists. That entry is (4,5,6), so
  // its blue is 6.
  EXPECT_EQ(GetPaletteEntries(pal, 1, 4, e), 1u);
  EXPECT_EQ(e[0].peBlue, 6);
  EXPECT_TRUE(ResizePalette(pal, 4));
  // A null buffer with count 0 returns the number of entries, which is now 4 after ResizePalette.
  EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 4u);
  // (4,5,7) differs from entry 1 (4,5,6) by one step of blue, which makes entry 1 the nearest.
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(4, 5, 7)), 1u);
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(0, 0, 0)), 2u);  // first of the zeroed entries
  HPALETTE half = CreateHalftonePalette(nullptr);
  EXPECT_EQ(GetPaletteEntries(half, 0, 0, nullptr), 256u);
  Canvas c(1, 1);
  EXPECT_EQ(RealizePalette(c.dc()), 0u);
  // SetSystemPaletteUse returns the previous setting, so the second call reads back the value the
  // first one set.
  EXPECT_EQ(SetSystemPaletteUse(c.dc(), SYSPAL_NOSTATIC), SYSPAL_STATIC);
  EXPECT_EQ(SetSystemPaletteUse(c.dc(), SYSPAL_STATIC), SYSPAL_NOSTATIC);
  EXPECT_EQ(GetSystemPaletteEntries(c.dc(), 0, 1, e), 0u);
  DeleteObject(pal);
  DeleteObject(half);
}

TEST_F(Robustness, WideStrokeOfAVeryLongPolylineStaysBounded) {
  std::vector<POINT> pts;
  for (int i = 0; i < 5000; ++i) pts.push_back(POINT{(i * 7) % 64, (i * 13) % 48});
  Canvas c(64, 48);
  // A 200-wide pen is wider than the whole 64x48 canvas, and every point of the walk lies on the
  // canvas. So the stroke must paint all 64*48 pixels, whatever the path.
  Selected pen(c.dc(), CreatePen(PS_SOLID, 200, kRed));
  EXPECT_TRUE(Polyline(c.dc(), pts.data(), static_cast<int>(pts.size())));
  EXPECT_EQ(c.Count(kRed), 64 * 48);
}

// Lines and edges from one end of the coordinate range to the other: no arithmetic overflows, and
// the part inside the clip is drawn where it belongs.
TEST_F(Robustness, LinesAndEdgesAcrossTheWholeRangeDrawTheirVisiblePart) {
  // The diagonal from INT_MIN to INT_MAX, clipped to [0,16)^2, must plot exactly (0,0) through
  // (15,15). Those are 16 points, and the third callback argument is not used here.
  std::vector<POINT> plotted;
  zurerer::gdi::WalkLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, RECT{0, 0, 16, 16},
                         [&](int x, int y, long long) { plotted.push_back(POINT{x, y}); });
  ASSERT_EQ(plotted.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(plotted[static_cast<std::size_t>(i)].x, i);
    EXPECT_EQ(plotted[static_cast<std::size_t>(i)].y, i);
  }

  Canvas c(16, 16);
  // The edge spans the whole x range over rows 2..11. The top row, y=2, is checked for
  // COLOR_3DLIGHT and the bottom row, y=11, for COLOR_3DDKSHADOW.
  RECT edge{INT_MIN, 2, INT_MAX, 12};
  EXPECT_TRUE(DrawEdge(c.dc(), &edge, EDGE_RAISED, BF_RECT));
  EXPECT_EQ(c.Color(5, 2), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(c.Color(5, 11), GetSysColor(COLOR_3DDKSHADOW));
}

// Radio wells and scroll arrows at the ends of the coordinate range: nothing overflows, and what
// falls on the canvas is drawn.
TEST_F(Robustness, FrameControlsAtTheEndsOfTheRangeDraw) {
  struct Case {
    RECT box;
    UINT type;
    UINT state;
  } cases[] = {
      {RECT{INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX}, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED},
      {RECT{INT_MIN, INT_MIN, INT_MIN + 3, INT_MIN + 3}, DFC_BUTTON, DFCS_BUTTONRADIO},
      {RECT{INT_MAX - 3, INT_MAX - 3, INT_MAX, INT_MAX}, DFC_SCROLL, DFCS_SCROLLDOWN},
      {RECT{INT_MIN, 0, INT_MIN + 16, 16}, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE},
  };
  for (const Case& c : cases) {
    Canvas canvas(16, 16);
    RECT box = c.box;
    // DFCS_ADJUSTRECT is added to every case, and on failure the state is printed in hex.
    EXPECT_TRUE(DrawFrameControl(canvas.dc(), &box, c.type, c.state | DFCS_ADJUSTRECT)) << std::hex << c.state;
  }
  // A radio well straddling the canvas's top-left corner shows its bottom-right quarter.
  Canvas corner(16, 16, RGB(255, 0, 0));
  RECT box{-6, -6, 7, 7};
  EXPECT_TRUE(DrawFrameControl(corner.dc(), &box, DFC_BUTTON, DFCS_BUTTONRADIO));
  // The box starts at -6, so canvas column x is box column x+6. Row 0 is the box's middle row.
  // Column 0 is the box's middle (6), columns 4 and 5 are box columns 10 and 11, and column 6 is
  // box column 12, its last, which stays red.
  EXPECT_EQ(corner.Color(0, 0), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(corner.Color(4, 0), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(corner.Color(5, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(corner.Color(6, 0), RGB(255, 0, 0));
}

// A brush origin anywhere in the coordinate range (a document sets it) only shifts the pattern.
TEST_F(Robustness, BrushOriginAtTheEndOfTheRangeShiftsThePatternOnly) {
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(200, 0, 0));
  RECT all{0, 0, 8, 8};
  Canvas plain(8, 8), far(8, 8);
  FillRect(plain.dc(), &all, hatch);
  SetBrushOrgEx(far.dc(), INT_MIN, INT_MIN, nullptr);  // a multiple of 8: the same alignment
  FillRect(far.dc(), &all, hatch);
  // Every pixel of the 8x8 fill must match the fill made with the default brush origin.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(far.Color(x, y), plain.Color(x, y)) << x << "," << y;
  DeleteObject(hatch);
}
