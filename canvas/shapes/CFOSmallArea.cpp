/*
 * Stores one area piece as a point list with a cached bounding rectangle, and hit tests it. Every
 * constructor, copy and assignment recomputes the bound, so GetBound matches the points.
 * FOPtInPiece is the hit test. A two-point piece with a tolerance of at least 1 becomes a
 * four-corner band around the segment, checked against the bound widened by the tolerance. Any
 * other piece is checked against its plain bound. Either polygon is then tested by counting
 * crossings of a horizontal ray to the right.
 */
#include "canvas/shapes/CFOSmallArea.h"

#include "framework/core/CArchive.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "canvas/shapes/FOArchiveFile.h"
#include "canvas/shapes/FOMatrix.h"
#include "canvas/shapes/FOGeometry.h"

IMPLEMENT_SERIAL(CFOSmallArea, CObject, VERSIONABLE_SCHEMA | 1)

CFOSmallArea::CFOSmallArea() = default;

CFOSmallArea::CFOSmallArea(const POINT* points, int count) {
  // A null buffer or a count of 0 or less leaves the piece empty; the bound is then taken from an
  // empty buffer.
  if (points != nullptr && count > 0) m_points.assign(points, points + count);
  UpdateBound();
}

CFOSmallArea::CFOSmallArea(const CFOSmallArea& other) : CObject() { Copy(other); }

CFOSmallArea& CFOSmallArea::operator=(const CFOSmallArea& other) {
  // Self-assignment is skipped, so the vector is never assigned from itself.
  if (this != &other) Copy(other);
  return *this;
}

void CFOSmallArea::Copy(const CFOSmallArea& other) {
  m_points = other.m_points;
  UpdateBound();
}

POINT CFOSmallArea::GetPoint(int index) const {
  // An index out of range gives (0, 0), not an error.
  if (index < 0 || index >= GetCount()) return POINT{0, 0};
  return m_points[static_cast<std::size_t>(index)];
}

CRect CFOSmallArea::GetPointsBound() const {
  return FOGetPointBufferBoundRect(m_points.data(), GetCount());
}

void CFOSmallArea::UpdateBound() {
  const CRect r = GetPointsBound();
  m_rcBound = RECT{r.left, r.top, r.right, r.bottom};
}

BOOL CFOSmallArea::PtInBound(const POINT& point, const RECT& rect) {
  // The rectangle is normalised first, so a rectangle given with left greater than right still
  // tests correctly.
  const RECT bound = zurerer::NormalizedRect(rect);
  return PtInRect(&bound, point);
}

void CFOSmallArea::Serialize(CArchive& ar) { CObject::Serialize(ar); }

BOOL CFOSmallArea::SaveToFile(const CString& path) {
  // Saving and loading both run Serialize through the shared file helpers, with ReleaseArchiveFile
  // as the close step.
  return FOSaveObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

BOOL CFOSmallArea::LoadFromFile(const CString& path) {
  return FOLoadObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

void CFOSmallArea::ReleaseArchiveFile(CFile* file, BOOL abort) { FOReleaseArchiveFile(file, abort); }

BOOL FOPtInSmallArea(const CFOSmallArea& piece, int x, int y, int tolerance) {
  return FOPtInPiece(piece.GetPoints(), piece.GetCount(), piece.GetBound(), x, y, tolerance);
}

BOOL FOPtInPiece(const POINT* points, int count, const RECT& bound, int x, int y, int tolerance) {
  const POINT test{x, y};
  POINT band[4];
  const POINT* polygon = points;
  // Widening works in 64 bits and saturates, so a bound near the 32-bit limits does not wrap.
  if (count == 2 && tolerance >= 1) {
    const RECT widened{zurerer::SaturateLong(static_cast<long long>(bound.left) - tolerance),
                       zurerer::SaturateLong(static_cast<long long>(bound.top) - tolerance),
                       zurerer::SaturateLong(static_cast<long long>(bound.right) + tolerance),
                       zurerer::SaturateLong(static_cast<long long>(bound.bottom) + tolerance)};
    if (!CFOSmallArea::PtInBound(test, widened)) return FALSE;
    const POINT a = polygon[0], b = polygon[1];
    int angle;
    if (b.x == a.x) {
      // A vertical segment gets plus or minus 900 directly, avoiding a division by zero in the
      // slope.
      angle = (b.y - static_cast<long long>(a.y)) >= 0 ? 900 : -900;
    } else {
      // The angle is found from the slope in degrees. When b lies left of a, 180 is added, and the
      // result is scaled by ten and rounded. Example: a (10, 0) and b (0, 0) give atan 0, plus
      // 180, so 1800.
      double degrees = std::atan((static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x)) * 180.0 /
                       std::acos(-1.0);
      if (b.x < a.x) degrees += 180.0;
      angle = FORound(degrees * 10.0);
    }
    CFOMatrix rotation;
    rotation.Rotate(-angle);
    POINT ra = a, rb = b;
    rotation.TransformPoint(ra);
    rotation.TransformPoint(rb);
    // In the rotated frame the band runs from end to end, tolerance above and below each end. Its
    // four corners are then rotated back into place.
    band[0] = POINT{ra.x, zurerer::SaturateLong(static_cast<long long>(ra.y) - tolerance)};
    band[1] = POINT{rb.x, zurerer::SaturateLong(static_cast<long long>(rb.y) - tolerance)};
    band[2] = POINT{rb.x, zurerer::SaturateLong(static_cast<long long>(rb.y) + tolerance)};
    band[3] = POINT{ra.x, zurerer::SaturateLong(static_cast<long long>(ra.y) + tolerance)};
    for (POINT& corner : band) rotation.InverseTransformPoint(corner);
    polygon = band;
    count = 4;
  } else {
    if (!CFOSmallArea::PtInBound(test, bound)) return FALSE;
  }
  // An empty piece never hits.
  if (count <= 0) return FALSE;
  // The ray starts at the test point and ends 50 past the widened right edge, at the same y, so it
  // leaves every edge of the piece.
  const POINT rayEnd{zurerer::SaturateLong(static_cast<long long>(bound.right) + tolerance + 50), y};
  int crossings = 0;
  for (int i = 0; i < count; ++i) {
    const POINT& from = polygon[i];
    const POINT& to = polygon[(i + 1) % count];
    // Landing exactly on a vertex counts as a hit before the crossings are counted.
    if (from.x == x && from.y == y) return TRUE;
    if (FOSegmentsCross(test, rayEnd, from, to)) ++crossings;
  }
  // An odd number of crossings means inside. For example, a ray from inside a square crosses one
  // edge.
  return (crossings & 1) != 0;
}
