/*
 * Implements a text label shape: a four-corner box filled with its fill colour and carrying its
 * caption. The caption is wrapped into lines that fit the frame less line width and margins, and
 * is drawn rotated with the shape, with an optional bullet before each line. FitToText grows the
 * frame to the size the text needs, working in the upright frame when the shape is rotated.
 * In-place editing runs from StartEditing to EndEditing. StartEditing gets an edit window from the
 * host, sets its text and font, and turns the shape upright; EndEditing destroys the window and
 * restores the rotation. While the editor is open, drawing places the edit window instead of
 * painting text, and storing first copies the editor's text into the caption.
 */
#include "canvas/shapes/CFOStaticShape.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/FOEditorHost.h"
#include "canvas/shapes/FOGeometry.h"
#include "canvas/shapes/FOMatrix.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CFont.h"
#include "framework/ui/CWnd.h"
#include "platform/base/Arithmetic.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/Controls.h"

IMPLEMENT_SERIAL(CFOStaticShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

namespace {

// These are the format bits DrawShapeText reads; it ignores any other bit.
constexpr UINT kStaticTextCenter = 0x01, kStaticTextRight = 0x02, kStaticTextVCenter = 0x04,
               kStaticTextBottom = 0x08, kStaticTextSingleLine = 0x20;
// RefreshEditBox compares and swaps only these style bits; the window's other styles are left
// alone.
constexpr DWORD kStaticAlignStyles = ES_LEFT | ES_CENTER | ES_RIGHT | ES_AUTOHSCROLL;

// Writes the number into both the integer and boolean slots and the colour into the colour slot.
// The tag alone then decides which slot a reader takes.
void StaticSetValue(CFODrawShape* shape, int id, int number, COLORREF color, int type) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_nValue = number;
  value.m_bValue = number;
  value.m_crValue = color;
  value.m_nType = type;
  shape->SetPropValue(id, value);
}

void StaticSetInt(CFODrawShape* shape, int id, int number) {
  StaticSetValue(shape, id, number, 0, CFOPropertyValue::TypeInt);
}

// CR or LF ends a line in SplitText; a CR followed by LF is consumed there as one break.
bool StaticIsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// Coordinates and widths from a damaged document may be any 32-bit value: frame arithmetic runs in
// 64 bits and saturates when it is stored back.
LONG StaticClamp(long long v) {
  return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<LONG>(v);
}

// The difference is taken in 64 bits: from INT_MIN to INT_MAX gives 4294967295 without overflow.
long long StaticSpan(LONG from, LONG to) { return static_cast<long long>(to) - from; }

CPoint StaticCentre(const RECT& r) {
  // The midpoint is truncated toward zero: left -3 and right 0 give -1.
  return CPoint(StaticClamp((static_cast<long long>(r.left) + r.right) / 2),
                StaticClamp((static_cast<long long>(r.top) + r.bottom) / 2));
}

void StaticShrink(CRect& r, long long left, long long top, long long right, long long bottom) {
  // Positive amounts move every side inward, and each side saturates at the 32-bit limits.
  r.left = StaticClamp(r.left + left);
  r.top = StaticClamp(r.top + top);
  r.right = StaticClamp(r.right - right);
  r.bottom = StaticClamp(r.bottom - bottom);
}

// Width of text[from, to) on the DC.
int StaticExtent(HDC dc, const CString& text, int from, int to) {
  SIZE size{0, 0};
  // An empty or reversed range measures nothing, so the width is 0.
  if (to > from) GetTextExtentPoint32W(dc, static_cast<LPCWSTR>(text) + from, to - from, &size);
  return size.cx;
}

// A line's extent; an empty line measures as one blank for the height.
SIZE StaticLineExtent(HDC dc, const CString& line) {
  SIZE size{0, 0};
  if (line.IsEmpty()) GetTextExtentPoint32W(dc, u" ", 1, &size);
  else GetTextExtentPoint32W(dc, line, line.GetLength(), &size);
  return size;
}

// Gives the box of the points in their own coordinates, touching the extreme points; no points
// give an all-zero box.
CRect StaticPointsBox(const POINT* points, int count) {
  if (count <= 0) return CRect(0, 0, 0, 0);
  CRect box(points[0].x, points[0].y, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].x);
    box.top = std::min(box.top, points[i].y);
    box.right = std::max(box.right, points[i].x);
    box.bottom = std::max(box.bottom, points[i].y);
  }
  return box;
}

CFOMatrix StaticRotationAbout(int angle, double x, double y) {
  CFOMatrix m;
  // Rotates about (x, y): the pivot is moved to the origin, rotated, and moved back.
  m.Translate(-x, -y);
  m.Rotate(angle);
  m.Translate(x, y);
  return m;
}

