/*
 * Keeps a shape's hit area as one flat point list divided into runs. A run is either a single
 * closed piece, or a chain of points whose neighbouring pairs each count as a separate two-point
 * piece. Every run carries its own bound, and the area's bound is their union. That union is
 * recomputed by UpdateBound after any change. Polygon, polyline and Bezier inputs become runs;
 * Bezier curves are first flattened into a temporary work buffer by recursive halving. Hit tests
 * first reject a point using a run's bound widened by the tolerance, and only then test its
 * pieces.
 */
#include "canvas/shapes/CFOArea.h"

#include "framework/core/CArchive.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "canvas/shapes/FOArchiveFile.h"
#include "canvas/shapes/FOGeometry.h"

IMPLEMENT_SERIAL(CFOArea, CObject, VERSIONABLE_SCHEMA | 1)


RECT FOAreaUnionRect(const RECT& a, const RECT& b) {
  // An all-zero rectangle counts as empty and is skipped; for example, the union of {0,0,0,0} and
  // {5,5,10,10} is {5,5,10,10}, not {0,0,10,10}.
  auto allZero = [](const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; };
  // Normalizing first makes min and max correct for rectangles given with swapped corners.
  const RECT na = zurerer::NormalizedRect(a), nb = zurerer::NormalizedRect(b);
  if (allZero(na)) return nb;
  if (allZero(nb)) return na;
  return RECT{std::min(na.left, nb.left), std::min(na.top, nb.top), std::max(na.right, nb.right),
              std::max(na.bottom, nb.bottom)};
}

CFOArea::CFOArea() = default;

// The work buffer is not copied, and the bound is recomputed from the copied runs.
CFOArea::CFOArea(const CFOArea& other)
    : CObject(), m_points(other.m_points), m_runs(other.m_runs), m_nPieces(other.m_nPieces) {
  UpdateBound();
}

CFOArea& CFOArea::operator=(const CFOArea& other) {
  if (this != &other) Copy(other);
  return *this;
}

CFOArea::~CFOArea() { delete m_pWorkPoints; }

void CFOArea::RemoveAll() {
  m_points.clear();
  m_runs.clear();
  m_nPieces = 0;
  m_rcBound = RECT{0, 0, 0, 0};
}

void CFOArea::Copy(const CFOArea& other) {
  if (this == &other) return;
  RemoveAll();
  m_points = other.m_points;
  m_runs = other.m_runs;
  m_nPieces = other.m_nPieces;
  UpdateBound();
}

void CFOArea::Append(const CFOArea& other) {
  // Copies are taken first so that appending an area to itself does not insert from a vector that
  // is growing.
  const std::vector<POINT> points = other.m_points;
  const std::vector<Run> runs = other.m_runs;
  // Run starts are shifted past the existing points; for example, with 10 points already held, a
  // run starting at 3 now starts at 13.
  const int offset = static_cast<int>(m_points.size());
  m_points.insert(m_points.end(), points.begin(), points.end());
  for (Run run : runs) {
    run.first += offset;
    m_runs.push_back(run);
  }
  m_nPieces += other.m_nPieces;
  UpdateBound();
}

CFOSmallArea CFOArea::GetAt(int index) const {
  if (index < 0) return CFOSmallArea();
  for (const Run& run : m_runs) {
    const int pieces = RunPieces(run);
    // The index is reduced by each run's piece count; for example, with runs of 3 and 4 pieces,
    // index 5 is piece 2 of the second run.
    if (index < pieces) {
      const POINT* start = m_points.data() + run.first;
      // In a segment run, piece i is the two points starting at point i.
      return run.segments ? CFOSmallArea(start + index, 2) : CFOSmallArea(start, run.count);
    }
    index -= pieces;
  }
  return CFOSmallArea();
}

void CFOArea::UpdateBound() {
  // An empty area keeps its previous bound, which RemoveAll sets to zero.
  if (m_nPieces == 0) return;
  // The union of a run's pieces is the bound of its points: the union passes over all-zero
  // rectangles, and a segment from the origin to itself shares the origin with a neighbour unless
  // every point of the run is the origin.
  RECT bound = m_runs.front().bound;
  for (std::size_t i = 1; i < m_runs.size(); ++i) bound = FOAreaUnionRect(bound, m_runs[i].bound);
  m_rcBound = bound;
}

