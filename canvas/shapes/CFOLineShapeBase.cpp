/*
 * Implements what the line and the stroke share. UpdateFromProperties recreates both owned line
 * ends from the stored types and sizes them from the line width. Every draw, shadow, track and
 * area pass first lays the ends against its own point chain through PlaceEnds. Point moves go
 * through ComputePointMove; OffsetPoint maps its results back into stored points, while
 * TrackOffsetPoint writes them only to the tracking copy.
 */
#include "canvas/shapes/CFOLineShapeBase.h"

#include <algorithm>
#include <vector>

#include "canvas/shapes/CFOArrowObjects.h"
#include "canvas/shapes/CFOBaseEndObject.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/FOGeometry.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"

namespace {

// The result of GetPropValue is not checked, so an absent property yields whatever the unstamped
// value already holds.
int LineIntProperty(const CFOCompProperties* properties, int id) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  properties->GetPropValue(value, id);
  return value.m_nValue;
}

COLORREF LineColorProperty(const CFOCompProperties* properties, int id) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  properties->GetPropValue(value, id);
  return value.m_crValue;
}

// Sizes and colours of a line end from the line's properties: width and length grow with the line.
void LineConfigureEnd(CFOBaseEndObject* end, const CFOCompProperties* properties, int widthId, int lengthId) {
  // The sums run in long long and are saturated into a long. With width property 6, length
  // property 10 and a line width of 2, the end is 8 wide and 14 long.
  const long long lineWidth = properties->GetLineWidth();
  end->SetWidth(zurerer::SaturateLong(LineIntProperty(properties, widthId) + lineWidth));
  end->SetLength(zurerer::SaturateLong(LineIntProperty(properties, lengthId) + 2 * lineWidth));
  end->SetLineColor(properties->GetLineColor());
  end->SetLineWidth(properties->GetLineWidth());
  end->SetPenStyle(properties->GetPenStyle());
  end->ReleaseBrush();
  end->SetBkColor(properties->GetFillColor());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction, copying, destruction

CFOLineShapeBase::CFOLineShapeBase(int typeCode, BOOL pointEditing) {
  m_bCanTransform = TRUE;
  SetIntProperty(P_ID_TYPE, typeCode);
  if (CFOCompProperties* properties = GetCompProperties()) {
    properties->SetFillType(1);
    properties->ReleaseFillBrush();
    CFOPropertyValue fill(CFOPropertyValue::kUnstamped);
    fill.m_crValue = 0;
    fill.m_nType = CFOPropertyValue::TypeColor;
    properties->SetPropValue(P_ID_FILL_COLOR, fill);
  }
  m_bOrthogonal = FALSE;
  m_bPointEditing = pointEditing;
  m_bShadowOn = TRUE;
  m_bFillOn = FALSE;
  ApplyDefaultProperties();
}

// Both end pointers start as nullptr from their initialisers, so the deletes inside CopyEndsFrom
// do nothing here.
CFOLineShapeBase::CFOLineShapeBase(const CFOLineShapeBase& source) : CFODrawShape(source) {
  m_bCanTransform = TRUE;
  m_bOrthogonal = source.IsOrthogonalLine();
  CopyEndsFrom(source);
}

CFOLineShapeBase::~CFOLineShapeBase() {
  delete m_pStartArrow;
  delete m_pEndArrow;
}

void CFOLineShapeBase::CopyFrom(const CFOLineShapeBase& source) {
  // Without this guard CopyEndsFrom would delete the ends before copying them.
  if (&source == this) return;
  CFODrawShape::CopyFrom(source);
  m_bOrthogonal = source.IsOrthogonalLine();
  CopyEndsFrom(source);
}

// A copy keeps the look of the source's line ends (sizes, colours, pen), not their class defaults,
// so a board copied with its lines shows the same arrows.
void CFOLineShapeBase::CopyEndsFrom(const CFOLineShapeBase& source) {
  delete m_pStartArrow;
  m_pStartArrow = source.m_pStartArrow != nullptr ? source.m_pStartArrow->Copy() : nullptr;
  delete m_pEndArrow;
  m_pEndArrow = source.m_pEndArrow != nullptr ? source.m_pEndArrow->Copy() : nullptr;
}

void CFOLineShapeBase::SetIntProperty(int id, int value) {
  CFOCompProperties* properties = GetCompProperties();
  if (properties == nullptr) return;
  CFOPropertyValue v(CFOPropertyValue::kUnstamped);
  v.m_nValue = value;
  v.m_nType = CFOPropertyValue::TypeInt;
  properties->SetPropValue(id, v);
}

// ---------------------------------------------------------------------------------------------
// Line ends

void CFOLineShapeBase::SetStartArrowObject(CFOBaseEndObject* end) {
  // Passing the current end again does nothing, because the delete would otherwise free the object
  // being stored. With NULL the type property becomes 0 and SetStartArrow(0) runs.
  if (end != nullptr && end == m_pStartArrow) return;
  delete m_pStartArrow;
  m_pStartArrow = end;
  if (end == nullptr) {
    SetIntProperty(P_ID_START_ARROW, 0);
    SetStartArrow(0);
  }
}

void CFOLineShapeBase::SetEndArrowObject(CFOBaseEndObject* end) {
  if (end != nullptr && end == m_pEndArrow) return;
  delete m_pEndArrow;
  m_pEndArrow = end;
  if (end == nullptr) {
    SetIntProperty(P_ID_END_ARROW, 0);
    SetEndArrow(0);
  }
}

void CFOLineShapeBase::RemoveStartArrowObject() {
  if (m_pStartArrow == nullptr) return;
  delete m_pStartArrow;
  m_pStartArrow = nullptr;
  SetIntProperty(P_ID_START_ARROW, 0);
}

void CFOLineShapeBase::RemoveEndArrowObject() {
  if (m_pEndArrow == nullptr) return;
  delete m_pEndArrow;
  m_pEndArrow = nullptr;
  SetIntProperty(P_ID_END_ARROW, 0);
}

void CFOLineShapeBase::SetStartArrow(const int& type) {
  // The type is copied before the calls below write P_ID_START_ARROW, so it cannot change under
  // them. When FOCreateEndObject returns null, the property keeps the type but no end object
  // exists.
  const int value = type;
  RemoveStartArrowObject();
  SetIntProperty(P_ID_START_ARROW, value);
  if (CFOBaseEndObject* end = FOCreateEndObject(value)) SetStartArrowObject(end);
}

void CFOLineShapeBase::SetEndArrow(const int& type) {
  const int value = type;
  RemoveEndArrowObject();
  SetIntProperty(P_ID_END_ARROW, value);
  if (CFOBaseEndObject* end = FOCreateEndObject(value)) SetEndArrowObject(end);
}

void CFOLineShapeBase::UpdateFromProperties() {
  CFODrawShape::UpdateFromProperties();
  CFOCompProperties* properties = GetCompProperties();
  if (properties == nullptr) return;
  // Only with pen style 0 are the cached line and shadow pens released and P_ID_NULL_PEN set; the
  // flag is TRUE exactly when the line width is 0.
  if (properties->GetPenStyle() == 0) {
    properties->ReleaseLinePen();
    properties->ReleaseShadowPen();
    CFOPropertyValue noLine(CFOPropertyValue::kUnstamped);
    noLine.m_bValue = properties->GetLineWidth() == 0;
    noLine.m_nType = CFOPropertyValue::TypeBool;
    properties->SetPropValue(P_ID_NULL_PEN, noLine);
  }
  // On every property update the ends are recreated from the stored types and then sized by
  // LineConfigureEnd. This replaces any end installed through SetStartArrowObject.
  SetStartArrow(properties->GetStartArrowType());
  if (m_pStartArrow != nullptr) LineConfigureEnd(m_pStartArrow, properties, P_ID_START_ARROW_WIDTH, P_ID_START_ARROW_LENGTH);
  SetEndArrow(properties->GetEndArrowType());
  if (m_pEndArrow != nullptr) LineConfigureEnd(m_pEndArrow, properties, P_ID_END_ARROW_WIDTH, P_ID_END_ARROW_LENGTH);
}

// A chain of fewer than two points has no direction to lay a line end against: its ends are
// neither drawn nor part of the area.
BOOL CFOLineShapeBase::PlaceEnds(const POINT* points, int count) {
  // The start end is laid from the first point toward the second, and the finish end from the last
  // point toward the one before. For (0, 0), (10, 0), (10, 20) the start end gets (0, 0) then (10,
  // 0), and the finish end gets (10, 20) then (10, 0).
  if (points == nullptr || count < 2) return FALSE;
  if (m_pStartArrow != nullptr) m_pStartArrow->SetLineCoords(points[0].x, points[0].y, points[1].x, points[1].y);
  if (m_pEndArrow != nullptr)
    m_pEndArrow->SetLineCoords(points[count - 1].x, points[count - 1].y, points[count - 2].x, points[count - 2].y);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CFOLineShapeBase::DrawPolyline(CDC* dc, const POINT* points, int count) {
  // The background mode is switched to transparent only for the polyline and then put back, so the
  // caller's DC keeps its own mode.
  const int mode = dc->SetBkMode(TRANSPARENT);
  if (count > 0) dc->Polyline(points, count);
  dc->SetBkMode(mode);
}

void CFOLineShapeBase::OnDrawShape(CDC* dc) {
  if (dc == nullptr) return;
  DrawPolyline(dc, m_points.data(), m_nPointCount);
  if (!PlaceEnds(m_points.data(), m_nPointCount)) return;
  if (m_pStartArrow != nullptr) m_pStartArrow->DrawEnd(dc);
  if (m_pEndArrow != nullptr) m_pEndArrow->DrawEnd(dc);
}

void CFOLineShapeBase::OnDrawShapeAlt(CDC* dc) { OnDrawShape(dc); }

void CFOLineShapeBase::PrepareShadowDC(CDC* dc) {
  // SaveDC runs before either early return, so every call pushes exactly one saved state whether
  // or not the shadow is set up.
  dc->SaveDC();
  CFOCompProperties* properties = GetCompProperties();
  if (properties == nullptr || !m_bShadowOn) return;
  dc->SelectObject(static_cast<HGDIOBJ>(properties->GetShadowBrush(dc->m_hDC)));
  dc->SelectObject(static_cast<HGDIOBJ>(properties->GetShadowPen(dc->m_hDC)));
  dc->SetBkMode(TRANSPARENT);
  dc->SetBkColor(LineColorProperty(properties, P_ID_SHADOW_COLOR));
  dc->SetTextColor(LineColorProperty(properties, P_ID_SHADOW_PATTERN_COLOR));
}

void CFOLineShapeBase::OnDrawShadow(CDC* dc) {
  const CFOCompProperties* properties = GetCompProperties();
  if (dc == nullptr || properties == nullptr) return;
  // The shadow is a shifted copy of the device points. Laying the ends against it leaves them at
  // the shadow position until the next PlaceEnds.
  std::vector<POINT> shifted(m_points.begin(), m_points.begin() + m_nPointCount);
  for (POINT& p : shifted) p = FOShiftPoint(p, properties->GetShadowOffsetX(), properties->GetShadowOffsetY());
  DrawPolyline(dc, shifted.data(), m_nPointCount);
  if (!PlaceEnds(shifted.data(), m_nPointCount)) return;
  if (m_pStartArrow != nullptr) m_pStartArrow->OnDraw(dc);
  if (m_pEndArrow != nullptr) m_pEndArrow->OnDraw(dc);
}

void CFOLineShapeBase::OnDrawTrack(CDC* dc) {
  if (dc == nullptr) return;
  if (m_nTrackPointCount > 0) dc->Polyline(m_trackPoints.data(), m_nTrackPointCount);
  if (!PlaceEnds(m_trackPoints.data(), m_nTrackPointCount)) return;
  if (m_pStartArrow != nullptr) m_pStartArrow->OnDraw(dc);
  if (m_pEndArrow != nullptr) m_pEndArrow->OnDraw(dc);
}

// ---------------------------------------------------------------------------------------------
// Area and archive

void CFOLineShapeBase::RebuildArea(CFOArea* area) {
  // An empty chain leaves both the area and m_rcPosition as they were. Otherwise the polyline's
  // area and each present end's figure are merged, and the bound of the result becomes the
  // position.
  if (area == nullptr || m_nPointCount <= 0) return;
  area->CreateFromPoints(m_points.data(), m_nPointCount, CFOArea::kPolyline);
  if (PlaceEnds(m_points.data(), m_nPointCount)) {
    for (CFOBaseEndObject* end : {m_pStartArrow, m_pEndArrow}) {
      if (end == nullptr) continue;
      CFOArea figure;
      end->BuildArea(&figure);
      area->Append(figure);
    }
  }
  m_rcPosition = area->GetBoundRect();
}

void CFOLineShapeBase::Serialize(CArchive& ar) {
  CFODrawShape::Serialize(ar);
  if (ar.IsStoring()) {
    // The record after the draw-shape part is the flag as a DWORD, then each end through
    // WriteObject, which is called even when the end is nullptr.
    ar << static_cast<DWORD>(m_bOrthogonal);
    ar.WriteObject(m_pStartArrow);
    ar.WriteObject(m_pEndArrow);
    return;
  }
  DWORD orthogonal = 0;
  ar >> orthogonal;
  m_bOrthogonal = static_cast<BOOL>(orthogonal);
  delete m_pStartArrow;
  m_pStartArrow = nullptr;
  delete m_pEndArrow;
  m_pEndArrow = nullptr;
  // Owned slots: a line end is read new or not at all; one shared with another line would be
  // deleted twice.
  m_pStartArrow = ReadOwned<CFOBaseEndObject>(ar);
  m_pEndArrow = ReadOwned<CFOBaseEndObject>(ar);
}

// ---------------------------------------------------------------------------------------------
// Points and orthogonal routing

void CFOLineShapeBase::ReplacePoints(const POINT* points, int count) {
  // A negative count is clamped to 0; a null buffer still sets the count but copies no
  // coordinates.
  SetPointCount(std::max(count, 0));
  if (points != nullptr && count > 0) std::copy(points, points + count, m_points.begin());
  ApplyMatrixToPoints();
}

// Device positions come from the stored points through the current matrix. Without the orthogonal
// flag only the moved point is written. With it, a neighbour takes the same offset, minus any
// component that would tilt its segment to a fixed first or last point. Example: (0, 0), (50, 0),
// (50, 100), (100, 100) with point 1 moved by (10, 5) gives (0, 0), (60, 0), (60, 100), (100,
// 100).
int CFOLineShapeBase::ComputePointMove(int index, int dx, int dy, int indices[3], POINT positions[3]) const {
  const int n = m_nPointCount;
  const CFOMatrix matrix = CurrentMatrix();
  auto device = [this, &matrix](int i) {
    POINT p = m_storedPoints[static_cast<std::size_t>(i)];
    matrix.TransformPoint(p);
    return p;
  };
  const POINT p = device(index);
  int written = 0;
  if (m_bOrthogonal) {
    const POINT first = device(0), last = device(n - 1);
    if (index == 1) {
      const POINT prev = device(0);
      if (p.x == prev.x) dx = 0;
      if (p.y == prev.y) dy = 0;
    }
    if (index == n - 2) {
      const POINT next = device(n - 1);
      if (next.x == p.x) dx = 0;
      if (next.y == p.y) dy = 0;
    }
    if (index >= 2) {
      const POINT prev = device(index - 1);
      int ox = dx, oy = dy;
      // When the last point moves, its neighbour keeps only the offset that leaves their shared
      // segment axis-aligned: a vertical segment passes on only dx.
      if (index == n - 1) {
        if (last.x == prev.x) oy = 0;
        if (last.y == prev.y) ox = 0;
      }
      if (index == 2) {
        if (first.x == prev.x) ox = 0;
        if (first.y == prev.y) oy = 0;
      }
      indices[written] = index - 1;
      positions[written++] = FOShiftPoint(prev, ox, oy);
    }
    if (index <= n - 3) {
      const POINT next = device(index + 1);
      int ox = dx, oy = dy;
      if (index == n - 3) {
        if (last.x == next.x) ox = 0;
        if (last.y == next.y) oy = 0;
      }
      if (index == 0) {
        if (first.x == next.x) oy = 0;
        if (first.y == next.y) ox = 0;
      }
      indices[written] = index + 1;
      positions[written++] = FOShiftPoint(next, ox, oy);
    }
  }
  indices[written] = index;
  positions[written++] = FOShiftPoint(p, dx, dy);
  return written;
}

BOOL CFOLineShapeBase::OffsetPoint(int index, int dx, int dy) {
  if (index < 0 || index >= m_nPointCount) return FALSE;
  int indices[3];
  POINT positions[3];
  const int count = ComputePointMove(index, dx, dy, indices, positions);
  for (int i = 0; i < count; ++i) {
    POINT stored = positions[i];
    // Each new device position is mapped back into stored coordinates, and UpdatePoints then
    // derives the device points from them again.
    MapBack(stored);
    m_storedPoints[static_cast<std::size_t>(indices[i])] = stored;
  }
  UpdatePoints();
  UpdateArea();
  return TRUE;
}

BOOL CFOLineShapeBase::TrackOffsetPoint(int index, int dx, int dy) {
  if (index < 0 || index >= m_nTrackPointCount || index >= m_nPointCount) return FALSE;
  // The tracking matrix is set to the current one, and neighbours beyond the tracking copy's count
  // are skipped.
  m_trackMatrix = CurrentMatrix();
  int indices[3];
  POINT positions[3];
  const int count = ComputePointMove(index, dx, dy, indices, positions);
  for (int i = 0; i < count; ++i)
    if (indices[i] < m_nTrackPointCount) m_trackPoints[static_cast<std::size_t>(indices[i])] = positions[i];
  return TRUE;
}

BOOL CFOLineShapeBase::HasOrthogonalSegments() const {
  for (int i = 1; i < m_nPointCount; ++i) {
    const POINT& a = m_points[static_cast<std::size_t>(i - 1)];
    const POINT& b = m_points[static_cast<std::size_t>(i)];
    if (a.x != b.x && a.y != b.y) return FALSE;
  }
  return TRUE;
}

CPoint CFOLineShapeBase::GetSidePoint(const CRect& rect, int side) const {
  // The midpoints are summed in long long so edges near the int limits cannot overflow. For (0, 0,
  // 100, 40), side 1 is (50, 0), side 3 is (100, 20), and any number outside 0 to 7 gives (50,
  // 20).
  const int cx = static_cast<int>((static_cast<long long>(rect.left) + rect.right) / 2);
  const int cy = static_cast<int>((static_cast<long long>(rect.top) + rect.bottom) / 2);
  switch (side) {
    case 0: return CPoint(rect.left, rect.top);
    case 1: return CPoint(cx, rect.top);
    case 2: return CPoint(rect.right, rect.top);
    case 3: return CPoint(rect.right, cy);
    case 4: return CPoint(rect.right, rect.bottom);
    case 5: return CPoint(cx, rect.bottom);
    case 6: return CPoint(rect.left, rect.bottom);
    case 7: return CPoint(rect.left, cy);
    default: return CPoint(cx, cy);
  }
}

// When the span is wider than tall and the y values differ, (0, 0) to (100, 40) becomes (0, 0),
// (50, 0), (50, 40), (100, 40). When it is taller and the x values differ, the bends are the left
// and right centres instead. A shared x or y leaves a straight two-point chain, and any previous
// middle points are dropped.
void CFOLineShapeBase::MakeOrthogonal() {
  // A single point has no route to make.
  if (m_nPointCount < 2) return;
  const POINT s = m_points.front(), t = m_points[static_cast<std::size_t>(m_nPointCount - 1)];
  const long long dx = static_cast<long long>(t.x) - s.x, dy = static_cast<long long>(t.y) - s.y;
  const CRect span(s.x, s.y, t.x, t.y);
  std::vector<POINT> route{s};
  auto place = [&route](const CPoint& p) {
    for (const POINT& q : route)
      if (q.x == p.x && q.y == p.y) return;
    route.push_back(POINT{p.x, p.y});
  };
  if (std::llabs(dx) > std::llabs(dy) && s.y != t.y) {
    place(GetSidePoint(span, 1));
    place(GetSidePoint(span, 5));
  } else if (std::llabs(dx) <= std::llabs(dy) && s.x != t.x) {
    place(GetSidePoint(span, 7));
    place(GetSidePoint(span, 3));
  }
  route.push_back(t);
  ReplacePoints(route.data(), static_cast<int>(route.size()));
}
