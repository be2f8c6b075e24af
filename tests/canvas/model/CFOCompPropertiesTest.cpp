/*
 * Checks CFOCompProperties property by property against the kRows table: each id's type and
 * default, that a changed value reads back, which cached pen, brush or font the change drops, and
 * that out-of-range values are ignored. Further tests pin unknown ids, the link between point size
 * and pixel height, clone equality, the exact default record bytes, archive round trips, loading
 * without range checks, the cache keys of pens and brushes, and how CFOPropertyValue compares.
 * DroppedBy primes every cached object, empties the shared caches and then sees which getters
 * return live handles after a change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "canvas/shapes/CFOBrushCache.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOPenCache.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "tests/canvas/support/CanvasTestSupport.h"

using canvas_test::Bytes;
using canvas_test::Expect;

namespace {

// These are bit flags, so a row's drops can name several cached objects at once, such as L | S.
enum : int { L = 1, S = 2, F = 4, B = 8, T = 16 };  // line pen, shadow pen, fill brush, shadow brush, font

constexpr int kBool = CFOPropertyValue::TypeBool, kInt = CFOPropertyValue::TypeInt,
              kString = CFOPropertyValue::TypeString, kColor = CFOPropertyValue::TypeColor;

// One row per property id, read by every table-driven test below.
struct PropertyRow {
  int id;
  int type;
  long long def;            // default of a number, BOOL or colour; ignored for strings
  const char16_t* defText;  // default of a string
  int drops;                // cached objects a change drops
  bool ranged;              // has values the setter ignores
  int bad;                  // one such value
};

// -1 as a default stands for the system colour read at start-up (see ExpectedDefault).
const PropertyRow kRows[] = {
    {1001, kString, 0, u"", 0, false, 0},      {1002, kInt, 1, nullptr, 0, false, 0},
    {1003, kInt, 1, nullptr, 0, false, 0},     {1004, kBool, 0, nullptr, 0, false, 0},
    {1005, kString, 0, u"", 0, false, 0},      {1006, kInt, 0, nullptr, 0, false, 0},
    {1007, kBool, 1, nullptr, 0, false, 0},    {1008, kBool, 0, nullptr, 0, false, 0},
    {1009, kInt, 0, nullptr, 0, false, 0},     {1010, kBool, 0, nullptr, 0, false, 0},
    {1011, kBool, 0, nullptr, 0, false, 0},    {1012, kBool, 1, nullptr, 0, false, 0},
    {1013, kBool, 1, nullptr, 0, false, 0},    {1014, kBool, 0, nullptr, 0, false, 0},
    {1015, kBool, 0, nullptr, 0, false, 0},    {1016, kBool, 0, nullptr, 0, false, 0},
    {1017, kBool, 0, nullptr, 0, false, 0},    {1018, kBool, 0, nullptr, 0, false, 0},
    {1019, kBool, 0, nullptr, 0, false, 0},    {1020, kBool, 0, nullptr, 0, false, 0},
    {1021, kBool, 0, nullptr, 0, false, 0},    {1022, kBool, 0, nullptr, 0, false, 0},
    {1023, kInt, 1, nullptr, L | S, false, 0}, {1024, kColor, 0, nullptr, L, false, 0},
    {1025, kInt, 0, nullptr, L | S, true, 5},  {1026, kColor, -1, nullptr, B | S, false, 0},
    {1027, kColor, 0, nullptr, B | S, false, 0}, {1028, kInt, 4, nullptr, 0, false, 0},
    {1029, kInt, 4, nullptr, 0, false, 0},     {1030, kInt, 1, nullptr, B | S, true, 92},
    {1031, kInt, 3, nullptr, B, true, 6},      {1032, kBool, 0, nullptr, 0, false, 0},
    {1033, kString, 0, u"Tahoma", T, false, 0}, {1034, kInt, 12, nullptr, T, true, 1},
    {1035, kInt, 16, nullptr, T, false, 0},    {1036, kColor, 0, nullptr, T, false, 0},
    {1037, kInt, 400, nullptr, T, true, 1001}, {1038, kBool, 0, nullptr, T, false, 0},
    {1039, kBool, 0, nullptr, T, false, 0},    {1040, kBool, 0, nullptr, T, false, 0},
    {1041, kColor, -2, nullptr, F, false, 0},  {1042, kBool, 1, nullptr, F, false, 0},
    {1043, kInt, 1, nullptr, F, true, 92},     {1044, kInt, 3, nullptr, F, true, 6},
    {1045, kColor, 0, nullptr, F, false, 0},   {1046, kColor, 0, nullptr, 0, false, 0},
    {1047, kInt, 0, nullptr, 0, false, 0},     {1048, kInt, 0, nullptr, 0, false, 0},
    {1050, kInt, 0, nullptr, 0, false, 0},     {1051, kString, 0, u"", 0, false, 0},
    {1052, kInt, 0, nullptr, 0, false, 0},     {1053, kInt, 0, nullptr, 0, false, 0},
    {1054, kInt, 5, nullptr, 0, false, 0},     {1055, kInt, 5, nullptr, 0, false, 0},
    {1056, kInt, 6, nullptr, 0, false, 0},     {1057, kInt, 6, nullptr, 0, false, 0},
    {1058, kBool, 0, nullptr, L | S, false, 0}, {1060, kInt, 8, nullptr, 0, false, 0},
    {1061, kInt, 8, nullptr, 0, false, 0},     {1062, kInt, 0, nullptr, 0, false, 0},
};

// The sentinels -1 and -2 become the button shadow and button face system colours, read at run
// time.
long long ExpectedDefault(const PropertyRow& row) {
  if (row.def == -1) return GetSysColor(COLOR_BTNSHADOW);
  if (row.def == -2) return GetSysColor(COLOR_BTNFACE);
  return row.def;
}

// A value of the row's type that differs from the default and is accepted by the setter.
CFOPropertyValue ChangedValue(const PropertyRow& row) {
  // Bools flip, colours become RGB(1, 2, 3), and ints go one past the default (id 1002 goes from 1
  // to 2). Ids 1034 and 1035 are the exceptions and take 20 and 40.
  CFOPropertyValue v;
  v.m_nType = row.type;
  switch (row.type) {
    case kString: v.m_strValue = u"Zz"; break;
    case kBool: v.m_bValue = row.def == 0; break;
    case kColor: v.m_crValue = RGB(1, 2, 3); break;
    default: v.m_nValue = row.id == 1034 ? 20 : row.id == 1035 ? 40 : static_cast<int>(row.def) + 1; break;
  }
  return v;
}

// Reads the slot named by the type tag, so a bool, colour or int default compares as one number.
long long Slot(const CFOPropertyValue& v) {
  switch (v.m_nType) {
    case kBool: return v.m_bValue;
    case kColor: return v.m_crValue;
    default: return v.m_nValue;
  }
}

// Fonts come with the text layer; a live GDI object stands in for one, so a font that is dropped
// (deleted) and made anew can be told from one that is kept.
class FontProbe : public CFOCompProperties {
 public:
  // Each call makes a new brush handle, so a font made again never equals the one held before.
  HFONT CreateFont(HDC) const override { return reinterpret_cast<HFONT>(CreateSolidBrush(RGB(1, 2, 3))); }
};

// Which cached objects a change dropped: the caches are emptied after priming, so a dropped pen or
// brush comes back as a new live handle while a kept one is a stale handle of the old cache; a
// dropped font is deleted and made anew.
int DroppedBy(CFOCompProperties& p, const std::function<void()>& change) {
  p.GetLinePen(nullptr);
  p.GetShadowPen(nullptr);
  p.GetFillBrush(nullptr);
  p.GetShadowBrush(nullptr);
  HFONT font = p.GetFont(nullptr);
  // Destroying the caches deletes the primed handles. GetObjectType then returns 0 for any handle
  // the properties still keep, and a nonzero type only for one fetched after the change.
  FODestroyPenCache();
  FODestroyBrushCache();
  change();
  int dropped = 0;
  if (GetObjectType(p.GetLinePen(nullptr)) != 0) dropped |= L;
  if (GetObjectType(p.GetShadowPen(nullptr)) != 0) dropped |= S;
  if (GetObjectType(p.GetFillBrush(nullptr)) != 0) dropped |= F;
  if (GetObjectType(p.GetShadowBrush(nullptr)) != 0) dropped |= B;
  // The font counts as dropped when the getter returns a different handle or the old handle was
  // deleted.
  if (p.GetFont(nullptr) != font || GetObjectType(font) == 0) dropped |= T;
  return dropped;
}

}  // namespace

TEST(CFOCompProperties, EveryPropertyIdTypeDefaultRangeAndCacheDrop) {
  for (const PropertyRow& row : kRows) {
    SCOPED_TRACE(row.id);
    FontProbe p;
    CFOPropertyValue value;
    ASSERT_TRUE(p.GetPropValue(value, row.id));
    EXPECT_EQ(value.m_nType, row.type);
    if (row.type == kString) EXPECT_EQ(value.m_strValue, CString(row.defText));
    else EXPECT_EQ(Slot(value), ExpectedDefault(row));

    const CFOPropertyValue changed = ChangedValue(row);
    // The setter must succeed and the drop flags must match the row exactly, so an extra drop
    // fails the test just as a missing one does.
    EXPECT_EQ(DroppedBy(p, [&] { EXPECT_TRUE(p.SetPropValue(row.id, changed)); }), row.drops);
    CFOPropertyValue read;
    ASSERT_TRUE(p.GetPropValue(read, row.id));
    EXPECT_TRUE(read.IsEqual(changed));

    if (row.ranged) {
      // Both the row's bad value and -1 must be ignored: the setter still answers TRUE, drops
      // nothing and leaves an object equal to a fresh default.
      for (int bad : {row.bad, -1}) {
        FontProbe q;
        CFOPropertyValue v;
        v.m_nValue = bad;
        EXPECT_EQ(DroppedBy(q, [&] { EXPECT_TRUE(q.SetPropValue(row.id, v)); }), 0) << bad;
        EXPECT_TRUE(q.IsEqual(std::unique_ptr<CFOBaseProperties>(CFOCompProperties().Clone()).get())) << bad;
      }
    }
  }
}

TEST(CFOCompProperties, UnknownIdsAnswerFalseAndTouchNothing) {
  CFOCompProperties p;
  // Ids in the table's gaps (1049, 1059), just past its ends (1000, 1063) and the object id 5001
  // are all unknown. The value passed in must stay at type 5 and 77.
  for (int id : {1000, 1049, 1059, 1063, 5001}) {
    CFOPropertyValue v;
    v.m_nType = 5;
    v.m_nValue = 77;
    EXPECT_FALSE(p.GetPropValue(v, id)) << id;
    EXPECT_EQ(v.m_nType, 5);
    EXPECT_EQ(v.m_nValue, 77);
    EXPECT_FALSE(p.SetPropValue(id, v)) << id;
  }
}

TEST(CFOCompProperties, PointSizeAndHeightConvertAtNinetySixDpi) {
  CFOCompProperties p;
  CFOPropertyValue v;
  v.m_nValue = 24;
  // At 96 dpi, 24 points is 24 × 96 / 72 = 32 pixels, and 16 pixels goes back to 12 points.
  p.SetPropValue(P_ID_FONT_POINT_SIZE, v);
  EXPECT_EQ(p.GetFontPointSize(), 24);
  EXPECT_EQ(p.GetFontHeight(), 32);
  v.m_nValue = 16;
  p.SetPropValue(P_ID_FONT_HEIGHT, v);
  EXPECT_EQ(p.GetFontHeight(), 16);
  EXPECT_EQ(p.GetFontPointSize(), 12);
  // A point size of 1 is out of range, so both values stay as they were.
  v.m_nValue = 1;
  p.SetPropValue(P_ID_FONT_POINT_SIZE, v);
  EXPECT_EQ(p.GetFontPointSize(), 12);
  EXPECT_EQ(p.GetFontHeight(), 16);
}

TEST(CFOCompProperties, CloneIsEqualUntilAnySingleValueChanges) {
  CFOCompProperties p;
  std::unique_ptr<CFOBaseProperties> clone(p.Clone());
  EXPECT_EQ(clone->GetObjectId(), 5001);
  EXPECT_TRUE(p.IsEqual(clone.get()));
  EXPECT_FALSE(p.IsEqual(nullptr));
  CFOCompProperties other(5020);
  EXPECT_FALSE(p.IsEqual(&other));
  for (const PropertyRow& row : kRows) {
    CFOCompProperties changed;
    changed.SetPropValue(row.id, ChangedValue(row));
    EXPECT_FALSE(p.IsEqual(&changed)) << row.id;
  }
  // Face names compare case-sensitively, and a null face leaves the stored name unchanged.
  CFOCompProperties upper;
  upper.SetFontFace(u"TAHOMA");
  EXPECT_FALSE(p.IsEqual(&upper));
  upper.SetFontFace(nullptr);
  EXPECT_EQ(upper.GetFontFace(), CString(u"TAHOMA"));
}

TEST(CFOCompProperties, DefaultRecordBytes) {
  CFOCompProperties p;
  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
  Expect e;
  // The record starts with the class header and the object id. The values then follow the
  // archive's own order, shown by the ids on each line, not in numeric order.
  e.NewClass("CFOCompProperties").Dword(5001);
  e.Dword(1).Dword(1).Dword(0).String(u"").String(u"");                 // 1002 1003 1004 1005 1001
  e.Dword(0).Dword(1).Dword(0).Dword(0).Dword(0).Dword(0).Dword(1);       // 1006-1012
  e.Dword(0).Dword(1);                                                   // 1014 1013
  e.Dword(face).Dword(1).Dword(0).String(u"Tahoma");                     // 1041 1042 1045 1033
  e.Dword(12).Dword(0).Dword(16).Dword(400).Dword(0).Dword(0).Dword(0);  // 1034 1036 1035 1037-1040
  e.Dword(1).Dword(0).Dword(0).Dword(0).Dword(1).Dword(3);               // 1023 1024 1058 1025 1043 1044
  e.Dword(shadow).Dword(0).Dword(4).Dword(4).Dword(1).Dword(3).Dword(0); // 1026-1032
  e.Dword(0).Dword(0).Dword(0).String(u"").Dword(0);                     // 1046 1047 1048 1051 1050
  e.Dword(0).Dword(0).Dword(6).Dword(5).Dword(6).Dword(5);               // 1052 1053 1056 1054 1057 1055
  e.Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0);  // 1015-1019 1021 1020 1022
  e.Dword(8).Dword(8).Dword(0);                                          // 1060 1061 1062
  const Bytes bytes = canvas_test::StoreBytes([&](CArchive& ar) { ar.WriteObject(&p); });
  EXPECT_EQ(bytes, e.bytes());

  CObject* loaded = nullptr;
  // Reading through the base class must still build a CFOCompProperties equal to p, and storing it
  // again must give the same bytes.
  canvas_test::LoadBytes(bytes, [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(CFOBaseProperties)); });
  ASSERT_NE(loaded, nullptr);
  std::unique_ptr<CObject> owner(loaded);
  EXPECT_TRUE(p.IsEqual(static_cast<CFOBaseProperties*>(loaded)));
  EXPECT_EQ(canvas_test::StoreBytes([&](CArchive& ar) { ar.WriteObject(loaded); }), bytes);
}

TEST(CFOCompProperties, EveryChangedValueSurvivesTheArchive) {
  CFOCompProperties p;
  for (const PropertyRow& row : kRows)
    if (row.id != 1035) p.SetPropValue(row.id, ChangedValue(row));
  CFOCompProperties q;
  canvas_test::LoadBytes(canvas_test::StoreBytes([&](CArchive& ar) { p.Serialize(ar); }),
                         [&](CArchive& ar) { q.Serialize(ar); });
  EXPECT_TRUE(p.IsEqual(&q));
}

TEST(CFOCompProperties, LoadingSkipsTheRangeChecks) {
  CFOCompProperties p;
  Bytes bytes = canvas_test::StoreBytes([&](CArchive& ar) { p.Serialize(ar); });
  // The fill type is the 31st stored value; the strings before it are empty but "Tahoma".
  const std::size_t fillTypeOffset = 4 + 4 * 3 + 4 * 2 + 4 * 9 + 4 * 3 + (4 + 12) + 4 * 7 + 4 * 4;
  // The offset adds the id, 3 ints, 2 empty strings at 4 bytes each, 9 ints, 3 more ints, Tahoma
  // at 4 + 2 × 6 bytes, 7 ints and 4 ints, which comes to 132 bytes.
  ASSERT_EQ(bytes[fillTypeOffset], 1);
  // 200 is beyond what the fill-type setter accepts, yet the loaded object keeps it, and the brush
  // for such a type is the null stock brush.
  bytes[fillTypeOffset] = 200;
  CFOCompProperties q;
  canvas_test::LoadBytes(bytes, [&](CArchive& ar) { q.Serialize(ar); });
  EXPECT_EQ(q.GetFillType(), 200);
  EXPECT_EQ(q.GetFillBrush(nullptr), GetStockObject(NULL_BRUSH));
}

TEST(CFOCompProperties, PensAndBrushesFollowTheirKeys) {
  CFOCompProperties p;
  const HPEN thin = p.GetLinePen(nullptr);
  const HPEN thinShadow = p.GetShadowPen(nullptr);
  // Pens come from the shared pen cache, keyed by style, width and colour. The shadow pen follows
  // the width but not the line colour.
  p.SetLineWidth(3);
  EXPECT_NE(p.GetLinePen(nullptr), thin);
  EXPECT_EQ(p.GetLinePen(nullptr), FOGetPenCache()->GetPen(PS_SOLID, 3, 0));
  EXPECT_NE(p.GetShadowPen(nullptr), thinShadow);
  const HPEN shadowBefore = p.GetShadowPen(nullptr);
  p.SetLineColor(RGB(255, 0, 0));
  EXPECT_EQ(p.GetShadowPen(nullptr), shadowBefore);
  EXPECT_EQ(p.GetLinePen(nullptr), FOGetPenCache()->GetPen(PS_SOLID, 3, RGB(255, 0, 0)));

  CFOPropertyValue on;
  on.m_bValue = TRUE;
  // The null-pen flag switches the style to PS_NULL, while the width and colour stay in the key.
  p.SetPropValue(P_ID_NULL_PEN, on);
  EXPECT_EQ(p.GetLinePen(nullptr), FOGetPenCache()->GetPen(PS_NULL, 3, RGB(255, 0, 0)));

  CFOPropertyValue color;
  color.m_crValue = RGB(9, 9, 9);
  p.SetPropValue(P_ID_PATTERN_COLOR, color);
  // Fill type 2 gets its brush by the pattern colour, type 0 by the fill colour, and type 50 gets
  // the null stock brush.
  p.SetFillType(2);
  EXPECT_EQ(p.GetFillBrush(nullptr), FOGetBrushCache()->GetBrush(2, RGB(9, 9, 9)));
  p.SetFillType(0);
  EXPECT_EQ(p.GetFillBrush(nullptr), FOGetBrushCache()->GetBrush(0, p.GetFillColor()));
  p.SetFillType(50);
  EXPECT_EQ(p.GetFillBrush(nullptr), GetStockObject(NULL_BRUSH));
}

// IsEqual looks only at the slot the type tag names. Strings compare case-sensitively, ints match
// whatever the string slots hold, and an unknown tag such as 8 is not equal even to itself.
TEST(CFOPropertyValue, ComparesOnlyTheTaggedSlot) {
  CFOPropertyValue a, b;
  a.m_nType = b.m_nType = CFOPropertyValue::TypeString;
  a.m_strValue = u"A";
  b.m_strValue = u"a";
  EXPECT_FALSE(a.IsEqual(b));
  a.m_nType = CFOPropertyValue::TypeInt;
  a.m_nValue = b.m_nValue = 4;
  EXPECT_TRUE(a.IsEqual(b));
  a.m_nType = 8;
  EXPECT_FALSE(a.IsEqual(a));
  // A fresh value is a bool set to TRUE with a valid date.
  CFOPropertyValue fresh;
  EXPECT_EQ(fresh.m_nType, CFOPropertyValue::TypeBool);
  EXPECT_EQ(fresh.m_bValue, TRUE);
  EXPECT_EQ(fresh.m_dtValue.GetStatus(), COleDateTime::valid);
}
