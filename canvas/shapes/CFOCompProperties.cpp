/*
 * Keeps one shape's drawing and behaviour properties and the GDI objects made from them. A sorted
 * table maps each property id to a member pointer, a value type, a range rule and the caches a
 * change invalidates. Copying, comparison, the generic get and set by id, and serialization all
 * walk that table rather than naming members. Pens and brushes come from shared caches and are
 * kept until a change drops them, while the font is created and deleted by the object itself.
 * Point size and font height are kept in step through a DC's resolution and mapping mode, and tab
 * order changes bump a process-wide counter.
 */
#include "canvas/shapes/CFOCompProperties.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "canvas/shapes/CFOBrushCache.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOPenCache.h"
#include "canvas/shapes/FOCanvasConstants.h"
#include "framework/core/CArchive.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/base/WideString.h"

IMPLEMENT_SERIAL(CFOCompProperties, CFOBaseProperties, VERSIONABLE_SCHEMA | 1)

namespace {

// The tallest font a shape asks for, in logical units: the text layer draws nothing taller.
constexpr int kCompPropertiesMaxFontHeight = 4096;

// Cached objects a change drops.
enum : int { kDropLinePen = 1, kDropShadowPen = 2, kDropFillBrush = 4, kDropShadowBrush = 8, kDropFont = 16 };

// Range rules of the setters; a value outside is ignored.
enum : int { kRangeAny, kRangePenStyle, kRangeFillType, kRangeOption, kRangeWeight, kRangePointSize, kRangeHeight,
             kRangeFace };

// kRangeHeight and kRangeFace fall to the default and pass here. Point size and height are checked
// by their setters instead, and strings never reach this test. For fill types, the unsigned cast
// rejects negatives too, since -1 becomes a value far above 91.
bool CompPropertiesInRange(int rule, int value) {
  switch (rule) {
    case kRangePenStyle: return value >= 0 && value <= 4;
    case kRangeFillType: return static_cast<unsigned>(value) <= 91u;
    case kRangeOption: return value >= 0 && value <= 5;
    case kRangeWeight: return value >= 0 && value <= 1000;
    case kRangePointSize: return value >= 2;
    default: return true;
  }
}

// Rises whenever a tab order may have changed, so a holder of an earlier value can tell something
// moved since. Relaxed ordering suffices because it carries only a count, no other data.
std::atomic<unsigned> g_compPropertiesOrderEpoch{0};

}  // namespace

unsigned CFOCompProperties::GetOrderEpoch() { return g_compPropertiesOrderEpoch.load(std::memory_order_relaxed); }

void CFOCompProperties::TouchOrders() { g_compPropertiesOrderEpoch.fetch_add(1, std::memory_order_relaxed); }

// Exactly one of the three member pointers is set, chosen by type; booleans are stored through the
// int pointer.
struct CFOCompProperties::Field {
  int id;
  int type;  // CFOPropertyValue::Type
  int CFOCompProperties::*pInt;
  COLORREF CFOCompProperties::*pColor;
  CString CFOCompProperties::*pString;
  int range;
  int drops;
};

