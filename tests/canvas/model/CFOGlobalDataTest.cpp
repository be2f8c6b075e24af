/*
 * Checks the shared drawing resources that global accessors hand out: the pen and brush caches,
 * the monochrome fill patterns, the colours and flags derived from system colours, the palette,
 * and what FOLoadGlobalResources adds. The caches and global data are process-wide, so a handle
 * obtained once compares equal on every later call with the same key.
 */
#include <gtest/gtest.h>

#include "canvas/shapes/CFOBrushCache.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOPenCache.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"

TEST(CFOPenCache, OneEntryPerKeyAndTheDashArraysOfWidePens) {
  CFOPenCache* cache = FOGetPenCache();
  const HPEN wide = cache->GetPen(PS_DASH, 3, RGB(255, 0, 0));
  // Asking again with the same style, width and colour must return the very same handle, not a new
  // pen that merely looks equal.
  EXPECT_EQ(cache->GetPen(PS_DASH, 3, RGB(255, 0, 0)), wide);
  const HPEN thin = cache->GetPen(PS_DASH, 1, RGB(255, 0, 0));
  EXPECT_NE(thin, wide);
  LOGPEN plain{};
  ASSERT_EQ(GetObjectW(thin, sizeof(plain), &plain), static_cast<int>(sizeof(plain)));
  EXPECT_EQ(plain.lopnStyle, static_cast<UINT>(PS_DASH));
  // A dashed pen of width 3 comes back as an extended pen, while the width-1 pen reads back as a
  // plain LOGPEN that keeps its dash style.
  EXPECT_EQ(GetObjectType(wide), static_cast<DWORD>(OBJ_EXTPEN));

  // A width of -1 is drawn as width 1 but keeps a cache entry of its own, so its handle differs
  // from that of an explicit width 1.
  const HPEN minusOne = cache->GetPen(PS_SOLID, -1, 0);
  LOGPEN one{};
  GetObjectW(minusOne, sizeof(one), &one);
  EXPECT_EQ(one.lopnWidth.x, 1);
  EXPECT_EQ(cache->GetPen(PS_SOLID, -1, 0), minusOne);
  EXPECT_NE(cache->GetPen(PS_SOLID, 1, 0), minusOne);

  const struct {
    int style, width;
    std::vector<DWORD> dashes;
  } cases[] = {{PS_DASH, 3, {6, 12}},
               {PS_DOT, 3, {1, 9}},
               {PS_DASHDOT, 4, {8, 16, 1, 16}},
               {PS_DASHDOTDOT, 2, {4, 6, 1, 6, 1, 6}},
               {PS_SOLID, 4, {}},
               {PS_NULL, 4, {}}};
  for (const auto& c : cases) {
    // Six slots hold the longest list, the one for dash-dot-dot, and solid and null styles report
    // zero entries; for example, PS_DASH at width 3 gives the pair 6, 12.
    DWORD dashes[6] = {};
    const int n = FOGetPenDashes(c.style, c.width, dashes);
    EXPECT_EQ(std::vector<DWORD>(dashes, dashes + n), c.dashes) << c.style;
  }
}

TEST(CFOBrushCache, BrushesByFillType) {
  CFOBrushCache* cache = FOGetBrushCache();
  const struct {
    int type;
    UINT style;
  } cases[] = {{0, BS_HOLLOW}, {1, BS_SOLID}, {2, BS_SOLID}, {3, BS_PATTERN}, {35, BS_PATTERN},
               {36, BS_HATCHED}, {41, BS_HATCHED}, {42, BS_NULL}, {91, BS_NULL}, {-1, BS_NULL}};
  // The cases sit on the edges of each fill-type range: 0 is hollow, 1 and 2 solid, 3 to 35
  // pattern, 36 to 41 hatched, and 42, 91 and -1 null.
  for (const auto& c : cases) {
    const HBRUSH brush = cache->GetBrush(c.type, RGB(10, 20, 30));
    EXPECT_EQ(cache->GetBrush(c.type, RGB(10, 20, 30)), brush);
    LOGBRUSH lb{};
    ASSERT_NE(GetObjectW(brush, sizeof(lb), &lb), 0) << c.type;
    EXPECT_EQ(lb.lbStyle, c.style) << c.type;
    // Hatched types map to hatch index type - 36, so 36 gives hatch 0 and 41 gives hatch 5.
    if (c.style == BS_HATCHED) EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(c.type - 36));
  }
  // Type 50 returns the stock null brush itself rather than a cached brush of its own.
  EXPECT_EQ(cache->GetBrush(50, 0), GetStockObject(NULL_BRUSH));
}