// The selected font of the DC is the shape's for as long as the object lives.
class StaticFontScope {
 public:
  // Selects only when a font is given. The destructor puts the previous object back, so the DC
  // leaves the scope with the font it had.
  StaticFontScope(HDC dc, HFONT font) : dc_(dc), old_(font != nullptr ? SelectObject(dc, font) : nullptr) {}
  ~StaticFontScope() {
    if (old_ != nullptr) SelectObject(dc_, old_);
  }
  StaticFontScope(const StaticFontScope&) = delete;
  StaticFontScope& operator=(const StaticFontScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// The given DC, or a memory DC compatible with the screen for as long as the object lives.
class StaticMeasureDC {
 public:
  // With no DC given, a screen-compatible memory DC is created and owned. A given DC is only
  // borrowed and never deleted.
  explicit StaticMeasureDC(CDC* dc) : dc_(dc != nullptr ? dc->GetSafeHdc() : CreateCompatibleDC(nullptr)), own_(dc == nullptr) {}
  ~StaticMeasureDC() {
    if (own_ && dc_ != nullptr) DeleteDC(dc_);
  }
  StaticMeasureDC(const StaticMeasureDC&) = delete;
  StaticMeasureDC& operator=(const StaticMeasureDC&) = delete;
  HDC get() const { return dc_; }
  CDC* cdc() const { return CDC::FromHandle(dc_); }

 private:
  HDC dc_;
  bool own_;
};

}  // namespace

// The needed editor size is kept in 64 bits, so adding margins to a huge text extent cannot wrap.
struct CFOStaticShape::EditSize {
  long long width;
  long long height;
};

// ---------------------------------------------------------------------------------------------
// Construction

CFOStaticShape::CFOStaticShape() {
  // Sets type 2, left alignment, a white solid fill, a null pen and multi-line text. The line and
  // shadow pens are released after the null-pen flag is set.
  StaticSetInt(this, P_ID_TYPE, 2);
  StaticSetInt(this, P_ID_HORZ_ALIGN, 0);
  StaticSetValue(this, P_ID_FILL_COLOR, 0, RGB(255, 255, 255), CFOPropertyValue::TypeColor);
  StaticSetValue(this, P_ID_FILL_FLAG, TRUE, 0, CFOPropertyValue::TypeBool);
  if (CFOCompProperties* properties = GetCompProperties()) {
    properties->SetFillType(0);
    StaticSetValue(this, P_ID_NULL_PEN, TRUE, 0, CFOPropertyValue::TypeBool);
    properties->ReleaseLinePen();
    properties->ReleaseShadowPen();
  }
  StaticSetValue(this, P_ID_MULTI_LINE, TRUE, 0, CFOPropertyValue::TypeBool);
  SetTextOn(TRUE);
  m_bCanTransform = TRUE;
}

CFOStaticShape::CFOStaticShape(const CFOStaticShape& source)
    : CFODrawPortsShape(source), m_dwFitToText(source.m_dwFitToText) {
  m_bCanTransform = TRUE;
}

CFOStaticShape::~CFOStaticShape() {
  // Any open edit is ended first, so the edit window is destroyed and the rotation restored before
  // the bullet pen and brush are freed.
  CFOStaticShape::EndEditing();
  if (m_hBulletPen != nullptr) DeleteObject(m_hBulletPen);
  if (m_hBulletBrush != nullptr) DeleteObject(m_hBulletBrush);
}

CFODrawShape* CFOStaticShape::Copy() const { return new CFOStaticShape(*this); }

// ---------------------------------------------------------------------------------------------
// Archive, creation, geometry

void CFOStaticShape::Serialize(CArchive& ar) {
  // An open editor's text goes into the caption, and the area is rebuilt, before the base writes
  // the record. The stored caption therefore matches what is on screen.
  if (ar.IsStoring() && m_pEditBox != nullptr && m_pEditBox->IsWindow()) {
    TakeEditText();
    UpdateArea();
  }
  CFODrawPortsShape::Serialize(ar);
  // The fit mode follows the base record, both when storing and when loading.
  if (ar.IsStoring()) ar << m_dwFitToText;
  else ar >> m_dwFitToText;
}

void CFOStaticShape::Create(const CRect& rect, CString caption) {
  SetPointCount(4);
  m_points[0] = POINT{rect.left, rect.top};
  m_points[1] = POINT{rect.right, rect.top};
  m_points[2] = POINT{rect.right, rect.bottom};
  m_points[3] = POINT{rect.left, rect.bottom};
  CFODrawPortsShape::Create(rect, caption);
}

void CFOStaticShape::UpdateArea() {
  // The area is emptied first so pieces do not pile up; the draw-shape base's rule is then called
  // directly, skipping any override in between.
  m_area.RemoveAll();
  CFODrawShape::RebuildArea(&m_area);
}

void CFOStaticShape::Rotate(int angle, double x, double y) {
  CFODrawPortsShape::Rotate(angle, x, y);
  // After a rotation or move, an attached shape rebuilds its area so it follows this one.
  NotifyEditBox();
}

void CFOStaticShape::MoveToRect(const CRect& rect) {
  CFODrawPortsShape::MoveToRect(rect);
  NotifyEditBox();
}

void CFOStaticShape::NotifyEditBox() {
  // Only the attached shape's area is refreshed; with none attached, nothing happens.
  if (m_pAttachedShape != nullptr) m_pAttachedShape->UpdateArea();
}

void CFOStaticShape::GetUnrotatedFrame(POINT& topLeft, POINT& bottomRight) {
  // Gives the frame's top-left and bottom-right corners as they would lie with no rotation. The
  // stored first and third corners go through the current matrix and are then turned back by the
  // angle about the bounding box's centre. An unrotated shape, or one with fewer than three
  // points, simply gives its bounding-box corners.
  const int angle = GetRotateAngle();
  const CRect bounds = GetBoundRect();
  if (angle == 0 || m_nPointCount < 3) {
    topLeft = POINT{bounds.left, bounds.top};
    bottomRight = POINT{bounds.right, bounds.bottom};
    return;
  }
  const CPoint centre = StaticCentre(bounds);
  const CFOMatrix back = StaticRotationAbout(-angle, centre.x, centre.y);
  const CFOMatrix matrix = CurrentMatrix();
  topLeft = m_storedPoints[0];
  bottomRight = m_storedPoints[2];
  matrix.TransformPoint(topLeft);
  matrix.TransformPoint(bottomRight);
  back.TransformPoint(topLeft);
  back.TransformPoint(bottomRight);
}

int CFOStaticShape::PropInt(int id) const {
  // Reads a property as an int whatever its tag: a boolean gives its boolean slot, a colour its
  // COLORREF bits, and any other tag the integer slot. A missing property gives 0.
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  if (!GetPropValue(value, id)) return 0;
  switch (value.m_nType) {
    case CFOPropertyValue::TypeBool: return value.m_bValue;
    case CFOPropertyValue::TypeColor: return static_cast<int>(value.m_crValue);
    default: return value.m_nValue;
  }
}

int CFOStaticShape::GetBulletStyle() const { return PropInt(P_ID_BULLET_STYLE); }

// ---------------------------------------------------------------------------------------------
// Text layout

void CFOStaticShape::GetCharSize(CDC* dc, int& width, int& height) {
  // The average width grows by half when bit 0 of tmPitchAndFamily is set, which in GDI marks a
  // variable-pitch font: 8 becomes 12. The height includes the external leading.
  TEXTMETRICW tm{};
  GetTextMetricsW(dc->GetSafeHdc(), &tm);
  width = tm.tmAveCharWidth;
  if (tm.tmPitchAndFamily & 1) width = width * 3 / 2;
  height = tm.tmHeight + tm.tmExternalLeading;
}

int CFOStaticShape::FontPointsToHeight(int points, CDC* dc, BOOL vertical) {
  // Converts points to logical units: points times device pixels per inch over 72, then through
  // DPtoLP. At 96 pixels per inch on a memory DC, 12 points give 16.
  StaticMeasureDC measure(dc);
  const int pixels = GetDeviceCaps(measure.get(), vertical ? LOGPIXELSY : LOGPIXELSX);
  POINT p[2] = {{0, 0}, {0, 0}};
  const int length = MulDiv(points, pixels, 72);
  if (vertical) p[1].y = length;
  else p[1].x = length;
  DPtoLP(measure.get(), p, 2);
  return vertical ? std::abs(p[1].y - p[0].y) : std::abs(p[1].x - p[0].x);
}

void CFOStaticShape::CalcTextRect(CDC* dc, int& left, int& top, int& right, int& bottom) {
  // Computes the text margins: half the average character width on the left and the rest on the
  // right, half the external leading on top and the rest below. Any bullet style quadruples the
  // width first, to make room for the bullet. A width of 7 gives 3 and 4; with bullets, 28 gives
  // 14 and 14.
  CFOCompProperties* properties = GetCompProperties();
  const HDC hdc = dc->GetSafeHdc();
  StaticFontScope font(hdc, properties != nullptr ? properties->GetFont(hdc) : nullptr);
  TEXTMETRICW tm{};
  GetTextMetricsW(hdc, &tm);
  int c = tm.tmAveCharWidth;
  if (GetBulletStyle() != 0) c *= 4;
  const int e = tm.tmExternalLeading;
  left = c / 2;
  top = e / 2;
  right = c - c / 2;
  bottom = e - e / 2;
}

int CFOStaticShape::SplitText(CDC* dc, const CRect& frame, const CString& text, CStringArray& lines) {
  // Word-wraps the text into lines that fit the frame less line width and margins; a single-line
  // shape gets the whole text as one line. Widths are measured from the line start, and the first
  // word that overflows begins the next line. Returns the number of lines added.
  lines.RemoveAll();
  if (!PropInt(P_ID_MULTI_LINE)) {
    lines.Add(text);
    return 1;
  }
  const HDC hdc = dc->GetSafeHdc();
  // Measure with horizontal logical units equal to device units.
  SIZE oldExt{0, 0}, viewport{0, 0};
  GetWindowExtEx(hdc, &oldExt);
  GetViewportExtEx(hdc, &viewport);
  // The window extent's width is set to the viewport's, with its height scaled in the same
  // proportion. A zero-width extent leaves the mapping untouched, and the old extent is restored
  // before returning.
  if (oldExt.cx != 0)
    SetWindowExtEx(hdc, viewport.cx, MulDiv(viewport.cx, oldExt.cy, oldExt.cx), nullptr);

  int left = 0, top = 0, right = 0, bottom = 0;
  CalcTextRect(dc, left, top, right, bottom);
  CRect box = frame;
  const long long lineWidth = PropInt(P_ID_LINE_WIDTH);
  StaticShrink(box, lineWidth, lineWidth, lineWidth, lineWidth);
  StaticShrink(box, left, top, right, bottom);
  // The available width counts both edges: left 10 and right 109 give 100.
  const long long available = StaticSpan(box.left, box.right) + 1;

  const int n = text.GetLength();
  auto at = [&text](int i) { return text[i]; };
  // Steps past one break, treating CR LF as a single break. A break at the very end adds an empty
  // last line, so a trailing newline still gives a line.
  auto skipBreak = [&](int& pos) {
    if (at(pos) == u'\r' && pos + 1 < n && at(pos + 1) == u'\n') pos += 2;
    else pos += 1;
    if (pos >= n) lines.Add(CString());
  };
  const int before = static_cast<int>(lines.GetSize());
  int pos = 0;
  while (pos < n) {
    const int lineStart = pos;
    int words = 0;
    for (;;) {
      while (pos < n && at(pos) == u' ') ++pos;
      const int wordStart = pos;
      while (pos < n && at(pos) != u' ' && !StaticIsBreak(at(pos))) ++pos;
      // The width runs from the line start to the end of this word, so leading spaces and earlier
      // words count toward it.
      const long long width = StaticExtent(hdc, text, lineStart, pos);
      ++words;
      while (pos < n && at(pos) == u' ') ++pos;
      // Example with 100 available: words "aa" and "bb" measuring 60 and then 110 make the second
      // word overflow. "aa " becomes a line, and scanning restarts at "bb".
      if (width > available) {
        if (words > 1) {
          lines.Add(text.Mid(lineStart, wordStart - lineStart));
          pos = wordStart;
        } else {
          // A lone overflowing word is kept whole with its trailing spaces, and a break right
          // after it is consumed.
          lines.Add(text.Mid(lineStart, pos - lineStart));
          if (pos < n && StaticIsBreak(at(pos))) skipBreak(pos);
        }
        break;
      }
      if (pos >= n) {
        lines.Add(text.Mid(lineStart));
        break;
      }
      if (StaticIsBreak(at(pos))) {
        lines.Add(text.Mid(lineStart, pos - lineStart));
        skipBreak(pos);
        break;
      }
    }
  }
  if (oldExt.cx != 0) SetWindowExtEx(hdc, oldExt.cx, oldExt.cy, nullptr);
  return static_cast<int>(lines.GetSize()) - before;
}

CSize CFOStaticShape::CalcTextLayout(CDC* dc, const CRect& frame, const CString& text, int& firstLineHeight) {
  // Selects the shape's font, takes the widest line as the width and sums the heights. An empty
  // line counts as 1 wide and one font height tall, and the first line's height is returned
  // separately. Empty text in multi-line mode yields no lines, so the size falls back to one
  // average character cell.
  CFOCompProperties* properties = GetCompProperties();
  const HDC hdc = dc->GetSafeHdc();
  StaticFontScope font(hdc, properties != nullptr ? properties->GetFont(hdc) : nullptr);
  TEXTMETRICW tm{};
  GetTextMetricsW(hdc, &tm);
  CStringArray lines;
  SplitText(dc, frame, text, lines);
  CSize size(0, 0);
  firstLineHeight = 0;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    SIZE line{1, tm.tmHeight};
    if (!lines[i].IsEmpty()) GetTextExtentPoint32W(hdc, lines[i], lines[i].GetLength(), &line);
    size.cx = std::max(size.cx, line.cx);
    size.cy += line.cy;
    if (i == 0) firstLineHeight = line.cy;
  }
  if (size.cx == 0 && size.cy == 0) size = CSize(tm.tmAveCharWidth, tm.tmHeight + tm.tmExternalLeading);
  return size;
}

