// Painting and drag feedback of the drawable shape.
#include "canvas/shapes/CFODrawShape.h"

#include <algorithm>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/FOFillPainters.h"
#include "canvas/shapes/FOGeometry.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CBrush.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/WinUser.h"

namespace {
constexpr COLORREF kPaintNavy = RGB(0, 0, 128);
constexpr UINT kPaintLastFillType = 91;

// The figures the fill painters know.
enum class PaintFigure { kPolygon, kBezier, kPath };

// Each of the three property readers returns 0 or FALSE when GetPropValue fails, so a shape
// without that property paints as if the value were black, zero or off.
COLORREF PaintColorProperty(const CFODrawShape& shape, int id) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  return shape.GetPropValue(value, id) ? value.m_crValue : 0;
}

int PaintIntProperty(const CFODrawShape& shape, int id) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  return shape.GetPropValue(value, id) ? value.m_nValue : 0;
}

BOOL PaintBoolProperty(const CFODrawShape& shape, int id) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  return shape.GetPropValue(value, id) ? value.m_bValue : FALSE;
}

// The closing line of a path figure, from its last point back to its first.
void PaintClosingLine(CDC* dc, const POINT* points, int count) {
  // Needs a count of at least one; PaintFill returns before any figure helper is reached with a
  // zero or negative count.
  const POINT& first = points[0];
  const POINT& last = points[count - 1];
  // A figure that already ends on its first point gets no extra segment.
  if (first.x == last.x && first.y == last.y) return;
  dc->MoveTo(last.x, last.y);
  dc->LineTo(first.x, first.y);
}

// The figure drawn with the DC's pen and brush.
void PaintFigureFilled(CDC* dc, const POINT* points, int count, PaintFigure figure) {
  if (figure == PaintFigure::kPolygon) {
    dc->Polygon(points, count);
    return;
  }
  // Bezier and path figures are built as a GDI path so the curve, plus the closing line for a
  // path, is stroked and filled in one call; PolyBezier takes 3n+1 points.
  dc->BeginPath();
  dc->PolyBezier(points, count);
  if (figure == PaintFigure::kPath) PaintClosingLine(dc, points, count);
  dc->EndPath();
  dc->StrokeAndFillPath();
}

// The figure as the DC's clip, intersected with the clip it had.
void PaintFigureClip(CDC* dc, const POINT* points, int count, PaintFigure figure) {
  // Until the caller's RestoreDC, everything drawn lands only inside the figure.
  dc->BeginPath();
  if (figure == PaintFigure::kPolygon) {
    dc->Polygon(points, count);
  } else {
    dc->PolyBezier(points, count);
    if (figure == PaintFigure::kPath) {
      PaintClosingLine(dc, points, count);
      CloseFigure(dc->m_hDC);
    }
  }
  dc->EndPath();
  // RGN_AND keeps any clip the caller had already set, so the fill never spills outside it.
  dc->SelectClipPath(RGN_AND);
}

