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
  if (points != nullptr && count > 0) m_points.assign(points, points + count);
  UpdateBound();
}

CFOSmallArea::CFOSmallArea(const CFOSmallArea& other) : CObject() { Copy(other); }

CFOSmallArea& CFOSmallArea::operator=(const CFOSmallArea& other) {
  if (this != &other) Copy(other);
  return *this;
}

void CFOSmallArea::Copy(const CFOSmallArea& other) {
  m_points = other.m_points;
  UpdateBound();
}

POINT CFOSmallArea::GetPoint(int index) const {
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
  LONG left = rect.left, right = rect.right, top = rect.top, bottom = rect.bottom;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
}

void CFOSmallArea::Serialize(CArchive& ar) { CObject::Serialize(ar); }

BOOL CFOSmallArea::SaveToFile(const CString& path) {
  return FOSaveObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

BOOL CFOSmallArea::LoadFromFile(const CString& path) {
  return FOLoadObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

void CFOSmallArea::ReleaseArchiveFile(CFile* file, BOOL abort) { FOReleaseArchiveFile(file, abort); }

namespace {

// side(P, Q, R): +1 when R lies left of P->Q in the crossing test's sense, -1 otherwise (collinear
// included).
int SmallAreaSide(const POINT& p, const POINT& q, const POINT& r) {
  // Differences of 32-bit coordinates take 33 bits, their products 66: exact in 128 bits.
  const __int128 cross = static_cast<__int128>(static_cast<long long>(q.x) - p.x) * (static_cast<long long>(r.y) - p.y) -
                         static_cast<__int128>(static_cast<long long>(q.y) - p.y) * (static_cast<long long>(r.x) - p.x);
  return cross > 0 ? 1 : -1;
}

bool SmallAreaSegmentsCross(const POINT& a, const POINT& b, const POINT& c, const POINT& d) {
  if (SmallAreaSide(a, b, c) * SmallAreaSide(a, b, d) > 0) return false;
  if (SmallAreaSide(c, d, a) * SmallAreaSide(c, d, b) > 0) return false;
  return true;
}

LONG SmallAreaClamp(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<LONG>(v);
}

}  // namespace

BOOL FOPtInSmallArea(const CFOSmallArea& piece, int x, int y, int tolerance) {
  return FOPtInPiece(piece.GetPoints(), piece.GetCount(), piece.GetBound(), x, y, tolerance);
}

BOOL FOPtInPiece(const POINT* points, int count, const RECT& bound, int x, int y, int tolerance) {
  const POINT test{x, y};
  POINT band[4];
  const POINT* polygon = points;
  if (count == 2 && tolerance >= 1) {
    const RECT widened{SmallAreaClamp(static_cast<long long>(bound.left) - tolerance),
                       SmallAreaClamp(static_cast<long long>(bound.top) - tolerance),
                       SmallAreaClamp(static_cast<long long>(bound.right) + tolerance),
                       SmallAreaClamp(static_cast<long long>(bound.bottom) + tolerance)};
    if (!CFOSmallArea::PtInBound(test, widened)) return FALSE;
    const POINT a = polygon[0], b = polygon[1];
    int angle;
    if (b.x == a.x) {
      angle = (b.y - static_cast<long long>(a.y)) >= 0 ? 900 : -900;
    } else {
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
    band[0] = POINT{ra.x, SmallAreaClamp(static_cast<long long>(ra.y) - tolerance)};
    band[1] = POINT{rb.x, SmallAreaClamp(static_cast<long long>(rb.y) - tolerance)};
    band[2] = POINT{rb.x, SmallAreaClamp(static_cast<long long>(rb.y) + tolerance)};
    band[3] = POINT{ra.x, SmallAreaClamp(static_cast<long long>(ra.y) + tolerance)};
    for (POINT& corner : band) rotation.InverseTransformPoint(corner);
    polygon = band;
    count = 4;
  } else {
    if (!CFOSmallArea::PtInBound(test, bound)) return FALSE;
  }
  if (count <= 0) return FALSE;
  const POINT rayEnd{SmallAreaClamp(static_cast<long long>(bound.right) + tolerance + 50), y};
  int crossings = 0;
  for (int i = 0; i < count; ++i) {
    const POINT& from = polygon[i];
    const POINT& to = polygon[(i + 1) % count];
    if (from.x == x && from.y == y) return TRUE;
    if (SmallAreaSegmentsCross(test, rayEnd, from, to)) ++crossings;
  }
  return (crossings & 1) != 0;
}