CFOStaticShape::EditSize CFOStaticShape::NeededSize(CDC* dc, const CRect& frame, const CString& text, int left,
                                                    int top, int right, int bottom) {
  int first = 0;
  const CSize size = CalcTextLayout(dc, frame, text, first);
  const long long lineWidth = PropInt(P_ID_LINE_WIDTH);
  EditSize needed{};
  needed.width = std::max<long long>(size.cx + static_cast<long long>(left) + right + 2 * lineWidth + first / 2 + 2, 20);
  needed.height = size.cy + static_cast<long long>(top) + bottom + 2 * lineWidth + first / 4;
  if (needed.height < 15) needed.height = 20;
  return needed;
}

CString CFOStaticShape::CurrentText() const {
  // The editor's text is used while an editor exists; otherwise the caption is used.
  CString text;
  if (m_pEditBox != nullptr) m_pEditBox->GetWindowText(text);
  else text = GetCaption();
  return text;
}

void CFOStaticShape::FitToText(CDC* dc) {
  // Grows the frame right and down to the needed size and never shrinks it; the left and top edges
  // stay put. Nothing happens when the fit mode is 0.
  if (m_dwFitToText == 0) return;
  StaticMeasureDC measure(dc);
  CDC* mdc = measure.cdc();
  const int angle = GetRotateAngle();
  // A rotated shape is fitted in its own upright frame: its bounding box is larger than the frame,
  // and growing the frame to that box would enlarge the shape at every fit.
  CRect frame = GetBoundRect();
  if (angle != 0) {
    POINT topLeft{}, bottomRight{};
    GetUnrotatedFrame(topLeft, bottomRight);
    frame = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    frame.NormalizeRect();
  }
  int left = 0, top = 0, right = 0, bottom = 0;
  CalcTextRect(mdc, left, top, right, bottom);
  const EditSize needed = NeededSize(mdc, frame, CurrentText(), left, top, right, bottom);
  CRect grown = frame;
  if (StaticSpan(frame.left, frame.right) < needed.width) grown.right = StaticClamp(frame.left + needed.width);
  // Height gets 2 more than the needed size.
  if (StaticSpan(frame.top, frame.bottom) < needed.height) grown.bottom = StaticClamp(frame.top + needed.height + 2);
  // Only a damaged document has a frame wider or higher than coordinates can measure; it is left as
  // it came.
  if (StaticSpan(grown.left, grown.right) > INT_MAX || StaticSpan(grown.top, grown.bottom) > INT_MAX) return;
  if (angle == 0) {
    MoveToRect(grown);
    return;
  }
  // A rotated shape is turned upright about its box centre, resized, and turned back about the new
  // centre. It is then shifted so its bounding box's top-left returns to where it was.
  const CRect before = GetBoundRect();
  const CPoint oldCentre = StaticCentre(before);
  CFODrawPortsShape::Rotate(-angle, oldCentre.x, oldCentre.y);
  MoveToRect(grown);
  const CPoint newCentre = StaticCentre(grown);
  Rotate(angle, newCentre.x, newCentre.y);
  const CRect after = GetBoundRect();
  if (after.left != before.left || after.top != before.top)
    OffsetShape(StaticClamp(StaticSpan(after.left, before.left)), StaticClamp(StaticSpan(after.top, before.top)));
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CFOStaticShape::ClearTextCache() {
  // Frees the bullet pen and brush and marks them to be created again at the next bullet drawn.
  if (m_hBulletPen != nullptr) DeleteObject(m_hBulletPen);
  if (m_hBulletBrush != nullptr) DeleteObject(m_hBulletBrush);
  m_hBulletPen = nullptr;
  m_hBulletBrush = nullptr;
  m_bBulletCacheStale = TRUE;
}

void CFOStaticShape::DrawBullet(CDC* dc, const CRect& rect, int style, const CString& line) {
  const COLORREF color = static_cast<COLORREF>(PropInt(P_ID_BULLET_COLOR));
  // A change of colour or style drops the cached pen and brush. An out-of-range style still
  // updates the cache keys, so returning to a valid style rebuilds them.
  if (color != m_crBulletCache || style != m_nBulletStyleCache) {
    ClearTextCache();
    m_crBulletCache = color;
    m_nBulletStyleCache = style;
  }
  if (style < 1 || style > 8) return;
  // The pen and brush are created lazily, once per colour and style.
  if (m_bBulletCacheStale) {
    m_hBulletPen = CreatePen(PS_SOLID, 2, color);
    m_hBulletBrush = CreateSolidBrush(color);
    m_bBulletCacheStale = FALSE;
  }
  const HDC hdc = dc->GetSafeHdc();
  // Bullets are filled with no outline, except style 4, which is a square outlined with the 2-wide
  // pen and left hollow.
  const HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
  const HGDIOBJ oldBrush = SelectObject(hdc, m_hBulletBrush);
  const CPoint c = StaticCentre(rect);
  const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  switch (style) {
    case 1: Ellipse(hdc, l, t, r, b); break;
    case 2: Rectangle(hdc, l, t, r, b); break;
    case 3: {
      const POINT diamond[4] = {{c.x, t}, {r, c.y}, {c.x, b}, {l, c.y}};
      Polygon(hdc, diamond, 4);
      break;
    }
    case 4:
      SelectObject(hdc, m_hBulletPen);
      SelectObject(hdc, GetStockObject(NULL_BRUSH));
      Rectangle(hdc, l, t, r, b);
      break;
    case 5: {
      // A triangle pointing right with a square at its tip.
      const POINT figure[7] = {{l, t}, {c.x, c.y}, {l, b}, {c.x, c.y - 2}, {r, c.y - 2}, {r, c.y + 2}, {c.x, c.y + 2}};
      const INT counts[2] = {3, 4};
      PolyPolygon(hdc, figure, counts, 2);
      break;
    }
    case 6: {
      // The radius is a quarter of the smaller side: a 12 by 8 box gives a dot of radius 2.
      const int radius = static_cast<int>(std::min(StaticSpan(l, r), StaticSpan(t, b)) / 4);
      Ellipse(hdc, c.x - radius, c.y - radius, c.x + radius, c.y + radius);
      break;
    }
    case 7: {
      // Two chevrons.
      const POINT figure[6] = {{l, t}, {c.x, c.y}, {l, b}, {c.x, t}, {r, c.y}, {c.x, b}};
      const INT counts[2] = {3, 3};
      PolyPolygon(hdc, figure, counts, 2);
      break;
    }
    case 8:
      // Style 8 draws an arrow only beside a non-empty line.
      if (!line.IsEmpty()) {
        const POINT arrow[7] = {{l, c.y - 2}, {c.x, c.y - 2}, {c.x, t}, {r, c.y}, {c.x, b}, {c.x, c.y + 2}, {l, c.y + 2}};
        Polygon(hdc, arrow, 7);
      }
      break;
    default: break;
  }
  // The caller's brush and pen are restored; the cached objects stay alive for the next bullet.
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
}

void CFOStaticShape::DrawShapeText(CDC* dc, const CString& text, const CRect& rect, UINT format) {
  // Draws the wrapped text turned with the shape and clipped to its outline. The shape's points
  // are turned upright about the rect's centre to find the text frame, and the lines are laid out
  // there. Each line's origin is then turned back before output, while the font's escapement
  // follows the angle. Empty text draws nothing.
  if (text.IsEmpty()) return;
  const HDC hdc = dc->GetSafeHdc();
  const int saved = SaveDC(hdc);

  const int angle = GetRotateAngle();
  // For example, an angle of 450 gives -450, and 3700 wraps to -100.
  const int escapement = -(angle % 3600);
  HFONT rotatedFont = nullptr;
  HGDIOBJ oldFont = nullptr;
  LOGFONTW current{};
  // A new font is made only when the current font's escapement or orientation differs; it is
  // deselected and deleted at the end.
  if (GetObjectW(GetCurrentObject(hdc, OBJ_FONT), sizeof current, &current) != 0 &&
      (current.lfEscapement != escapement || current.lfOrientation != escapement)) {
    current.lfEscapement = escapement;
    current.lfOrientation = escapement;
    rotatedFont = CreateFontIndirectW(&current);
    if (rotatedFont != nullptr) oldFont = SelectObject(hdc, rotatedFont);
  }

  const CPoint centre = StaticCentre(rect);
  const CFOMatrix upright = StaticRotationAbout(escapement, centre.x, centre.y);
  std::vector<POINT> points(m_points.begin(), m_points.begin() + m_nPointCount);
  upright.TransformPoints(points.data(), m_nPointCount);
  CRect frame = StaticPointsBox(points.data(), m_nPointCount);
  const long long lineWidth = PropInt(P_ID_LINE_WIDTH);
  int left = 0, top = 0, right = 0, bottom = 0;
  CalcTextRect(dc, left, top, right, bottom);
  StaticShrink(frame, lineWidth, lineWidth, lineWidth, lineWidth);
  StaticShrink(frame, left, top, right, bottom);

  CStringArray lines;
  SplitText(dc, frame, text, lines);
  long long total = 0;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) total += StaticLineExtent(hdc, lines[i]).cy;

  long long y = frame.top;
  // Vertical centring or bottom alignment applies only with the single-line bit; otherwise text
  // starts at the frame top. For example, a frame from 0 to 100 holding 40 of text, centred,
  // starts at 30.
  if (format & kStaticTextSingleLine) {
    if (format & kStaticTextVCenter) y = frame.top + (StaticSpan(frame.top, frame.bottom) - total) / 2;
    else if (format & kStaticTextBottom) y = frame.bottom - total;
  }

  const int oldMode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(hdc, static_cast<COLORREF>(PropInt(P_ID_TEXT_COLOR)));
  // The clip is the outline in device units, intersected with any existing clip. The DC takes its
  // own copy, so both regions are deleted at once.
  if (m_nPointCount > 0) {
    std::vector<POINT> outline(m_points.begin(), m_points.begin() + m_nPointCount);
    LPtoDP(hdc, outline.data(), m_nPointCount);
    HRGN clip = CreatePolygonRgn(outline.data(), m_nPointCount, WINDING);
    HRGN currentClip = CreateRectRgn(0, 0, 0, 0);
    if (GetClipRgn(hdc, currentClip) == 1) CombineRgn(clip, clip, currentClip, RGN_AND);
    SelectClipRgn(hdc, clip);
    DeleteObject(currentClip);
    DeleteObject(clip);
  }

  const int bulletStyle = GetBulletStyle();
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    const CString& line = lines[i];
    const SIZE extent = StaticLineExtent(hdc, line);
    const int w = line.IsEmpty() ? 0 : extent.cx;
    long long x = frame.left;
    // Centring a 40-wide line in a frame from 0 to 100 gives x 30; right alignment gives 60.
    if (format & kStaticTextCenter) x = frame.left + (StaticSpan(frame.left, frame.right) - w) / 2;
    else if (format & kStaticTextRight) x = static_cast<long long>(frame.right) - w;
    POINT origin{StaticClamp(x), StaticClamp(y)};
    upright.InverseTransformPoint(origin);
    TextOutW(hdc, origin.x, origin.y, line, line.GetLength());
    // Bullets are drawn only for unrotated text, left of the origin. For a line height of 16 the
    // bullet spans x-16 to x-8 and y+4 to y+12.
    if (angle == 0) {
      const int h = extent.cy;
      const long long ox = origin.x, oy = origin.y;
      const CRect box(StaticClamp(ox - h), StaticClamp(oy + h / 4), StaticClamp(ox - h / 2), StaticClamp(oy + h / 4 + h / 2));
      DrawBullet(dc, box, bulletStyle, line);
    }
    // Each line moves down by its own measured height; an empty line moves by one blank's height.
    y += extent.cy;
  }

  SetTextColor(hdc, oldColor);
  SetBkMode(hdc, oldMode);
  // The clip is dropped before RestoreDC puts back the rest of the DC state.
  SelectClipRgn(hdc, nullptr);
  if (rotatedFont != nullptr) {
    SelectObject(hdc, oldFont);
    DeleteObject(rotatedFont);
  }
  RestoreDC(hdc, saved);
}

