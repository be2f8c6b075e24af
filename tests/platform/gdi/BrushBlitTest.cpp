/*
 * Tests GDI brush fills and bit-block transfers on small memory canvases from the GdiTest fixture.
 * Results are read pixel by pixel through Color, At, Count and Picture, whose rows mark pixels of
 * one colour with '#'. The brush tests cover hatch gaps under each background mode, the brush
 * origin, monochrome pattern bits, and hollow and DC brushes. The blit tests cover conversion
 * between monochrome and colour in both directions, raster operations, stretch modes, mirroring,
 * alpha blending, overlapping copies, bottom-up DIB sources, world transforms and partial
 * scan-line uploads. MonoDC supplies the 1-bit sources and targets.
 */
#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/gdi/GdiFixture.h"

using namespace zurerer::gdi::test;

namespace {
// A monochrome memory DC over a CreateBitmap(w, h, 1, 1) bitmap.
struct MonoDC {
  // The DC is kept alongside the previously selected object so the destructor can put that object
  // back.
  MonoDC(int w, int h, const void* bits = nullptr) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateBitmap(w, h, 1, 1, bits);
    old = SelectObject(dc, bitmap);
  }
  ~MonoDC() {
    // The original object is reselected first, so the bitmap is no longer selected in the DC when
    // it is deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};
}  // namespace

using Brushes = GdiTest;
using Blits = GdiTest;

TEST_F(Brushes, HatchGapsTakeTheBackgroundColourOnlyWhenOpaque) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    Canvas c(8, 8);
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, kRed);
    SetBkMode(c.dc(), mode);
    SetBkColor(c.dc(), kGreen);
    RECT r{0, 0, 8, 8};
    FillRect(c.dc(), &r, hatch);
    // HS_CROSS repeats every 8 pixels: row 0 is a full line and row 3 has only column 0. Gap pixel
    // (3, 3) takes the green background only when OPAQUE; with TRANSPARENT the canvas white shows.
    EXPECT_EQ(c.Picture(kRed)[0], "########");
    EXPECT_EQ(c.Picture(kRed)[3], "#.......");
    EXPECT_EQ(c.Color(3, 3), mode == OPAQUE ? kGreen : kWhite);
    DeleteObject(hatch);
  }
}

TEST_F(Brushes, HatchPatternsFollowTheBrushOrigin) {
  Canvas c(8, 4);
  HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, kBlack);
  SetBkMode(c.dc(), TRANSPARENT);
  // With the brush origin at x 3 the vertical hatch line moves from column 0 to column 3.
  SetBrushOrgEx(c.dc(), 3, 0, nullptr);
  RECT r{0, 0, 8, 4};
  FillRect(c.dc(), &r, hatch);
  EXPECT_EQ(c.Picture(kBlack)[2], "...#....");
  DeleteObject(hatch);
}

