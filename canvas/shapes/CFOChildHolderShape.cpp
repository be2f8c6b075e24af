/*
 * A shape that holds a list of child shapes and passes geometry, tracking, drawing, key and mouse
 * calls on to them, keeping its own four corner points at the union of the children's bounds. Each
 * area or bound update recomputes that union and stores the corners twice, as given in m_points
 * and mapped back through MapBack in m_storedPoints. Removing children first detaches text
 * children that point back to this holder, then drops them from the list. Mouse events go to the
 * children under the point and reach the base class only when none is hit. Children are archived
 * as a count followed by the objects, and the count is checked before reading.
 */
#include "canvas/shapes/CFOChildHolderShape.h"

#include <climits>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFOPropertyValue.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOChildShapes.h"
#include "canvas/shapes/FOGeometry.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"

namespace {

// The hit tolerance of the board's hit test, used for the children too.
constexpr int kChildHolderHitTolerance = 8;

// Text children are found by runtime class; only they keep an attached-shape pointer back to a
// holder.
bool ChildHolderIsText(const CFODrawShape* shape) { return shape->IsKindOf(RUNTIME_CLASS(CFOStaticShape)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction, destruction

CFOChildHolderShape::CFOChildHolderShape(int shapeType) {
  // The shape type is stored as an int property; fill, line and shadow are off because OnDraw
  // paints only the children and the ports.
  CFOPropertyValue type(CFOPropertyValue::kUnstamped);
  type.m_nValue = shapeType;
  type.m_nType = CFOPropertyValue::TypeInt;
  SetPropValue(P_ID_TYPE, type);
  m_bFillOn = FALSE;
  m_bLineOn = FALSE;
  m_bShadowOn = FALSE;
  m_bCanTransform = TRUE;
  // The four corners of the children's union, kept from the first child on.
  SetPointCount(4);
}

CFOChildHolderShape::CFOChildHolderShape(const CFOChildHolderShape& source) : CFODrawPortsShape(source) {
  m_bCanTransform = TRUE;
}

// The destructor only detaches text children and empties the list.
CFOChildHolderShape::~CFOChildHolderShape() { ReleaseAllChildren(); }

// ---------------------------------------------------------------------------------------------
// Children

void CFOChildHolderShape::ReleaseChild(CFODrawShape* child) {
  if (!ChildHolderIsText(child)) return;
  CFOStaticShape* text = static_cast<CFOStaticShape*>(child);
  // The pointer is cleared only when it refers to this holder, so a text child attached to another
  // holder keeps that link.
  if (text->GetAttachedShape() == this) text->SetAttachedShape(nullptr);
}

void CFOChildHolderShape::ReleaseAllChildren() {
  // No UpdateArea here, so callers rebuild the area themselves, as RemoveAllChildren does.
  FOForEachChild(m_children, [this](CFODrawShape* child) { ReleaseChild(child); });
  m_children.RemoveAll();
}

void CFOChildHolderShape::RemoveChild(CFODrawShape* shape) {
  const POSITION pos = m_children.Find(shape);
  // A shape that is not held is ignored, and the area is not rebuilt.
  if (pos == nullptr) return;
  ReleaseChild(shape);
  m_children.RemoveAt(pos);
  UpdateArea();
}

void CFOChildHolderShape::RemoveChildren(const CFOCompList& shapes) {
  FOForEachChild(shapes, [this](CFODrawShape* shape) {
    if (const POSITION pos = m_children.Find(shape)) {
      ReleaseChild(shape);
      m_children.RemoveAt(pos);
    }
  });
  // The area is rebuilt once after all removals; shapes that are not held are skipped.
  UpdateArea();
}

void CFOChildHolderShape::RemoveAllChildren() {
  ReleaseAllChildren();
  UpdateArea();
}

CFOStaticShape* CFOChildHolderShape::HitTestChild(int x, int y) {
  // The search walks from the tail, so later children win over earlier ones; a non-text child
  // under the point is skipped, not returned.
  for (POSITION pos = m_children.GetTailPosition(); pos != nullptr;) {
    CFODrawShape* child = static_cast<CFODrawShape*>(m_children.GetPrev(pos));
    if (!ChildHolderIsText(child) || !child->GetArea()->PtInArea(x, y, kChildHolderHitTolerance)) continue;
    // The text child has this holder's area rebuilt when its text changes.
    CFOStaticShape* text = static_cast<CFOStaticShape*>(child);
    text->SetAttachedShape(this);
    return text;
  }
  return nullptr;
}

BOOL CFOChildHolderShape::SetPropValueToChildren(const int& propId, const CFOPropertyValue& value) {
  // Children are set first; the result reflects only the holder's own SetPropValue.
  FOSetPropValueOnChildren(m_children, propId, value);
  return SetPropValue(propId, value);
}

BOOL CFOChildHolderShape::GetGroupPropValue(CFOPropertyValue& value, const int& propId) const {
  return GetPropValue(value, propId);
}

// ---------------------------------------------------------------------------------------------
// Ports of the children

void CFOChildHolderShape::GetAllPorts(CFOCompList& ports, const CFOCompList& shapes) const {
  FOAppendChildPorts(shapes, ports);
}

CFOPortShape* CFOChildHolderShape::FindPortByKey(const CFOCompList& ports, const CString& key) const {
  return FOFindPortByKey(ports, key);
}

void CFOChildHolderShape::CollectChildPorts(const CFOCompList& shapes, CFOCompList& ports) {
  FOAppendDetachedChildPorts(shapes, ports);
}

// The boards of this program hold no connectors, so no link is re-attached by port names; what is
// left is that copied and loaded ports let go of the links of the shapes they came from.
void CFOChildHolderShape::AttachChildLinks(const CFOCompList& shapes) {
  // An empty list returns before any ports are collected.
  if (shapes.IsEmpty()) return;
  CFOCompList ports;
  CollectChildPorts(shapes, ports);
}

// ---------------------------------------------------------------------------------------------
// Geometry

void CFOChildHolderShape::SetCorners(const CRect& rect) {
  if (m_nPointCount != 4) SetPointCount(4);
  const POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  for (int i = 0; i < 4; ++i) {
    POINT stored = corners[i];
    MapBack(stored);
    // The order top-left, top-right, bottom-right, bottom-left is the polygon OnDrawFrame draws.
    m_points[static_cast<std::size_t>(i)] = corners[i];
    m_storedPoints[static_cast<std::size_t>(i)] = stored;
  }
}

CRect CFOChildHolderShape::ChildrenBoundRect() const {
  return FOUnionOfChildren(m_children, [](CFODrawShape* child) { return child->GetBoundRect(); });
}

void CFOChildHolderShape::Create(const CRect& rect, CString caption) {
  SetPointCount(4);
  SetCorners(rect);
  CFODrawPortsShape::Create(rect, caption);
}

void CFOChildHolderShape::RebuildArea(CFOArea* area) {
  // A null area or no points does nothing, leaving m_rcPosition as it was.
  if (area == nullptr || m_nPointCount <= 0) return;
  FOAppendChildrenArea(m_children, area);
  // Position and corners follow the children's union; for children (0,0,10,10) and (20,5,30,40)
  // the corners become (0,0), (30,0), (30,40), (0,40).
  m_rcPosition = ChildrenBoundRect();
  SetCorners(m_rcPosition);
}

void CFOChildHolderShape::UpdateArea() {
  // Children are updated first so the union uses their fresh areas, and the holder's area is
  // emptied so no old pieces remain.
  FOForEachChild(m_children, [](CFODrawShape* child) { child->UpdateArea(); });
  m_area.RemoveAll();
  RebuildArea(&m_area);
}

void CFOChildHolderShape::UpdateBoundRect() {
  m_rcPosition = ChildrenBoundRect();
  SetCorners(m_rcPosition);
}

CRect CFOChildHolderShape::GetPointsBoundRect() const { return ChildrenBoundRect(); }

CRect CFOChildHolderShape::GetTrackBoundRect() const {
  CRect r = FOUnionOfChildren(m_children, [](CFODrawShape* child) { return child->GetTrackBoundRect(); });
  // Normalised so an inverted tracking union still comes back with left <= right and top <=
  // bottom.
  r.NormalizeRect();
  return r;
}

void CFOChildHolderShape::SetParentWnd(CWnd* wnd) {
  CFODrawPortsShape::SetParentWnd(wnd);
  // The base runs before the children here, while SetModel below sets the children before the
  // base.
  FOForEachChildReverse(m_children, [wnd](CFODrawShape* child) { child->SetParentWnd(wnd); });
}

void CFOChildHolderShape::SetModel(CFODataModel* model) {
  FOForEachChildReverse(m_children, [model](CFODrawShape* child) { child->SetModel(model); });
  CFODrawPortsShape::SetModel(model);
}

void CFOChildHolderShape::Scale(double sx, double sy, double x, double y) {
  // Every child scales about the same origin, so the children keep their places relative to each
  // other and to the holder.
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->Scale(sx, sy, x, y); });
  CFODrawPortsShape::Scale(sx, sy, x, y);
}

void CFOChildHolderShape::ScaleTrack(double sx, double sy, double x, double y) {
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->ScaleTrack(sx, sy, x, y); });
  CFODrawPortsShape::ScaleTrack(sx, sy, x, y);
}