// The table must stay sorted by ascending id because FindField binary-searches it. It has 60
// entries, with no entry for 1049 or 1059.
const CFOCompProperties::Field* CFOCompProperties::Fields(int& count) {
  using P = CFOCompProperties;
  constexpr int B = CFOPropertyValue::TypeBool, I = CFOPropertyValue::TypeInt, S = CFOPropertyValue::TypeString,
                C = CFOPropertyValue::TypeColor;
  static const Field fields[] = {
      {1001, S, nullptr, nullptr, &P::m_strCaption, kRangeAny, 0},
      {1002, I, &P::m_nHorzAlign, nullptr, nullptr, kRangeAny, 0},
      {1003, I, &P::m_nVertAlign, nullptr, nullptr, kRangeAny, 0},
      {1004, B, &P::m_bMultiLine, nullptr, nullptr, kRangeAny, 0},
      {1005, S, nullptr, nullptr, &P::m_strObjectName, kRangeAny, 0},
      {1006, I, &P::m_nType, nullptr, nullptr, kRangeAny, 0},
      {1007, B, &P::m_bVisible, nullptr, nullptr, kRangeAny, 0},
      {1008, B, &P::m_bFlag1008, nullptr, nullptr, kRangeAny, 0},
      {1009, I, &P::m_nTabOrder, nullptr, nullptr, kRangeAny, 0},
      {1010, B, &P::m_bAltPainter, nullptr, nullptr, kRangeAny, 0},
      {1011, B, &P::m_bPrimarySelect, nullptr, nullptr, kRangeAny, 0},
      {1012, B, &P::m_bFlag1012, nullptr, nullptr, kRangeAny, 0},
      {1013, B, &P::m_bFlag1013, nullptr, nullptr, kRangeAny, 0},
      {1014, B, &P::m_bLock, nullptr, nullptr, kRangeAny, 0},
      {1015, B, &P::m_bProtectResize, nullptr, nullptr, kRangeAny, 0},
      {1016, B, &P::m_bProtectSelect, nullptr, nullptr, kRangeAny, 0},
      {1017, B, &P::m_bProtectMove, nullptr, nullptr, kRangeAny, 0},
      {1018, B, &P::m_bProtectRotate, nullptr, nullptr, kRangeAny, 0},
      {1019, B, &P::m_bProtectPrint, nullptr, nullptr, kRangeAny, 0},
      {1020, B, &P::m_bProtectCopy, nullptr, nullptr, kRangeAny, 0},
      {1021, B, &P::m_bProtectDelete, nullptr, nullptr, kRangeAny, 0},
      {1022, B, &P::m_bAspectRatio, nullptr, nullptr, kRangeAny, 0},
      {1023, I, &P::m_nLineWidth, nullptr, nullptr, kRangeAny, kDropLinePen | kDropShadowPen},
      {1024, C, nullptr, &P::m_crLine, nullptr, kRangeAny, kDropLinePen},
      {1025, I, &P::m_nPenStyle, nullptr, nullptr, kRangePenStyle, kDropLinePen | kDropShadowPen},
      {1026, C, nullptr, &P::m_crShadow, nullptr, kRangeAny, kDropShadowBrush | kDropShadowPen},
      {1027, C, nullptr, &P::m_crShadowPattern, nullptr, kRangeAny, kDropShadowBrush | kDropShadowPen},
      {1028, I, &P::m_nShadowOffsetX, nullptr, nullptr, kRangeAny, 0},
      {1029, I, &P::m_nShadowOffsetY, nullptr, nullptr, kRangeAny, 0},
      {1030, I, &P::m_nShadowFillType, nullptr, nullptr, kRangeFillType, kDropShadowBrush | kDropShadowPen},
      {1031, I, &P::m_nShadowOption, nullptr, nullptr, kRangeOption, kDropShadowBrush},
      {1032, B, &P::m_bShadow, nullptr, nullptr, kRangeAny, 0},
      {1033, S, nullptr, nullptr, &P::m_strFontFace, kRangeFace, kDropFont},
      {1034, I, &P::m_nPointSize, nullptr, nullptr, kRangePointSize, kDropFont},
      {1035, I, &P::m_nFontHeight, nullptr, nullptr, kRangeHeight, kDropFont},
      {1036, C, nullptr, &P::m_crText, nullptr, kRangeAny, kDropFont},
      {1037, I, &P::m_nWeight, nullptr, nullptr, kRangeWeight, kDropFont},
      {1038, B, &P::m_bItalic, nullptr, nullptr, kRangeAny, kDropFont},
      {1039, B, &P::m_bUnderline, nullptr, nullptr, kRangeAny, kDropFont},
      {1040, B, &P::m_bStrikeOut, nullptr, nullptr, kRangeAny, kDropFont},
      {1041, C, nullptr, &P::m_crFill, nullptr, kRangeAny, kDropFillBrush},
      {1042, B, &P::m_bFillFlag, nullptr, nullptr, kRangeAny, kDropFillBrush},
      {1043, I, &P::m_nFillType, nullptr, nullptr, kRangeFillType, kDropFillBrush},
      {1044, I, &P::m_nFillOption, nullptr, nullptr, kRangeOption, kDropFillBrush},
      {1045, C, nullptr, &P::m_crPattern, nullptr, kRangeAny, kDropFillBrush},
      {1046, C, nullptr, &P::m_crBullet, nullptr, kRangeAny, 0},
      {1047, I, &P::m_nBulletStyle, nullptr, nullptr, kRangeAny, 0},
      {1048, I, &P::m_nClickAction, nullptr, nullptr, kRangeAny, 0},
      {1050, I, &P::m_nCursorType, nullptr, nullptr, kRangeAny, 0},
      {1051, S, nullptr, nullptr, &P::m_strLinkText, kRangeAny, 0},
      {1052, I, &P::m_nStartArrow, nullptr, nullptr, kRangeAny, 0},
      {1053, I, &P::m_nEndArrow, nullptr, nullptr, kRangeAny, 0},
      {1054, I, &P::m_nStartArrowWidth, nullptr, nullptr, kRangeAny, 0},
      {1055, I, &P::m_nEndArrowWidth, nullptr, nullptr, kRangeAny, 0},
      {1056, I, &P::m_nStartArrowLength, nullptr, nullptr, kRangeAny, 0},
      {1057, I, &P::m_nEndArrowLength, nullptr, nullptr, kRangeAny, 0},
      {1058, B, &P::m_bNullPen, nullptr, nullptr, kRangeAny, kDropLinePen | kDropShadowPen},
      {1060, I, &P::m_nPortWidth, nullptr, nullptr, kRangeAny, 0},
      {1061, I, &P::m_nPortHeight, nullptr, nullptr, kRangeAny, 0},
      {1062, I, &P::m_nPortShape, nullptr, nullptr, kRangeAny, 0},
  };
  count = static_cast<int>(sizeof(fields) / sizeof(fields[0]));
  return fields;
}

