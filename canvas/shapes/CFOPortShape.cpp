/*
 * Implements the port: a one-point shape with type code 90 and no shadow, whose box is sized by
 * its width and height properties. Its position can be set directly, placed at stored fractions of
 * a rectangle, or moved in the tracking copy. Each link in its list is copied with it and tracked
 * with it.
 */
#include "canvas/shapes/CFOPortShape.h"

#include <algorithm>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFODrawPortsShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/FOGeometry.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CDC.h"

IMPLEMENT_SERIAL(CFOPortShape, CFODrawShape, VERSIONABLE_SCHEMA | 1)

namespace {
CFOPropertyValue PortIntValue(int v) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_nValue = v;
  value.m_bValue = v;
  value.m_nType = CFOPropertyValue::TypeInt;
  return value;
}

CFOPropertyValue PortStringValue(const CString& text) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_strValue = text;
  value.m_nType = CFOPropertyValue::TypeString;
  return value;
}

// Edges are summed in long long and saturated. With PortBox at the origin as the grow rectangle, a
// bound is widened by half the port size on each side.
CRect PortGrown(const CRect& r, const CRect& grow) {
  return CRect(zurerer::SaturateLong(static_cast<long long>(r.left) + grow.left), zurerer::SaturateLong(static_cast<long long>(r.top) + grow.top),
               zurerer::SaturateLong(static_cast<long long>(r.right) + grow.right),
               zurerer::SaturateLong(static_cast<long long>(r.bottom) + grow.bottom));
}

// Links are shapes; a port asks them only what every shape answers.
CFODrawShape* PortLinkShape(FOIUnknown* link) { return dynamic_cast<CFODrawShape*>(link); }
}  // namespace

CFOPortShape::CFOPortShape() {
  SetPointCount(1);
  SetPropValue(P_ID_TYPE, PortIntValue(90));
  SetPropValue(P_ID_SHADOW, PortIntValue(FALSE));
  ApplyDefaultProperties();
}

CFOPortShape::CFOPortShape(const CFOPortShape& source)
    : CFODrawShape(source), m_dRelativeX(source.m_dRelativeX), m_dRelativeY(source.m_dRelativeY) {
  // Each link that is a draw shape is copied through its own Copy, so the copy's list holds those
  // new shapes; any other entry is skipped.
  for (POSITION pos = source.m_links.GetHeadPosition(); pos != nullptr;)
    if (CFODrawShape* link = PortLinkShape(source.m_links.GetNext(pos))) m_links.AddTail(link->Copy());
  // The copy is hit-tested by its own box at once.
  UpdateArea();
}

CFOPortShape::~CFOPortShape() { RemoveAllLinks(); }

CFODrawShape* CFOPortShape::Copy() const { return new CFOPortShape(*this); }

void CFOPortShape::Serialize(CArchive& ar) {
  CFODrawShape::Serialize(ar);
  if (ar.IsStoring()) {
    // The two DWORDs are written as 0 and discarded on load.
    ar << static_cast<DWORD>(0) << static_cast<DWORD>(0) << m_dRelativeX << m_dRelativeY;
    return;
  }
  DWORD reserved = 0;
  ar >> reserved >> reserved >> m_dRelativeX >> m_dRelativeY;
}

void CFOPortShape::Create(const CRect& rect, CString caption) {
  SetPointCount(1);
  // The centre is summed in long long, so (10, 10, 30, 50) gives (20, 30). Create also detaches
  // the owner and draws a fresh random key name.
  m_points[0] = POINT{static_cast<LONG>((static_cast<long long>(rect.left) + rect.right) / 2),
                      static_cast<LONG>((static_cast<long long>(rect.top) + rect.bottom) / 2)};
  m_pOwner = nullptr;
  SetPropValue(P_ID_CAPTION, PortStringValue(caption));
  ResetKeyName();
  ApplyMatrixToPoints();
  UpdateArea();
}

void CFOPortShape::CreatePortAt(int x, int y, CFODrawPortsShape* owner) {
  SetPointCount(1);
  m_points[0] = POINT{x, y};
  m_pOwner = owner;
  ResetKeyName();
  ApplyMatrixToPoints();
  UpdateArea();
}

void CFOPortShape::ResetKeyName() { SetPropValue(P_ID_NAME, PortStringValue(FOMakeRandomKey())); }

