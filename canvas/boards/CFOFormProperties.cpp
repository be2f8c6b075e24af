/*
 * Stores a board's form settings and exposes each one by property id. A static table in FindField
 * links each id to its value type and the member that holds it. Copying, comparing and serializing
 * walk that table in kFormStoredOrder, while getting and setting look up a single id. A new value
 * therefore needs an enum id, a table row and an order entry. Changing a value that feeds the
 * caption font, grid pen or page brush drops the cached object, and the next getter rebuilds it.
 */
#include "canvas/boards/CFOFormProperties.h"

#include <algorithm>
#include <cstdlib>

#include "canvas/shapes/CFOBrushCache.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOPropertyValue.h"
#include "framework/core/CArchive.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"

IMPLEMENT_SERIAL(CFOFormProperties, CFOBaseProperties, VERSIONABLE_SCHEMA | 1)

struct CFOFormProperties::Field {
  int id;
  int type;  // CFOPropertyValue::Type
  int CFOFormProperties::*pInt;
  COLORREF CFOFormProperties::*pColor;
  CString CFOFormProperties::*pString;
};

namespace {

using FormField = CFOFormProperties::Field;

// A DC for the size conversions: the given one, or a screen memory DC made for the call.
class FormPropertiesDC {
 public:
  // Owns a memory DC only when none was passed, and deletes only that one. Copying is deleted, so
  // the owned DC cannot be deleted twice.
  explicit FormPropertiesDC(HDC dc) : m_dc(dc), m_owned(dc == nullptr) {
    if (m_owned) m_dc = CreateCompatibleDC(nullptr);
  }
  ~FormPropertiesDC() {
    if (m_owned && m_dc != nullptr) DeleteDC(m_dc);
  }
  FormPropertiesDC(const FormPropertiesDC&) = delete;
  FormPropertiesDC& operator=(const FormPropertiesDC&) = delete;
  HDC Get() const { return m_dc; }

 private:
  HDC m_dc;
  bool m_owned;
};

// Keeps a 64-bit intermediate within plus or minus 2^30 before it becomes a LONG coordinate; for
// example, 5000000000 becomes 1073741824.
LONG FormPropertiesClamp(long long v) { return static_cast<LONG>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); }

// The tallest caption font asked of the text layer; stored heights come unchecked from documents.
constexpr int kFormMaxFontHeight = 4096;

// The archive order of the 36 stored values after the id.
constexpr int kFormStoredOrder[] = {
    P_ID_FORM_NAME, P_ID_FORM_CAPTION, P_ID_FORM_FRAME_STYLE, P_ID_FORM_DESIGN_MODE, P_ID_FORM_RESERVED_FLAG,
    P_ID_FORM_BACK_COLOR, P_ID_FORM_CANVAS_COLOR, P_ID_FORM_FONT_FACE, P_ID_FORM_FONT_POINT_SIZE,
    P_ID_FORM_TEXT_COLOR, P_ID_FORM_FONT_HEIGHT, P_ID_FORM_FONT_WEIGHT, P_ID_FORM_FONT_ITALIC,
    P_ID_FORM_FONT_UNDERLINE, P_ID_FORM_FONT_STRIKEOUT, P_ID_FORM_GRID_WIDTH, P_ID_FORM_GRID_HEIGHT,
    P_ID_FORM_GRID_COLOR, P_ID_FORM_MARGIN_LEFT, P_ID_FORM_MARGIN_TOP, P_ID_FORM_MARGIN_RIGHT,
    P_ID_FORM_MARGIN_BOTTOM, P_ID_FORM_SHOW_GRID, P_ID_FORM_BORDER, P_ID_FORM_CLOSE_BOX, P_ID_FORM_MIN_BOX,
    P_ID_FORM_MAX_BOX, P_ID_FORM_HELP_BOX, P_ID_FORM_CAPTION_ICON, P_ID_FORM_CAPTION_BAR, P_ID_FORM_3D_FRAME,
    P_ID_FORM_FILL_TYPE, P_ID_FORM_PATTERN_COLOR, P_ID_FORM_ALLOW_LINKS, P_ID_FORM_SNAP_GRID,
    P_ID_FORM_GRID_STYLE,
};
// Every id listed here must also be in FindField's table, because the copy, compare and serialize
// loops use the found row without a null check.
static_assert(sizeof(kFormStoredOrder) / sizeof(kFormStoredOrder[0]) == 36, "36 stored values");

}  // namespace

