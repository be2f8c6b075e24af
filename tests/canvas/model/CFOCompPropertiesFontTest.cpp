/*
 * Checks the font CFOCompProperties builds. The default is Tahoma at a 16-pixel character height
 * and weight 400, which the text layer draws with DejaVu Sans Condensed. The style flags and
 * weight reach the LOGFONT, and the face name is cut to 31 units so it fits LF_FACESIZE with its
 * terminator. A stored height survives the archive, while the font itself uses at most 4096.
 */
#include <gtest/gtest.h>

#include <string>

#include "canvas/shapes/CFOCompProperties.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "tests/canvas/support/CanvasTestSupport.h"

namespace {

// GetObjectW returns the number of bytes it copied, so a full LOGFONTW must come back.
LOGFONTW FontRecord(HFONT font) {
  LOGFONTW record{};
  EXPECT_EQ(GetObjectW(font, sizeof(record), &record), static_cast<int>(sizeof(record)));
  return record;
}

}  // namespace

TEST(CFOCompProperties, DefaultFontIsTahomaSixteenPixelsDrawnCondensed) {
  CFOCompProperties p;
  HFONT font = p.CreateFont(nullptr);
  ASSERT_NE(font, nullptr);
  const LOGFONTW record = FontRecord(font);
  EXPECT_EQ(record.lfHeight, -16);
  EXPECT_EQ(record.lfWidth, 0);
  EXPECT_EQ(record.lfWeight, 400);
  EXPECT_EQ(record.lfItalic, 0);
  EXPECT_EQ(record.lfUnderline, 0);
  EXPECT_EQ(record.lfStrikeOut, 0);
  EXPECT_EQ(record.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(std::u16string(record.lfFaceName), u"Tahoma");

  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  WCHAR face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  EXPECT_EQ(std::u16string(face), u"DejaVu Sans Condensed");
  TEXTMETRICW metrics{};
  ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
  // A negative lfHeight asks for a character height, so the cell height minus the internal leading
  // must be exactly 16.
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 16);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
}

TEST(CFOCompProperties, FontTakesStyleBitsAndCutsTheFaceToThirtyOneUnits) {
  CFOCompProperties p;
  CFOPropertyValue v;
  v.m_nValue = 700;
  p.SetPropValue(P_ID_FONT_WEIGHT, v);
  v.m_nType = CFOPropertyValue::TypeBool;
  // Setting ids 1038 to 1040 turns on the italic, underline and strikeout bits checked below.
  for (int id : {1038, 1039, 1040}) {
    v.m_bValue = TRUE;
    p.SetPropValue(id, v);
  }
  const std::u16string longFace(40, u'x');
  p.SetFontFace(longFace.c_str());
  v.m_nType = CFOPropertyValue::TypeInt;
  v.m_nValue = 30;
  p.SetPropValue(P_ID_FONT_HEIGHT, v);

  HFONT font = p.CreateFont(nullptr);
  const LOGFONTW record = FontRecord(font);
  EXPECT_EQ(record.lfHeight, -30);
  EXPECT_EQ(record.lfWeight, 700);
  EXPECT_EQ(record.lfItalic, 1);
  EXPECT_EQ(record.lfUnderline, 1);
  EXPECT_EQ(record.lfStrikeOut, 1);
  EXPECT_EQ(std::u16string(record.lfFaceName), longFace.substr(0, 31));
  DeleteObject(font);
}

TEST(CFOCompProperties, StoredFontHeightIsKeptButTheFontIsCappedAt4096) {
  struct Case {
    int height;
    LONG expected;
  };
  // Heights of 4096 and above, even the largest int, all give -4096, while 4095 passes through
  // unchanged.
  const Case cases[] = {{0x7FFFFFFF, -4096}, {100000, -4096}, {4097, -4096}, {4096, -4096}, {4095, -4095}};
  for (const Case& c : cases) {
    CFOCompProperties crafted;
    crafted.SetFontHeight(c.height, nullptr);
    const canvas_test::Bytes bytes = canvas_test::StoreBytes([&](CArchive& ar) { crafted.Serialize(ar); });
    CFOCompProperties loaded;
    canvas_test::LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetFontHeight(), c.height);
    HFONT font = loaded.CreateFont(nullptr);
    ASSERT_NE(font, nullptr) << c.height;
    EXPECT_EQ(FontRecord(font).lfHeight, c.expected) << c.height;
    DeleteObject(font);
  }
}
