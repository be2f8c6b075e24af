#include "canvas/shapes/CFOCompositeShape.h"

#include <climits>
#include <vector>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOArchiveFile.h"
#include "canvas/shapes/FOChildShapes.h"
#include "canvas/shapes/FOGeometry.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"
#include "platform/resource/Resources.h"

IMPLEMENT_SERIAL(CFOCompositeShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr int kCompositeShapeType = 34;
constexpr int kCompositeHitTolerance = 8;
constexpr int kCompositeTextPoints = 16;

bool CompositeIsText(const CFODrawShape* shape) { return shape->IsKindOf(RUNTIME_CLASS(CFOStaticShape)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction, copying, destruction

CFOCompositeShape::CFOCompositeShape() {
  CFOPropertyValue type;
  type.m_nValue = kCompositeShapeType;
  type.m_nType = CFOPropertyValue::TypeInt;
  SetPropValue(P_ID_TYPE, type);
  m_bFillOn = FALSE;
  m_bLineOn = FALSE;
  m_bShadowOn = FALSE;
  m_bCanTransform = TRUE;
  SetPointCount(4);
}

CFOCompositeShape::CFOCompositeShape(const CFOCompositeShape& source) : CFODrawPortsShape(source) {
  m_bCanTransform = TRUE;
  FOForEachChild(source.m_children, [this](CFODrawShape* child) {
    CFODrawShape* copy = child->Copy();
    if (CompositeIsText(copy)) static_cast<CFOStaticShape*>(copy)->SetAttachedShape(this);
    AddChild(copy);
  });
  AttachChildLinks(m_children);
}

CFOCompositeShape::~CFOCompositeShape() {
  FOForEachChild(m_children, [this](CFODrawShape* child) { LetGo(child); });
  m_children.RemoveAll();
}

CFODrawShape* CFOCompositeShape::Copy() const { return new CFOCompositeShape(*this); }

void CFOCompositeShape::LetGo(CFODrawShape* child) {
  if (!CompositeIsText(child)) return;
  CFOStaticShape* text = static_cast<CFOStaticShape*>(child);
  if (text->GetAttachedShape() == this) text->SetAttachedShape(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Children

void CFOCompositeShape::AddChild(CFODrawShape* shape) {
  if (shape == nullptr || shape == this) return;
  shape->UpdateArea();
  m_children.AddTail(shape);
  UpdateArea();
}

void CFOCompositeShape::AddChildren(const CFOCompList& shapes) {
  FOForEachChild(shapes, [this](CFODrawShape* shape) {
    if (shape == this) return;
    shape->UpdateArea();
    m_children.AddTail(shape);
  });
  UpdateArea();
}

void CFOCompositeShape::AddChildAtHead(CFODrawShape* shape) {
  if (shape == nullptr || shape == this) return;
  shape->UpdateArea();
  m_children.AddHead(shape);
  UpdateArea();
}

// The list's first shape ends up first, as when the list is put in front as a whole.
void CFOCompositeShape::AddChildrenAtHead(const CFOCompList& shapes) {
  FOForEachChildReverse(shapes, [this](CFODrawShape* shape) {
    if (shape == this) return;
    shape->UpdateArea();
    m_children.AddHead(shape);
  });
  UpdateArea();
}

void CFOCompositeShape::RemoveChild(CFODrawShape* shape) {
  const POSITION pos = m_children.Find(shape);
  if (pos == nullptr) return;
  LetGo(shape);
  m_children.RemoveAt(pos);
  UpdateArea();
}

void CFOCompositeShape::RemoveChildren(const CFOCompList& shapes) {
  FOForEachChild(shapes, [this](CFODrawShape* shape) {
    if (const POSITION pos = m_children.Find(shape)) {
      LetGo(shape);
      m_children.RemoveAt(pos);
    }
  });
  UpdateArea();
}

void CFOCompositeShape::RemoveAllChildren() {
  FOForEachChild(m_children, [this](CFODrawShape* child) { LetGo(child); });
  m_children.RemoveAll();
  UpdateArea();
}

CRect CFOCompositeShape::GetChildrenBoundRect() const {
  return FOUnionOfChildren(m_children, [](CFODrawShape* child) { return child->GetBoundRect(); });
}

CFOStaticShape* CFOCompositeShape::AddTextChild(const CString& name, const CString& caption, const CRect& rect) {
  CRect bounds = GetBoundRect();
  bounds.NormalizeRect();
  CRect place = rect;
  place.NormalizeRect();
  place.OffsetRect(bounds.left, bounds.top);
  CFOStaticShape* text = new CFOStaticShape;
  text->Create(place, CString());
  text->SetFitToText(0);
  CFOPropertyValue value;
  value.m_nType = CFOPropertyValue::TypeString;
  value.m_strValue = caption;
  text->SetPropValue(P_ID_CAPTION, value);
  value.m_strValue = name;
  text->SetPropValue(P_ID_NAME, value);
  if (CFOCompProperties* properties = text->GetCompProperties()) properties->SetFontPointSize(kCompositeTextPoints, nullptr);
  text->SetAttachedShape(this);
  CFOPropertyValue lock;
  lock.m_nType = CFOPropertyValue::TypeBool;
  lock.m_bValue = TRUE;
  text->SetPropValue(P_ID_LOCK, lock);
  text->UpdateArea();
  AddChild(text);
  return text;
}

CFOStaticShape* CFOCompositeShape::HitTestChild(int x, int y) {
  if (!m_bTextHit) return nullptr;
  for (POSITION pos = m_children.GetTailPosition(); pos != nullptr;) {
    CFODrawShape* child = static_cast<CFODrawShape*>(m_children.GetPrev(pos));
    if (!CompositeIsText(child) || !child->GetArea()->PtInArea(x, y, kCompositeHitTolerance)) continue;
    CFOStaticShape* text = static_cast<CFOStaticShape*>(child);
    text->SetAttachedShape(this);
    return text;
  }
  return nullptr;
}

int CFOCompositeShape::CountTextChildren() const {
  int count = 0;
  FOForEachChild(m_children, [&count](CFODrawShape* child) { count += CompositeIsText(child) ? 1 : 0; });
  return count;
}

CFOStaticShape* CFOCompositeShape::GetTextChild() const {
  if (!HasOneTextChild()) return nullptr;
  CFOStaticShape* found = nullptr;
  FOForEachChild(m_children, [&found](CFODrawShape* child) {
    if (CompositeIsText(child)) found = static_cast<CFOStaticShape*>(child);
  });
  return found;
}

BOOL CFOCompositeShape::HasOneTextChild() const { return CountTextChildren() == 1; }

BOOL CFOCompositeShape::HasTextChild() const { return CountTextChildren() > 0; }

BOOL CFOCompositeShape::IsAllText() const { return CountTextChildren() == m_children.GetCount(); }

void CFOCompositeShape::MovePortChildrenToPorts() {
  for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
    const POSITION at = pos;
    FOIUnknown* child = m_children.GetNext(pos);
    if (!child->IsKindOf(RUNTIME_CLASS(CFOPortShape))) continue;
    // The port list takes its reference before the child list lets go of its own.
    AddPort(static_cast<CFOPortShape*>(child));
    m_children.RemoveAt(at);
  }
  UpdateArea();
}

BOOL CFOCompositeShape::SetPropValueToChildren(const int& propId, const CFOPropertyValue& value) {
  FOSetPropValueOnChildren(m_children, propId, value);
  return SetPropValue(propId, value);
}

BOOL CFOCompositeShape::GetGroupPropValue(CFOPropertyValue& value, const int& propId) const {
  return GetPropValue(value, propId);
}

// ---------------------------------------------------------------------------------------------
// Ports of the children

void CFOCompositeShape::GetAllPorts(CFOCompList& ports, const CFOCompList& shapes) const {
  FOAppendChildPorts(shapes, ports);
}

CFOPortShape* CFOCompositeShape::FindPortByKey(const CFOCompList& ports, const CString& key) const {
  return FOFindPortByKey(ports, key);
}

void CFOCompositeShape::CollectChildPorts(const CFOCompList& shapes, CFOCompList& ports) {
  FOAppendDetachedChildPorts(shapes, ports);
}

// The boards of this program hold no connectors, so no link is re-attached by port names; what is
// left is that copied and loaded ports let go of the links of the shapes they came from.
void CFOCompositeShape::AttachChildLinks(const CFOCompList& shapes) {
  if (shapes.IsEmpty()) return;
  CFOCompList ports;
  CollectChildPorts(shapes, ports);
}

// ---------------------------------------------------------------------------------------------
// Geometry

void CFOCompositeShape::SetCorners(const CRect& rect) {
  if (m_nPointCount != 4) SetPointCount(4);
  const POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  for (int i = 0; i < 4; ++i) {
    POINT stored = corners[i];
    MapBack(stored);
    m_points[static_cast<std::size_t>(i)] = corners[i];
    m_storedPoints[static_cast<std::size_t>(i)] = stored;
  }
}

void CFOCompositeShape::Create(const CRect& rect, CString caption) {
  SetPointCount(4);
  SetCorners(rect);
  CFODrawPortsShape::Create(rect, caption);
}

void CFOCompositeShape::RebuildArea(CFOArea* area) {
  if (area == nullptr || m_nPointCount <= 0) return;
  FOAppendChildrenArea(m_children, area);
  m_rcPosition = GetChildrenBoundRect();
  SetCorners(m_rcPosition);
}

void CFOCompositeShape::UpdateArea() {
  FOForEachChild(m_children, [](CFODrawShape* child) { child->UpdateArea(); });
  m_area.RemoveAll();
  RebuildArea(&m_area);
}

void CFOCompositeShape::UpdateBoundRect() {
  m_rcPosition = GetChildrenBoundRect();
  SetCorners(m_rcPosition);
}

CRect CFOCompositeShape::GetPointsBoundRect() const { return GetChildrenBoundRect(); }

CRect CFOCompositeShape::GetTrackBoundRect() const {
  CRect r = FOUnionOfChildren(m_children, [](CFODrawShape* child) { return child->GetTrackBoundRect(); });
  r.NormalizeRect();
  return r;
}

void CFOCompositeShape::SetParentWnd(CWnd* wnd) {
  CFODrawPortsShape::SetParentWnd(wnd);
  FOForEachChildReverse(m_children, [wnd](CFODrawShape* child) { child->SetParentWnd(wnd); });
}

void CFOCompositeShape::SetModel(CFODataModel* model) {
  FOForEachChildReverse(m_children, [model](CFODrawShape* child) { child->SetModel(model); });
  CFODrawPortsShape::SetModel(model);
}

void CFOCompositeShape::Scale(double sx, double sy, double x, double y) {
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->Scale(sx, sy, x, y); });
  CFODrawPortsShape::Scale(sx, sy, x, y);
}

void CFOCompositeShape::ScaleTrack(double sx, double sy, double x, double y) {
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->ScaleTrack(sx, sy, x, y); });
  CFODrawPortsShape::ScaleTrack(sx, sy, x, y);
}

