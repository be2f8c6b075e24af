/*
 * Implements the port-carrying shape: its archive form, geometry operations passed on to every
 * port, port drawing, and the port list with its owner bookkeeping. Every move, scale, turn and
 * track operation runs the base step first and then repeats it on each port with the same
 * arguments, so ports stay at their relative places. The archive holds a 32-bit count followed by
 * the ports as objects; a load replaces the list. Ports are created at relative positions of the
 * bounds (0 to 1 each way) and found either by their box, by nearness, or by exact relative
 * position.
 */
#include "canvas/shapes/CFODrawPortsShape.h"

#include <climits>
#include <cmath>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/FOGeometry.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CDC.h"

IMPLEMENT_SERIAL(CFODrawPortsShape, CFODrawShape, VERSIONABLE_SCHEMA | 1)

namespace {
// Width, height or offset in 64 bits.
long long DrawPortsSpan(LONG from, LONG to) { return static_cast<long long>(to) - from; }

// Calls the function on every port of the list, in list order.
template <typename Function>
void DrawPortsForEach(const CFOCompList& ports, Function function) {
  // pos is advanced before the function runs on the current port.
  for (POSITION pos = ports.GetHeadPosition(); pos != nullptr;) function(static_cast<CFOPortShape*>(ports.GetNext(pos)));
}
}  // namespace

CFODrawPortsShape::CFODrawPortsShape() {
  // The properties object may be absent; the line values are set only when it exists.
  if (CFOCompProperties* properties = GetCompProperties()) {
    properties->SetLineWidth(1);
    properties->SetLineColor(RGB(0, 0, 0));
    properties->ReleaseLinePen();
  }
}

CFODrawPortsShape::CFODrawPortsShape(const CFODrawPortsShape& source) : CFODrawShape(source) {
  m_rcPosition = source.m_rcPosition;
  // Empties the list so it holds only the copies added below.
  RemoveAllPorts();
  // AddPort sets each copy's owner to this shape.
  DrawPortsForEach(source.m_ports, [this](CFOPortShape* port) { AddPort(static_cast<CFOPortShape*>(port->Copy())); });
}

CFODrawPortsShape::~CFODrawPortsShape() { RemoveAllPorts(); }

CFODrawShape* CFODrawPortsShape::Copy() const { return new CFODrawPortsShape(*this); }

void CFODrawPortsShape::Serialize(CArchive& ar) {
  CFODrawShape::Serialize(ar);
  if (ar.IsStoring()) {
    // Format: DWORD count, then each port written as an object.
    ar << static_cast<DWORD>(m_ports.GetCount());
    DrawPortsForEach(m_ports, [&ar](CFOPortShape* port) { ar.WriteObject(port); });
    return;
  }
  // Ports held before a load are dropped, owners cleared, before the stored ones are read.
  RemoveAllPorts();
  DWORD count = 0;
  ar >> count;
  // Every port takes at least a two-byte tag.
  if (count > kMaxStoredPorts) AfxThrowArchiveException(CArchiveException::genericException);
  // Needs at least two bytes per port still unread before any port is read: 1000 ports need 2000
  // bytes.
  ar.EnsureRemaining(2ULL * count);
  for (DWORD i = 0; i < count; ++i) {
    // An owned slot: a reference to a port loaded before would give it two owners.
    CFOPortShape* port = static_cast<CFOPortShape*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFOPortShape)));
    if (port == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
    // The extra reference brackets AddPort, as in AddPortAt.
    port->AddRef();
    AddPort(port);
    port->SetOwner(this);
    port->Release();
  }
}

void CFODrawPortsShape::Create(const CRect& rect, CString caption) { CFODrawShape::Create(rect, caption); }

void CFODrawPortsShape::SetRect(const CRect& rect) {
  // Each port gets the shape's whole new rectangle before the shape stores it.
  DrawPortsForEach(m_ports, [&rect](CFOPortShape* port) { port->SetRect(rect); });
  m_rcPosition = rect;
}

void CFODrawPortsShape::ResetKeyName() {
  DrawPortsForEach(m_ports, [](CFOPortShape* port) { port->ResetKeyName(); });
}

// A port's key changes here only where a link names it as an end, and no link on this canvas
// carries end names, so every key stays as it is.
void CFODrawPortsShape::RenewPortKeys() {}