// Searches a table built once, on the first call, from start to end. An id not in the table, such
// as 2025, gives nullptr.
const CFOFormProperties::Field* CFOFormProperties::FindField(int propId) {
  using P = CFOFormProperties;
  constexpr int B = CFOPropertyValue::TypeBool, I = CFOPropertyValue::TypeInt, S = CFOPropertyValue::TypeString,
                C = CFOPropertyValue::TypeColor;
  static const Field fields[] = {
      {2001, B, &P::m_b3DFrame, nullptr, nullptr},      {2002, B, &P::m_bCloseBox, nullptr, nullptr},
      {2003, B, &P::m_bMinBox, nullptr, nullptr},       {2004, B, &P::m_bMaxBox, nullptr, nullptr},
      {2005, B, &P::m_bHelpBox, nullptr, nullptr},      {2006, B, &P::m_bCaptionIcon, nullptr, nullptr},
      {2007, B, &P::m_bCaptionBar, nullptr, nullptr},   {2008, B, &P::m_bBorder, nullptr, nullptr},
      {2009, I, &P::m_nGridWidth, nullptr, nullptr},    {2010, I, &P::m_nGridHeight, nullptr, nullptr},
      {2011, C, nullptr, &P::m_crGrid, nullptr},        {2012, B, &P::m_bShowGrid, nullptr, nullptr},
      {2013, B, &P::m_bSnapToGrid, nullptr, nullptr},   {2014, I, &P::m_nGridStyle, nullptr, nullptr},
      {2015, I, &P::m_nMarginLeft, nullptr, nullptr},   {2016, I, &P::m_nMarginTop, nullptr, nullptr},
      {2017, I, &P::m_nMarginRight, nullptr, nullptr},  {2018, I, &P::m_nMarginBottom, nullptr, nullptr},
      {2019, S, nullptr, nullptr, &P::m_strName},       {2020, S, nullptr, nullptr, &P::m_strCaption},
      {2021, I, &P::m_nFrameStyle, nullptr, nullptr},   {2022, B, &P::m_bDesignMode, nullptr, nullptr},
      {2023, B, &P::m_bReservedFlag, nullptr, nullptr}, {2024, B, &P::m_bAllowLinks, nullptr, nullptr},
      {2033, S, nullptr, nullptr, &P::m_strFontFace},   {2034, I, &P::m_nPointSize, nullptr, nullptr},
      {2035, I, &P::m_nFontHeight, nullptr, nullptr},   {2036, C, nullptr, &P::m_crText, nullptr},
      {2037, I, &P::m_nWeight, nullptr, nullptr},       {2038, B, &P::m_bItalic, nullptr, nullptr},
      {2039, B, &P::m_bUnderline, nullptr, nullptr},    {2040, B, &P::m_bStrikeOut, nullptr, nullptr},
      {2050, C, nullptr, &P::m_crBack, nullptr},        {2051, C, nullptr, &P::m_crCanvas, nullptr},
      {2052, I, &P::m_nFillType, nullptr, nullptr},     {2053, C, nullptr, &P::m_crPattern, nullptr},
  };
  for (const Field& f : fields)
    if (f.id == propId) return &f;
  return nullptr;
}