void CFOChildHolderShape::Rotate(int angle, double x, double y) {
  FOForEachChild(m_children, [=](CFODrawShape* child) {
    // Children that cannot transform stay unrotated, while the holder's own points still rotate.
    if (child->CanTransform()) child->Rotate(angle, x, y);
  });
  CFODrawPortsShape::Rotate(angle, x, y);
}

void CFOChildHolderShape::RotateTrack(int angle, double x, double y) {
  FOForEachChild(m_children, [=](CFODrawShape* child) {
    if (child->CanTransform()) child->RotateTrack(angle, x, y);
  });
  CFODrawPortsShape::RotateTrack(angle, x, y);
}

// The top-left is moved onto the target's, then the shape is scaled about that point. For bound
// (10,10,110,60) and rect (0,0,200,50): dx = -10, dy = -10, sx = 2, sy = 1, and the shape ends at
// (0,0,200,50).
BOOL CFOChildHolderShape::OffsetAndScaleTo(const CRect& rect) {
  CRect bound = m_rcPosition;
  bound.NormalizeRect();
  // In 64 bits: a damaged document may bring any coordinates.
  auto span = [](LONG from, LONG to) { return static_cast<double>(static_cast<long long>(to) - from); };
  const double width = span(rect.left, rect.right), height = span(rect.top, rect.bottom);
  const double boundWidth = span(bound.left, bound.right), boundHeight = span(bound.top, bound.bottom);
  // An empty or inverted target, or a bound of zero width or height, is refused before any
  // division.
  if (width <= 0 || height <= 0 || boundWidth == 0 || boundHeight == 0) return FALSE;
  const double dx = span(bound.left, rect.left), dy = span(bound.top, rect.top);
  // Offsets outside the int range are refused before the casts to int.
  if (dx < INT_MIN || dx > INT_MAX || dy < INT_MIN || dy > INT_MAX) return FALSE;
  const double sx = width / boundWidth;
  const double sy = height / boundHeight;
  OffsetShape(static_cast<int>(dx), static_cast<int>(dy));
  Scale(sx, sy, rect.left, rect.top);
  return TRUE;
}