void CFOStaticShape::OnDrawShadow(CDC* dc) { DrawShadowPolygon(dc, m_points.data(), m_nPointCount); }

// The alternative painter runs the same fill and text drawing through OnDrawShape.
void CFOStaticShape::OnDrawShapeAlt(CDC* dc) { OnDrawShape(dc); }

void CFOStaticShape::OnDrawShape(CDC* dc) {
  // Without component properties the fill is skipped, but the text is still drawn.
  if (const CFOCompProperties* properties = GetCompProperties())
    DrawFillPolygon(dc, m_points.data(), m_nPointCount, properties->GetFillColor(), properties->GetPatternColor(),
                    static_cast<UINT>(properties->GetFillType()));
  OnDrawText(dc);
}

void CFOStaticShape::OnDrawText(CDC* dc) {
  const CRect bounds = GetBoundRect();
  // While editing, the edit window is laid out instead, and no text is painted.
  if (m_pEditBox != nullptr) {
    LayoutEditBox(dc, bounds);
    return;
  }
  DrawShapeText(dc, GetCaption(), bounds, GetDrawTextFormat());
}

HBRUSH CFOStaticShape::GetBrushForText(CDC* dc) {
  // Sets the DC background to the fill colour and returns the fill brush; returns null without
  // properties.
  CFOCompProperties* properties = GetCompProperties();
  if (properties == nullptr) return nullptr;
  dc->SetBkColor(properties->GetFillColor());
  return properties->GetFillBrush(dc->GetSafeHdc());
}