void CFOCompositeShape::Rotate(int angle, double x, double y) {
  FOForEachChild(m_children, [=](CFODrawShape* child) {
    if (child->CanTransform()) child->Rotate(angle, x, y);
  });
  CFODrawPortsShape::Rotate(angle, x, y);
}

void CFOCompositeShape::RotateTrack(int angle, double x, double y) {
  FOForEachChild(m_children, [=](CFODrawShape* child) {
    if (child->CanTransform()) child->RotateTrack(angle, x, y);
  });
  CFODrawPortsShape::RotateTrack(angle, x, y);
}

void CFOCompositeShape::MoveToRect(const CRect& rect) {
  CRect bound = m_rcPosition;
  bound.NormalizeRect();
  // In 64 bits: a damaged document may bring any coordinates.
  auto span = [](LONG from, LONG to) { return static_cast<double>(static_cast<long long>(to) - from); };
  const double width = span(rect.left, rect.right), height = span(rect.top, rect.bottom);
  const double boundWidth = span(bound.left, bound.right), boundHeight = span(bound.top, bound.bottom);
  if (width <= 0 || height <= 0 || boundWidth == 0 || boundHeight == 0) return;
  const double dx = span(bound.left, rect.left), dy = span(bound.top, rect.top);
  if (dx < INT_MIN || dx > INT_MAX || dy < INT_MIN || dy > INT_MAX) return;
  const double sx = width / boundWidth;
  const double sy = height / boundHeight;
  OffsetShape(static_cast<int>(dx), static_cast<int>(dy));
  Scale(sx, sy, rect.left, rect.top);
  ResetTrack();
  UpdateArea();
}