const CFOCompProperties::Field* CFOCompProperties::FindField(int propId) {
  int count = 0;
  const Field* fields = Fields(count);
  const Field* end = fields + count;
  // lower_bound finds the first entry not below the id; the equality test turns a gap such as 1049
  // into NULL.
  const Field* found = std::lower_bound(fields, end, propId, [](const Field& f, int id) { return f.id < id; });
  return found != end && found->id == propId ? found : nullptr;
}

// The font height is derived from the default point size on a screen DC, since no DC is passed.
CFOCompProperties::CFOCompProperties(int id)
    : CFOBaseProperties(id),
      m_crFill(FOGetCanvasButtonFaceColor()),
      m_strFontFace(FO_DEFAULT_FACE_NAME),
      m_crShadow(FOGetCanvasButtonShadowColor()) {
  m_nFontHeight = PointsToHeight(m_nPointSize, nullptr, TRUE);
}

// Copies every table field; the cached pen, brush and font handles are not among them.
CFOCompProperties::CFOCompProperties(const CFOCompProperties& source) : CFOBaseProperties(source) {
  int count = 0;
  const Field* fields = Fields(count);
  for (int i = 0; i < count; ++i) {
    const Field& f = fields[i];
    if (f.pInt != nullptr) this->*f.pInt = source.*f.pInt;
    else if (f.pColor != nullptr) this->*f.pColor = source.*f.pColor;
    else this->*f.pString = source.*f.pString;
  }
}

// Only the font, which this object creates itself, is deleted here.
CFOCompProperties::~CFOCompProperties() { ReleaseFont(); }

CFOBaseProperties* CFOCompProperties::Clone() const { return new CFOCompProperties(*this); }

// Object ids must match before any field is compared; then every table field must be equal, and
// cached GDI handles play no part.
BOOL CFOCompProperties::IsEqual(const CFOBaseProperties* other) const {
  if (other == nullptr || other->GetObjectId() != GetObjectId()) return FALSE;
  const CFOCompProperties* that = dynamic_cast<const CFOCompProperties*>(other);
  if (that == nullptr) return FALSE;
  int count = 0;
  const Field* fields = Fields(count);
  for (int i = 0; i < count; ++i) {
    const Field& f = fields[i];
    if (f.pInt != nullptr ? this->*f.pInt != that->*f.pInt
        : f.pColor != nullptr ? this->*f.pColor != that->*f.pColor
                              : this->*f.pString != that->*f.pString)
      return FALSE;
  }
  return TRUE;
}

// Each set bit releases one cached object. Mask 3 from a line width change drops both pens,
// because both are built from width and style.
void CFOCompProperties::DropCaches(int mask) {
  if (mask & kDropLinePen) ReleaseLinePen();
  if (mask & kDropShadowPen) ReleaseShadowPen();
  if (mask & kDropFillBrush) ReleaseFillBrush();
  if (mask & kDropShadowBrush) ReleaseShadowBrush();
  if (mask & kDropFont) ReleaseFont();
}