// ---------------------------------------------------------------------------------------------
// In-place editing

DWORD CFOStaticShape::EditStyle() const {
  // The edit window is always multi-line; single-line shapes add horizontal autoscroll. Alignment
  // 0 is left, 2 is right, and any other value centres.
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | ES_MULTILINE | ES_AUTOVSCROLL;
  if (!PropInt(P_ID_MULTI_LINE)) style |= ES_AUTOHSCROLL;
  switch (PropInt(P_ID_HORZ_ALIGN)) {
    case 0: style |= ES_LEFT; break;
    case 2: style |= ES_RIGHT; break;
    default: style |= ES_CENTER; break;
  }
  return style;
}

void CFOStaticShape::MakeEditorFont() {
  // Builds the editor's font from the shape's face, weight, italic, underline and strike-out
  // settings. The point size is converted on a screen memory DC and multiplied by the host's zoom.
  // The font object is kept because the window only uses it; if creation fails, the previous font
  // stays.
  CFOCompProperties* properties = GetCompProperties();
  if (m_pEditBox == nullptr || properties == nullptr) return;
  LOGFONTW lf{};
  const CString face = properties->GetFontFace();
  lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
  lf.lfWeight = PropInt(P_ID_FONT_WEIGHT);
  lf.lfItalic = static_cast<BYTE>(PropInt(P_ID_FONT_ITALIC) != 0);
  lf.lfUnderline = static_cast<BYTE>(PropInt(P_ID_FONT_UNDERLINE) != 0);
  lf.lfStrikeOut = static_cast<BYTE>(PropInt(P_ID_FONT_STRIKEOUT) != 0);
  lf.lfCharSet = DEFAULT_CHARSET;
  const double zoom = m_pEditorHost != nullptr ? m_pEditorHost->GetZoomScale() : 1.0;
  // The height is negative so it selects by character height. At 96 pixels per inch, 12 points at
  // zoom 1.5 give -24.
  lf.lfHeight = -static_cast<LONG>(FontPointsToHeight(properties->GetFontPointSize(), nullptr, TRUE) * zoom);
  auto font = std::make_unique<CFont>();
  if (!font->CreateFontIndirect(&lf)) return;
  m_pEditBox->SetFont(font.get(), TRUE);
  m_pEditorFont = std::move(font);
}

