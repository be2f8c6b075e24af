#include "canvas/shapes/CFOGroupShape.h"

#include <algorithm>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOCompositeShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOChildShapes.h"
#include "canvas/shapes/FOGeometry.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CDC.h"

IMPLEMENT_SERIAL(CFOGroupShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr int kGroupShapeType = 89;
// The hit tolerance of the board's hit test, used for the children too.
constexpr int kGroupHitTolerance = 8;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction, copying, destruction

CFOGroupShape::CFOGroupShape() {
  CFOPropertyValue type;
  type.m_nValue = kGroupShapeType;
  type.m_nType = CFOPropertyValue::TypeInt;
  SetPropValue(P_ID_TYPE, type);
  m_bFillOn = FALSE;
  m_bLineOn = FALSE;
  m_bShadowOn = FALSE;
  m_bCanTransform = TRUE;
  // The four corners of the children's union, kept from the first child on.
  SetPointCount(4);
}

CFOGroupShape::CFOGroupShape(const CFOGroupShape& source) : CFODrawPortsShape(source) {
  m_bCanTransform = TRUE;
  FOForEachChild(source.m_children, [this](CFODrawShape* child) { AddChild(child->Copy()); });
  AttachChildLinks(m_children);
}

CFOGroupShape::~CFOGroupShape() { ReleaseAllChildren(); }

CFODrawShape* CFOGroupShape::Copy() const { return new CFOGroupShape(*this); }

void CFOGroupShape::CopyFrom(const CFOGroupShape& source) {
  if (&source == this) return;
  CFODrawShape::CopyFrom(source);
  m_rcPosition = source.m_rcPosition;
  RemoveAllPorts();
  const CFOCompList& ports = source.GetPorts();
  for (POSITION pos = ports.GetHeadPosition(); pos != nullptr;)
    AddPort(static_cast<CFOPortShape*>(static_cast<CFOPortShape*>(ports.GetNext(pos))->Copy()));
  ReleaseAllChildren();
  FOForEachChild(source.m_children, [this](CFODrawShape* child) { AddChild(child->Copy()); });
  AttachChildLinks(m_children);
}

// ---------------------------------------------------------------------------------------------
// Children

// A text child that leaves the group no longer points back at it.
void CFOGroupShape::ReleaseChild(CFODrawShape* child) {
  if (child->IsKindOf(RUNTIME_CLASS(CFOStaticShape))) {
    CFOStaticShape* text = static_cast<CFOStaticShape*>(child);
    if (text->GetAttachedShape() == this) text->SetAttachedShape(nullptr);
  }
}

void CFOGroupShape::ReleaseAllChildren() {
  FOForEachChild(m_children, [this](CFODrawShape* child) { ReleaseChild(child); });
  m_children.RemoveAll();
}

void CFOGroupShape::AddChild(CFODrawShape* shape) {
  if (shape == nullptr || shape == this) return;
  m_children.AddTail(shape);
  UpdateArea();
}

void CFOGroupShape::AddChildren(const CFOCompList& shapes) {
  FOForEachChild(shapes, [this](CFODrawShape* shape) {
    if (shape != this) m_children.AddTail(shape);
  });
  UpdateArea();
}

void CFOGroupShape::RemoveChild(CFODrawShape* shape) {
  const POSITION pos = m_children.Find(shape);
  if (pos == nullptr) return;
  ReleaseChild(shape);
  m_children.RemoveAt(pos);
  UpdateArea();
}

void CFOGroupShape::RemoveChildren(const CFOCompList& shapes) {
  FOForEachChild(shapes, [this](CFODrawShape* shape) {
    if (const POSITION pos = m_children.Find(shape)) {
      ReleaseChild(shape);
      m_children.RemoveAt(pos);
    }
  });
  UpdateArea();
}

void CFOGroupShape::RemoveAllChildren() {
  ReleaseAllChildren();
  UpdateArea();
}

CFOStaticShape* CFOGroupShape::HitTestChild(int x, int y) {
  for (POSITION pos = m_children.GetTailPosition(); pos != nullptr;) {
    CFODrawShape* child = static_cast<CFODrawShape*>(m_children.GetPrev(pos));
    if (!child->GetArea()->PtInArea(x, y, kGroupHitTolerance) || !child->IsKindOf(RUNTIME_CLASS(CFOStaticShape))) continue;
    // The text child has this group's area rebuilt when its text changes.
    CFOStaticShape* text = static_cast<CFOStaticShape*>(child);
    text->SetAttachedShape(this);
    return text;
  }
  return nullptr;
}

BOOL CFOGroupShape::SetPropValueToChildren(const int& propId, const CFOPropertyValue& value) {
  FOSetPropValueOnChildren(m_children, propId, value);
  return SetPropValue(propId, value);
}

BOOL CFOGroupShape::GetGroupPropValue(CFOPropertyValue& value, const int& propId) const {
  return GetPropValue(value, propId);
}

// ---------------------------------------------------------------------------------------------
// Ports of the children

void CFOGroupShape::GetAllPorts(CFOCompList& ports, const CFOCompList& shapes) const {
  FOAppendChildPorts(shapes, ports);
}

CFOPortShape* CFOGroupShape::FindPortByKey(const CFOCompList& ports, const CString& key) const {
  return FOFindPortByKey(ports, key);
}

void CFOGroupShape::CollectChildPorts(const CFOCompList& shapes, CFOCompList& ports) {
  FOAppendDetachedChildPorts(shapes, ports);
}

// The boards of this program hold no link shapes, so no link is re-attached by its port names;
// what remains is that copied and loaded ports let go of the links of the shapes they came from.
void CFOGroupShape::AttachChildLinks(const CFOCompList& shapes) {
  if (shapes.IsEmpty()) return;
  CFOCompList ports;
  CollectChildPorts(shapes, ports);
}

// ---------------------------------------------------------------------------------------------
// Geometry

void CFOGroupShape::SetCorners(const CRect& rect) {
  if (m_nPointCount != 4) SetPointCount(4);
  const POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  for (int i = 0; i < 4; ++i) {
    POINT stored = corners[i];
    MapBack(stored);
    m_points[static_cast<std::size_t>(i)] = corners[i];
    m_storedPoints[static_cast<std::size_t>(i)] = stored;
  }
}

void CFOGroupShape::Create(const CRect& rect, CString caption) {
  SetPointCount(4);
  SetCorners(rect);
  CFODrawPortsShape::Create(rect, caption);
}

void CFOGroupShape::RebuildArea(CFOArea* area) {
  if (area == nullptr || m_nPointCount <= 0) return;
  FOAppendChildrenArea(m_children, area);
  m_rcPosition = FOUnionOfChildren(m_children, [](CFODrawShape* child) { return child->GetBoundRect(); });
  SetCorners(m_rcPosition);
}

void CFOGroupShape::UpdateArea() {
  FOForEachChild(m_children, [](CFODrawShape* child) { child->UpdateArea(); });
  m_area.RemoveAll();
  RebuildArea(&m_area);
}

void CFOGroupShape::UpdateBoundRect() {
  m_rcPosition = FOUnionOfChildren(m_children, [](CFODrawShape* child) { return child->GetBoundRect(); });
  SetCorners(m_rcPosition);
}

CRect CFOGroupShape::GetPointsBoundRect() const {
  return FOUnionOfChildren(m_children, [](CFODrawShape* child) { return child->GetBoundRect(); });
}

CRect CFOGroupShape::GetTrackBoundRect() const {
  CRect r = FOUnionOfChildren(m_children, [](CFODrawShape* child) { return child->GetTrackBoundRect(); });
  r.NormalizeRect();
  return r;
}

void CFOGroupShape::SetParentWnd(CWnd* wnd) {
  CFODrawPortsShape::SetParentWnd(wnd);
  FOForEachChildReverse(m_children, [wnd](CFODrawShape* child) { child->SetParentWnd(wnd); });
}

void CFOGroupShape::SetModel(CFODataModel* model) {
  FOForEachChildReverse(m_children, [model](CFODrawShape* child) { child->SetModel(model); });
  CFODrawPortsShape::SetModel(model);
}

void CFOGroupShape::Scale(double sx, double sy, double x, double y) {
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->Scale(sx, sy, x, y); });
  CFODrawPortsShape::Scale(sx, sy, x, y);
}