// Unknown ids return FALSE. Point size and height go through their setters so the other of the
// pair is recomputed. Those return TRUE even when the setter ignores the value, such as a point
// size of 1.
BOOL CFOCompProperties::SetPropValue(const int& propId, const CFOPropertyValue& value) {
  const Field* f = FindField(propId);
  if (f == nullptr) return FALSE;
  switch (f->range) {
    case kRangePointSize: SetFontPointSize(value.m_nValue, nullptr); return TRUE;
    case kRangeHeight: SetFontHeight(value.m_nValue, nullptr); return TRUE;
    default: break;
  }
  // The counter rises before the store, even when the new tab order equals the current one.
  if (propId == P_ID_TAB_ORDER) TouchOrders();
  switch (f->type) {
    case CFOPropertyValue::TypeString: this->*f->pString = value.m_strValue; break;
    case CFOPropertyValue::TypeColor: this->*f->pColor = value.m_crValue; break;
    case CFOPropertyValue::TypeBool: this->*f->pInt = value.m_bValue; break;
    default:
      // An int outside its rule is ignored but still reported as TRUE, and no cache is dropped: a
      // pen style of 7 leaves both the style and the pen as they were.
      if (!CompPropertiesInRange(f->range, value.m_nValue)) return TRUE;
      this->*f->pInt = value.m_nValue;
      break;
  }
  DropCaches(f->drops);
  return TRUE;
}

BOOL CFOCompProperties::GetPropValue(CFOPropertyValue& value, const int& propId) const {
  const Field* f = FindField(propId);
  if (f == nullptr) return FALSE;
  switch (f->type) {
    case CFOPropertyValue::TypeString: value.m_strValue = this->*f->pString; break;
    case CFOPropertyValue::TypeColor: value.m_crValue = this->*f->pColor; break;
    case CFOPropertyValue::TypeBool: value.m_bValue = this->*f->pInt; break;
    default: value.m_nValue = this->*f->pInt; break;
  }
  // The type comes from the table, so the caller can tell which member of the value was filled.
  value.m_nType = f->type;
  return TRUE;
}

// A NULL face is ignored; any other face drops the font so the next GetFont builds it anew.
void CFOCompProperties::SetFontFace(LPCWSTR face) {
  if (face == nullptr) return;
  m_strFontFace = face;
  ReleaseFont();
}

// Sizes below 2 points are ignored; otherwise the height follows, so 12 points at 96 dpi in
// MM_TEXT gives 16.
void CFOCompProperties::SetFontPointSize(const int& size, HDC dc) {
  if (size < 2) return;
  ReleaseFont();
  m_nPointSize = size;
  m_nFontHeight = PointsToHeight(size, dc, TRUE);
}

// Accepts any height and derives the point size back from it: 16 at 96 dpi in MM_TEXT gives 12
// points.
void CFOCompProperties::SetFontHeight(const int& height, HDC dc) {
  ReleaseFont();
  m_nFontHeight = height;
  m_nPointSize = HeightToPoints(height, dc, TRUE);
}

void CFOCompProperties::SetTextColor(const COLORREF& color) {
  m_crText = color;
  ReleaseFont();
}

void CFOCompProperties::SetFontWeight(const int& weight) {
  if (weight < 0 || weight > 1000) return;
  m_nWeight = weight;
  ReleaseFont();
}

// Both pens carry the line width, so both are dropped.
void CFOCompProperties::SetLineWidth(const int& width) {
  m_nLineWidth = width;
  DropCaches(kDropLinePen | kDropShadowPen);
}

// Only the line pen uses this colour; the shadow pen takes its colour from the shadow colours.
void CFOCompProperties::SetLineColor(const COLORREF& color) {
  m_crLine = color;
  ReleaseLinePen();
}

void CFOCompProperties::SetPenStyle(const int& style) {
  if (style < 0 || style > 4) return;
  m_nPenStyle = style;
  DropCaches(kDropLinePen | kDropShadowPen);
}

void CFOCompProperties::SetFillType(const int& type) {
  if (static_cast<unsigned>(type) > 91u) return;
  m_nFillType = type;
  ReleaseFillBrush();
}

void CFOCompProperties::SetShadowFillType(const int& type) {
  if (static_cast<unsigned>(type) > 91u) return;
  m_nShadowFillType = type;
  DropCaches(kDropShadowBrush | kDropShadowPen);
}

