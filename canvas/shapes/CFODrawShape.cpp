/*
 * Keeps a polygon shape as two parallel point lists: stored points in untransformed coordinates,
 * and device points made by passing each stored point through an optional matrix. Anchor points
 * follow the same scheme. Transforms are composed into the matrix, and UpdatePoints then rebuilds
 * the device points and anchors from the stored ones. ApplyMatrixToPoints does the reverse: it
 * copies the device points into the stored points and resets the matrix. A separate tracking copy
 * (track points, anchor track points and a track matrix) previews drags without changing the
 * shape, and ResetTrack brings it back in line. Text, arrow, fill and cursor settings come from a
 * property list.
 */
#include "canvas/shapes/CFODrawShape.h"

#include <algorithm>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/FOArchiveFile.h"
#include "canvas/shapes/FOGeometry.h"
#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/WideString.h"
#include "framework/core/CStdioFile.h"
#include "platform/gdi/Gdi.h"

// Registers the class for creation by runtime class when an archive is read, with schema 1 marked
// as versionable.
IMPLEMENT_SERIAL(CFODrawShape, CFOBaseShape, VERSIONABLE_SCHEMA | 1)

namespace {
// Width or height in 64 bits: points from a damaged document may span the whole 32-bit range.
long long DrawShapeSpan(LONG from, LONG to) { return static_cast<long long>(to) - from; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction, copying, destruction

CFODrawShape::CFODrawShape() {
  // A new shape is on no board yet: its first property object changes no board's order numbers.
  m_properties.AddTail(new CFOCompProperties());
  // ApplyDefaultProperties finds the property object by FO_COMP_PROPERTIES_ID and does nothing if
  // there is none, so it must run after the AddTail above.
  ApplyDefaultProperties();
}

// The initializer copies three fields. m_pWnd is set only here, because CopyFrom never touches it.
// CopyFrom then replaces the remaining state.
CFODrawShape::CFODrawShape(const CFODrawShape& source)
    : CFOBaseShape(), m_bShowPorts(source.m_bShowPorts), m_bPointEditing(source.m_bPointEditing), m_pWnd(source.m_pWnd) {
  CopyFrom(source);
}

// Drops the reference to the attached object, empties the property list (which also tells the
// order cache), and deletes the tracking pen only if one was made.
CFODrawShape::~CFODrawShape() {
  SetAttachedObject(nullptr);
  RemoveAllProperties();
  if (m_hTrackPen != nullptr) DeleteObject(m_hTrackPen);
}

// AddRef runs before Release, so passing the object already held cannot free it mid-call. For
// example, a count of 1 goes to 2 and then back to 1.
void CFODrawShape::SetAttachedObject(FOIUnknown* object) {
  if (object != nullptr) object->AddRef();
  if (m_pAttached != nullptr) m_pAttached->Release();
  m_pAttached = object;
}

// SetPointCount sizes the point, stored-point and track lists first, so the assignments that
// follow replace contents of matching length. Track points come out zeroed, not copied. The matrix
// is deep-copied, so the two shapes never share one.
void CFODrawShape::CopyFrom(const CFODrawShape& source) {
  SetAttachedObject(nullptr);
  SetPointCount(source.m_nPointCount);
  m_points = source.m_points;
  m_storedPoints = source.m_storedPoints;
  // A null source matrix leaves this shape without a matrix too. Methods that need one create it
  // lazily through GetMatrixCreate.
  m_pMatrix = source.m_pMatrix ? std::make_unique<CFOMatrix>(*source.m_pMatrix) : nullptr;
  RemoveAllProperties();
  m_properties.CopyReversedFrom(source.m_properties);
  m_bShowPorts = source.m_bShowPorts;
  m_bPointEditing = source.m_bPointEditing;
  m_dwReserved = source.m_dwReserved;
  m_bFillOn = source.m_bFillOn;
  m_bLineOn = source.m_bLineOn;
  m_bTextOn = source.m_bTextOn;
  m_bShadowOn = source.m_bShadowOn;
  // Only the device and stored positions of each anchor are copied. Track positions stay as they
  // were until the next ResetTrack.
  for (int i = 0; i < kAnchorCount; ++i) {
    m_anchors[i].device = source.m_anchors[i].device;
    m_anchors[i].stored = source.m_anchors[i].stored;
  }
  // Arrow types and the cursor are reapplied through setters, so a subclass can refresh state that
  // depends on them. In this class the arrow setters do nothing.
  if (const CFOCompProperties* properties = source.GetCompProperties()) {
    SetStartArrow(properties->GetStartArrowType());
    SetEndArrow(properties->GetEndArrowType());
    SetCursorType(properties->GetCursorType());
  }
}

// Returns a new heap copy made by the copy constructor. The caller owns it.
CFODrawShape* CFODrawShape::Copy() const { return new CFODrawShape(*this); }

// ---------------------------------------------------------------------------------------------
// Archive and files

void CFODrawShape::Serialize(CArchive& ar) {
  // Fields are written and read in one fixed order: base data, transform flag, position rectangle,
  // four on/off flags, the property list, the attached object, then the point count, editing flag
  // and a constant 1, the stored points, the matrix, and finally m_dwReserved. Both branches must
  // keep this order.
  CFOBaseShape::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_bCanTransform);
    ar << static_cast<LONG>(m_rcPosition.left) << static_cast<LONG>(m_rcPosition.top)
       << static_cast<LONG>(m_rcPosition.right) << static_cast<LONG>(m_rcPosition.bottom);
    ar << static_cast<DWORD>(m_bFillOn) << static_cast<DWORD>(m_bLineOn) << static_cast<DWORD>(m_bTextOn)
       << static_cast<DWORD>(m_bShadowOn);
    // Only stored points are written. Device points are rebuilt from them and the matrix on load.
    m_properties.Store(ar);
    ar.WriteObject(m_pAttached);
    ar << static_cast<DWORD>(m_nPointCount) << static_cast<DWORD>(m_bPointEditing) << static_cast<DWORD>(1);
    for (const POINT& p : m_storedPoints) ar << static_cast<LONG>(p.x) << static_cast<LONG>(p.y);
    // With no matrix, an identity one is written, so the archive always holds a matrix and loading
    // always creates one.
    CFOMatrix matrix = m_pMatrix ? *m_pMatrix : CFOMatrix();
    matrix.Serialize(ar);
    ar << m_dwReserved;
    return;
  }

