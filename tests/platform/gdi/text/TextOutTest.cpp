// TextOutW and ExtTextOutW: placement by text alignment, background, clipping, dx arrays,
// escapement and one-bit glyphs.
#include <set>

#include "tests/platform/gdi/text/TextFixture.h"

namespace zurerer::gdi::test {
namespace {

using TextOutput = GdiTest;

// Each alignment puts the reference point (100, 40) on a different edge of the text cell, and with
// an opaque red background the ink box is that cell. For TA_CENTER the left edge is 100 - cx / 2,
// so a 33-pixel extent spans 84 to 117.
TEST_F(TextOutput, AlignmentPlacesTheTextCell) {
  Canvas canvas(200, 80);
  Selected font(canvas.dc(), MakeFont(u"Arial", -16));
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), kRed);
  SIZE size = Extent(canvas.dc(), u"Cell");
  TEXTMETRICW tm = Metrics(canvas.dc());
  struct Case {
    UINT align;
    RECT cell;
  };
  // TA_BASELINE puts the reference point on the baseline, so the cell reaches tmAscent above it
  // and tmDescent below.
  const Case cases[] = {
      {TA_LEFT | TA_TOP, {100, 40, 100 + size.cx, 40 + size.cy}},
      {TA_RIGHT | TA_TOP, {100 - size.cx, 40, 100, 40 + size.cy}},
      {TA_CENTER | TA_TOP, {100 - size.cx / 2, 40, 100 - size.cx / 2 + size.cx, 40 + size.cy}},
      {TA_LEFT | TA_BASELINE, {100, 40 - tm.tmAscent, 100 + size.cx, 40 + tm.tmDescent}},
      {TA_LEFT | TA_BOTTOM, {100, 40 - size.cy, 100 + size.cx, 40}},
  };
  for (const Case& c : cases) {
    canvas.Fill(kWhite);
    SetTextAlign(canvas.dc(), c.align);
    ASSERT_TRUE(TextOutW(canvas.dc(), 100, 40, u"Cell", 4));
    // The opaque cell is exactly the extent; glyphs lie inside it.
    EXPECT_EQ(InkBox(canvas).left, c.cell.left) << c.align;
    EXPECT_EQ(InkBox(canvas).top, c.cell.top) << c.align;
    EXPECT_EQ(InkBox(canvas).right, c.cell.right) << c.align;
    EXPECT_EQ(InkBox(canvas).bottom, c.cell.bottom) << c.align;
    // Together with the ink box matching the cell, this means every pixel of the cell is either
    // red background or black glyph.
    EXPECT_EQ(canvas.Count(kRed) + canvas.Count(kBlack), size.cx * size.cy) << c.align;
    EXPECT_GT(canvas.Count(kBlack), 0);
  }
}

// With TA_UPDATECP the text starts at the current position rather than the passed point. The
// position then moves on by the extent, from (10, 5) to (10 + cx, 5).
TEST_F(TextOutput, UpdateCpMovesThePosition) {
  Canvas canvas(200, 40);
  Selected font(canvas.dc(), MakeFont(u"Arial", -16));
  SIZE size = Extent(canvas.dc(), u"Move");
  MoveToEx(canvas.dc(), 10, 5, nullptr);
  SetTextAlign(canvas.dc(), TA_UPDATECP);
  TextOutW(canvas.dc(), 150, 30, u"Move", 4);  // the coordinates are not used
  POINT pos{};
  GetCurrentPositionEx(canvas.dc(), &pos);
  EXPECT_EQ(pos.x, 10 + size.cx);
  EXPECT_EQ(pos.y, 5);
  EXPECT_LT(InkBox(canvas).right, 10 + size.cx + 1);
  // Adding TA_RIGHT makes the text end at the current position and moves the position back by the
  // extent, from 10 + cx to 10.
  SetTextAlign(canvas.dc(), TA_UPDATECP | TA_RIGHT);
  TextOutW(canvas.dc(), 0, 0, u"Move", 4);
  GetCurrentPositionEx(canvas.dc(), &pos);
  EXPECT_EQ(pos.x, 10);
}

// In transparent mode, upright or turned by 30 degrees, every pixel is either the white canvas or
// the blue text colour, with no blended shade.
TEST_F(TextOutput, GlyphsHaveNoAntiAliasing) {
  Canvas canvas(120, 120);
  for (LONG escapement : {0, 300}) {
    Selected font(canvas.dc(), MakeFont(u"Times New Roman", -30, escapement));
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), kBlue);
    TextOutW(canvas.dc(), 10, 60, u"Wag", 3);
    std::set<COLORREF> colours;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) colours.insert(canvas.Color(x, y));
    EXPECT_EQ(colours, (std::set<COLORREF>{kWhite, kBlue})) << escapement;
  }
}

// Escapement is in tenths of a degree: 900 turns the baseline a quarter turn and 1800 a half turn.
TEST_F(TextOutput, EscapementTurnsTheBaseline) {
  Canvas canvas(120, 120);
  Selected font(canvas.dc(), MakeFont(u"Arial", -16));
  SIZE size = Extent(canvas.dc(), u"Upward");
  {
    Selected turned(canvas.dc(), MakeFont(u"Arial", -16, 900));
    TextOutW(canvas.dc(), 40, 100, u"Upward", 6);
  }
  // Turned a quarter counter-clockwise, the text runs up from the reference point and its cell
  // lies to the right of it.
  RECT ink = InkBox(canvas);
  EXPECT_TRUE(Inside(ink, RECT{40, 100 - size.cx, 40 + size.cy, 100})) << ink.left << "," << ink.top << "," << ink.right << "," << ink.bottom;
  // The ink is more than twice as tall as it is wide, which holds only if the word runs
  // vertically.
  EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));

  canvas.Fill(kWhite);
  {
    Selected turned(canvas.dc(), MakeFont(u"Arial", -16, 1800));
    TextOutW(canvas.dc(), 100, 60, u"Upward", 6);
  }
  ink = InkBox(canvas);
  // Turned half a turn, the text runs to the left of the reference point, and its cell lies above
  // it.
  EXPECT_TRUE(Inside(ink, RECT{100 - size.cx, 60 - size.cy, 100, 60}));
}