int CFOPortShape::GetPortWidth() const {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  return GetPropValue(value, P_ID_PORT_WIDTH) ? value.m_nValue : 8;
}

int CFOPortShape::GetPortHeight() const {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  return GetPropValue(value, P_ID_PORT_HEIGHT) ? value.m_nValue : 8;
}

CRect CFOPortShape::PortBox(const POINT& point) const {
  // Half sizes are truncated, so width 8 or 9 gives ±4; a point (100, 50) of size 8 has the box
  // (96, 46, 104, 54).
  const long long hw = GetPortWidth() / 2, hh = GetPortHeight() / 2;
  return CRect(zurerer::SaturateLong(point.x - hw), zurerer::SaturateLong(point.y - hh), zurerer::SaturateLong(point.x + hw), zurerer::SaturateLong(point.y + hh));
}

void CFOPortShape::RebuildArea(CFOArea* area) {
  if (area == nullptr || m_nPointCount != 1) return;
  const CRect box = PortBox(m_points[0]);
  const POINT corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  area->CreateFromPolygon(corners, 4);
  m_rcPosition = area->GetBoundRect();
}

void CFOPortShape::UpdateBoundRect() {
  if (m_nPointCount < 1) return;
  const CRect bound = FOGetPointBufferBoundRect(m_points.data(), m_nPointCount);
  // For a single point this equals PortBox around that point; the box at (0, 0) supplies the
  // half-size offsets.
  m_rcPosition = PortGrown(bound, PortBox(POINT{0, 0}));
}

CRect CFOPortShape::GetTrackBoundRect() const {
  if (m_nTrackPointCount < 1) return CRect(0, 0, 0, 0);
  const CRect bound = FOGetPointBufferBoundRect(m_trackPoints.data(), m_nTrackPointCount);
  return PortGrown(bound, PortBox(POINT{0, 0}));
}

BOOL CFOPortShape::PtInPort(const POINT& point) const {
  if (m_nPointCount < 1) return FALSE;
  const CRect bound = FOGetPointBufferBoundRect(m_points.data(), m_nPointCount);
  const long long hw = GetPortWidth() / 2, hh = GetPortHeight() / 2;
  // Left and top are inclusive, right and bottom exclusive: for (100, 50) of size 8, x runs from
  // 96 to 103 and y from 46 to 53.
  return point.x >= bound.left - hw && point.x < bound.right + hw && point.y >= bound.top - hh &&
         point.y < bound.bottom + hh;
}

void CFOPortShape::DrawPortBox(CDC* dc, const POINT& point) {
  // Quarter sizes draw a box half as wide as the hit box, so size 8 gives ±2. The corners go to
  // device units before the mapping is reset to MM_TEXT with zero origins, and RestoreDC puts the
  // mapping back. Style 0 is a rectangle, 1 an ellipse and 2 a diamond; other values draw nothing.
  const long long qw = GetPortWidth() / 4, qh = GetPortHeight() / 4;
  POINT corners[2] = {{zurerer::SaturateLong(point.x - qw), zurerer::SaturateLong(point.y - qh)}, {zurerer::SaturateLong(point.x + qw), zurerer::SaturateLong(point.y + qh)}};
  dc->LPtoDP(corners, 2);
  const CRect box(corners[0], corners[1]);
  CFOPropertyValue style(CFOPropertyValue::kUnstamped);
  GetPropValue(style, P_ID_PORT_SHAPE);
  dc->SaveDC();
  dc->SetMapMode(MM_TEXT);
  dc->SetViewportOrg(0, 0);
  dc->SetWindowOrg(0, 0);
  const int cx = static_cast<int>((static_cast<long long>(box.left) + box.right) / 2);
  const int cy = static_cast<int>((static_cast<long long>(box.top) + box.bottom) / 2);
  switch (style.m_nValue) {
    case 0: dc->Rectangle(box); break;
    case 1: dc->Ellipse(box); break;
    case 2: {
      const POINT diamond[5] = {{box.left, cy}, {cx, box.bottom}, {box.right, cy}, {cx, box.top}, {box.left, cy}};
      dc->Polygon(diamond, 5);
      break;
    }
    default: break;
  }
  dc->RestoreDC(-1);
}