void PaintFigureOutline(CDC* dc, const POINT* points, int count, PaintFigure figure) {
  if (figure == PaintFigure::kPolygon) {
    // A null brush makes Polygon draw only the outline over the fill already painted; the old
    // brush goes back afterwards.
    CGdiObject* old = dc->SelectStockObject(NULL_BRUSH);
    dc->Polygon(points, count);
    dc->SelectObject(old->m_hObject);
    return;
  }
  dc->PolyBezier(points, count);
  if (figure == PaintFigure::kPath) PaintClosingLine(dc, points, count);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The painting sequence

void CFODrawShape::OnDraw(CDC* dc) {
  const CFOCompProperties* properties = GetCompProperties();
  // Nothing is painted without a DC, without properties, or for a shape marked invisible.
  if (dc == nullptr || properties == nullptr || !properties->IsVisible()) return;
  // The shadow is painted first so the shape covers it; each step is wrapped in a Prepare/Clear
  // pair that saves and restores the DC.
  if (properties->IsShadow()) {
    PrepareShadowDC(dc);
    OnDrawShadow(dc);
    ClearShadowDC(dc);
  }
  PrepareDC(dc);
  // The alt-painter property chooses which of the two painting hooks runs.
  if (PaintBoolProperty(*this, P_ID_ALT_PAINTER)) OnDrawShapeAlt(dc);
  else OnDrawShape(dc);
  ClearDC(dc);
}

void CFODrawShape::PrepareDC(CDC* dc) {
  // The save comes before the early return so ClearDC's RestoreDC(-1) always has a state to pop.
  dc->SaveDC();
  CFOCompProperties* properties = GetCompProperties();
  if (properties == nullptr) return;
  const HDC hdc = dc->m_hDC;
  if (m_bLineOn) {
    dc->SelectObject(properties->GetLinePen(hdc));
    dc->SetBkMode(TRANSPARENT);
  }
  if (m_bFillOn) {
    dc->SelectObject(properties->GetFillBrush(hdc));
    dc->SetBkColor(properties->GetFillColor());
    dc->SetTextColor(properties->GetPatternColor());
    // Fill types 0 to 35 paint with a transparent background and higher ones opaque; the cast
    // makes a negative type, e.g. -1, count as above 35.
    dc->SetBkMode(static_cast<UINT>(properties->GetFillType()) > 35 ? OPAQUE : TRANSPARENT);
  }
  if (m_bTextOn) {
    dc->SelectObject(properties->GetFont(hdc));
    dc->SetTextColor(properties->GetPatternColor());
  }
}

void CFODrawShape::ClearDC(CDC* dc) {
  // Pops the one state saved by PrepareDC, dropping the selected pen, brush and font.
  dc->RestoreDC(-1);
  // A font lives only while its shape is painted.
  if (m_bTextOn)
    if (CFOCompProperties* properties = GetCompProperties()) properties->ReleaseFont();
}

void CFODrawShape::PrepareShadowDC(CDC* dc) {
  // Saved before the checks so ClearShadowDC stays balanced even when the shadow is off and the DC
  // is left as it was.
  dc->SaveDC();
  CFOCompProperties* properties = GetCompProperties();
  if (properties == nullptr || !m_bShadowOn) return;
  dc->SelectObject(properties->GetShadowBrush(dc->m_hDC));
  // The shadow gets no outline, only the shadow brush.
  dc->SelectStockObject(NULL_PEN);
  dc->SetBkColor(PaintColorProperty(*this, P_ID_SHADOW_COLOR));
  dc->SetTextColor(PaintColorProperty(*this, P_ID_SHADOW_PATTERN_COLOR));
}

void CFODrawShape::ClearShadowDC(CDC* dc) { dc->RestoreDC(-1); }

// The base shape paints nothing of its own; these four virtual hooks are where subclasses draw.
void CFODrawShape::OnDrawShadow(CDC*) {}
void CFODrawShape::OnDrawShapeAlt(CDC*) {}
void CFODrawShape::OnDrawShape(CDC*) {}
void CFODrawShape::OnDrawPorts(CDC*, BOOL) {}

void CFODrawShape::OnDrawTabOrder(CDC* dc) {
  const CFOCompProperties* properties = GetCompProperties();
  CString text;
  // Without properties the badge is drawn empty.
  if (properties != nullptr) text.Format(u"%u", static_cast<UINT>(PaintIntProperty(*this, P_ID_TAB_ORDER)));
  const CSize extent = dc->GetTextExtent(text);
  const CRect bound = GetBoundRect();
  // The badge sits 6 units above and left of the bound rectangle and is at least 18 x 16; for
  // bound (100,50) and a 14 x 16 text it is (94,44,112,60).
  CRect box(bound.left - 6, bound.top - 6, 0, 0);
  box.right = box.left + std::max<int>(extent.cx, 18);
  box.bottom = box.top + std::max<int>(extent.cy, 16);
  dc->FillSolidRect(box, kPaintNavy);
  dc->DrawText(text, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CFODrawShape::DrawShapeText(CDC* dc, const CString& text, const CRect& rect, UINT format) {
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc->SetTextColor(PaintColorProperty(*this, P_ID_TEXT_COLOR));
  // DrawText takes a non-const rectangle, so a copy is passed.
  CRect box = rect;
  dc->DrawText(text, box, format);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldColor);
}

// ---------------------------------------------------------------------------------------------
// Fill painters

namespace {
// The family painters of one figure.
void PaintFill(CFODrawShape& shape, CDC* dc, const POINT* points, int count, COLORREF color, COLORREF patternColor,
               UINT fillType, PaintFigure figure) {
  // Fill types above 91 return here, so not even the outline is drawn.
  if (dc == nullptr || points == nullptr || count <= 0 || fillType > kPaintLastFillType) return;
  const bool printing = dc->IsPrinting() != FALSE;
  const bool pattern = fillType >= 3 && fillType <= 35;
  // Types 0 to 41 are painted with the DC's selected brush, except patterns (3 to 35) when
  // printing, which go through a bitmap; e.g. type 10 on screen fills directly, type 10 on a
  // printer takes the bitmap branch.
  if (fillType <= 41 && !(pattern && printing)) {
    PaintFigureFilled(dc, points, count, figure);
    return;
  }
  // The save lets RestoreDC drop the figure clip before the outline is drawn.
  dc->SaveDC();
  PaintFigureClip(dc, points, count, figure);
  const CRect bound = FOGetPointBufferBoundRect(points, count);
  if (pattern) {
    CFOCompProperties* properties = shape.GetCompProperties();
    CDC memory;
    CBitmap bitmap;
    // If the DC or bitmap cannot be made, the figure is left unfilled but still gets its outline.
    if (properties != nullptr && memory.CreateCompatibleDC(dc) &&
        bitmap.CreateCompatibleBitmap(dc, bound.Width(), bound.Height())) {
      CBitmap* old = memory.SelectObject(&bitmap);
      memory.SetTextColor(properties->GetPatternColor());
      memory.SetBkColor(properties->GetFillColor());
      memory.SetBkMode(OPAQUE);
      const CRect all(0, 0, bound.Width(), bound.Height());
      // The brush is rendered with the property's pattern and fill colours into a bitmap the size
      // of the bound, then copied at the same size into the clipped DC.
      FillRect(memory.m_hDC, &all, properties->GetFillBrush(dc->m_hDC));
      dc->StretchBlt(bound.left, bound.top, bound.Width(), bound.Height(), &memory, 0, 0, bound.Width(),
                     bound.Height(), SRCCOPY);
      memory.SelectObject(old);
    }
  } else if (fillType <= 61) {
    // Types 42 to 61 become gradient kinds 0 to 19 (type 45 gives kind 3), using the colours
    // passed in rather than the property colours.
    shape.FillGradientRect(dc, bound, color, patternColor, static_cast<int>(fillType) - 42);
  } else {
    // Types 62 to 91 become texture indices 0 to 29.
    FOFillTexture(dc, bound, TRUE, static_cast<int>(fillType) - 62, nullptr);
  }
  dc->RestoreDC(-1);
  // Drawn after the restore so the outline is unclipped and lies over the fill.
  PaintFigureOutline(dc, points, count, figure);
}
}  // namespace

void CFODrawShape::DrawFillPolygon(CDC* dc, const POINT* points, int count, COLORREF color, COLORREF patternColor,
                                   UINT fillType) {
  PaintFill(*this, dc, points, count, color, patternColor, fillType, PaintFigure::kPolygon);
}

void CFODrawShape::DrawFillBezier(CDC* dc, const POINT* points, int count, COLORREF color, COLORREF patternColor,
                                  UINT fillType) {
  PaintFill(*this, dc, points, count, color, patternColor, fillType, PaintFigure::kBezier);
}

void CFODrawShape::DrawFillPath(CDC* dc, const POINT* points, int count, COLORREF color, COLORREF patternColor,
                                UINT fillType) {
  PaintFill(*this, dc, points, count, color, patternColor, fillType, PaintFigure::kPath);
}

namespace {
std::vector<POINT> PaintShadowPoints(const CFODrawShape& shape, const POINT* points, int count) {
  // max() keeps a negative count from building a range that runs backwards.
  std::vector<POINT> shifted(points, points + std::max(count, 0));
  const int dx = PaintIntProperty(shape, P_ID_SHADOW_OFFSET_X), dy = PaintIntProperty(shape, P_ID_SHADOW_OFFSET_Y);
  for (POINT& p : shifted) p = FOShiftPoint(p, dx, dy);
  return shifted;
}
}  // namespace

void CFODrawShape::DrawShadowPolygon(CDC* dc, const POINT* points, int count) {
  if (points == nullptr || count <= 0) return;
  const std::vector<POINT> shifted = PaintShadowPoints(*this, points, count);
  // Goes through the virtual fill painter so subclass overrides also paint shadows, with the
  // shadow colours and shadow fill type; types up to 41 use the brush PrepareShadowDC selected.
  DrawFillPolygon(dc, shifted.data(), count, PaintColorProperty(*this, P_ID_SHADOW_COLOR),
                  PaintColorProperty(*this, P_ID_SHADOW_PATTERN_COLOR),
                  static_cast<UINT>(PaintIntProperty(*this, P_ID_SHADOW_FILL_TYPE)));
}

void CFODrawShape::DrawShadowBezier(CDC* dc, const POINT* points, int count) {
  if (points == nullptr || count <= 0) return;
  const std::vector<POINT> shifted = PaintShadowPoints(*this, points, count);
  DrawFillBezier(dc, shifted.data(), count, PaintColorProperty(*this, P_ID_SHADOW_COLOR),
                 PaintColorProperty(*this, P_ID_SHADOW_PATTERN_COLOR),
                 static_cast<UINT>(PaintIntProperty(*this, P_ID_SHADOW_FILL_TYPE)));
}

void CFODrawShape::DrawShadowPath(CDC* dc, const POINT* points, int count) {
  if (points == nullptr || count <= 0) return;
  const std::vector<POINT> shifted = PaintShadowPoints(*this, points, count);
  DrawFillPath(dc, shifted.data(), count, PaintColorProperty(*this, P_ID_SHADOW_COLOR),
               PaintColorProperty(*this, P_ID_SHADOW_PATTERN_COLOR),
               static_cast<UINT>(PaintIntProperty(*this, P_ID_SHADOW_FILL_TYPE)));
}

void CFODrawShape::FillGradientRect(CDC* dc, const CRect& rect, COLORREF from, COLORREF to, int kind) {
  FOFillGradient(dc, rect, from, to, kind, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Focus frame and preview

void CFODrawShape::DrawFocusFrame(CDC* dc, const CRect& rect) {
  CRect frame = rect;
  // The band lies 6 units outside the rectangle on every side: (10,10,50,30) becomes (4,4,56,36).
  frame.InflateRect(6, 6);
  FODrawFocusBand(dc, frame);
}

void CFODrawShape::GetPreviewBitmap(CBitmap* bitmap, int cx, int cy, COLORREF background) {
  // The given bitmap is left untouched for a missing bitmap or a non-positive size.
  if (bitmap == nullptr || cx <= 0 || cy <= 0) return;
  const CRect bound = GetBoundRect();
  const int w = bound.Width(), h = bound.Height();
  // Bitmaps like the screen's, made without a screen DC (which would copy the whole screen).
  HDC screenDC = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  CDC* screen = CDC::FromHandle(screenDC);
  CDC work;
  CBitmap workBitmap;
  work.CreateCompatibleDC(screen);
  // The work bitmap is 5 units wider and taller than the bound rectangle.
  workBitmap.CreateCompatibleBitmap(screen, w + 5, h + 5);
  CBitmap* oldWork = work.SelectObject(&workBitmap);
  work.FillSolidRect(0, 0, w + 5, h + 5, background);
  PrepareDC(&work);
  OnDraw(&work);
  ClearDC(&work);

  // Any bitmap the object already held is released before the new one is made.
  bitmap->DeleteObject();
  bitmap->CreateCompatibleBitmap(screen, cx, cy);
  CDC target;
  target.CreateCompatibleDC(screen);
  CBitmap* oldTarget = target.SelectObject(bitmap);
  target.FillSolidRect(0, 0, cx, cy, background);
  // The picture keeps its proportions: the longer side fills the target.
  const long long W = static_cast<long long>(w) + 4, H = static_cast<long long>(h) + 4;
  long long tw = cx, th = cy;
  if (H < W) th = H * cx / W;
  else if (W < H) tw = W * cy / H;
  target.StretchBlt(static_cast<int>((cx - tw) / 2 + 1), static_cast<int>((cy - th) / 2 + 1), static_cast<int>(tw - 1),
                    static_cast<int>(th - 1), &work, 0, 0, w + 5, h + 5, SRCCOPY);
  target.SelectObject(oldTarget);
  work.SelectObject(oldWork);
  // The information context made above is released here.
  DeleteDC(screenDC);
}

// ---------------------------------------------------------------------------------------------
// Drag feedback

void CFODrawShape::PrepareTrackDC(CDC* dc) {
  dc->SaveDC();
  // The dotted pen is created once, on first use, and kept in the shape for later drags.
  if (m_hTrackPen == nullptr) m_hTrackPen = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
  dc->SelectObject(m_hTrackPen);
  dc->SelectStockObject(NULL_BRUSH);
  // With NOT-XOR, drawing the same outline twice restores the pixels, so the old feedback is
  // erased by repainting it.
  dc->SetROP2(R2_NOTXORPEN);
  dc->SetBkMode(TRANSPARENT);
}

void CFODrawShape::OnDrawTrack(CDC* dc) {
  // A polygon needs at least two points; with fewer, nothing is drawn.
  if (m_nTrackPointCount > 1) dc->Polygon(m_trackPoints.data(), m_nTrackPointCount);
}

void CFODrawShape::ClearTrackDC(CDC* dc) { dc->RestoreDC(-1); }

void CFODrawShape::DrawTrack(CDC* dc) {
  PrepareTrackDC(dc);
  OnDrawTrack(dc);
  ClearTrackDC(dc);
}

void CFODrawShape::TrackMoveToRect(CRect rect, int handle, CPoint point, int a, int b) {
  // The tracking copy must hold the four corners of a rectangle.
  if (m_nTrackPointCount < 4) return;
  LONG x1 = rect.left, y1 = rect.top, x2 = rect.right, y2 = rect.bottom;
  // Handles 0 and 4 move two edges at once, the odd handles move one edge, and any other value
  // keeps the rectangle; e.g. rect (10,10,50,40) with handle 7 and point (70,25) becomes
  // (10,10,70,40).
  switch (handle) {
    case 0: x2 = point.x; y2 = point.y; break;
    case 1: y2 = point.y; break;
    case 2: x1 = point.x; y2 = point.y; break;
    case 3: x1 = point.x; break;
    case 4: x1 = point.x; y1 = point.y; break;
    case 5: y1 = point.y; break;
    case 6: x2 = point.x; y1 = point.y; break;
    case 7: x2 = point.x; break;
    default: break;
  }
  // The old rectangle is taken from corners 0 and 2 before they are overwritten.
  const CRect oldRect(m_trackPoints[0], m_trackPoints[2]);
  // The corners are not normalised, so dragging past the opposite edge leaves x1 above x2.
  m_trackPoints[0] = POINT{x1, y1};
  m_trackPoints[1] = POINT{x1, y2};
  m_trackPoints[2] = POINT{x2, y2};
  m_trackPoints[3] = POINT{x2, y1};
  OnTrackRectChanged(oldRect, CRect(x1, y1, x2, y2), a, b);
}