// The member initializers have already run at this point, so the height is derived from the
// default 10 points through a screen memory DC.
CFOFormProperties::CFOFormProperties(int id) : CFOBaseProperties(id), m_strFontFace(u"Times New Roman") {
  m_nFontHeight = PointsToHeight(m_nPointSize, nullptr);
  const CFOGlobalData& globals = FOGetGlobalData();
  m_crText = globals.clrInactiveCaptionText;
  m_crCanvas = globals.clrAppWorkspace;
}

// Copies only the stored values. The pen, font and brush handles keep their null defaults, so the
// copy never shares a handle that the source will delete.
CFOFormProperties::CFOFormProperties(const CFOFormProperties& source) : CFOBaseProperties(source) {
  for (int id : kFormStoredOrder) {
    const Field* f = FindField(id);
    if (f->pInt != nullptr) this->*f->pInt = source.*f->pInt;
    else if (f->pColor != nullptr) this->*f->pColor = source.*f->pColor;
    else this->*f->pString = source.*f->pString;
  }
}

// The pen and font belong to this object and are deleted here. The brush belongs to the brush
// cache and is left alone.
CFOFormProperties::~CFOFormProperties() {
  ReleasePen();
  ReleaseFont();
}

CFOBaseProperties* CFOFormProperties::Clone() const { return new CFOFormProperties(*this); }

// The object ids must match before any field is compared. BOOL fields are compared as ints, so
// TRUE values stored as 1 and -1 count as different.
BOOL CFOFormProperties::IsEqual(const CFOBaseProperties* other) const {
  if (other == nullptr || other->GetObjectId() != GetObjectId()) return FALSE;
  const CFOFormProperties* that = dynamic_cast<const CFOFormProperties*>(other);
  if (that == nullptr) return FALSE;
  for (int id : kFormStoredOrder) {
    const Field* f = FindField(id);
    if (f->pInt != nullptr && this->*f->pInt != that->*f->pInt) return FALSE;
    if (f->pColor != nullptr && this->*f->pColor != that->*f->pColor) return FALSE;
    if (f->pString != nullptr && this->*f->pString != that->*f->pString) return FALSE;
  }
  return TRUE;
}

// An unknown id returns FALSE with nothing changed. Six ids go to their setters, which check
// ranges and return TRUE even when they ignore the value, such as a weight of 1200. The other
// cases drop the cached object the value affects and then fall through to the shared store below.
BOOL CFOFormProperties::SetPropValue(const int& propId, const CFOPropertyValue& value) {
  const Field* f = FindField(propId);
  if (f == nullptr) return FALSE;
  switch (propId) {
    case P_ID_FORM_FONT_FACE: SetFontFace(value.m_strValue.GetString()); return TRUE;
    case P_ID_FORM_FONT_POINT_SIZE: SetFontPointSize(value.m_nValue); return TRUE;
    case P_ID_FORM_FONT_HEIGHT: SetFontHeight(value.m_nValue); return TRUE;
    case P_ID_FORM_TEXT_COLOR: SetTextColor(value.m_crValue); return TRUE;
    case P_ID_FORM_FONT_WEIGHT: SetFontWeight(value.m_nValue); return TRUE;
    case P_ID_FORM_FILL_TYPE: SetFillType(value.m_nValue); return TRUE;
    case P_ID_FORM_FONT_ITALIC:
    case P_ID_FORM_FONT_UNDERLINE:
    case P_ID_FORM_FONT_STRIKEOUT: ReleaseFont(); break;
    case P_ID_FORM_GRID_COLOR: ReleasePen(); break;
    case P_ID_FORM_BACK_COLOR:
    case P_ID_FORM_PATTERN_COLOR: ResetBackBrush(); break;
    default: break;
  }
  if (f->pString != nullptr) this->*f->pString = value.m_strValue;
  else if (f->pColor != nullptr) this->*f->pColor = value.m_crValue;
  else if (f->type == CFOPropertyValue::TypeBool) this->*f->pInt = value.m_bValue;
  else this->*f->pInt = value.m_nValue;
  return TRUE;
}