void CFODrawPortsShape::Scale(double sx, double sy, double x, double y) {
  // Base shape first, then every port with the same factors and centre.
  CFODrawShape::Scale(sx, sy, x, y);
  DrawPortsForEach(m_ports, [=](CFOPortShape* port) { port->Scale(sx, sy, x, y); });
}

void CFODrawPortsShape::ScaleTrack(double sx, double sy, double x, double y) {
  CFODrawShape::ScaleTrack(sx, sy, x, y);
  DrawPortsForEach(m_ports, [=](CFOPortShape* port) { port->ScaleTrack(sx, sy, x, y); });
}

void CFODrawPortsShape::Rotate(int angle, double x, double y) {
  // Base shape first, then every port about the same centre.
  CFODrawShape::Rotate(angle, x, y);
  DrawPortsForEach(m_ports, [=](CFOPortShape* port) { port->Rotate(angle, x, y); });
}

void CFODrawPortsShape::RotateTrack(int angle, double x, double y) {
  CFODrawShape::RotateTrack(angle, x, y);
  DrawPortsForEach(m_ports, [=](CFOPortShape* port) { port->RotateTrack(angle, x, y); });
}

void CFODrawPortsShape::MoveToRect(const CRect& rect) {
  CRect target = rect;
  target.NormalizeRect();
  CRect bound = m_rcPosition;
  bound.NormalizeRect();
  // Spans and offsets in 64 bits: a damaged document can bring a shape, or a fit can ask for a
  // rectangle, wider than coordinates measure. Such a move is refused and the shape left as it is.
  const long long targetWidth = DrawPortsSpan(target.left, target.right);
  const long long targetHeight = DrawPortsSpan(target.top, target.bottom);
  const long long boundWidth = DrawPortsSpan(bound.left, bound.right);
  const long long boundHeight = DrawPortsSpan(bound.top, bound.bottom);
  const long long dx = DrawPortsSpan(bound.left, target.left), dy = DrawPortsSpan(bound.top, target.top);
  // Any span or offset outside int leaves the shape untouched.
  for (long long value : {targetWidth, targetHeight, boundWidth, boundHeight, dx, dy})
    if (value > INT_MAX || value < INT_MIN) return;
  // A zero span would divide by zero or collapse the shape, so it is refused as well.
  if (targetWidth == 0 || targetHeight == 0 || boundWidth == 0 || boundHeight == 0) return;
  // Bounds (0,0)-(100,50) to target (20,10)-(220,110): sx = 200/100 = 2, sy = 100/50 = 2, dx = 20,
  // dy = 10; the shape is shifted so its corner lands on (20,10) and scaled about that corner.
  const double sx = static_cast<double>(targetWidth) / static_cast<double>(boundWidth);
  const double sy = static_cast<double>(targetHeight) / static_cast<double>(boundHeight);
  OffsetShape(static_cast<int>(dx), static_cast<int>(dy));
  Scale(sx, sy, target.left, target.top);
  ResetTrack();
  UpdateArea();
}

BOOL CFODrawPortsShape::OffsetPoint(int index, int dx, int dy) {
  // A bad index moves nothing, neither the shape nor its ports, and says so.
  if (!CFODrawShape::OffsetPoint(index, dx, dy)) return FALSE;
  // Ports get the same point index and offset.
  DrawPortsForEach(m_ports, [=](CFOPortShape* port) { port->OffsetPoint(index, dx, dy); });
  return TRUE;
}

void CFODrawPortsShape::OffsetShape(int dx, int dy) {
  CFODrawShape::OffsetShape(dx, dy);
  DrawPortsForEach(m_ports, [=](CFOPortShape* port) { port->OffsetShape(dx, dy); });
}

void CFODrawPortsShape::PlacePorts() {
  // The bounds are copied once so every port is placed in the same rectangle.
  const CRect bound = m_rcPosition;
  DrawPortsForEach(m_ports, [&bound](CFOPortShape* port) { port->PlaceInRect(bound); });
}

void CFODrawPortsShape::OnDrawTrack(CDC* dc) {
  CFODrawShape::OnDrawTrack(dc);
  // Hook for port tracking, empty in this class.
  OnDrawPortsTrack(dc);
}

void CFODrawPortsShape::OnDrawPortsTrack(CDC* /*dc*/) {}

// The shadow follows the shape's own point buffer.
void CFODrawPortsShape::OnDrawShadow(CDC* dc) { DrawShadowPolygon(dc, m_points.data(), m_nPointCount); }