BOOL CFOChildHolderShape::OffsetPoint(int index, int dx, int dy) {
  // Children are moved only when the holder's own point moved, each with the same index in its own
  // point list.
  if (!CFODrawPortsShape::OffsetPoint(index, dx, dy)) return FALSE;
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->OffsetPoint(index, dx, dy); });
  return TRUE;
}

void CFOChildHolderShape::OffsetShape(int dx, int dy) {
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->OffsetShape(dx, dy); });
  CFODrawPortsShape::OffsetShape(dx, dy);
}

BOOL CFOChildHolderShape::TrackOffsetPoint(int index, int dx, int dy) {
  // The index must be valid both for track points and for stored points.
  if (index < 0 || index >= m_nTrackPointCount || index >= m_nPointCount) return FALSE;
  m_trackMatrix = CurrentMatrix();
  POINT p = m_storedPoints[static_cast<std::size_t>(index)];
  m_trackMatrix.TransformPoint(p);
  // The track point is rebuilt from the stored point under the current matrix and then shifted, so
  // repeated calls with growing dx, dy do not compound.
  m_trackPoints[static_cast<std::size_t>(index)] = FOShiftPoint(p, dx, dy);
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->TrackOffsetPoint(index, dx, dy); });
  return TRUE;
}

void CFOChildHolderShape::TrackOffsetShape(int dx, int dy) {
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->TrackOffsetShape(dx, dy); });
  CFODrawPortsShape::TrackOffsetShape(dx, dy);
}

