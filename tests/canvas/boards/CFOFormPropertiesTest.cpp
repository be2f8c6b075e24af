/*
 * Tests the form and page property objects of a board: their exact stored bytes, the ranges their
 * setters keep, which ids their get and set answer for, and the GDI font and brush they build.
 * Stored bytes are compared with sequences built by canvas_test::Expect, so a change to the field
 * order or to a default shows up as a byte mismatch. Some expected values are system colours read
 * at run time, not fixed numbers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/shapes/CFOPropertyValue.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "tests/canvas/support/CanvasTestSupport.h"

using canvas_test::Bytes;
using canvas_test::Expect;

namespace {

// The stored form of a default form object: id 5020, then the 36 values in archive order.
Bytes DefaultFormBytes() {
  // Values follow the form's archive order; two of them are system colours read at run time, so
  // the expected bytes follow the machine's colour scheme.
  Expect e;
  e.Dword(5020).String(u"").String(u"").Dword(102).Dword(1).Dword(0).Dword(0xFFFFFF);
  e.Dword(GetSysColor(COLOR_APPWORKSPACE));
  e.String(u"Times New Roman").Dword(10).Dword(GetSysColor(COLOR_INACTIVECAPTIONTEXT)).Dword(13).Dword(400);
  e.Dword(0).Dword(0).Dword(0);
  e.Dword(10).Dword(10).Dword(0);
  e.Dword(14).Dword(14).Dword(14).Dword(14).Dword(0);
  e.Dword(1).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0);
  e.Dword(1).Dword(0).Dword(0).Dword(1).Dword(1);
  return e.bytes();
}

CFOPropertyValue IntValue(int v) {
  CFOPropertyValue value;
  value.m_nType = CFOPropertyValue::TypeInt;
  value.m_nValue = v;
  return value;
}

}  // namespace

TEST(CFOFormProperties, DefaultObjectStoresItsExact178Bytes) {
  CFOFormProperties form;
  const Bytes bytes = canvas_test::StoreBytes([&](CArchive& ar) { form.Serialize(ar); });
  EXPECT_EQ(bytes.size(), 178u);
  EXPECT_EQ(bytes, DefaultFormBytes());

  // Loaded into an object made with another id; the id read from the stream replaces it.
  CFOFormProperties loaded(5001);
  canvas_test::LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.GetObjectId(), 5020);
  EXPECT_TRUE(loaded.IsEqual(&form));
}

TEST(CFOFormProperties, SettersKeepTheirRangesAndAnswerTrueForKnownIds) {
  struct Case {
    int id;
    int value;
    int pointSize, height, weight, fillType;
  };
  // Each row sets one id and lists the font and fill state expected afterwards; a rejected value
  // leaves the defaults of 10 points, height 13, weight 400 and fill 1.
  const Case cases[] = {
      {2034, 1, 10, 13, 400, 1},      // below 2 points: ignored
      {2034, 12, 12, 16, 400, 1},     // 12 points at 96 dpi
      {2035, 16, 12, 16, 400, 1},     // the height gives the points back
      {2037, 1001, 10, 13, 400, 1},   // weight out of range
      {2037, 700, 10, 13, 700, 1},
      {2052, 92, 10, 13, 400, 1},     // fill type out of range
      {2052, -1, 10, 13, 400, 1},
      {2052, 41, 10, 13, 400, 41},
  };
  for (const Case& c : cases) {
    CFOFormProperties form;
    // The setter answers true for a known id even when the value is out of range and ignored.
    EXPECT_TRUE(form.SetPropValue(c.id, IntValue(c.value))) << c.id << "=" << c.value;
    EXPECT_EQ(form.GetFontPointSize(), c.pointSize) << c.id << "=" << c.value;
    EXPECT_EQ(form.GetFontHeight(), c.height) << c.id << "=" << c.value;
    EXPECT_EQ(form.GetFontWeight(), c.weight) << c.id << "=" << c.value;
    EXPECT_EQ(form.GetFillType(), c.fillType) << c.id << "=" << c.value;
  }
}

TEST(CFOFormProperties, UnknownIdsAreRefusedAndGetFillsTheTaggedSlot) {
  CFOFormProperties form;
  CFOPropertyValue v;
  v.m_nType = 3;
  // Ids the form does not answer for; a failed get must leave the value's type tag at 3.
  for (int id : {2000, 2025, 2030, 2032, 2041, 2049, 2054, 3001}) {
    EXPECT_FALSE(form.GetPropValue(v, id)) << id;
    EXPECT_FALSE(form.SetPropValue(id, IntValue(1))) << id;
  }
  EXPECT_EQ(v.m_nType, 3);

  struct Case {
    int id;
    int type;
  };
  // Each get sets the type tag of the value it fills, here 0, 1, 2 or 7 depending on the id.
  for (const Case& c : {Case{2001, 0}, Case{2019, 1}, Case{2014, 2}, Case{2051, 7}, Case{2022, 0}, Case{2033, 1}}) {
    ASSERT_TRUE(form.GetPropValue(v, c.id));
    EXPECT_EQ(v.m_nType, c.type) << c.id;
  }
  form.GetPropValue(v, 2033);
  EXPECT_EQ(v.m_strValue, CString(u"Times New Roman"));
  form.GetPropValue(v, 2015);
  EXPECT_EQ(v.m_nValue, 14);
  form.GetPropValue(v, 2013);
  EXPECT_TRUE(v.m_bValue);
  form.GetPropValue(v, 2050);
  EXPECT_EQ(v.m_crValue, 0xFFFFFFu);

  CFOPropertyValue caption;
  caption.m_nType = CFOPropertyValue::TypeString;
  caption.m_strValue = u"Caption";
  ASSERT_TRUE(form.SetPropValue(2020, caption));
  EXPECT_EQ(form.GetCaption(), CString(u"Caption"));
}

TEST(CFOFormProperties, CloneCopiesAllCopyFromOnlyTheId) {
  CFOFormProperties form;
  form.SetMargins(1, 2, 3, 4);
  form.SetFontFace(u"DejaVu Sans");
  std::unique_ptr<CFOBaseProperties> clone(form.Clone());
  EXPECT_TRUE(form.IsEqual(clone.get()));

  CFOFormProperties other(5099);
  // CopyFrom takes only the id; the copy's margins stay at their default 14 instead of the
  // source's 1, 2, 3, 4, so the two differ.
  other.CopyFrom(&form);
  EXPECT_EQ(other.GetObjectId(), 5020);
  EXPECT_EQ(other.GetMargins(), CRect(14, 14, 14, 14));
  EXPECT_FALSE(other.IsEqual(&form));
  // A null face is ignored and the old one kept.
  form.SetFontFace(nullptr);
  EXPECT_EQ(form.GetFontFace(), CString(u"DejaVu Sans"));
}

TEST(CFOFormProperties, FontFaceIsCutTo31Characters) {
  CFOFormProperties form;
  form.SetFontFace(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");  // 40 characters
  HFONT font = form.CreateFont(nullptr);
  ASSERT_NE(font, nullptr);
  LOGFONTW lf{};
  ASSERT_EQ(GetObjectW(font, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
  // The 40 characters are cut to the first 31, and the default height of -13 and weight of 400
  // carry into the font.
  EXPECT_EQ(CString(lf.lfFaceName), CString(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"));
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWeight, 400);
  DeleteObject(font);
}

TEST(CFOFormProperties, BackBrushFollowsTheFillTypeAndItsColour) {
  struct Case {
    int fillType;
    UINT style;
    COLORREF color;
  };
  // Background 0x112233, pattern 0x445566: types 2-41 draw in the pattern colour.
  const Case cases[] = {{1, BS_SOLID, 0x112233}, {2, BS_SOLID, 0x445566}, {3, BS_PATTERN, 0},
                        {36, BS_HATCHED, 0x445566}, {0, BS_HOLLOW, 0}, {42, BS_HOLLOW, 0}};
  // Fill 1 paints in the background colour, 2 (solid) and 36 (hatched) in the pattern colour, 3
  // makes a pattern brush, and 0 and 42 make a hollow brush; the colour is checked only for solid
  // and hatched brushes.
  for (const Case& c : cases) {
    CFOFormProperties form;
    CFOPropertyValue color;
    color.m_nType = CFOPropertyValue::TypeColor;
    color.m_crValue = 0x112233;
    form.SetPropValue(2050, color);
    color.m_crValue = 0x445566;
    form.SetPropValue(2053, color);
    form.SetFillType(c.fillType);
    HBRUSH brush = form.CreateBackBrush(nullptr);
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectW(brush, sizeof(lb), &lb), static_cast<int>(sizeof(lb))) << c.fillType;
    EXPECT_EQ(lb.lbStyle, c.style) << c.fillType;
    if (c.style == BS_SOLID || c.style == BS_HATCHED) EXPECT_EQ(lb.lbColor, c.color) << c.fillType;
    // GetBackBrush hands back the same handle on repeated calls, while the brush from
    // CreateBackBrush is deleted by this test.
    EXPECT_EQ(form.GetBackBrush(nullptr), form.GetBackBrush(nullptr));
    DeleteObject(brush);
  }
}

TEST(CFOPageProperties, SelectedMarkIsNotStored) {
  CFOPageProperties page;
  page.SetPageId(1003);
  page.SetSelected(TRUE);
  page.SetListRect(CRect(1, 2, 3, 4));
  page.SetCaption(u"Page3");
  // The stored record leaves out the selected mark.
  const Bytes bytes = canvas_test::StoreBytes([&](CArchive& ar) { page.Serialize(ar); });
  Expect e;
  e.Dword(5030).Dword(1003).Dword(1).Dword(2).Dword(3).Dword(4).String(u"Page3").Dword(0xFFFFFF);
  EXPECT_EQ(bytes, e.bytes());

  CFOPageProperties loaded;
  canvas_test::LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_FALSE(loaded.IsSelected());
  EXPECT_EQ(loaded.GetCaption(), CString(u"Page3"));
  EXPECT_EQ(loaded.GetListRect(), CRect(1, 2, 3, 4));
  // IsEqual compares the selected mark too, so the loaded copy matches only once the mark is set
  // again.
  EXPECT_FALSE(loaded.IsEqual(&page));
  loaded.SetSelected(TRUE);
  EXPECT_TRUE(loaded.IsEqual(&page));
}

TEST(CFOPageProperties, PropertyIds) {
  CFOPageProperties page;
  CFOPropertyValue v;
  v.m_nType = 4;
  v.m_nValue = 77;
  // 3003 is answered with true, yet the value passed in comes back unchanged.
  EXPECT_TRUE(page.GetPropValue(v, 3003));
  EXPECT_EQ(v.m_nType, 4);
  EXPECT_EQ(v.m_nValue, 77);
  EXPECT_TRUE(page.SetPropValue(3003, v));
  EXPECT_FALSE(page.GetPropValue(v, 3006));
  EXPECT_FALSE(page.SetPropValue(3000, v));
  // 3001 takes the page id; read back, it is tagged 2 and holds 1005.
  EXPECT_TRUE(page.SetPropValue(3001, IntValue(1005)));
  ASSERT_TRUE(page.GetPropValue(v, 3001));
  EXPECT_EQ(v.m_nType, 2);
  EXPECT_EQ(v.m_nValue, 1005);
  // 3005 comes back tagged 7 and holding white.
  ASSERT_TRUE(page.GetPropValue(v, 3005));
  EXPECT_EQ(v.m_nType, 7);
  EXPECT_EQ(v.m_crValue, 0xFFFFFFu);
}