void CFODrawPortsShape::OnDraw(CDC* dc) {
  CFODrawShape::OnDraw(dc);
  OnDrawPorts(dc, TRUE);
}

void CFODrawPortsShape::OnDrawPorts(CDC* dc, BOOL draw) {
  const CFOCompProperties* properties = GetCompProperties();
  // Ports are skipped when printing, when draw is FALSE, when ports are hidden, and below when the
  // properties are missing or the shape is invisible.
  if (dc == nullptr || dc->IsPrinting() || !draw || !m_bShowPorts) return;
  if (properties == nullptr || !properties->IsVisible()) return;
  DrawPortsForEach(m_ports, [dc](CFOPortShape* port) { port->OnDraw(dc); });
}

void CFODrawPortsShape::UpdateBoundRect() {
  // No points give an empty rectangle at the origin.
  m_rcPosition = m_nPointCount > 0 ? FOGetPointBufferBoundRect(m_points.data(), m_nPointCount) : CRect(0, 0, 0, 0);
}

BOOL CFODrawPortsShape::TrackOffsetPoint(int index, int dx, int dy) {
  // The index must be valid in both the track and the point buffers.
  if (index < 0 || index >= m_nTrackPointCount || index >= m_nPointCount) return FALSE;
  // The stored point is taken through the shape's current matrix, then shifted by the offset.
  m_trackMatrix = *GetMatrixCreate();
  POINT p = m_storedPoints[static_cast<std::size_t>(index)];
  m_trackMatrix.TransformPoint(p);
  m_trackPoints[static_cast<std::size_t>(index)] = FOShiftPoint(p, dx, dy);
  DrawPortsForEach(m_ports, [=](CFOPortShape* port) { port->TrackOffsetPoint(index, dx, dy); });
  return TRUE;
}

void CFODrawPortsShape::TrackOffsetShape(int dx, int dy) {
  CFODrawShape::TrackOffsetShape(dx, dy);
  DrawPortsForEach(m_ports, [=](CFOPortShape* port) { port->TrackOffsetShape(dx, dy); });
}

void CFODrawPortsShape::ResetTrack() {
  // Copies only as many points as both buffers hold.
  const int n = std::min(m_nPointCount, m_nTrackPointCount);
  std::copy(m_points.begin(), m_points.begin() + n, m_trackPoints.begin());
  DrawPortsForEach(m_ports, [](CFOPortShape* port) { port->ResetTrack(); });
}

int CFODrawPortsShape::GetPortCount() const { return m_ports.GetCount(); }

void CFODrawPortsShape::AddPort(CFOPortShape* port) {
  if (port == nullptr) return;
  m_ports.AddTail(port);
  port->SetOwner(this);
}

// The owner is set before each port joins the list.
void CFODrawPortsShape::AddPorts(const CFOCompList& ports) {
  DrawPortsForEach(ports, [this](CFOPortShape* port) {
    port->SetOwner(this);
    m_ports.AddTail(port);
  });
}

void CFODrawPortsShape::RemovePort(CFOPortShape* port) {
  // A port this shape does not hold has no position, and nothing changes.
  const POSITION at = port != nullptr ? m_ports.Find(port) : nullptr;
  if (at == nullptr) return;
  port->SetOwner(nullptr);
  m_ports.RemoveAt(at);
}

void CFODrawPortsShape::RemovePorts(const CFOCompList& ports) {
  DrawPortsForEach(ports, [this](CFOPortShape* port) { RemovePort(port); });
}

void CFODrawPortsShape::RemoveAllPorts() {
  // Owners are cleared before the list lets go of the ports.
  DrawPortsForEach(m_ports, [](CFOPortShape* port) { port->SetOwner(nullptr); });
  m_ports.RemoveAll();
}

void CFODrawPortsShape::RemoveAllPortLinks() {
  DrawPortsForEach(m_ports, [](CFOPortShape* port) { port->RemoveAllLinks(); });
}

int CFODrawPortsShape::GetLinkedShapes(CFOCompList& list) const {
  const int before = list.GetCount();
  DrawPortsForEach(m_ports, [&list](CFOPortShape* port) { list.AddTailList(&port->GetLinks()); });
  // The difference counts only the links appended by this call.
  return list.GetCount() - before;
}