  // Clears the list first, so the loaded property objects replace the current ones instead of
  // being appended to them.
  RemoveAllProperties();
  DWORD value = 0;
  LONG l = 0, t = 0, r = 0, b = 0;
  ar >> value;
  m_bCanTransform = static_cast<BOOL>(value);
  ar >> l >> t >> r >> b;
  m_rcPosition = CRect(l, t, r, b);
  ar >> value; m_bFillOn = static_cast<BOOL>(value);
  ar >> value; m_bLineOn = static_cast<BOOL>(value);
  ar >> value; m_bTextOn = static_cast<BOOL>(value);
  ar >> value; m_bShadowOn = static_cast<BOOL>(value);

  // Every property object takes at least a two-byte tag, so a count the archive cannot hold is
  // damage, not a request to allocate.
  DWORD count = 0;
  ar >> count;
  // For example, a count of 1000 needs at least 2000 bytes left. A count near 4 billion asks for
  // about 8 GB and is refused before the loop starts.
  ar.EnsureRemaining(2ULL * count);
  for (DWORD i = 0; i < count; ++i) {
    // An owned slot: only a new object; a reference to one loaded before would be owned twice.
    CFOBaseProperties* properties = static_cast<CFOBaseProperties*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFOBaseProperties)));
    // A missing object ends the load with an archive exception. Objects read before it stay in the
    // list.
    if (properties == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
    m_properties.AddTail(properties);
  }
  // The system never stores an attached object; a document may only bring one of the shape family,
  // new and owned by this shape alone.
  SetAttachedObject(static_cast<FOIUnknown*>(ar.ReadOwnedObject(RUNTIME_CLASS(FOIUnknown))));

  DWORD points = 0;
  ar >> points;
  ar >> value;
  m_bPointEditing = static_cast<BOOL>(value);
  ar >> value;  // always 1 when written
  // The point count is capped before any allocation. After that, 8 bytes (two LONGs) per point
  // must remain, e.g. 100 points need 800 bytes.
  if (points > static_cast<DWORD>(kMaxStoredPoints)) AfxThrowArchiveException(CArchiveException::genericException);
  ar.EnsureRemaining(8ULL * points);
  // Sizes m_storedPoints to exactly the point count, so the loop below reads that many coordinate
  // pairs.
  SetPointCount(static_cast<int>(points));
  for (POINT& p : m_storedPoints) {
    LONG x = 0, y = 0;
    ar >> x >> y;
    p = POINT{x, y};
  }
  // The matrix is read into a new object and only then installed, so an exception during reading
  // leaves the old matrix in place.
  auto matrix = std::make_unique<CFOMatrix>();
  matrix->Serialize(ar);
  m_pMatrix = std::move(matrix);
  ar >> m_dwReserved;
  if (const CFOCompProperties* properties = GetCompProperties()) SetCursorType(properties->GetCursorType());
  // Device points and anchor device positions were never archived. This rebuilds them from the
  // stored points and the loaded matrix.
  UpdatePoints();
}