// A point index outside the composite's points moves nothing, neither it nor its children.
BOOL CFOCompositeShape::OffsetPoint(int index, int dx, int dy) {
  if (!CFODrawPortsShape::OffsetPoint(index, dx, dy)) return FALSE;
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->OffsetPoint(index, dx, dy); });
  return TRUE;
}

void CFOCompositeShape::OffsetShape(int dx, int dy) {
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->OffsetShape(dx, dy); });
  CFODrawPortsShape::OffsetShape(dx, dy);
}

BOOL CFOCompositeShape::TrackOffsetPoint(int index, int dx, int dy) {
  if (index < 0 || index >= m_nTrackPointCount || index >= m_nPointCount) return FALSE;
  m_trackMatrix = CurrentMatrix();
  POINT p = m_storedPoints[static_cast<std::size_t>(index)];
  m_trackMatrix.TransformPoint(p);
  m_trackPoints[static_cast<std::size_t>(index)] = POINT{p.x + dx, p.y + dy};
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->TrackOffsetPoint(index, dx, dy); });
  return TRUE;
}

void CFOCompositeShape::TrackOffsetShape(int dx, int dy) {
  FOForEachChild(m_children, [=](CFODrawShape* child) { child->TrackOffsetShape(dx, dy); });
  CFODrawPortsShape::TrackOffsetShape(dx, dy);
}