CFOPortShape* CFODrawPortsShape::PortAtPoint(const CPoint& point) const {
  CFOPortShape* hit = nullptr;
  DrawPortsForEach(m_ports, [&](CFOPortShape* port) {
    // The walk does not stop, so the last matching port wins.
    if (port->PtInPort(point)) hit = port;
  });
  if (hit != nullptr) return hit;
  CRect inner = GetBoundRect();
  // The shrink is half the span, at most 20: width 30 shrinks 15 per side leaving none, width 100
  // shrinks 20 leaving 60.
  const long long shrinkX = std::min<long long>((static_cast<long long>(inner.right) - inner.left) / 2, 20);
  const long long shrinkY = std::min<long long>((static_cast<long long>(inner.bottom) - inner.top) / 2, 20);
  inner.DeflateRect(static_cast<int>(shrinkX), static_cast<int>(shrinkY));
  if (!inner.PtInRect(point)) return nullptr;
  long long best = -1;
  DrawPortsForEach(m_ports, [&](CFOPortShape* port) {
    const CPoint p = port->GetPortPoint();
    const long long distance = static_cast<long long>(FODistance(p.x, p.y, point.x, point.y));
    // Strict less-than keeps the earliest of equally near ports; distances are truncated to whole
    // units.
    if (best < 0 || distance < best) {
      best = distance;
      hit = port;
    }
  });
  return hit;
}

CFOPortShape* CFODrawPortsShape::FindPortAt(double x, double y) const {
  CFOPortShape* found = nullptr;
  DrawPortsForEach(m_ports, [&](CFOPortShape* port) {
    // Relative positions must match exactly, with no tolerance.
    if (port->GetRelativeX() == x && port->GetRelativeY() == y) found = port;
  });
  return found;
}

CFOPortShape* CFODrawPortsShape::CreatePort(double x, double y) { return AddPortAt(nullptr, x, y); }

CFOPortShape* CFODrawPortsShape::AddPortAt(CFOPortShape* port, double x, double y) {
  const CRect bound = GetBoundRect();
  // Bounds (100,100)-(300,200) with x = 0.25, y = 0.5 give the point (150,150).
  const int px = FORound(bound.left + static_cast<double>(static_cast<long long>(bound.right) - bound.left) * x);
  const int py = FORound(bound.top + static_cast<double>(static_cast<long long>(bound.bottom) - bound.top) * y);
  if (port == nullptr) port = new CFOPortShape();
  port->CreatePortAt(px, py, this);
  port->SetRelativePosition(x, y);
  port->AddRef();
  AddPort(port);
  port->Release();
  port->SetOwner(this);
  return port;
}

namespace {
double DrawPortsRelative(LONG value, LONG from, LONG to) {
  // Point 150 between 100 and 300 gives (150 - 100) / 200 = 0.25.
  return (static_cast<double>(value) - from) / (static_cast<double>(to) - from);
}
}  // namespace

CFOPortShape* CFODrawPortsShape::CreatePortAtPoint(const CPoint& point) { return AddPortAtPoint(nullptr, point); }

CFOPortShape* CFODrawPortsShape::AddPortAtPoint(CFOPortShape* port, const CPoint& point) {
  const CRect bound = GetBoundRect();
  return AddPortAt(port, DrawPortsRelative(point.x, bound.left, bound.right),
                   DrawPortsRelative(point.y, bound.top, bound.bottom));
}

CFOPortShape* CFODrawPortsShape::CreatePortByType(UINT kind) {
  switch (kind) {
    // Kind 1 has no case, so it too falls to the top-left default.
    case 0: return CreatePort(0.5, 0.5);
    case 2: return CreatePort(0.5, 0.0);
    case 3: return CreatePort(1.0, 0.0);
    case 4: return CreatePort(1.0, 0.5);
    case 5: return CreatePort(1.0, 1.0);
    case 6: return CreatePort(0.5, 1.0);
    case 7: return CreatePort(0.0, 1.0);
    case 8: return CreatePort(0.0, 0.5);
    default: return CreatePort(0.0, 0.0);
  }
}

CFOPortShape* CFODrawPortsShape::GetCenterPort() const {
  for (POSITION pos = m_ports.GetHeadPosition(); pos != nullptr;) {
    CFOPortShape* port = static_cast<CFOPortShape*>(m_ports.GetNext(pos));
    const double x = port->GetRelativeX(), y = port->GetRelativeY();
    // The tolerance is 0.01 around the centre each way; the first such port is returned.
    if (x >= 0.49 && x <= 0.51 && y >= 0.49 && y <= 0.51) return port;
  }
  return nullptr;
}