namespace {
// The pattern colour keys the brush for type 2 and the pattern and hatch types 3-41.
bool CompPropertiesUsesPatternColor(int fillType) {
  // Negative types fail through the unsigned cast. Type 1 picks the plain colour, and type 5 the
  // pattern colour.
  const unsigned type = static_cast<unsigned>(fillType);
  return type >= 2 && type <= 41;
}

// A DC for the conversions: the given one, or a screen memory DC made for the call.
class CompPropertiesDC {
 public:
  // With no DC given, one compatible with the screen is made for the conversion and deleted by the
  // destructor; a given DC is never deleted.
  explicit CompPropertiesDC(HDC dc) : m_dc(dc), m_owned(dc == nullptr) {
    if (m_owned) m_dc = CreateCompatibleDC(nullptr);
  }
  ~CompPropertiesDC() {
    if (m_owned && m_dc != nullptr) DeleteDC(m_dc);
  }
  CompPropertiesDC(const CompPropertiesDC&) = delete;
  CompPropertiesDC& operator=(const CompPropertiesDC&) = delete;
  HDC Get() const { return m_dc; }

 private:
  HDC m_dc;
  bool m_owned;
};

// Limits a value to plus or minus 2^30 before it is stored in a LONG or used as a point
// coordinate.
LONG CompPropertiesClamp(long long v) { return static_cast<LONG>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); }
}  // namespace

// Taken from the shared cache by fill type and colour and kept until a fill change drops it; the
// DC is not used.
HBRUSH CFOCompProperties::GetFillBrush(HDC /*dc*/) {
  if (m_hFillBrush == nullptr)
    m_hFillBrush = FOGetBrushCache()->GetBrush(m_nFillType, CompPropertiesUsesPatternColor(m_nFillType) ? m_crPattern : m_crFill);
  return m_hFillBrush;
}

HBRUSH CFOCompProperties::GetShadowBrush(HDC /*dc*/) {
  if (m_hShadowBrush == nullptr)
    m_hShadowBrush = FOGetBrushCache()->GetBrush(
        m_nShadowFillType, CompPropertiesUsesPatternColor(m_nShadowFillType) ? m_crShadowPattern : m_crShadow);
  return m_hShadowBrush;
}

HPEN CFOCompProperties::GetLinePen(HDC /*dc*/) {
  // The null pen flag replaces the style with PS_NULL but keeps width and colour.
  if (m_hLinePen == nullptr) m_hLinePen = FOGetPenCache()->GetPen(m_bNullPen ? PS_NULL : m_nPenStyle, m_nLineWidth, m_crLine);
  return m_hLinePen;
}

HPEN CFOCompProperties::GetShadowPen(HDC /*dc*/) {
  // Same style and width as the line pen. The colour is m_crShadow only for shadow fill type 1 and
  // the shadow pattern colour for every other type.
  if (m_hShadowPen == nullptr)
    m_hShadowPen = FOGetPenCache()->GetPen(m_bNullPen ? PS_NULL : m_nPenStyle, m_nLineWidth,
                                           m_nShadowFillType == 1 ? m_crShadow : m_crShadowPattern);
  return m_hShadowPen;
}

// Built on first use with the given DC and kept until a font property changes; ReleaseFont deletes
// it.
HFONT CFOCompProperties::GetFont(HDC dc) {
  if (m_hFont == nullptr) m_hFont = CreateFont(dc);
  return m_hFont;
}

void CFOCompProperties::ReleaseFont() {
  if (m_hFont != nullptr) DeleteObject(m_hFont);
  m_hFont = nullptr;
}

// Same type and colour choice as GetFillBrush, but made outside the shared cache and not stored in
// the object.
HBRUSH CFOCompProperties::CreateFillBrush(HDC /*dc*/) const {
  return FOCreateFillTypeBrush(m_nFillType, CompPropertiesUsesPatternColor(m_nFillType) ? m_crPattern : m_crFill);
}

HBRUSH CFOCompProperties::CreateShadowBrush(HDC /*dc*/) const {
  return FOCreateFillTypeBrush(m_nShadowFillType,
                               CompPropertiesUsesPatternColor(m_nShadowFillType) ? m_crShadowPattern : m_crShadow);
}