// The archive is built around the file by FOSaveObjectFile. The release callback routes through
// ReleaseArchiveFile, along with the abort flag.
BOOL CFODrawShape::SaveToFile(const CString& path) {
  return FOSaveObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

// Loads with the same Serialize path as saving, so a file round-trips only if it was written by
// this class's store branch.
BOOL CFODrawShape::LoadFromFile(const CString& path) {
  return FOLoadObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

void CFODrawShape::ReleaseArchiveFile(CFile* file, BOOL abort) { FOReleaseArchiveFile(file, abort); }

// ---------------------------------------------------------------------------------------------
// Creation and area

void CFODrawShape::Create(const CRect& rect, CString caption) {
  // Stores the caption as a string property. ApplyMatrixToPoints then copies the current device
  // points into the stored points with an identity matrix, before the area is rebuilt.
  CFOBaseShape::Create(rect, caption);
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_strValue = caption;
  value.m_nType = CFOPropertyValue::TypeString;
  SetPropValue(P_ID_CAPTION, value);
  ApplyMatrixToPoints();
  UpdateArea();
}

void CFODrawShape::RebuildArea(CFOArea* area) {
  // With no area or no points, both the area and m_rcPosition are left unchanged.
  if (area == nullptr || m_nPointCount <= 0) return;
  area->CreateFromPolygon(m_points.data(), m_nPointCount);
  m_rcPosition = area->GetBoundRect();
}

CFOArea CFODrawShape::GetClosedArea() const {
  // Repeats the first device point at the end to close the outline, e.g. a triangle of 3 points
  // becomes a 4-point polyline. An empty list stays empty.
  std::vector<POINT> closed(m_points);
  if (!closed.empty()) closed.push_back(closed.front());
  CFOArea area;
  area.CreateFromPoints(closed.data(), static_cast<int>(closed.size()), CFOArea::kPolyline);
  return area;
}

// Returns the largest of the line width and the absolute shadow offsets, e.g. width 2 with offsets
// (-5, 3) gives 5. INT_MIN is mapped to INT_MAX because its absolute value does not fit in an int.
int CFODrawShape::GetInflateSize() const {
  const CFOCompProperties* properties = GetCompProperties();
  if (properties == nullptr) return 0;
  auto magnitude = [](int v) { return v == INT_MIN ? INT_MAX : std::abs(v); };
  return std::max({properties->GetLineWidth(), magnitude(properties->GetShadowOffsetX()),
                   magnitude(properties->GetShadowOffsetY())});
}

// Same bound as GetPointsBoundRect, computed over the device points, but stored as the shape
// position.
void CFODrawShape::UpdateBoundRect() { m_rcPosition = FOGetPointBufferBoundRect(m_points.data(), m_nPointCount); }

CRect CFODrawShape::GetPointsBoundRect() const { return FOGetPointBufferBoundRect(m_points.data(), m_nPointCount); }

// ---------------------------------------------------------------------------------------------
// Matrix and transforms

CFOMatrix* CFODrawShape::GetMatrixCreate() {
  // Creates an identity matrix on first use. Callers such as UpdatePoints therefore leave the
  // shape with a matrix even if it had none.
  if (!m_pMatrix) m_pMatrix = std::make_unique<CFOMatrix>();
  return m_pMatrix.get();
}

// Takes ownership of the pointer. The same-pointer check keeps reset from deleting the matrix it
// would then hold.
void CFODrawShape::SetMatrix(CFOMatrix* matrix) {
  if (matrix == m_pMatrix.get()) return;
  m_pMatrix.reset(matrix);
}

// Returns a copy, which is identity when there is no matrix, so callers can transform points
// without creating one.
CFOMatrix CFODrawShape::CurrentMatrix() const { return m_pMatrix ? *m_pMatrix : CFOMatrix(); }

// Maps a device point back to stored coordinates. With no matrix, the two coordinate sets are the
// same.
void CFODrawShape::MapBack(POINT& point) const {
  if (m_pMatrix) m_pMatrix->InverseTransformPoint(point);
}

// Assumes m_points, m_storedPoints and m_nPointCount agree in length, which SetPointCount,
// InsertPoints and RemovePoint each maintain.
void CFODrawShape::UpdatePoints() {
  const CFOMatrix* matrix = GetMatrixCreate();
  for (int i = 0; i < m_nPointCount; ++i) {
    m_points[static_cast<std::size_t>(i)] = m_storedPoints[static_cast<std::size_t>(i)];
    matrix->TransformPoint(m_points[static_cast<std::size_t>(i)]);
  }
  for (Anchor& anchor : m_anchors) {
    anchor.device = anchor.stored;
    matrix->TransformPoint(anchor.device);
  }
}

// After this, stored points equal device points and the matrix is identity, so a following
// UpdatePoints reproduces the same device points.
void CFODrawShape::ApplyMatrixToPoints() {
  m_storedPoints = m_points;
  GetMatrixCreate()->Reset();
}

// Takes the matrix out of its owner, wraps the step between a translation by (-x, -y) and one by
// (x, y), and hands it back through SetMatrix. The pointer differs from the now-empty member, so
// SetMatrix takes it. Device points, the track copy and the area are then refreshed in that order.
void CFODrawShape::ComposeAbout(double x, double y, const std::function<void(CFOMatrix&)>& step) {
  CFOMatrix* matrix = m_pMatrix ? m_pMatrix.release() : new CFOMatrix();
  matrix->Translate(-x, -y);
  step(*matrix);
  matrix->Translate(x, y);
  SetMatrix(matrix);
  UpdatePoints();
  ResetTrack();
  UpdateArea();
}

// Scale factors apply to the composed matrix. The stored points stay as they are.
void CFODrawShape::Scale(double sx, double sy, double x, double y) {
  ComposeAbout(x, y, [sx, sy](CFOMatrix& m) { m.Scale(sx, sy); });
}

void CFODrawShape::Rotate(int angle, double x, double y) {
  ComposeAbout(x, y, [angle](CFOMatrix& m) { m.Rotate(angle); });
}

void CFODrawShape::ShearX(int angle, double x, double y) {
  ComposeAbout(x, y, [angle](CFOMatrix& m) { m.ShearX(angle); });
}

void CFODrawShape::ShearY(int angle, double x, double y) {
  ComposeAbout(x, y, [angle](CFOMatrix& m) { m.ShearY(angle); });
}

// Adds the translation to the matrix. Unlike ComposeAbout, this does not reset the tracking copy.
void CFODrawShape::OffsetShape(int dx, int dy) {
  CFOMatrix* matrix = m_pMatrix ? m_pMatrix.release() : new CFOMatrix();
  matrix->TranslatePoint(POINT{dx, dy});
  SetMatrix(matrix);
  UpdatePoints();
  UpdateArea();
}

// A zero move returns early, without creating a matrix or rebuilding the area.
void CFODrawShape::Move(int dx, int dy) {
  if (dx != 0 || dy != 0) OffsetShape(dx, dy);
}

void CFODrawShape::MoveToRect(const CRect& rect) {
  // Spans are computed in 64 bits. A target with zero or negative width or height is ignored.
  const long long width = DrawShapeSpan(rect.left, rect.right), height = DrawShapeSpan(rect.top, rect.bottom);
  if (width <= 0 || height <= 0) return;
  const CRect bound = m_area.GetBoundRect();
  const long long boundWidth = DrawShapeSpan(bound.left, bound.right), boundHeight = DrawShapeSpan(bound.top, bound.bottom);
  // A zero-width or zero-height area would divide by zero, so the shape is left unchanged.
  if (boundWidth == 0 || boundHeight == 0) return;
  // Example: area bound (0,0,100,50) and target (10,20,210,70) give sx = 200/100 = 2 and sy =
  // 50/50 = 1. The shape is scaled about (0,0) and then shifted by (10,20).
  const double sx = static_cast<double>(width) / static_cast<double>(boundWidth);
  const double sy = static_cast<double>(height) / static_cast<double>(boundHeight);
  CFOMatrix* matrix = m_pMatrix ? m_pMatrix.release() : new CFOMatrix();
  matrix->Translate(-bound.left, -bound.top);
  matrix->Scale(sx, sy);
  matrix->Translate(bound.left, bound.top);
  matrix->Translate(static_cast<double>(rect.left) - bound.left, static_cast<double>(rect.top) - bound.top);
  SetMatrix(matrix);
  UpdatePoints();
  UpdateArea();
  ResetTrack();
}

// size is the new width and height. A zero in either returns early. reference selects the point
// that stays fixed: 0 to 7 run clockwise from the top-left corner, in the same order as
// GetHandlePoints, and any other value means the centre.
void CFODrawShape::ResizeByAnchor(const CSize& size, UINT reference) {
  if (size.cx == 0 || size.cy == 0) return;
  const CRect r = GetBoundRect();
  // The sum is taken in 64 bits, so coordinates near the int limits do not overflow before
  // halving.
  const int cx = static_cast<int>((static_cast<long long>(r.left) + r.right) / 2);
  const int cy = static_cast<int>((static_cast<long long>(r.top) + r.bottom) / 2);
  POINT fixed;
  switch (reference) {
    case 0: fixed = POINT{r.left, r.top}; break;
    case 1: fixed = POINT{cx, r.top}; break;
    case 2: fixed = POINT{r.right, r.top}; break;
    case 3: fixed = POINT{r.right, cy}; break;
    case 4: fixed = POINT{r.right, r.bottom}; break;
    case 5: fixed = POINT{cx, r.bottom}; break;
    case 6: fixed = POINT{r.left, r.bottom}; break;
    case 7: fixed = POINT{r.left, cy}; break;
    default: fixed = POINT{cx, cy}; break;
  }
  // Example: bound (0,0,100,100), size (200,50) and reference 0 give Scale(2, 0.5) about (0,0).
  Scale(static_cast<double>(size.cx) / static_cast<double>(DrawShapeSpan(r.left, r.right)),
        static_cast<double>(size.cy) / static_cast<double>(DrawShapeSpan(r.top, r.bottom)), fixed.x, fixed.y);
  ResetTrack();
  UpdateArea();
}

// Uses the line from the first to the second point after the matrix is applied. With fewer than
// two points the result is 0.
int CFODrawShape::GetRotateAngle() const {
  if (m_nPointCount < 2) return 0;
  const CFOMatrix matrix = CurrentMatrix();
  POINT a = m_storedPoints[0], b = m_storedPoints[1];
  matrix.TransformPoint(a);
  matrix.TransformPoint(b);
  return FOGetLineAngle(a.x, a.y, b.x, b.y);
}

void CFODrawShape::PlacePorts() {}

// ---------------------------------------------------------------------------------------------
// Points

void CFODrawShape::SetPointCount(int count) {
  // A negative count is ignored. Otherwise every list is refilled with zeros, so callers must
  // write the points afterwards.
  if (count < 0) return;
  m_points.assign(static_cast<std::size_t>(count), POINT{0, 0});
  m_storedPoints.assign(static_cast<std::size_t>(count), POINT{0, 0});
  m_nPointCount = count;
  SetTrackPointCount(count);
}

// Returns device points, i.e. with the matrix applied.
void CFODrawShape::GetPoints(CFOPointArray& points) const {
  points.SetSize(m_nPointCount);
  for (int i = 0; i < m_nPointCount; ++i) points[i] = m_points[static_cast<std::size_t>(i)];
}

// The given points are taken as device points and then become the stored points, with the matrix
// reset. The area is not rebuilt here.
BOOL CFODrawShape::SetPointArray(CFOPointArray* points) {
  if (points == nullptr) return FALSE;
  const int count = static_cast<int>(points->GetSize());
  SetPointCount(count);
  std::copy(points->GetData(), points->GetData() + count, m_points.begin());
  ApplyMatrixToPoints();
  return TRUE;
}

// A null buffer with a positive count leaves that many (0,0) points.
BOOL CFODrawShape::SetPoints(POINT* points, const int& count) {
  if (count < 0) return FALSE;
  SetPointCount(count);
  if (points != nullptr && count > 0) std::copy(points, points + count, m_points.begin());
  ApplyMatrixToPoints();
  return TRUE;
}

// Recomputes the point from the stored point and the matrix instead of reading m_points. An
// out-of-range index gives (0,0).
CPoint CFODrawShape::GetPoint(int index) const {
  if (index < 0 || index >= m_nPointCount) return CPoint(0, 0);
  POINT p = m_storedPoints[static_cast<std::size_t>(index)];
  CurrentMatrix().TransformPoint(p);
  return CPoint(p.x, p.y);
}

// Writes both coordinate sets: the stored value is the point mapped back through the inverse
// matrix. The area and the track copy are not updated.
void CFODrawShape::SetPoint(int index, const POINT& point) {
  if (index < 0 || index >= m_nPointCount) return;
  POINT stored = point;
  MapBack(stored);
  m_storedPoints[static_cast<std::size_t>(index)] = stored;
  m_points[static_cast<std::size_t>(index)] = point;
}

// The offset is applied in device space: transform, shift, then inverse-transform. Without a
// matrix, stored and device coordinates are the same, so the point is shifted directly.
BOOL CFODrawShape::OffsetPoint(int index, int dx, int dy) {
  if (index < 0 || index >= m_nPointCount) return FALSE;
  POINT& stored = m_storedPoints[static_cast<std::size_t>(index)];
  if (m_pMatrix) {
    POINT p = stored;
    m_pMatrix->TransformPoint(p);
    p = FOShiftPoint(p, dx, dy);
    m_pMatrix->InverseTransformPoint(p);
    stored = p;
  } else {
    stored = FOShiftPoint(stored, dx, dy);
  }
  UpdatePoints();
  UpdateArea();
  return TRUE;
}

// index may equal the count, which appends. New points are taken as device points and mapped back
// to stored coordinates. The device and track lists are rebuilt at the new length. Example: 3
// points with 2 inserted at index 1 give [p0,n0,n1,p1,p2].
BOOL CFODrawShape::InsertPoints(int index, POINT* points, int count) {
  if (index < 0 || index > m_nPointCount || count < 1 || points == nullptr) return FALSE;
  std::vector<POINT> stored(points, points + count);
  for (POINT& p : stored) MapBack(p);
  m_storedPoints.insert(m_storedPoints.begin() + index, stored.begin(), stored.end());
  m_nPointCount += count;
  // The track list is zeroed at the new size, so any running preview is lost.
  m_points.assign(static_cast<std::size_t>(m_nPointCount), POINT{0, 0});
  SetTrackPointCount(m_nPointCount);
  UpdatePoints();
  UpdateArea();
  return TRUE;
}

BOOL CFODrawShape::InsertPoint(int index, const POINT& point) {
  // Copies the point because InsertPoints takes a non-const buffer.
  POINT copy = point;
  return InsertPoints(index, &copy, 1);
}

BOOL CFODrawShape::InsertPointArray(int index, CFOPointArray* points) {
  if (points == nullptr) return FALSE;
  return InsertPoints(index, points->GetData(), static_cast<int>(points->GetSize()));
}

// Appends by inserting at index m_nPointCount.
BOOL CFODrawShape::AddPoint(const POINT& point) { return InsertPoint(m_nPointCount, point); }

BOOL CFODrawShape::AddPointArray(CFOPointArray* points) { return InsertPointArray(m_nPointCount, points); }

BOOL CFODrawShape::AddPoints(POINT* points, int count) { return InsertPoints(m_nPointCount, points, count); }

// Removes the entry from both lists, so they stay the same length.
BOOL CFODrawShape::RemovePoint(int index) {
  if (index < 0 || index >= m_nPointCount) return FALSE;
  m_storedPoints.erase(m_storedPoints.begin() + index);
  m_points.erase(m_points.begin() + index);
  --m_nPointCount;
  SetTrackPointCount(m_nPointCount);
  UpdatePoints();
  UpdateArea();
  return TRUE;
}

// Reads a text file whose first line holds a count, clamped to [0, kMaxStoredPoints], followed by
// "x,y" lines. Lines without a comma are skipped and not counted, and points not read stay at
// (0,0). Returns TRUE whenever the file opens, including after a read exception, keeping the
// points read so far.
BOOL CFODrawShape::LoadPointsFromFile(CString path) {
  CStdioFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return FALSE;
  CString line;
  try {
    if (file.ReadString(line)) {
      const int count = std::clamp(_wtoi(line), 0, kMaxStoredPoints);
      SetPointCount(count);
      int filled = 0;
      while (filled < count && file.ReadString(line)) {
        const int comma = line.Find(u',');
        if (comma < 0) continue;
        // _wtoi on the whole line reads the leading integer and stops at the comma, e.g. "12,-7"
        // gives (12,-7).
        m_points[static_cast<std::size_t>(filled)] = POINT{_wtoi(line), _wtoi(line.Mid(comma + 1))};
        ++filled;
      }
    }
    file.Close();
  } catch (CException* e) {
    e->Delete();
    file.Abort();
  }
  ResetTrack();
  // Points are read as device points and become the stored points with an identity matrix. If the
  // count line was missing, the existing points are the ones stored.
  ApplyMatrixToPoints();
  UpdateArea();
  return TRUE;
}

// Returns 8 handles running clockwise from the top-left corner: corners and edge midpoints. The
// midpoints are computed in 64 bits.
int CFODrawShape::GetHandlePoints(CFOPointArray& points) {
  const CRect r = GetBoundRect();
  const int cx = static_cast<int>((static_cast<long long>(r.left) + r.right) / 2);
  const int cy = static_cast<int>((static_cast<long long>(r.top) + r.bottom) / 2);
  const POINT handles[8] = {{r.left, r.top},     {cx, r.top},     {r.right, r.top},   {r.right, cy},
                            {r.right, r.bottom}, {cx, r.bottom}, {r.left, r.bottom}, {r.left, cy}};
  points.SetSize(8);
  for (int i = 0; i < 8; ++i) points[i] = handles[i];
  return 8;
}

// Equal to the device points, recomputed from stored points, and creates a matrix if there is
// none.
void CFODrawShape::GetSpotPoints(CFOPointArray& points) {
  const CFOMatrix* matrix = GetMatrixCreate();
  points.SetSize(m_nPointCount);
  for (int i = 0; i < m_nPointCount; ++i) {
    POINT p = m_storedPoints[static_cast<std::size_t>(i)];
    matrix->TransformPoint(p);
    points[i] = p;
  }
}

// A point snaps when it lies in the half-open 8×8 box x-4 ≤ px < x+4 (and likewise for y). The
// first device point in range wins. Otherwise 17 candidates are checked: points at quarter steps
// around the bounding rectangle, clockwise from top-left, and the centre.
BOOL CFODrawShape::GetSnapPoint(CPoint& result, const CPoint& point) {
  const long long x = point.x, y = point.y;
  auto inside = [x, y](long long px, long long py) { return px >= x - 4 && px < x + 4 && py >= y - 4 && py < y + 4; };
  for (int i = 0; i < m_nPointCount; ++i) {
    const POINT& p = m_points[static_cast<std::size_t>(i)];
    if (inside(p.x, p.y)) {
      result = CPoint(p.x, p.y);
      return TRUE;
    }
  }
  const CRect r = GetBoundRect();
  // Example: bound (0,0,100,40) gives qx = 25 and qy = 10, so a click at (27,3) snaps to (25,0).
  const long long qx = FORound(static_cast<double>(DrawShapeSpan(r.left, r.right)) * 0.25);
  const long long qy = FORound(static_cast<double>(DrawShapeSpan(r.top, r.bottom)) * 0.25);
  const long long cx = (static_cast<long long>(r.left) + r.right) / 2, cy = (static_cast<long long>(r.top) + r.bottom) / 2;
  const long long candidates[17][2] = {
      {r.left, r.top},        {r.left + qx, r.top},   {cx, r.top},           {cx + qx, r.top},   {r.right, r.top},
      {r.right, r.top + qy},  {r.right, cy},          {r.right, cy + qy},    {r.right, r.bottom}, {cx + qx, r.bottom},
      {cx, r.bottom},         {r.left + qx, r.bottom}, {r.left, r.bottom},   {r.left, r.bottom - qy},
      {r.left, cy},           {r.left, r.top + qy},   {cx, cy}};
  for (const auto& c : candidates) {
    if (inside(c[0], c[1])) {
      result = CPoint(static_cast<int>(c[0]), static_cast<int>(c[1]));
      return TRUE;
    }
  }
  return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Anchors

CPoint CFODrawShape::AnchorGet(int which) const {
  // which must be a valid anchor index, since it is not checked. The anchor is recomputed from its
  // stored position and the current matrix.
  POINT p = m_anchors[which].stored;
  CurrentMatrix().TransformPoint(p);
  return CPoint(p.x, p.y);
}

// Stores the point both as given and mapped back through the inverse matrix. The track position is
// left alone.
void CFODrawShape::AnchorSet(int which, const CPoint& point) {
  POINT stored = point;
  MapBack(stored);
  m_anchors[which].stored = stored;
  m_anchors[which].device = point;
}

// Shifts in device space, like OffsetPoint. UpdatePoints refreshes all device positions, but the
// area is not rebuilt.
BOOL CFODrawShape::AnchorOffset(int which, int dx, int dy) {
  POINT& stored = m_anchors[which].stored;
  if (m_pMatrix) {
    POINT p = stored;
    m_pMatrix->TransformPoint(p);
    p = FOShiftPoint(p, dx, dy);
    m_pMatrix->InverseTransformPoint(p);
    stored = p;
  } else {
    stored = FOShiftPoint(stored, dx, dy);
  }
  UpdatePoints();
  return TRUE;
}

// Changes only the anchor's track position and resets the track matrix to the current one. The
// shape itself is not touched.
BOOL CFODrawShape::AnchorTrackOffset(int which, int dx, int dy) {
  m_trackMatrix = CurrentMatrix();
  POINT p = m_anchors[which].stored;
  m_trackMatrix.TransformPoint(p);
  m_anchors[which].track = FOShiftPoint(p, dx, dy);
  return TRUE;
}

CPoint CFODrawShape::GetAnchorPoint() const { return AnchorGet(kAnchor); }
// Each Set method stores the anchor first and then calls its changed hook. The hooks are empty in
// this class.
void CFODrawShape::SetAnchorPoint(const CPoint& point) {
  AnchorSet(kAnchor, point);
  OnAnchorChanged(point);
}
BOOL CFODrawShape::OffsetAnchorPoint(int dx, int dy) { return AnchorOffset(kAnchor, dx, dy); }
BOOL CFODrawShape::TrackOffsetAnchorPoint(int dx, int dy) { return AnchorTrackOffset(kAnchor, dx, dy); }
void CFODrawShape::OnAnchorChanged(const CPoint& /*point*/) {}

CPoint CFODrawShape::GetExtAnchorPoint() const { return AnchorGet(kExtAnchor); }
void CFODrawShape::SetExtAnchorPoint(const CPoint& point) {
  AnchorSet(kExtAnchor, point);
  OnExtAnchorChanged(point);
}
BOOL CFODrawShape::OffsetExtAnchorPoint(int dx, int dy) { return AnchorOffset(kExtAnchor, dx, dy); }
BOOL CFODrawShape::TrackOffsetExtAnchorPoint(int dx, int dy) { return AnchorTrackOffset(kExtAnchor, dx, dy); }
void CFODrawShape::OnExtAnchorChanged(const CPoint& /*point*/) {}

CPoint CFODrawShape::GetThirdAnchorPoint() const { return AnchorGet(kThirdAnchor); }
void CFODrawShape::SetThirdAnchorPoint(const CPoint& point) {
  AnchorSet(kThirdAnchor, point);
  OnThirdAnchorChanged(point);
}
BOOL CFODrawShape::OffsetThirdAnchorPoint(int dx, int dy) { return AnchorOffset(kThirdAnchor, dx, dy); }
BOOL CFODrawShape::TrackOffsetThirdAnchorPoint(int dx, int dy) { return AnchorTrackOffset(kThirdAnchor, dx, dy); }
void CFODrawShape::OnThirdAnchorChanged(const CPoint& /*point*/) {}

CPoint CFODrawShape::GetFourAnchorPoint() const { return AnchorGet(kFourAnchor); }
void CFODrawShape::SetFourAnchorPoint(const CPoint& point) {
  AnchorSet(kFourAnchor, point);
  OnFourAnchorChanged(point);
}
BOOL CFODrawShape::OffsetFourAnchorPoint(int dx, int dy) { return AnchorOffset(kFourAnchor, dx, dy); }
BOOL CFODrawShape::TrackOffsetFourAnchorPoint(int dx, int dy) { return AnchorTrackOffset(kFourAnchor, dx, dy); }
void CFODrawShape::OnFourAnchorChanged(const CPoint& /*point*/) {}

CPoint CFODrawShape::GetFiveAnchorPoint() const { return AnchorGet(kFiveAnchor); }
void CFODrawShape::SetFiveAnchorPoint(const CPoint& point) {
  AnchorSet(kFiveAnchor, point);
  OnFiveAnchorChanged(point);
}
BOOL CFODrawShape::OffsetFiveAnchorPoint(int dx, int dy) { return AnchorOffset(kFiveAnchor, dx, dy); }
BOOL CFODrawShape::TrackOffsetFiveAnchorPoint(int dx, int dy) { return AnchorTrackOffset(kFiveAnchor, dx, dy); }
void CFODrawShape::OnFiveAnchorChanged(const CPoint& /*point*/) {}

// ---------------------------------------------------------------------------------------------
// Tracking copy

void CFODrawShape::SetTrackPointCount(int count) {
  // A negative count is ignored. Otherwise the track list becomes count zeros.
  if (count < 0) return;
  m_trackPoints.assign(static_cast<std::size_t>(count), POINT{0, 0});
  m_nTrackPointCount = count;
}

void CFODrawShape::GetTrackPoints(CFOPointArray& points) const {
  points.SetSize(m_nTrackPointCount);
  for (int i = 0; i < m_nTrackPointCount; ++i) points[i] = m_trackPoints[static_cast<std::size_t>(i)];
}

void CFODrawShape::SetTrackPointArray(CFOPointArray* points) {
  if (points == nullptr) return;
  SetTrackPoints(points->GetData(), static_cast<int>(points->GetSize()));
}

// SetTrackPointCount ignores a negative count, and the copy needs a positive one, so a negative
// count changes nothing.
void CFODrawShape::SetTrackPoints(POINT* points, const int& count) {
  SetTrackPointCount(count);
  if (points != nullptr && count > 0) std::copy(points, points + count, m_trackPoints.begin());
}

// Copies device points into the track list. The min protects against the two lists differing in
// length, e.g. after SetTrackPoints resized the track list.
void CFODrawShape::ResetTrack() {
  const int n = std::min(m_nPointCount, m_nTrackPointCount);
  std::copy(m_points.begin(), m_points.begin() + n, m_trackPoints.begin());
  for (Anchor& anchor : m_anchors) anchor.track = anchor.device;
  m_trackMatrix = CurrentMatrix();
}

// Builds the preview from the stored points through the current matrix plus the shift. m_pMatrix
// and the device points stay unchanged.
void CFODrawShape::TrackOffsetShape(int dx, int dy) {
  m_trackMatrix = CurrentMatrix();
  m_trackMatrix.Translate(dx, dy);
  const int n = std::min(m_nPointCount, m_nTrackPointCount);
  for (int i = 0; i < n; ++i) {
    POINT p = m_storedPoints[static_cast<std::size_t>(i)];
    m_trackMatrix.TransformPoint(p);
    m_trackPoints[static_cast<std::size_t>(i)] = p;
  }
  for (Anchor& anchor : m_anchors) {
    anchor.track = anchor.stored;
    m_trackMatrix.TransformPoint(anchor.track);
  }
}

// The last two arguments are ignored.
void CFODrawShape::TrackMove(int dx, int dy, int /*reserved1*/, int /*reserved2*/) { TrackOffsetShape(dx, dy); }

// Same composition as Scale, but the result goes only into the track copy and the track matrix.
void CFODrawShape::ScaleTrack(double sx, double sy, double x, double y) {
  m_trackMatrix = CurrentMatrix();
  m_trackMatrix.Translate(-x, -y);
  m_trackMatrix.Scale(sx, sy);
  m_trackMatrix.Translate(x, y);
  const int n = std::min(m_nPointCount, m_nTrackPointCount);
  for (int i = 0; i < n; ++i) {
    POINT p = m_storedPoints[static_cast<std::size_t>(i)];
    m_trackMatrix.TransformPoint(p);
    m_trackPoints[static_cast<std::size_t>(i)] = p;
  }
  for (Anchor& anchor : m_anchors) {
    anchor.track = anchor.stored;
    m_trackMatrix.TransformPoint(anchor.track);
  }
}

// Same composition as Rotate, applied only to the track copy.
void CFODrawShape::RotateTrack(int angle, double x, double y) {
  m_trackMatrix = CurrentMatrix();
  m_trackMatrix.Translate(-x, -y);
  m_trackMatrix.Rotate(angle);
  m_trackMatrix.Translate(x, y);
  const int n = std::min(m_nPointCount, m_nTrackPointCount);
  for (int i = 0; i < n; ++i) {
    POINT p = m_storedPoints[static_cast<std::size_t>(i)];
    m_trackMatrix.TransformPoint(p);
    m_trackPoints[static_cast<std::size_t>(i)] = p;
  }
  for (Anchor& anchor : m_anchors) {
    anchor.track = anchor.stored;
    m_trackMatrix.TransformPoint(anchor.track);
  }
}

// The index must be valid in both lists. The shift is applied to the device position of the point.
BOOL CFODrawShape::TrackOffsetPoint(int index, int dx, int dy) {
  if (index < 0 || index >= m_nTrackPointCount || index >= m_nPointCount) return FALSE;
  m_trackMatrix = CurrentMatrix();
  POINT p = m_storedPoints[static_cast<std::size_t>(index)];
  m_trackMatrix.TransformPoint(p);
  m_trackPoints[static_cast<std::size_t>(index)] = FOShiftPoint(p, dx, dy);
  return TRUE;
}

// Returns the track entry passed through the current matrix. An out-of-range index gives (0,0).
CPoint CFODrawShape::GetTrackPoint(int index) const {
  if (index < 0 || index >= m_nTrackPointCount) return CPoint(0, 0);
  POINT p = m_trackPoints[static_cast<std::size_t>(index)];
  CurrentMatrix().TransformPoint(p);
  return CPoint(p.x, p.y);
}

// Stores the point mapped back through the inverse matrix. An out-of-range index is ignored.
void CFODrawShape::SetTrackPoint(int index, const POINT& point) {
  if (index < 0 || index >= m_nTrackPointCount) return;
  POINT p = point;
  MapBack(p);
  m_trackPoints[static_cast<std::size_t>(index)] = p;
}

CRect CFODrawShape::GetTrackBoundRect() const {
  return FOGetPointBufferBoundRect(m_trackPoints.data(), m_nTrackPointCount);
}

void CFODrawShape::OnTrackRectChanged(const CRect& /*oldRect*/, const CRect& /*newRect*/, int /*a*/, int /*b*/) {}

// ---------------------------------------------------------------------------------------------
// Property objects

// Every change of the list may change which object carries a shape's order number, so the
// order-number cache is told; a shape has no modified flag of its own (its board's actions mark
// the board).
void CFODrawShape::RemoveAllProperties() {
  // Tells the order cache before emptying the list.
  CFOCompProperties::TouchOrders();
  m_properties.RemoveAll();
}

// The order cache is told only when the add succeeds.
BOOL CFODrawShape::AddProperties(CFOBaseProperties* properties) {
  if (!m_properties.Add(properties)) return FALSE;
  CFOCompProperties::TouchOrders();
  return TRUE;
}

// The argument is deleted after the add attempt whatever the result, so the caller must not use it
// afterwards.
BOOL CFODrawShape::AttachProperties(CFOBaseProperties* properties) {
  const BOOL added = AddProperties(properties);
  delete properties;
  return added;
}

int CFODrawShape::GetPropertiesCount() const { return m_properties.GetCount(); }

BOOL CFODrawShape::RemoveProperties(int id) {
  if (!m_properties.Remove(id)) return FALSE;
  CFOCompProperties::TouchOrders();
  return TRUE;
}

CFOBaseProperties* CFODrawShape::FindProperties(int id) const { return m_properties.Find(id); }

BOOL CFODrawShape::ReplaceProperties(CFOBaseProperties* properties) {
  if (!m_properties.Replace(properties)) return FALSE;
  CFOCompProperties::TouchOrders();
  return TRUE;
}

BOOL CFODrawShape::SetPropValue(const int& propId, const CFOPropertyValue& value) {
  return m_properties.SetPropValue(propId, value);
}

BOOL CFODrawShape::GetPropValue(CFOPropertyValue& value, const int& propId) const {
  return m_properties.GetPropValue(value, propId);
}

// dynamic_cast yields null if the object with that id is of another type, and every caller checks
// for that.
CFOCompProperties* CFODrawShape::GetCompProperties() const {
  return dynamic_cast<CFOCompProperties*>(FindProperties(FO_COMP_PROPERTIES_ID));
}

// Each of these text getters returns an empty string when there is no property object.
CString CFODrawShape::GetCaption() const {
  const CFOCompProperties* properties = GetCompProperties();
  return properties != nullptr ? properties->GetCaption() : CString();
}

CString CFODrawShape::GetObjectName() const {
  const CFOCompProperties* properties = GetCompProperties();
  return properties != nullptr ? properties->GetObjectName() : CString();
}

CString CFODrawShape::GetLinkText() const {
  const CFOCompProperties* properties = GetCompProperties();
  return properties != nullptr ? properties->GetLinkText() : CString();
}

// Reads a default block and writes it into the property object. The font size is the line width
// plus 9, e.g. width 1 gives 10. Arrow widths are fixed at 5 and lengths at 6. With horizontal
// align 1 and multi-line on, GetDrawTextFormat yields centre plus word break, 0x11.
void CFODrawShape::ApplyDefaultProperties() {
  CFOCompProperties* properties = GetCompProperties();
  if (properties == nullptr) return;
  FODefaultProperties block{};
  FOGetDefaultProperties(&block);
  // Sets both the integer and boolean fields, so readers of either one, such as the multi-line
  // check in GetDrawTextFormat, see the value.
  auto setInt = [properties](int id, int v) {
    CFOPropertyValue value(CFOPropertyValue::kUnstamped);
    value.m_nValue = v;
    value.m_bValue = v;
    value.m_nType = CFOPropertyValue::TypeInt;
    properties->SetPropValue(id, value);
  };
  auto setColor = [properties](int id, COLORREF c) {
    CFOPropertyValue value(CFOPropertyValue::kUnstamped);
    value.m_crValue = c;
    value.m_nType = CFOPropertyValue::TypeColor;
    properties->SetPropValue(id, value);
  };
  properties->SetFontPointSize(block.nLineWidth + 9, nullptr);
  properties->SetTextColor(block.crText);
  properties->SetLineColor(block.crLine);
  properties->SetLineWidth(block.nLineWidth);
  setInt(P_ID_START_ARROW_WIDTH, 5);
  setInt(P_ID_END_ARROW_WIDTH, 5);
  setInt(P_ID_START_ARROW_LENGTH, 6);
  setInt(P_ID_END_ARROW_LENGTH, 6);
  setInt(P_ID_START_ARROW, block.nStartArrow);
  setInt(P_ID_END_ARROW, block.nEndArrow);
  properties->SetFillType(block.nFillType);
  setColor(P_ID_FILL_COLOR, block.crFill);
  setInt(P_ID_MULTI_LINE, TRUE);
  setInt(P_ID_HORZ_ALIGN, 1);
  properties->SetPenStyle(block.nPenStyle);
  properties->ReleaseFillBrush();
  setColor(P_ID_PATTERN_COLOR, block.crPattern);
  setInt(P_ID_SHADOW, block.bShadow);
}

// Only the cursor type is refreshed from the properties.
void CFODrawShape::UpdateFromProperties() {
  if (const CFOCompProperties* properties = GetCompProperties()) SetCursorType(properties->GetCursorType());
}

namespace {
// The text format bits of DrawText.
constexpr UINT kDrawShapeTextLeft = 0x00, kDrawShapeTextCenter = 0x01, kDrawShapeTextRight = 0x02,
               kDrawShapeTextTop = 0x00, kDrawShapeTextVCenter = 0x04, kDrawShapeTextBottom = 0x08,
               kDrawShapeTextWordBreak = 0x10, kDrawShapeTextSingleLine = 0x20;
}  // namespace

// Horizontal alignment values 0, 1 and 2 pick left, centre and right. Any other value adds no
// bits, which equals left. Multi-line returns early with word break and ignores vertical
// alignment. Example: horizontal 2, multi-line off, vertical 1 gives 0x02|0x20|0x04 = 0x26.
UINT CFODrawShape::GetDrawTextFormat() const {
  const CFOCompProperties* properties = GetCompProperties();
  if (properties == nullptr) return 0;
  CFOPropertyValue horz(CFOPropertyValue::kUnstamped), vert(CFOPropertyValue::kUnstamped),
      multi(CFOPropertyValue::kUnstamped);
  properties->GetPropValue(horz, P_ID_HORZ_ALIGN);
  properties->GetPropValue(vert, P_ID_VERT_ALIGN);
  properties->GetPropValue(multi, P_ID_MULTI_LINE);
  UINT format = 0;
  switch (horz.m_nValue) {
    case 0: format |= kDrawShapeTextLeft; break;
    case 1: format |= kDrawShapeTextCenter; break;
    case 2: format |= kDrawShapeTextRight; break;
    default: break;
  }
  if (multi.m_bValue) return format | kDrawShapeTextWordBreak;
  format |= kDrawShapeTextSingleLine;
  switch (vert.m_nValue) {
    case 0: format |= kDrawShapeTextTop; break;
    case 1: format |= kDrawShapeTextVCenter; break;
    case 2: format |= kDrawShapeTextBottom; break;
    default: break;
  }
  return format;
}

// ---------------------------------------------------------------------------------------------
// Board and hooks

void CFODrawShape::SetModel(CFODataModel* model) { m_pModel = model; }

// Hooks that subclasses may fill.
BOOL CFODrawShape::ExtensionQuery(WPARAM, LPARAM) { return FALSE; }
void CFODrawShape::ExtensionHookA(WPARAM) {}
void CFODrawShape::ExtensionHookB(WPARAM) {}
void CFODrawShape::ExtensionHookC() {}
void CFODrawShape::ExtensionHookD() {}
void CFODrawShape::ExtensionHookE() {}
void CFODrawShape::ExtensionHookF() {}
void CFODrawShape::ExtensionHookG() {}
void CFODrawShape::ExtensionHookH() {}
void CFODrawShape::ExtensionHookI() {}
void CFODrawShape::ExtensionHookJ(WPARAM) {}
BOOL CFODrawShape::ExtensionFlag() { return FALSE; }
// The arrow setters do nothing here, so the arrow calls in CopyFrom only matter where they are
// overridden.
void CFODrawShape::SetEndArrow(const int&) {}
void CFODrawShape::SetStartArrow(const int&) {}
void CFODrawShape::RefreshEditing() {}
void CFODrawShape::OnDrawFrame(CDC*) {}