BOOL CFOStaticShape::StartEditing(CFOEditorHost* host) {
  // Fails when there is no host or an editor is already open.
  if (host == nullptr || m_pEditBox != nullptr) return FALSE;
  m_pEditorHost = host;
  m_pEditorWnd = host->GetEditorParent();
  m_pEditBox = host->CreateLabelEdit(this, EditStyle());
  // If the host gives no window, the host pointers are cleared so the shape stays out of edit
  // mode.
  if (m_pEditBox == nullptr) {
    m_pEditorHost = nullptr;
    m_pEditorWnd = nullptr;
    return FALSE;
  }
  m_pEditBox->SendMessage(EM_FMTLINES, TRUE);
  m_pEditBox->SetWindowText(GetCaption());
  MakeEditorFont();
  // The range 0 to 65535 selects the whole text.
  m_pEditBox->SendMessage(EM_SETSEL, 0, 65535);
  m_pEditBox->SendMessage(EM_SCROLLCARET);
  m_pEditBox->SetFocus();

  const int angle = GetRotateAngle();
  // The angle is saved for EndEditing. The shape is turned upright about its box centre and
  // shifted back if that centre moved, so the editor sits on an upright frame.
  if (angle != 0) {
    m_nSavedRotation = angle;
    const CPoint centre = StaticCentre(GetBoundRect());
    Rotate(-angle, centre.x, centre.y);
    const CPoint moved = StaticCentre(GetBoundRect());
    if (moved.x != centre.x || moved.y != centre.y)
      OffsetShape(StaticClamp(StaticSpan(moved.x, centre.x)), StaticClamp(StaticSpan(moved.y, centre.y)));
  }
  return TRUE;
}