void CFOPortShape::OnDrawShape(CDC* dc) {
  if (m_nPointCount != 1) return;
  DrawPortBox(dc, m_points[0]);
}

void CFOPortShape::OnDrawShapeAlt(CDC* dc) { OnDrawShape(dc); }

void CFOPortShape::OnDrawTrack(CDC* dc) {
  // The base draws first, then the box at the tracking point, then each link's OnDrawTrack.
  CFODrawShape::OnDrawTrack(dc);
  if (m_nTrackPointCount >= 1) DrawPortBox(dc, m_trackPoints[0]);
  for (POSITION pos = m_links.GetHeadPosition(); pos != nullptr;)
    if (CFODrawShape* link = PortLinkShape(m_links.GetNext(pos))) link->OnDrawTrack(dc);
}

int CFOPortShape::GetHandlePoints(CFOPointArray& points) {
  // A port offers no handles or spot points, so it has nothing to drag by handle.
  points.SetSize(0);
  return 0;
}

void CFOPortShape::GetSpotPoints(CFOPointArray& points) { points.SetSize(0); }

CPoint CFOPortShape::GetPortPoint() const {
  return m_nPointCount >= 1 ? CPoint(m_points[0].x, m_points[0].y) : CPoint(0, 0);
}

void CFOPortShape::SetPortPoint(const POINT& point) {
  if (m_nPointCount < 1) SetPointCount(1);
  POINT stored = point;
  // The device point is mapped back through the inverse matrix so stored and device coordinates
  // agree; an empty port first grows to one point.
  GetMatrixCreate()->InverseTransformPoint(stored);
  m_storedPoints[0] = stored;
  m_points[0] = point;
  ResetTrack();
  UpdateArea();
}

namespace {
POINT PortPlaceIn(const CRect& rect, double x, double y) {
  // The point is placed at fractions of the rectangle and rounded: (0, 0, 200, 100) at (0.25, 1.0)
  // gives (50, 100). Values outside 0 to 1 land outside the rectangle.
  return POINT{FORound(rect.left + (static_cast<double>(rect.right) - rect.left) * x),
               FORound(rect.top + (static_cast<double>(rect.bottom) - rect.top) * y)};
}
}  // namespace

void CFOPortShape::PlaceInRect(const CRect& rect) { SetPortPoint(PortPlaceIn(rect, m_dRelativeX, m_dRelativeY)); }

void CFOPortShape::PlaceTrackInRect(const CRect& rect) {
  SetTrackPortPoint(PortPlaceIn(rect, m_dRelativeX, m_dRelativeY));
}

CPoint CFOPortShape::GetTrackPortPoint() const {
  return m_nTrackPointCount >= 1 ? CPoint(m_trackPoints[0].x, m_trackPoints[0].y) : CPoint(0, 0);
}

void CFOPortShape::SetTrackPortPoint(const POINT& point) {
  // Without a tracking point nothing happens; otherwise each link's tracking copy is reset after
  // the move.
  if (m_nTrackPointCount < 1) return;
  m_trackPoints[0] = point;
  for (POSITION pos = m_links.GetHeadPosition(); pos != nullptr;)
    if (CFODrawShape* link = PortLinkShape(m_links.GetNext(pos))) link->ResetTrack();
}

POSITION CFOPortShape::AddLink(FOIUnknown* link) {
  if (link == nullptr) return nullptr;
  // A link already listed keeps its position, so no link is listed twice; null gives nullptr.
  if (const POSITION at = m_links.Find(link)) return at;
  return m_links.AddTail(link);
}

void CFOPortShape::RemoveLink(FOIUnknown* link) {
  if (const POSITION at = link != nullptr ? m_links.Find(link) : nullptr) m_links.RemoveAt(at);
}

void CFOPortShape::RemoveAllLinks() { m_links.RemoveAll(); }

void CFOPortShape::SetRelativePosition(double x, double y) {
  m_dRelativeX = x;
  m_dRelativeY = y;
}

BOOL CFOPortShape::IsCenterPort() const {
  // The comparison is exact: only fractions of exactly 0.5 count, and only while the global flag
  // is on.
  return m_dRelativeX == 0.5 && m_dRelativeY == 0.5 && FOGetGlobalData().bCenterPort;
}