TEST_F(TextOutput, ExtTextOutFillsClipsAndSpaces) {
  Canvas canvas(100, 40);
  Selected font(canvas.dc(), MakeFont(u"Arial", -20));
  SetBkColor(canvas.dc(), kGreen);
  RECT rect{5, 5, 60, 30};
  // Opaque with no text is the plain rectangle fill.
  ASSERT_TRUE(ExtTextOutW(canvas.dc(), 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr));
  // The rectangle is (60 - 5) by (30 - 5) pixels, so 1375 green pixels.
  EXPECT_EQ(canvas.Count(kGreen), 55 * 25);
  EXPECT_EQ(InkBox(canvas).left, 5);
  EXPECT_EQ(InkBox(canvas).bottom, 30);

  canvas.Fill(kWhite);
  SetBkMode(canvas.dc(), TRANSPARENT);
  RECT clip{10, 10, 30, 20};
  // Five W glyphs overrun the 20 by 10 clip, yet no ink falls outside it.
  ExtTextOutW(canvas.dc(), 0, 0, ETO_CLIPPED, &clip, u"WWWWW", 5, nullptr);
  EXPECT_TRUE(Inside(InkBox(canvas), clip));
  EXPECT_GT(canvas.Count(kBlack), 0);

  // A dx array sets the pen steps: the second glyph is the first moved by exactly dx[0].
  canvas.Fill(kWhite);
  const INT dx[2] = {40, 40};
  ExtTextOutW(canvas.dc(), 2, 5, 0, nullptr, u"HH", 2, dx);
  // x + 40 stays below 80, inside the 100-pixel canvas, and the comparison covers every row.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) EXPECT_EQ(canvas.Color(x, y), canvas.Color(x + 40, y)) << x << "," << y;
  EXPECT_GT(canvas.Count(kBlack), 0);
}

TEST_F(TextOutput, UnderlineAndStrikeOutAddBars) {
  Canvas canvas(100, 40);
  SetBkMode(canvas.dc(), TRANSPARENT);
  SIZE size;
  {
    Selected font(canvas.dc(), MakeFont(u"Arial", -20));
    size = Extent(canvas.dc(), u"ab");
    TextOutW(canvas.dc(), 5, 5, u"ab", 2);
  }
  auto plain = canvas.Snapshot();
  canvas.Fill(kWhite);
  {
    Selected font(canvas.dc(), MakeFont(u"Arial", -20, 0, FW_NORMAL, 1));
    TextOutW(canvas.dc(), 5, 5, u"ab", 2);
  }
  // Every glyph pixel stays, and some row under the glyphs is ink across the whole extent.
  int added = 0, fullRows = 0;
  for (int y = 0; y < 40; ++y) {
    int row = 0;
    for (int x = 0; x < 100; ++x) {
      bool was = plain[y * 100 + x] != 0xFFFFFF;
      bool is = canvas.Color(x, y) != kWhite;
      EXPECT_TRUE(!was || is);
      added += is && !was;
      // Counts ink only within the text's columns, so a row total equal to cx means that row is
      // inked across the whole extent.
      row += is && x >= 5 && x < 5 + size.cx;
    }
    fullRows += row == size.cx;
  }
  EXPECT_GT(added, 0);
  EXPECT_GE(fullRows, 1);
}

// U+4E2D drawn with Arial comes from the CJK face: it has the same advance width and the very same
// pixels as the SimSun rendering.
TEST_F(TextOutput, IdeographsFallBackToTheCjkFace) {
  Canvas canvas(60, 40);
  SetBkMode(canvas.dc(), TRANSPARENT);
  INT latin = 0, cjk = 0;
  {
    Selected font(canvas.dc(), MakeFont(u"Arial", -20));
    GetCharWidth32W(canvas.dc(), 0x4E2D, 0x4E2D, &latin);
    TextOutW(canvas.dc(), 5, 5, u"\u4e2d", 1);
  }
  auto viaFallback = canvas.Snapshot();
  canvas.Fill(kWhite);
  {
    Selected font(canvas.dc(), MakeFont(u"SimSun", -20));
    GetCharWidth32W(canvas.dc(), 0x4E2D, 0x4E2D, &cjk);
    TextOutW(canvas.dc(), 5, 5, u"\u4e2d", 1);
  }
  EXPECT_EQ(latin, cjk);
  EXPECT_EQ(viaFallback, canvas.Snapshot());
  // More than 20 black pixels shows the ideograph was actually drawn, not that both renderings
  // came out blank.
  EXPECT_GT(canvas.Count(kBlack), 20);
}

// A null string with a positive count, a negative count and a null DC each fail. An empty string
// with count 0 succeeds and leaves all 100 pixels white.
TEST_F(TextOutput, BadArgumentsFail) {
  Canvas canvas(10, 10);
  EXPECT_FALSE(TextOutW(canvas.dc(), 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOutW(canvas.dc(), 0, 0, u"a", -1));
  EXPECT_FALSE(TextOutW(nullptr, 0, 0, u"a", 1));
  EXPECT_TRUE(TextOutW(canvas.dc(), 0, 0, u"", 0));
  EXPECT_EQ(canvas.Count(kWhite), 100);
}

}  // namespace
}  // namespace zurerer::gdi::test