CRect CFOArea::GetBoundRect() {
  UpdateBound();
  return CRect(m_rcBound.left, m_rcBound.top, m_rcBound.right, m_rcBound.bottom);
}

BOOL CFOArea::PtInArea(int x, int y, int tolerance) const {
  // A run's rectangle widened by the tolerance holds every piece's own test area.
  const long long margin = std::max(tolerance, 0);
  for (const Run& run : m_runs) {
    // The subtraction is done in 64 bits and saturated, so bounds at the ends of the int range do
    // not wrap.
    const RECT outer{zurerer::SaturateLong(run.bound.left - margin), zurerer::SaturateLong(run.bound.top - margin),
                     zurerer::SaturateLong(run.bound.right + margin), zurerer::SaturateLong(run.bound.bottom + margin)};
    if (!CFOSmallArea::PtInBound(POINT{x, y}, outer)) continue;
    const POINT* p = m_points.data() + run.first;
    if (!run.segments) {
      if (FOPtInPiece(p, run.count, run.bound, x, y, tolerance)) return TRUE;
      continue;
    }
    // Each segment is tested against its own small bound rather than the whole run's.
    for (int i = 0; i + 1 < run.count; ++i) {
      const CRect r = FOGetPointBufferBoundRect(p + i, 2);
      if (FOPtInPiece(p + i, 2, RECT{r.left, r.top, r.right, r.bottom}, x, y, tolerance)) return TRUE;
    }
  }
  return FALSE;
}

void CFOArea::Serialize(CArchive& ar) { CObject::Serialize(ar); }