TEST_F(Brushes, PatternBitZeroTakesTheTextColourAndOneTheBackground) {
  // 8x8 monochrome pattern, rows padded to 16 bits: the left half of row 0 is set.
  WORD rows[8] = {0x00F0, 0, 0, 0, 0, 0, 0, 0};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(pattern);
  Canvas c(8, 2);
  SetTextColor(c.dc(), kRed);
  SetBkColor(c.dc(), kBlue);
  RECT r{0, 0, 8, 2};
  // Set bits are painted in the background colour (blue) and clear bits in the text colour (red).
  // Row 1 is all zero and comes out all red.
  FillRect(c.dc(), &r, brush);
  EXPECT_EQ(c.Picture(kBlue)[0], "####....");
  EXPECT_EQ(c.Picture(kRed)[0], "....####");
  EXPECT_EQ(c.Picture(kRed)[1], "########");
  LOGBRUSH lb;
  EXPECT_EQ(GetObject(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbStyle, BS_PATTERN);
  DeleteObject(brush);
  DeleteObject(pattern);
}

TEST_F(Brushes, NullBrushPaintsNothingAndDcBrushUsesTheDcColour) {
  Canvas c(4, 4);
  // A BS_HOLLOW brush ignores its colour, so FillRect leaves all 16 pixels white.
  LOGBRUSH hollow{BS_HOLLOW, kRed, 0};
  HBRUSH none = CreateBrushIndirect(&hollow);
  RECT r{0, 0, 4, 4};
  FillRect(c.dc(), &r, none);
  EXPECT_EQ(c.Count(kWhite), 16);
  DeleteObject(none);
  SetDCBrushColor(c.dc(), kGreen);
  // The stock DC_BRUSH paints with whatever colour SetDCBrushColor gave this DC.
  FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  EXPECT_EQ(c.Count(kGreen), 16);
}

TEST_F(Blits, MonochromeSourceMapsZeroToTextColourAndOneToBackground) {
  // The first byte is 0x40, which sets pixel 1 and leaves pixel 0 clear. Pixel 0 becomes the text
  // colour red and pixel 1 the background blue.
  WORD bits[1] = {0x0040};  // row 0: pixel 1 set
  MonoDC mono(2, 1, bits);
  Canvas c(2, 1);
  SetTextColor(c.dc(), kRed);
  SetBkColor(c.dc(), kBlue);
  EXPECT_TRUE(BitBlt(c.dc(), 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(c.Color(0, 0), kRed);
  EXPECT_EQ(c.Color(1, 0), kBlue);
}

TEST_F(Blits, ColourToMonoMakesTheSourceBackgroundWhite) {
  Canvas c(3, 1);
  SetPixelV(c.dc(), 0, 0, kGreen);
  SetPixelV(c.dc(), 1, 0, kRed);
  SetPixelV(c.dc(), 2, 0, kGreen);
  // Source pixels equal to the source DC's background colour turn into 1 (white), and every other
  // colour turns into 0.
  SetBkColor(c.dc(), kGreen);
  MonoDC mono(3, 1);
  EXPECT_TRUE(BitBlt(mono.dc, 0, 0, 3, 1, c.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mono.dc, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(mono.dc, 1, 0), kBlack);
  EXPECT_EQ(GetPixel(mono.dc, 2, 0), kWhite);
}

TEST_F(Blits, TransparentBlitThroughMaskWithXorAndXor) {
  // The classic XOR-AND-XOR: the source's key colour leaves the destination visible.
  Canvas src(3, 1), dst(3, 1, kBlue);
  SetPixelV(src.dc(), 0, 0, kRed);
  SetPixelV(src.dc(), 1, 0, kWhite);  // the key
  SetPixelV(src.dc(), 2, 0, kGreen);
  SetBkColor(src.dc(), kWhite);
  MonoDC mask(3, 1);
  // With white as the source background, the mask is 1 only at the key pixel.
  BitBlt(mask.dc, 0, 0, 3, 1, src.dc(), 0, 0, SRCCOPY);
  SetTextColor(dst.dc(), kBlack);
  // These colours make the mask expand to black for 0 and white for 1 when it is ANDed into the
  // colour destination.
  SetBkColor(dst.dc(), kWhite);
  BitBlt(dst.dc(), 0, 0, 3, 1, src.dc(), 0, 0, SRCINVERT);
  BitBlt(dst.dc(), 0, 0, 3, 1, mask.dc, 0, 0, SRCAND);
  // For the key pixel: blue ^ white, then AND white keeps it, then ^ white gives blue back. For
  // red: blue ^ red, then AND black gives 0, then ^ red leaves red.
  BitBlt(dst.dc(), 0, 0, 3, 1, src.dc(), 0, 0, SRCINVERT);
  EXPECT_EQ(dst.Color(0, 0), kRed);
  EXPECT_EQ(dst.Color(1, 0), kBlue);
  EXPECT_EQ(dst.Color(2, 0), kGreen);
}

TEST_F(Blits, TernaryOperationsCombinePatternSourceAndDestination) {
  struct Case {
    DWORD rop;
    std::uint32_t expected;
  } cases[] = {
      {SRCCOPY, 0x00F0F0},   {SRCAND, 0x003030},    {SRCPAINT, 0x33F0F0}, {SRCINVERT, 0x33C0C0},
      {NOTSRCCOPY, 0xFF0F0F}, {DSTINVERT, 0xCCCFCF}, {PATCOPY, 0x0000FF},  {0x00A000C9, 0x000030},
      {PATINVERT, 0x3330CF}, {BLACKNESS, 0x000000}, {WHITENESS, 0xFFFFFF}, {MERGECOPY, 0x0000F0},
  };
  // Source is 0x00F0F0, destination 0x333030 and pattern 0x0000FF. SRCAND gives 0x00F0F0 &
  // 0x333030 = 0x003030, PATINVERT gives 0x0000FF ^ 0x333030 = 0x3330CF, and MERGECOPY gives
  // pattern AND source = 0x0000F0.
  for (const Case& k : cases) {
    Canvas src(1, 1, RGB(0x00, 0xF0, 0xF0)), dst(1, 1, RGB(0x33, 0x30, 0x30));
    Selected brush(dst.dc(), CreateSolidBrush(RGB(0, 0, 0xFF)));
    EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, k.rop));
    EXPECT_EQ(dst.At(0, 0), k.expected) << std::hex << k.rop;
  }
}

TEST_F(Blits, PatBltAndsThePatternWithTheDestination) {
  Canvas c(2, 1, RGB(0x0F, 0xFF, 0x33));
  Selected brush(c.dc(), CreateSolidBrush(RGB(0xF0, 0x0F, 0xFF)));
  // Channel by channel the pattern ANDs the destination: 0xF0 & 0x0F = 0x00, 0x0F & 0xFF = 0x0F,
  // 0xFF & 0x33 = 0x33. Only pixel 0 is inside the rectangle.
  EXPECT_TRUE(PatBlt(c.dc(), 0, 0, 1, 1, 0x00A000C9));
  EXPECT_EQ(c.Color(0, 0), RGB(0x00, 0x0F, 0x33));
  EXPECT_EQ(c.Color(1, 0), RGB(0x0F, 0xFF, 0x33));
  // PatBlt refuses an operation that needs a source.
  EXPECT_FALSE(PatBlt(c.dc(), 0, 0, 1, 1, SRCCOPY));
  SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
  // PATCOPY with the null brush succeeds but leaves the pixel unchanged.
  EXPECT_TRUE(PatBlt(c.dc(), 1, 0, 1, 1, PATCOPY));
  EXPECT_EQ(c.Color(1, 0), RGB(0x0F, 0xFF, 0x33));
}

TEST_F(Blits, StretchBltEnlargesByWholeFactorsExactly) {
  Canvas src(2, 2), dst(6, 4);
  SetPixelV(src.dc(), 0, 0, kRed);
  SetPixelV(src.dc(), 1, 0, kGreen);
  SetPixelV(src.dc(), 0, 1, kBlue);
  SetPixelV(src.dc(), 1, 1, kBlack);
  SetStretchBltMode(dst.dc(), COLORONCOLOR);
  // 2x2 to 6x4 is a factor of 3 across and 2 down, so each source pixel becomes an exact 3x2
  // block.
  EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, 6, 4, src.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(dst.Picture(kRed), (Rows{"###...", "###...", "......", "......"}));
  EXPECT_EQ(dst.Picture(kBlack), (Rows{"......", "......", "...###", "...###"}));
}

TEST_F(Blits, StretchBltMirrorsWhenOneWidthIsNegative) {
  Canvas src(3, 1), dst(3, 1);
  SetPixelV(src.dc(), 0, 0, kRed);
  SetPixelV(src.dc(), 2, 0, kBlue);
  // A destination origin of 2 with width -3 runs leftwards, so source column 0 (red) lands in
  // column 2 and column 2 (blue) lands in column 0.
  StretchBlt(dst.dc(), 2, 0, -3, 1, src.dc(), 0, 0, 3, 1, SRCCOPY);
  EXPECT_EQ(dst.Color(0, 0), kBlue);
  EXPECT_EQ(dst.Color(2, 0), kRed);
}

TEST_F(Blits, HalftoneAveragesTheFootprintWhenShrinking) {
  Canvas src(2, 2), dst(1, 1);
  SetPixelV(src.dc(), 0, 0, RGB(0, 0, 0));
  SetPixelV(src.dc(), 1, 0, RGB(255, 0, 0));
  SetPixelV(src.dc(), 0, 1, RGB(0, 255, 0));
  SetPixelV(src.dc(), 1, 1, RGB(1, 0, 10));
  SetStretchBltMode(dst.dc(), HALFTONE);
  StretchBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(dst.Color(0, 0), RGB(64, 64, 3));  // (256+2)/4, (255+2)/4, (10+2)/4
}

TEST_F(Blits, ShrinkingKeepsDarkLinesByDefaultAndSamplesInColorOnColor) {
  struct Case {
    int mode;
    COLORREF expected;
  } cases[] = {{BLACKONWHITE, kBlack}, {COLORONCOLOR, kWhite}, {WHITEONBLACK, kWhite}, {HALFTONE, RGB(191, 191, 191)}};
  for (const Case& k : cases) {
    Canvas src(4, 1), dst(1, 1, kRed);
    SetPixelV(src.dc(), 0, 0, kBlack);
    // A fresh DC starts in BLACKONWHITE, which SetStretchBltMode reports as the previous mode.
    // That case keeps the default.
    if (k.mode != BLACKONWHITE) EXPECT_EQ(SetStretchBltMode(dst.dc(), k.mode), BLACKONWHITE);
    StretchBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 4, 1, SRCCOPY);
    // One black pixel among four whites: BLACKONWHITE keeps the black, COLORONCOLOR and
    // WHITEONBLACK give white, and HALFTONE averages to 255 * 3 / 4 = 191.
    EXPECT_EQ(dst.Color(0, 0), k.expected) << k.mode;
  }
}

TEST_F(Blits, AlphaBlendWithConstantAlphaRoundsToNearest) {
  Canvas src(1, 1, RGB(255, 100, 0)), dst(1, 1, RGB(0, 50, 255));
  BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  EXPECT_TRUE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, half));
  // (s*128 + d*127 + 127) / 255
  EXPECT_EQ(dst.Color(0, 0), RGB(128, 75, 127));
  // BlendOp 1 is not AC_SRC_OVER, so the blend fails.
  BLENDFUNCTION bad{1, 0, 128, 0};
  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, bad));
}