TEST(CFOGlobalData, PatternsBlendsAndPalette) {
  // Pattern bitmaps are cached, so the same index gives the same handle; index 41 lies past the
  // patterns and gives null.
  EXPECT_EQ(FOGetPatternBitmap(0), FOGetPatternBitmap(0));
  EXPECT_EQ(FOGetPatternBitmap(41), nullptr);
  const BYTE* checker = FOGetPatternRows(1);
  EXPECT_EQ(checker[0], 0x55);
  EXPECT_EQ(checker[1], 0xAA);
  EXPECT_EQ(FOGetPatternRows(40)[7], 0xFF);
  // A monochrome bitmap shows its 1 bits white and its 0 bits black; the leftmost pixel is the
  // most significant bit.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FOGetPatternBitmap(8));
  const BYTE rows8[8] = {0x55, 0xCC, 0x99, 0x44, 0x55, 0xCC, 0x99, 0x44};
  // Row 0 of pattern 8 is 0x55: column 0 reads bit 7, which is 0, so the pixel is black, and
  // column 1 reads bit 6, which is 1, so it is white.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(GetPixel(dc, x, y), (rows8[y] >> (7 - x)) & 1 ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << "," << y;
  SelectObject(dc, old);
  DeleteDC(dc);

  CFOGlobalData& data = FOGetGlobalData();
  EXPECT_EQ(data.clrBtnFace, GetSysColor(COLOR_BTNFACE));
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Each channel is scaled with integer division: a face of 192 grey gives 192*730/1000 = 140,
  // 192*760/1000 = 145 and 192*890/1000 = 170, which the next line checks.
  EXPECT_EQ(data.clrDarkFace, RGB(GetRValue(face) * 730 / 1000, GetGValue(face) * 760 / 1000, GetBValue(face) * 890 / 1000));
  if (face == RGB(192, 192, 192)) EXPECT_EQ(data.clrDarkFace, RGB(140, 145, 170));
  const COLORREF window = GetSysColor(COLOR_WINDOW), info = GetSysColor(COLOR_INFOBK);
  // The light blend takes three parts window colour to one part info-tip background in each
  // channel, truncated.
  EXPECT_EQ(GetRValue(data.clrLightBlend), (3 * GetRValue(window) + GetRValue(info)) / 4);
  EXPECT_EQ(data.nViewMargin, 6);
  EXPECT_TRUE(data.bFlatLook);
  EXPECT_TRUE(data.bCenterPort);
  EXPECT_EQ(FOGetPopupFlag(), 0);

  PALETTEENTRY entries[252] = {};
  ASSERT_EQ(GetPaletteEntries(data.palette, 0, 252, entries), 252u);
  EXPECT_EQ(entries[0].peRed + entries[0].peGreen + entries[0].peBlue, 0);
  EXPECT_EQ(entries[251].peRed, 255);
  EXPECT_EQ(entries[251].peGreen, 255);
  EXPECT_EQ(entries[251].peBlue, 255);
  // The index is written as 36*r + 6*g + b with r = 3, g = 2 and b = 1, which makes entry 121;
  // entry 0 is black and entry 251 is white.
  EXPECT_EQ(entries[36 * 3 + 6 * 2 + 1].peRed, 127);
  EXPECT_EQ(entries[36 * 3 + 6 * 2 + 1].peGreen, 102);
  EXPECT_EQ(entries[36 * 3 + 6 * 2 + 1].peBlue, 51);

  // The textures flag and the group frame pen are checked only after this call.
  FOLoadGlobalResources();
  EXPECT_TRUE(data.bTexturesLoaded);
  LOGPEN frame{};
  ASSERT_NE(GetObjectW(data.penGroupFrame, sizeof(frame), &frame), 0);
  EXPECT_EQ(frame.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(frame.lopnColor, RGB(0, 255, 0));
}