BOOL CFOArea::SaveToFile(const CString& path) {
  return FOSaveObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

BOOL CFOArea::LoadFromFile(const CString& path) {
  return FOLoadObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

void CFOArea::ReleaseArchiveFile(CFile* file, BOOL abort) { FOReleaseArchiveFile(file, abort); }

void CFOArea::AddPiece(const POINT* points, int count) { AddRun(points, count, false); }

void CFOArea::AddSegments(const POINT* points, int count) {
  // Fewer than two points cannot form a segment, so nothing is added.
  if (count >= 2) AddRun(points, count, true);
}

void CFOArea::AddRun(const POINT* points, int count, bool segments) {
  // A NULL buffer or a negative count adds an empty run, which keeps the run list in step with the
  // calls made.
  if (points == nullptr || count < 0) count = 0;
  const CRect r = FOGetPointBufferBoundRect(points, count);
  // The new run starts at the current end of the point list, and its bound is taken from the
  // caller's points.
  m_runs.push_back(Run{static_cast<int>(m_points.size()), count, segments, RECT{r.left, r.top, r.right, r.bottom}});
  m_points.insert(m_points.end(), points, points + count);
  m_nPieces += RunPieces(m_runs.back());
}

void CFOArea::CreateFromPolygon(const POINT* points, int count) { CreateFromPoints(points, count, kPolygon); }

void CFOArea::CreateFromPoints(const POINT* points, int count, int kind) {
  RemoveAll();
  if (points == nullptr || count < 0) count = 0;
  switch (kind) {
    case kBezier:
    case kClosedBezier:
      // A Bezier needs its start point plus three points per segment, so it needs at least four;
      // shorter input is handled as a polyline or a polygon.
      if (count > 3) {
        FlattenBezier(points, count);
        const std::vector<POINT>& flat = *m_pWorkPoints;
        if (kind == kBezier) {
          AddSegments(flat.data(), static_cast<int>(flat.size()));
        } else if (!flat.empty()) {
          AddPiece(flat.data(), static_cast<int>(flat.size()));
        }
        // The flattened points have been copied into the point list, so the work buffer is
        // released.
        delete m_pWorkPoints;
        m_pWorkPoints = nullptr;
        break;
      }
      [[fallthrough]];
    case kPolyline:
    case kPolygon:
      if (kind == kPolyline || kind == kBezier) {
        AddSegments(points, count);
      } else {
        if (count == 2) AddPiece(points, 2);
        AddPiece(points, count);
      }
      break;
    default:
      // An unknown kind leaves the area empty, with the zero bound set by RemoveAll.
      return;
  }
  UpdateBound();
}

namespace {

struct AreaBezierPoint {
  double x, y;
  bool operator==(const AreaBezierPoint& o) const { return x == o.x && y == o.y; }
};

AreaBezierPoint AreaMid(const AreaBezierPoint& a, const AreaBezierPoint& b) {
  return AreaBezierPoint{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

// The half (p0 ... m) is flat when its middle control point lies within one unit of the chord.
bool AreaBezierFlat(const AreaBezierPoint& p0, const AreaBezierPoint& mid, const AreaBezierPoint& end) {
  // area2 is the cross product, whose size is the distance times the chord length, so comparing
  // squares tests the distance against 1 without a square root; for example, p0 (0,0), end (10,0)
  // and mid (5,1) give 100 against 100, which counts as flat.
  const double area2 = (mid.x - p0.x) * (end.y - p0.y) - (mid.y - p0.y) * (end.x - p0.x);
  const double chord2 = (end.x - p0.x) * (end.x - p0.x) + (end.y - p0.y) * (end.y - p0.y);
  return area2 * area2 <= chord2;
}

void AreaAppendTruncated(std::vector<POINT>& out, const AreaBezierPoint& p) {
  auto truncated = [](double v) {
    // Values out of range saturate; NaN fails both comparisons and becomes INT_MAX.
    if (!(v > -2147483648.0 && v < 2147483648.0)) return v < 0 ? INT_MIN : INT_MAX;
    // The cast truncates toward zero, so 2.7 becomes 2 and -2.7 becomes -2.
    return static_cast<int>(v);
  };
  out.push_back(POINT{truncated(p.x), truncated(p.y)});
}

void AreaFlattenSegment(std::vector<POINT>& out, const AreaBezierPoint& p0, const AreaBezierPoint& p1,
                        const AreaBezierPoint& p2, const AreaBezierPoint& p3) {
  // Halving the control polygon splits the curve at t = 0.5, and m is the curve point there.
  const AreaBezierPoint m01 = AreaMid(p0, p1), m12 = AreaMid(p1, p2), m23 = AreaMid(p2, p3);
  const AreaBezierPoint m012 = AreaMid(m01, m12), m123 = AreaMid(m12, m23);
  const AreaBezierPoint m = AreaMid(m012, m123);
  if (AreaBezierFlat(p0, m012, m)) {
    // The start point is written only once, when the output is still empty, so halves that share
    // an end do not repeat it.
    if (out.empty()) AreaAppendTruncated(out, p0);
    AreaAppendTruncated(out, m);
  } else if (!(m01 == p1 && m012 == p2 && m == p3)) {
    AreaFlattenSegment(out, p0, m01, m012, m);
  }
  if (AreaBezierFlat(m, m23, p3)) {
    if (out.empty()) AreaAppendTruncated(out, m);
    AreaAppendTruncated(out, p3);
  } else if (!(m == p0 && m123 == p1 && m23 == p2)) {
    AreaFlattenSegment(out, m, m123, m23, p3);
  }
}

}  // namespace

void CFOArea::FlattenBezier(const POINT* points, int count) {
  delete m_pWorkPoints;
  // Any earlier buffer is freed before the new one replaces it.
  m_pWorkPoints = new std::vector<POINT>();
  auto at = [points](int i) { return AreaBezierPoint{static_cast<double>(points[i].x), static_cast<double>(points[i].y)}; };
  // Segments share their ends: points 0 to 3, then 3 to 6, and so on. Points left over are
  // ignored; for example, with count 8, point 7 is not used.
  for (int i = 0; 3 * i + 3 < count; ++i)
    AreaFlattenSegment(*m_pWorkPoints, at(3 * i), at(3 * i + 1), at(3 * i + 2), at(3 * i + 3));
}