TEST_F(Blits, BitBltWithinOneDcCopiesFromTheUnchangedSource) {
  Canvas c(4, 1);
  SetPixelV(c.dc(), 0, 0, kRed);
  SetPixelV(c.dc(), 1, 0, kGreen);
  // The copy reads the source as it stood before the blit. Pixel 2 gets the original green rather
  // than the red just written at pixel 1, and pixel 3 gets the original white.
  BitBlt(c.dc(), 1, 0, 3, 1, c.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(c.Color(1, 0), kRed);
  EXPECT_EQ(c.Color(2, 0), kGreen);
  EXPECT_EQ(c.Color(3, 0), kWhite);
}

TEST_F(Blits, StretchDIBitsCountsTheSourceYFromTheBottomOfABottomUpDib) {
  // A 1x3 bottom-up 24-bit DIB: stored rows bottom first (blue, green, red from bottom to top).
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 3, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // Each 24-bit row is 3 bytes in BGR order plus 1 pad byte, making 4-byte rows: blue at the
  // bottom, then green, then red.
  std::uint8_t bits[12] = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0};
  Canvas c(1, 2);
  // Source rows y 1..2 from the bottom: green and red, red on top.
  EXPECT_EQ(StretchDIBits(c.dc(), 0, 0, 1, 2, 0, 1, 1, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(c.Color(0, 0), kRed);
  EXPECT_EQ(c.Color(0, 1), kGreen);
}

TEST_F(Blits, WorldTransformTurnsABlitAQuarterRound) {
  Canvas src(3, 2), dst(2, 3);
  SetPixelV(src.dc(), 0, 0, kRed);
  SetPixelV(src.dc(), 2, 1, kBlue);
  // A null transform is refused.
  EXPECT_FALSE(SetWorldTransform(dst.dc(), nullptr));
  SetGraphicsMode(dst.dc(), GM_ADVANCED);
  // x' = -y + 2, y' = x: a quarter turn clockwise on screen.
  XFORM turn{0, 1, -1, 0, 2, 0};
  EXPECT_TRUE(SetWorldTransform(dst.dc(), &turn));
  EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 3, 2, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dst.Color(1, 0), kRed);
  EXPECT_EQ(dst.Color(0, 2), kBlue);
  // The turned 3x2 source covers exactly the six destination pixels.
  EXPECT_EQ(dst.Count(kRed) + dst.Count(kBlue) + dst.Count(kWhite), 6);
  // A matrix with zero determinant cannot be inverted and is refused.
  XFORM singular{0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(SetWorldTransform(dst.dc(), &singular));
}

TEST_F(Blits, SetDIBitsToDeviceDrawsOnlyTheScanLinesGiven) {
  // A 2x4 bottom-up 32-bit DIB given as scan lines 1..2 (from the bottom): green below red.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::uint32_t band[4] = {0x00FF00, 0x00FF00, 0xFF0000, 0xFF0000};
  Canvas c(2, 4);
  EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 2, 4, 0, 0, 1, 2, band, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(c.Picture(kRed), (Rows{"..", "##", "..", ".."}));
  EXPECT_EQ(c.Picture(kGreen), (Rows{"..", "..", "##", ".."}));
  // Start scan 4 is past the 4-line height, so nothing is drawn and 0 is returned.
  EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 2, 4, 0, 0, 4, 1, band, &info, DIB_RGB_COLORS), 0);
}