void CFOCompositeShape::ResetTrack() {
  FOForEachChild(m_children, [](CFODrawShape* child) { child->ResetTrack(); });
  CFODrawPortsShape::ResetTrack();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CFOCompositeShape::OnDraw(CDC* dc) {
  if (dc == nullptr) return;
  FOForEachChild(m_children, [dc](CFODrawShape* child) {
    // Ports of the children never show inside a composite.
    if (child->IsKindOf(RUNTIME_CLASS(CFODrawPortsShape))) child->SetShowPorts(FALSE);
    child->OnDraw(dc);
  });
  OnDrawPorts(dc, TRUE);
}

void CFOCompositeShape::OnDrawTrack(CDC* dc) {
  FOForEachChild(m_children, [dc](CFODrawShape* child) { child->OnDrawTrack(dc); });
}

void CFOCompositeShape::OnDrawFrame(CDC* dc) {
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
BOOL CFOCompositeShape::NotifyChildrenAt(const CPoint& point, Notify notify) {
  BOOL hit = FALSE;
  FOForEachChildReverse(m_children, [&](CFODrawShape* child) {
    if (!child->GetArea()->PtInArea(point.x, point.y, kCompositeHitTolerance)) return;
    notify(child);
    hit = TRUE;
  });
  return hit;
}

void CFOCompositeShape::OnChar(UINT ch, UINT repeat, UINT flags) {
  FOForEachChildReverse(m_children, [=](CFODrawShape* child) { child->OnChar(ch, repeat, flags); });
  CFODrawPortsShape::OnChar(ch, repeat, flags);
}

void CFOCompositeShape::OnLButtonDown(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnLButtonDown(flags, point); }))
    CFODrawPortsShape::OnLButtonDown(flags, point);
}