BOOL CFOFormProperties::GetPropValue(CFOPropertyValue& value, const int& propId) const {
  const Field* f = FindField(propId);
  if (f == nullptr) return FALSE;
  value.m_nType = f->type;
  if (f->pString != nullptr) value.m_strValue = this->*f->pString;
  else if (f->pColor != nullptr) value.m_crValue = this->*f->pColor;
  else if (f->type == CFOPropertyValue::TypeBool) value.m_bValue = this->*f->pInt;
  else value.m_nValue = this->*f->pInt;
  return TRUE;
}

// The base class writes the id first. The values then follow kFormStoredOrder: strings as strings,
// colours as DWORD, ints and BOOLs as LONG. Loading reads each non-string as a DWORD of the same
// 32 bits, so a stored -5 comes back as -5 once cast to int.
void CFOFormProperties::Serialize(CArchive& ar) {
  CFOBaseProperties::Serialize(ar);
  for (int id : kFormStoredOrder) {
    const Field* f = FindField(id);
    if (ar.IsStoring()) {
      if (f->pString != nullptr) ar << this->*f->pString;
      else if (f->pColor != nullptr) ar << static_cast<DWORD>(this->*f->pColor);
      else ar << static_cast<LONG>(this->*f->pInt);
    } else if (f->pString != nullptr) {
      ar >> this->*f->pString;
    } else {
      DWORD v = 0;
      ar >> v;
      if (f->pColor != nullptr) this->*f->pColor = v;
      else this->*f->pInt = static_cast<int>(v);
    }
  }
}

void CFOFormProperties::SetFontFace(LPCWSTR face) {
  if (face == nullptr) return;
  ReleaseFont();
  m_strFontFace = face;
}

// Sizes below 2 are ignored. The height follows the new size; for example, 12 points at 96 pixels
// per inch in MM_TEXT give 12*96/72 = 16.
void CFOFormProperties::SetFontPointSize(int points, HDC dc) {
  if (points < 2) return;
  ReleaseFont();
  m_nPointSize = points;
  m_nFontHeight = PointsToHeight(points, dc);
}

// The height has no range check. The point size is derived back from it with integer division: a
// height of 13 at 96 pixels per inch gives 13*72/96 = 9 points, not the 10 that produced 13.
void CFOFormProperties::SetFontHeight(int height, HDC dc) {
  ReleaseFont();
  m_nFontHeight = height;
  m_nPointSize = HeightToPoints(height, dc);
}

void CFOFormProperties::SetTextColor(COLORREF color) {
  ReleaseFont();
  m_crText = color;
}

void CFOFormProperties::SetFontWeight(int weight) {
  if (weight < 0 || weight > 1000) return;
  ReleaseFont();
  m_nWeight = weight;
}

// Fill types outside 0 to 91 are ignored. A change forgets the borrowed brush, so GetBackBrush
// fetches one for the new type.
void CFOFormProperties::SetFillType(int type) {
  if (type < 0 || type > 91) return;
  ResetBackBrush();
  m_nFillType = type;
}

// The four margins are packed into the CRect fields as they are, so right and bottom hold margin
// widths, not coordinates.
CRect CFOFormProperties::GetMargins() const { return CRect(m_nMarginLeft, m_nMarginTop, m_nMarginRight, m_nMarginBottom); }

void CFOFormProperties::SetMargins(int left, int top, int right, int bottom) {
  m_nMarginLeft = left;
  m_nMarginTop = top;
  m_nMarginRight = right;
  m_nMarginBottom = bottom;
}

namespace {
// Fill types 2 to 41 use the pattern colour and every other type uses the background colour; for
// example, type 5 takes m_crPattern and type 1 takes m_crBack.
COLORREF FormBrushColor(int fillType, COLORREF back, COLORREF pattern) {
  return fillType >= 2 && fillType <= 41 ? pattern : back;
}
}  // namespace