void CFOGroupShape::ScaleTrack(double sx, double sy, double x, double y) {
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->ScaleTrack(sx, sy, x, y); });
  CFODrawPortsShape::ScaleTrack(sx, sy, x, y);
}

void CFOGroupShape::Rotate(int angle, double x, double y) {
  FOForEachChild(m_children, [=](CFODrawShape* child) {
    if (child->CanTransform()) child->Rotate(angle, x, y);
  });
  CFODrawPortsShape::Rotate(angle, x, y);
}

void CFOGroupShape::RotateTrack(int angle, double x, double y) {
  FOForEachChild(m_children, [=](CFODrawShape* child) {
    if (child->CanTransform()) child->RotateTrack(angle, x, y);
  });
  CFODrawPortsShape::RotateTrack(angle, x, y);
}

void CFOGroupShape::MoveToRect(const CRect& rect) {
  CRect bound = m_rcPosition;
  bound.NormalizeRect();
  if (rect.IsRectEmpty() || bound.Width() == 0 || bound.Height() == 0) return;
  const double sx = static_cast<double>(rect.Width()) / bound.Width();
  const double sy = static_cast<double>(rect.Height()) / bound.Height();
  OffsetShape(rect.left - bound.left, rect.top - bound.top);
  Scale(sx, sy, rect.left, rect.top);
  UpdateArea();
  ResetTrack();
  UpdateArea();
}