HFONT CFOCompProperties::CreateFont(HDC dc) const {
  LOGFONTW font{};
  // A height below 1 falls back to the point size measured on the given DC.
  const int height = m_nFontHeight >= 1 ? m_nFontHeight : PointsToHeight(m_nPointSize, dc, TRUE);
  // A stored height reaches us unchecked from documents; no lecture needs glyphs taller than the
  // text layer draws, so an absurd one is cut to that limit before it sizes any glyph buffer.
  font.lfHeight = -std::min(height, kCompPropertiesMaxFontHeight);
  font.lfWeight = m_nWeight;
  font.lfItalic = static_cast<BYTE>(m_bItalic);
  font.lfUnderline = static_cast<BYTE>(m_bUnderline);
  font.lfStrikeOut = static_cast<BYTE>(m_bStrikeOut);
  font.lfCharSet = DEFAULT_CHARSET;
  // lstrcpynW copies at most LF_FACESIZE-1 characters and always terminates, so a longer face name
  // is cut.
  lstrcpynW(font.lfFaceName, m_strFontFace.GetString(), LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

// Turns the points into device pixels using the DC's logical resolution, then maps that vector to
// logical units. Mapping the origin too and subtracting cancels the window and viewport offsets.
// For example, 12 points at 96 dpi gives 16 pixels, which stays 16 in MM_TEXT.
int CFOCompProperties::PointsToHeight(const int& points, HDC dc, BOOL vertical) const {
  CompPropertiesDC measure(dc);
  const long long x = static_cast<long long>(GetDeviceCaps(measure.Get(), LOGPIXELSX)) * points / 72;
  const long long y = static_cast<long long>(GetDeviceCaps(measure.Get(), LOGPIXELSY)) * points / 72;
  POINT pts[2] = {{CompPropertiesClamp(x), CompPropertiesClamp(y)}, {0, 0}};
  DPtoLP(measure.Get(), pts, 2);
  const long long d = vertical ? static_cast<long long>(pts[0].y) - pts[1].y : static_cast<long long>(pts[0].x) - pts[1].x;
  return CompPropertiesClamp(std::llabs(d));
}

// The reverse path: the height is mapped to device units, then scaled by 72 over the resolution. A
// DC reporting no resolution yields 0 instead of a division. For example, 16 at 96 dpi in MM_TEXT
// gives 16*72/96 = 12 points.
int CFOCompProperties::HeightToPoints(const int& height, HDC dc, BOOL vertical) const {
  CompPropertiesDC measure(dc);
  const LONG h = CompPropertiesClamp(height);
  POINT pts[2] = {{h, h}, {0, 0}};
  LPtoDP(measure.Get(), pts, 2);
  const int resolution = GetDeviceCaps(measure.Get(), vertical ? LOGPIXELSY : LOGPIXELSX);
  if (resolution <= 0) return 0;
  const long long d = vertical ? static_cast<long long>(pts[0].y) - pts[1].y : static_cast<long long>(pts[0].x) - pts[1].x;
  return CompPropertiesClamp(std::llabs(d) * 72 / resolution);
}

// Values are written in this fixed order, not table order. Strings are written as CString, colours
// as DWORD, and every int and bool field as LONG. Reading walks the same list, so any change to it
// changes what a stored file means.
void CFOCompProperties::Serialize(CArchive& ar) {
  CFOBaseProperties::Serialize(ar);
  // The stored order, fixed by the files already written.
  static const int order[] = {1002, 1003, 1004, 1005, 1001, 1006, 1007, 1008, 1009, 1010, 1011, 1012,
                              1014, 1013, 1041, 1042, 1045, 1033, 1034, 1036, 1035, 1037, 1038, 1039,
                              1040, 1023, 1024, 1058, 1025, 1043, 1044, 1026, 1027, 1028, 1029, 1030,
                              1031, 1032, 1046, 1047, 1048, 1051, 1050, 1052, 1053, 1056, 1054, 1057,
                              1055, 1015, 1016, 1017, 1018, 1019, 1021, 1020, 1022, 1060, 1061, 1062};
  static_assert(sizeof(order) / sizeof(order[0]) == 60, "sixty stored values");
  for (int id : order) {
    const Field* f = FindField(id);
    if (ar.IsStoring()) {
      if (f->pString != nullptr) ar << this->*f->pString;
      else if (f->pColor != nullptr) ar << static_cast<DWORD>(this->*f->pColor);
      else ar << static_cast<LONG>(this->*f->pInt);
    } else {
      if (f->pString != nullptr) {
        ar >> this->*f->pString;
      } else if (f->pColor != nullptr) {
        DWORD v = 0;
        ar >> v;
        this->*f->pColor = v;
      } else {
        LONG v = 0;
        ar >> v;
        this->*f->pInt = v;
      }
    }
  }
  // A whole-object load may land on an object that has already drawn: nothing cached may outlive
  // the values it was made from.
  if (ar.IsLoading()) TouchOrders();
  if (ar.IsLoading()) DropCaches(kDropLinePen | kDropShadowPen | kDropFillBrush | kDropShadowBrush | kDropFont);
}