void CFOStaticShape::EndEditing() {
  // The edit pointer is cleared before the window is destroyed, so anything reached during
  // destruction sees no editor. The saved angle is then reapplied about the centre, and the centre
  // is kept in place. Without an editor, only the font is released.
  if (m_pEditBox != nullptr) {
    const int saved = m_nSavedRotation;
    m_nSavedRotation = 0;
    CWnd* editor = m_pEditBox;
    m_pEditBox = nullptr;
    editor->DestroyWindow();
    delete editor;
    m_pEditorHost = nullptr;
    m_pEditorWnd = nullptr;
    if (saved != 0) {
      const CPoint centre = StaticCentre(GetBoundRect());
      Rotate(saved, centre.x, centre.y);
      const CPoint moved = StaticCentre(GetBoundRect());
      if (moved.x != centre.x || moved.y != centre.y)
        OffsetShape(StaticClamp(StaticSpan(moved.x, centre.x)), StaticClamp(StaticSpan(moved.y, centre.y)));
    }
  }
  m_pEditorFont.reset();
}

void CFOStaticShape::ForwardToEditBox(const CString& text) {
  if (m_pEditBox != nullptr) m_pEditBox->SetWindowText(text);
}

void CFOStaticShape::TakeEditText() {
  // Nothing happens without a live editor window.
  if (m_pEditBox == nullptr || !m_pEditBox->IsWindow()) return;
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  m_pEditBox->GetWindowText(value.m_strValue);
  value.m_nType = CFOPropertyValue::TypeString;
  SetPropValue(P_ID_CAPTION, value);
}

