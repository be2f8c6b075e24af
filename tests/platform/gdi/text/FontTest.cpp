// Fonts: LOGFONT records, face mapping, metrics and extents.
#include <cstring>

#include "platform/base/WideString.h"
#include "tests/platform/gdi/text/TextFixture.h"

namespace zurerer::gdi::test {
namespace {

using Fonts = GdiTest;

// Reads the selected font's face into a zeroed LF_FACESIZE buffer, so the result ends at a null
// even if the call writes nothing.
std::u16string FaceOf(HDC dc) {
  WCHAR face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  return face;
}

// Requested faces resolve to installed families. The match ignores case ("ms shell dlg 2") and
// takes SimSun's Chinese name like its Latin one. An installed family stays itself, and an unknown
// or empty face falls back to DejaVu Sans.
TEST_F(Fonts, FaceNamesMapToInstalledFamilies) {
  struct Case {
    const char16_t* face;
    const char16_t* family;
  };
  const Case cases[] = {
      {u"Tahoma", u"DejaVu Sans Condensed"},      {u"MS Shell Dlg", u"DejaVu Sans Condensed"},
      {u"ms shell dlg 2", u"DejaVu Sans Condensed"}, {u"MS Sans Serif", u"DejaVu Sans Condensed"},
      {u"Arial", u"DejaVu Sans"},                 {u"Times New Roman", u"DejaVu Serif"},
      {u"Courier New", u"DejaVu Sans Mono"},      {u"SimSun", u"WenQuanYi Micro Hei"},
      {u"\u5b8b\u4f53", u"WenQuanYi Micro Hei"},  {u"DejaVu Serif", u"DejaVu Serif"},
      {u"No Such Face", u"DejaVu Sans"},          {u"", u"DejaVu Sans"},
  };
  Canvas canvas(4, 4);
  for (const Case& c : cases) {
    Selected font(canvas.dc(), MakeFont(c.face, -16));
    // The requested face, streamed as UTF-8, names the failing case.
    EXPECT_EQ(FaceOf(canvas.dc()), std::u16string(c.family)) << zurerer::ToUtf8(c.face);
  }
}

TEST_F(Fonts, StockFontsMeasure) {
  Canvas canvas(4, 4);
  // Before any font is selected, the DC still measures text with a nonzero height.
  EXPECT_GT(Metrics(canvas.dc()).tmHeight, 0) << "a fresh DC measures with the system font";
  for (int stock : {DEFAULT_GUI_FONT, SYSTEM_FONT, ANSI_VAR_FONT}) {
    HGDIOBJ old = SelectObject(canvas.dc(), GetStockObject(stock));
    TEXTMETRICW tm = Metrics(canvas.dc());
    EXPECT_GT(tm.tmHeight, 8) << stock;
    EXPECT_GT(Extent(canvas.dc(), u"X").cx, 0) << stock;
    // Puts back the previously selected font, so each stock font is measured from the same DC
    // state.
    SelectObject(canvas.dc(), old);
  }
  // The GUI stock font maps to the condensed family, so the same word is narrower in it than in
  // Arial at height -11.
  SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_EQ(FaceOf(canvas.dc()), u"DejaVu Sans Condensed");
  LONG condensed = Extent(canvas.dc(), u"Condensed").cx;
  Selected wide(canvas.dc(), MakeFont(u"Arial", -11));
  EXPECT_LT(condensed, Extent(canvas.dc(), u"Condensed").cx);
}

// A negative height asks for a character height: the em is exactly 16 and tmHeight adds the
// internal leading on top. A positive height asks for the whole cell: tmHeight lands within one
// pixel of it and the em is smaller.
TEST_F(Fonts, NegativeHeightIsCharacterHeightPositiveIsCell) {
  Canvas canvas(4, 4);
  {
    Selected font(canvas.dc(), MakeFont(u"DejaVu Sans", -16));
    TEXTMETRICW tm = Metrics(canvas.dc());
    EXPECT_GE(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16);
    // In TEXTMETRIC the TMPF_FIXED_PITCH bit is set for variable-pitch fonts and clear for
    // fixed-pitch ones, the reverse of its name; the monospaced face below checks the clear case.
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, TMPF_FIXED_PITCH) << "variable pitch";
    EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
  }
  for (LONG cell : {12, 19, 40}) {
    Selected font(canvas.dc(), MakeFont(u"DejaVu Sans", cell));
    TEXTMETRICW tm = Metrics(canvas.dc());
    // For a cell of 19, a tmHeight of 18, 19 or 20 passes.
    EXPECT_LE(std::abs(tm.tmHeight - cell), 1) << cell;
    EXPECT_LT(tm.tmHeight - tm.tmInternalLeading, cell) << cell;
  }
  {
    Selected font(canvas.dc(), MakeFont(u"DejaVu Sans Mono", -16));
    EXPECT_EQ(Metrics(canvas.dc()).tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "fixed pitch";
  }
}

// Thirty-two face characters and no terminator: the font keeps the first LF_FACESIZE - 1 of them,
// and every field before the face name reads back unchanged.
TEST_F(Fonts, LogFontRoundTripsWithLongFaceCut) {
  LOGFONTW lf{};
  lf.lfHeight = -13;
  lf.lfEscapement = 450;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  lf.lfCharSet = DEFAULT_CHARSET;
  for (int i = 0; i < LF_FACESIZE; ++i) lf.lfFaceName[i] = u'A' + (i % 26);  // no terminator
  HFONT font = CreateFontIndirectW(&lf);
  ASSERT_NE(font, nullptr);
  LOGFONTW back{};
  EXPECT_EQ(GetObjectW(font, sizeof back, &back), static_cast<int>(sizeof back));
  // The bytes up to lfFaceName cover the height, escapement, weight, italic and charset set above,
  // plus the fields left zero.
  EXPECT_EQ(std::memcmp(&back, &lf, offsetof(LOGFONTW, lfFaceName)), 0);
  EXPECT_EQ(std::u16string(back.lfFaceName), std::u16string(lf.lfFaceName, LF_FACESIZE - 1));
  EXPECT_EQ(GetObjectType(font), OBJ_FONT);
  EXPECT_TRUE(DeleteObject(font));
  // A null LOGFONT pointer yields no font.
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}

// A text extent is the sum of the per-character advances, and its height is tmHeight even for
// empty text.
TEST_F(Fonts, ExtentsAreSumsOfCharacterWidths) {
  Canvas canvas(4, 4);
  Selected font(canvas.dc(), MakeFont(u"Arial", -16));
  INT widths[3] = {};
  ASSERT_TRUE(GetCharWidth32W(canvas.dc(), u'a', u'c', widths));
  TEXTMETRICW tm = Metrics(canvas.dc());
  SIZE size = Extent(canvas.dc(), u"abc");
  EXPECT_EQ(size.cx, widths[0] + widths[1] + widths[2]);
  EXPECT_EQ(size.cy, tm.tmHeight);
  EXPECT_EQ(Extent(canvas.dc(), u"").cx, 0);
  EXPECT_EQ(Extent(canvas.dc(), u"").cy, tm.tmHeight);

  INT dx[3] = {};
  INT fit = -1;
  // The limit is exactly the width of "ab", so two characters fit. dx still receives the
  // cumulative end of all three, the last equal to the full width.
  ASSERT_TRUE(GetTextExtentExPointW(canvas.dc(), u"abc", 3, widths[0] + widths[1], &fit, dx, &size));
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(dx[0], widths[0]);
  EXPECT_EQ(dx[1], widths[0] + widths[1]);
  EXPECT_EQ(dx[2], size.cx);
  // A range whose first character comes after its last fails.
  EXPECT_FALSE(GetCharWidth32W(canvas.dc(), u'c', u'a', widths));
  EXPECT_EQ(GetTextCharsetInfo(canvas.dc(), nullptr, 0), ANSI_CHARSET) << "the default set is ANSI";
  {
    // A font created with GB2312_CHARSET reports that set through GetTextCharsetInfo once it is
    // selected.
    Selected chinese(canvas.dc(), CreateFontW(-16, 0, 0, 0, 0, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, u"SimSun"));
    FONTSIGNATURE signature;
    EXPECT_EQ(GetTextCharsetInfo(canvas.dc(), &signature, 0), GB2312_CHARSET);
  }
  // A null string with a nonzero count fails.
  EXPECT_FALSE(GetTextExtentPoint32W(canvas.dc(), nullptr, 2, &size));
}

TEST_F(Fonts, BoldIsWiderAndWidthStretches) {
  Canvas canvas(4, 4);
  LONG normal, bold, stretched;
  {
    Selected font(canvas.dc(), MakeFont(u"Arial", -20));
    normal = Extent(canvas.dc(), u"mmmm").cx;
  }
  {
    Selected font(canvas.dc(), MakeFont(u"Arial", -20, 0, FW_BOLD));
    bold = Extent(canvas.dc(), u"mmmm").cx;
    EXPECT_EQ(Metrics(canvas.dc()).tmWeight, FW_BOLD);
  }
  {
    // A width of 30 sets the average character width exactly. It also widens the run past the
    // width Arial has at height -20 alone.
    Selected font(canvas.dc(), CreateFontW(-20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial"));
    EXPECT_EQ(Metrics(canvas.dc()).tmAveCharWidth, 30);
    stretched = Extent(canvas.dc(), u"mmmm").cx;
  }
  EXPECT_GT(bold, normal);
  EXPECT_GT(stretched, normal);
}

// Under a 1:2 window-to-viewport mapping, a -16 font is realized at 32 device pixels. Its measures
// come back in logical units as the 32-pixel values halved and rounded up; for example, an extent
// of 97 pixels reads as (97 + 1) / 2 = 49.
TEST_F(Fonts, MappingScalesHeightsAndExtents) {
  Canvas canvas(4, 4);
  SIZE doubled;
  TEXTMETRICW doubledTm;
  {
    Selected font(canvas.dc(), MakeFont(u"Arial", -32));
    doubled = Extent(canvas.dc(), u"Scaled text");
    doubledTm = Metrics(canvas.dc());
  }
  Selected font(canvas.dc(), MakeFont(u"Arial", -16));
  SetMapMode(canvas.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(canvas.dc(), 1, 1, nullptr);
  SetViewportExtEx(canvas.dc(), 2, 2, nullptr);
  // Two device pixels per unit: the font is realized at 32 pixels and measured back in units.
  SIZE scaled = Extent(canvas.dc(), u"Scaled text");
  TEXTMETRICW tm = Metrics(canvas.dc());
  EXPECT_EQ(scaled.cx, (doubled.cx + 1) / 2);
  EXPECT_EQ(tm.tmAscent, (doubledTm.tmAscent + 1) / 2);
  EXPECT_EQ(tm.tmDescent, (doubledTm.tmDescent + 1) / 2);
  EXPECT_EQ(scaled.cy, tm.tmHeight);
  // Returns the DC to one logical unit per pixel.
  SetMapMode(canvas.dc(), MM_TEXT);
}

// A height of a million pixels is realized between 4096 and 8192 pixels high, not at the size
// asked.
TEST_F(Fonts, HugeHeightsAreBounded) {
  Canvas canvas(32, 32);
  Selected font(canvas.dc(), MakeFont(u"Arial", -1000000));
  TEXTMETRICW tm = Metrics(canvas.dc());
  EXPECT_GE(tm.tmHeight, 4096);
  EXPECT_LE(tm.tmHeight, 2 * 4096);
}

}  // namespace
}  // namespace zurerer::gdi::test