void CFOChildHolderShape::ResetTrack() {
  FOForEachChild(m_children, [](CFODrawShape* child) { child->ResetTrack(); });
  CFODrawPortsShape::ResetTrack();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CFOChildHolderShape::OnDraw(CDC* dc) {
  if (dc == nullptr) return;
  FOForEachChild(m_children, [dc](CFODrawShape* child) {
    // Ports of the children never show inside a group or composite.
    if (child->IsKindOf(RUNTIME_CLASS(CFODrawPortsShape))) child->SetShowPorts(FALSE);
    child->OnDraw(dc);
  });
  // The holder's ports are drawn after the children, so they show on top of them.
  OnDrawPorts(dc, TRUE);
}

void CFOChildHolderShape::OnDrawTrack(CDC* dc) {
  // Only the children draw tracking outlines; the holder adds none of its own.
  FOForEachChild(m_children, [dc](CFODrawShape* child) { child->OnDrawTrack(dc); });
}

void CFOChildHolderShape::OnDrawFrame(CDC* dc) {
  // The frame needs all four corners; the null brush keeps the inside unfilled, and both previous
  // objects are selected back afterwards.
  if (dc == nullptr || m_nPointCount < 4) return;
  HGDIOBJ oldPen = dc->SelectObject(static_cast<HGDIOBJ>(FOGetGlobalData().penGroupFrame));
  HGDIOBJ oldBrush = dc->SelectObject(GetStockObject(NULL_BRUSH));
  dc->Polygon(m_points.data(), 4);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys

template <typename Notify>
BOOL CFOChildHolderShape::NotifyChildrenAt(const CPoint& point, Notify notify) {
  // Every child under the point is notified, not just the topmost; the result is TRUE when any
  // child was hit.
  BOOL hit = FALSE;
  FOForEachChildReverse(m_children, [&](CFODrawShape* child) {
    if (!child->GetArea()->PtInArea(point.x, point.y, kChildHolderHitTolerance)) return;
    notify(child);
    hit = TRUE;
  });
  return hit;
}

void CFOChildHolderShape::OnChar(UINT ch, UINT repeat, UINT flags) {
  // Key input goes to every child whatever its position, and then to the holder.
  FOForEachChildReverse(m_children, [=](CFODrawShape* child) { child->OnChar(ch, repeat, flags); });
  CFODrawPortsShape::OnChar(ch, repeat, flags);
}

void CFOChildHolderShape::OnLButtonDown(UINT flags, CPoint point) {
  // The base handler runs only when no child was under the point; the same holds for each mouse
  // handler below.
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnLButtonDown(flags, point); }))
    CFODrawPortsShape::OnLButtonDown(flags, point);
}

void CFOChildHolderShape::OnLButtonDblClk(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnLButtonDblClk(flags, point); }))
    CFODrawPortsShape::OnLButtonDblClk(flags, point);
}

void CFOChildHolderShape::OnLButtonUp(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnLButtonUp(flags, point); }))
    CFODrawPortsShape::OnLButtonUp(flags, point);
}

void CFOChildHolderShape::OnRButtonDown(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnRButtonDown(flags, point); }))
    CFODrawPortsShape::OnRButtonDown(flags, point);
}

void CFOChildHolderShape::OnRButtonDblClk(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnRButtonDblClk(flags, point); }))
    CFODrawPortsShape::OnRButtonDblClk(flags, point);
}

void CFOChildHolderShape::OnRButtonUp(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnRButtonUp(flags, point); }))
    CFODrawPortsShape::OnRButtonUp(flags, point);
}

void CFOChildHolderShape::OnMouseMove(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnMouseMove(flags, point); }))
    CFODrawPortsShape::OnMouseMove(flags, point);
}

// ---------------------------------------------------------------------------------------------
// Archive

void CFOChildHolderShape::WriteChildren(CArchive& ar) const {
  // Children are written in list order, so ReadChildren rebuilds the same order.
  ar << static_cast<DWORD>(m_children.GetCount());
  FOForEachChild(m_children, [&ar](CFODrawShape* child) { ar.WriteObject(child); });
}

void CFOChildHolderShape::ReadChildren(CArchive& ar) {
  LONG count = 0;
  // The count is read as a LONG; zero or a value that reads negative loads no children.
  ar >> count;
  if (count > 0) {
    // Every child takes at least a two-byte tag, so a count the archive cannot hold is damage.
    if (static_cast<DWORD>(count) > kMaxStoredChildren) AfxThrowArchiveException(CArchiveException::genericException);
    // For example a count of 1000 demands 2000 bytes still in the archive before any child is
    // read.
    ar.EnsureRemaining(2ULL * static_cast<ULONGLONG>(count));
  }
  for (LONG i = 0; i < count; ++i) {
    // An owned slot: a child read before (or the holder itself) would be held twice.
    CFODrawShape* child = ReadOwned<CFODrawShape>(ar);
    // A missing child raises the exception; children read before it stay in the list.
    if (child == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
    // Each child's area is built as it is read, so a later rebuild of the holder's union can use
    // it.
    child->UpdateArea();
    m_children.AddTail(child);
  }
}