void CFOStaticShape::RefreshEditing() {
  // Refits the shape using a client DC of the editor's parent; without a parent, nothing happens.
  if (m_pEditorWnd == nullptr) return;
  CClientDC dc(m_pEditorWnd);
  FitToText(&dc);
}

void CFOStaticShape::RefreshEditBox(CFOEditorHost* host) {
  // Acts only on an alignment change. The style bits are swapped, and the text is set again so the
  // control lays it out anew. The font is then rebuilt, and the selection is restored from
  // EM_GETSEL's low and high words.
  if (m_pEditBox == nullptr || host == nullptr) return;
  const DWORD wanted = EditStyle() & kStaticAlignStyles;
  const DWORD current = m_pEditBox->GetStyle() & kStaticAlignStyles;
  if (wanted == current) return;
  m_pEditBox->ModifyStyle(current, wanted);
  const LRESULT selection = m_pEditBox->SendMessage(EM_GETSEL);
  CString text;
  m_pEditBox->GetWindowText(text);
  m_pEditBox->SendMessage(EM_FMTLINES, TRUE);
  m_pEditBox->SetWindowText(text);
  m_pEditorFont.reset();
  MakeEditorFont();
  m_pEditBox->SendMessage(EM_SETSEL, LOWORD(static_cast<DWORD>(selection)), HIWORD(static_cast<DWORD>(selection)));
  m_pEditBox->SendMessage(EM_SCROLLCARET);
}

void CFOStaticShape::LayoutEditBox(CDC* dc, const CRect& rect) {
  // Places the edit window over the text frame: the points' box less line width and margins, cut
  // to one font line at the vertical alignment for single-line shapes. The box is widened to cover
  // the size needed from the given bounds, then converted to device units. The window is moved
  // only when it is empty or its size differs, with redraw off meanwhile.
  if (m_pEditBox == nullptr) return;
  const HDC hdc = dc->GetSafeHdc();
  int left = 0, top = 0, right = 0, bottom = 0;
  CalcTextRect(dc, left, top, right, bottom);
  CRect frame = StaticPointsBox(m_points.data(), m_nPointCount);
  const long long lineWidth = PropInt(P_ID_LINE_WIDTH);
  StaticShrink(frame, lineWidth, lineWidth, lineWidth, lineWidth);
  // The top and left margins are reused for the bottom and right, so the inset is symmetric.
  StaticShrink(frame, left, top, left, top);

  if (!PropInt(P_ID_MULTI_LINE)) {
    CFOCompProperties* properties = GetCompProperties();
    StaticFontScope font(hdc, properties != nullptr ? properties->GetFont(hdc) : nullptr);
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    const long long height = tm.tmHeight + tm.tmExternalLeading;
    switch (PropInt(P_ID_VERT_ALIGN)) {
      // Alignment 0 keeps the top, 2 keeps the bottom, and any other value centres: a frame from 0
      // to 40 with a 16 line height becomes 12 to 28.
      case 0: frame.bottom = StaticClamp(frame.top + height); break;
      case 2: frame.top = StaticClamp(frame.bottom - height); break;
      default:
        frame.top = StaticClamp(frame.top + (StaticSpan(frame.top, frame.bottom) - height) / 2);
        frame.bottom = StaticClamp(frame.top + height);
        break;
    }
  }
  switch (PropInt(P_ID_HORZ_ALIGN)) {
    case 0: break;
    // Right alignment drops the left margin and centring drops both margins, before the needed
    // size is computed.
    case 2: left = 0; break;
    default: left = right = 0; break;
  }

  CString text;
  m_pEditBox->GetWindowText(text);
  const EditSize needed = NeededSize(dc, rect, text, left, top, right, bottom);
  CRect grown = rect;
  if (StaticSpan(grown.left, grown.right) < needed.width) grown.right = StaticClamp(rect.left + needed.width);
  if (StaticSpan(grown.top, grown.bottom) < needed.height) grown.bottom = StaticClamp(grown.top + needed.height + 2);
  const CRect both = FOUnionRect(frame, grown);
  // Width comes from the union of frame and grown bounds, while height stays the frame's.
  CRect box(both.left, frame.top, both.right, frame.bottom);
  // The rect is converted as two points. Normalising afterwards handles mappings that flip an
  // axis, and one pixel is added on the right and bottom to cover the edges.
  LPtoDP(hdc, reinterpret_cast<POINT*>(&box), 2);
  box.NormalizeRect();
  box.right = StaticClamp(box.right + 1LL);
  box.bottom = StaticClamp(box.bottom + 1LL);

  CRect window;
  m_pEditBox->GetWindowRect(&window);
  // The window never becomes narrower than it currently is.
  if (StaticSpan(box.left, box.right) < window.Width()) box.right = StaticClamp(box.left + static_cast<long long>(window.Width()));
  if (window.IsRectEmpty() || window.Width() != StaticSpan(box.left, box.right) ||
      window.Height() != StaticSpan(box.top, box.bottom)) {
    m_pEditBox->SetRedraw(FALSE);
    m_pEditBox->ShowWindow(SW_HIDE);
    m_pEditBox->MoveWindow(&box);
    m_pEditBox->ShowWindow(SW_SHOW);
    m_pEditBox->SetFocus();
    m_pEditBox->SetRedraw(TRUE);
  }
}