// A point index outside the group's points moves nothing, neither the group nor its children.
BOOL CFOGroupShape::OffsetPoint(int index, int dx, int dy) {
  if (!CFODrawPortsShape::OffsetPoint(index, dx, dy)) return FALSE;
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->OffsetPoint(index, dx, dy); });
  return TRUE;
}

void CFOGroupShape::OffsetShape(int dx, int dy) {
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->OffsetShape(dx, dy); });
  CFODrawPortsShape::OffsetShape(dx, dy);
}

BOOL CFOGroupShape::TrackOffsetPoint(int index, int dx, int dy) {
  if (index < 0 || index >= m_nTrackPointCount || index >= m_nPointCount) return FALSE;
  m_trackMatrix = CurrentMatrix();
  POINT p = m_storedPoints[static_cast<std::size_t>(index)];
  m_trackMatrix.TransformPoint(p);
  m_trackPoints[static_cast<std::size_t>(index)] = FOShiftPoint(p, dx, dy);
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->TrackOffsetPoint(index, dx, dy); });
  return TRUE;
}

void CFOGroupShape::TrackOffsetShape(int dx, int dy) {
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->TrackOffsetShape(dx, dy); });
  CFODrawPortsShape::TrackOffsetShape(dx, dy);
}

void CFOGroupShape::ResetTrack() {
  FOForEachChild(m_children, [](CFODrawShape* child) { child->ResetTrack(); });
  CFODrawPortsShape::ResetTrack();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CFOGroupShape::OnDraw(CDC* dc) {
  if (dc == nullptr) return;
  FOForEachChild(m_children, [dc](CFODrawShape* child) {
    // Ports of the children never show inside a group.
    if (child->IsKindOf(RUNTIME_CLASS(CFODrawPortsShape))) child->SetShowPorts(FALSE);
    child->OnDraw(dc);
  });
  OnDrawPorts(dc, TRUE);
}

void CFOGroupShape::OnDrawTrack(CDC* dc) {
  FOForEachChild(m_children, [dc](CFODrawShape* child) { child->OnDrawTrack(dc); });
}

void CFOGroupShape::OnDrawFrame(CDC* dc) {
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
BOOL CFOGroupShape::NotifyChildrenAt(const CPoint& point, Notify notify) {
  BOOL hit = FALSE;
  FOForEachChildReverse(m_children, [&](CFODrawShape* child) {
    if (!child->GetArea()->PtInArea(point.x, point.y, kGroupHitTolerance)) return;
    notify(child);
    hit = TRUE;
  });
  return hit;
}

void CFOGroupShape::OnChar(UINT ch, UINT repeat, UINT flags) {
  FOForEachChildReverse(m_children, [=](CFODrawShape* child) { child->OnChar(ch, repeat, flags); });
  CFODrawPortsShape::OnChar(ch, repeat, flags);
}

void CFOGroupShape::OnLButtonDown(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnLButtonDown(flags, point); }))
    CFODrawPortsShape::OnLButtonDown(flags, point);
}

void CFOGroupShape::OnLButtonDblClk(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnLButtonDblClk(flags, point); }))
    CFODrawPortsShape::OnLButtonDblClk(flags, point);
}

void CFOGroupShape::OnLButtonUp(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnLButtonUp(flags, point); }))
    CFODrawPortsShape::OnLButtonUp(flags, point);
}

void CFOGroupShape::OnRButtonDown(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnRButtonDown(flags, point); }))
    CFODrawPortsShape::OnRButtonDown(flags, point);
}

void CFOGroupShape::OnRButtonDblClk(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnRButtonDblClk(flags, point); }))
    CFODrawPortsShape::OnRButtonDblClk(flags, point);
}

void CFOGroupShape::OnRButtonUp(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnRButtonUp(flags, point); }))
    CFODrawPortsShape::OnRButtonUp(flags, point);
}

void CFOGroupShape::OnMouseMove(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnMouseMove(flags, point); }))
    CFODrawPortsShape::OnMouseMove(flags, point);
}

// ---------------------------------------------------------------------------------------------
// Archive

void CFOGroupShape::Serialize(CArchive& ar) {
  CFODrawPortsShape::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_children.GetCount());
    FOForEachChild(m_children, [&ar](CFODrawShape* child) { ar.WriteObject(child); });
    return;
  }
  LONG count = 0;
  ar >> count;
  if (count > 0) {
    // Every child takes at least a two-byte tag, so a count the archive cannot hold is damage.
    if (static_cast<DWORD>(count) > kMaxStoredChildren) AfxThrowArchiveException(CArchiveException::genericException);
    ar.EnsureRemaining(2ULL * static_cast<ULONGLONG>(count));
  }
  for (LONG i = 0; i < count; ++i) {
    // An owned slot: a child read before (or the group itself) would be held twice.
    CFODrawShape* child = ReadOwned<CFODrawShape>(ar);
    if (child == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
    child->UpdateArea();
    m_children.AddTail(child);
  }
  AttachChildLinks(m_children);
}