// The brush is fetched from the shared cache once and kept until ResetBackBrush forgets it. It is
// never deleted here, and the DC is unused.
HBRUSH CFOFormProperties::GetBackBrush(HDC /*dc*/) {
  if (m_hBackBrush == nullptr)
    m_hBackBrush = FOGetBrushCache()->GetBrush(m_nFillType, FormBrushColor(m_nFillType, m_crBack, m_crPattern));
  return m_hBackBrush;
}

HBRUSH CFOFormProperties::CreateBackBrush(HDC /*dc*/) const {
  if (m_nFillType == 0) return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  return FOCreateFillTypeBrush(m_nFillType, FormBrushColor(m_nFillType, m_crBack, m_crPattern));
}

HPEN CFOFormProperties::CreatePen() const { return ::CreatePen(PS_SOLID, 1, m_crGrid); }

HPEN CFOFormProperties::GetPen() {
  if (m_hPen == nullptr) m_hPen = CreatePen();
  return m_hPen;
}

void CFOFormProperties::ReleasePen() {
  if (m_hPen != nullptr) DeleteObject(m_hPen);
  m_hPen = nullptr;
}

HFONT CFOFormProperties::CreateFont(HDC dc) const {
  LOGFONTW font{};
  // A stored height below 1 falls back to the point size. The height is capped at 4096 and
  // negated, which asks GDI to match the character height. Example: 10000 becomes -4096.
  const int height = m_nFontHeight >= 1 ? m_nFontHeight : PointsToHeight(m_nPointSize, dc);
  font.lfHeight = -std::min(height, kFormMaxFontHeight);
  font.lfWeight = m_nWeight;
  font.lfItalic = static_cast<BYTE>(m_bItalic != FALSE);
  font.lfUnderline = static_cast<BYTE>(m_bUnderline != FALSE);
  font.lfStrikeOut = static_cast<BYTE>(m_bStrikeOut != FALSE);
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(font.lfFaceName, m_strFontFace.GetString(), LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

HFONT CFOFormProperties::GetFont(HDC dc) {
  if (m_hFont == nullptr) m_hFont = CreateFont(dc);
  return m_hFont;
}

void CFOFormProperties::ReleaseFont() {
  if (m_hFont != nullptr) DeleteObject(m_hFont);
  m_hFont = nullptr;
}

// Computes device pixels first, as resolution times points over 72 in 64 bits; for example, 10
// points at 96 pixels per inch give 13. DPtoLP maps two points and the absolute difference is
// taken, so the mapping's origin cancels out and a flipped y axis still gives a positive height.
int CFOFormProperties::PointsToHeight(int points, HDC dc) {
  FormPropertiesDC measure(dc);
  const long long y = static_cast<long long>(GetDeviceCaps(measure.Get(), LOGPIXELSY)) * points / 72;
  POINT pts[2] = {{0, FormPropertiesClamp(y)}, {0, 0}};
  DPtoLP(measure.Get(), pts, 2);
  return FormPropertiesClamp(std::llabs(static_cast<long long>(pts[0].y) - pts[1].y));
}

// Runs the reverse path: LPtoDP turns the logical height into device pixels, which are then
// multiplied by 72 and divided by the resolution. A resolution of 0 or less returns 0 instead of
// dividing by zero.
int CFOFormProperties::HeightToPoints(int height, HDC dc) {
  FormPropertiesDC measure(dc);
  POINT pts[2] = {{0, FormPropertiesClamp(height)}, {0, 0}};
  LPtoDP(measure.Get(), pts, 2);
  const int resolution = GetDeviceCaps(measure.Get(), LOGPIXELSY);
  if (resolution <= 0) return 0;
  return FormPropertiesClamp(std::llabs(static_cast<long long>(pts[0].y) - pts[1].y) * 72 / resolution);
}