void CFOCompositeShape::OnLButtonDblClk(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnLButtonDblClk(flags, point); }))
    CFODrawPortsShape::OnLButtonDblClk(flags, point);
}

void CFOCompositeShape::OnLButtonUp(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnLButtonUp(flags, point); }))
    CFODrawPortsShape::OnLButtonUp(flags, point);
}

void CFOCompositeShape::OnRButtonDown(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnRButtonDown(flags, point); }))
    CFODrawPortsShape::OnRButtonDown(flags, point);
}

void CFOCompositeShape::OnRButtonDblClk(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnRButtonDblClk(flags, point); }))
    CFODrawPortsShape::OnRButtonDblClk(flags, point);
}

void CFOCompositeShape::OnRButtonUp(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnRButtonUp(flags, point); }))
    CFODrawPortsShape::OnRButtonUp(flags, point);
}

void CFOCompositeShape::OnMouseMove(UINT flags, CPoint point) {
  if (!NotifyChildrenAt(point, [=](CFODrawShape* child) { child->OnMouseMove(flags, point); }))
    CFODrawPortsShape::OnMouseMove(flags, point);
}

// ---------------------------------------------------------------------------------------------
// Archive and loaders

void CFOCompositeShape::ReadChildren(CArchive& ar) {
  LONG count = 0;
  ar >> count;
  if (count > 0) {
    // Every child takes at least a two-byte tag, so a count the archive cannot hold is damage.
    if (static_cast<DWORD>(count) > kMaxStoredChildren) AfxThrowArchiveException(CArchiveException::genericException);
    ar.EnsureRemaining(2ULL * static_cast<ULONGLONG>(count));
  }
  for (LONG i = 0; i < count; ++i) {
    // An owned slot: a child read before (or the composite itself) would be held twice.
    CFODrawShape* child = ReadOwned<CFODrawShape>(ar);
    if (child == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
    child->UpdateArea();
    m_children.AddTail(child);
  }
}

void CFOCompositeShape::Serialize(CArchive& ar) {
  CFODrawPortsShape::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_children.GetCount());
    FOForEachChild(m_children, [&ar](CFODrawShape* child) { ar.WriteObject(child); });
    return;
  }
  FOForEachChild(m_children, [this](CFODrawShape* child) { LetGo(child); });
  m_children.RemoveAll();
  ReadChildren(ar);
  AttachChildLinks(m_children);
}

void CFOCompositeShape::SerializeChildren(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_children.GetCount());
    FOForEachChild(m_children, [&ar](CFODrawShape* child) { ar.WriteObject(child); });
    return;
  }
  ReadChildren(ar);
  UpdateArea();
  AttachChildLinks(m_children);
}

// The program has one module, which holds its resources and is its own instance.
BOOL CFOCompositeShape::LoadFromResource(LPCWSTR name, LPCWSTR type, BOOL keep) {
  if (!keep) RemoveAllChildren();
  BOOL loaded = FALSE;
  HRSRC resource = FindResourceW(nullptr, name, type);
  HGLOBAL handle = resource != nullptr ? LoadResource(nullptr, resource) : nullptr;
  const BYTE* bytes = handle != nullptr ? static_cast<const BYTE*>(LockResource(handle)) : nullptr;
  if (bytes != nullptr) {
    std::vector<BYTE> copy(bytes, bytes + SizeofResource(nullptr, resource));
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load, 4096);
    SerializeChildren(ar);
    ar.Close();
    loaded = TRUE;
  }
  MovePortChildrenToPorts();
  return loaded;
}

BOOL CFOCompositeShape::LoadChildrenFromFile(const CString& path, BOOL keep) {
  if (!keep) RemoveAllChildren();
  if (!FOLoadObjectFile(path, [this](CArchive& ar) { SerializeChildren(ar); },
                        [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); }))
    return FALSE;
  MovePortChildrenToPorts();
  return TRUE;
}
