/*
 * Free geometry helpers for canvas shapes: rounding, saturating shifts, orientation and crossing
 * tests, line intersection and projection, bounding and union rectangles, angles, rotation and
 * mirroring, random keys and line splitting. Rotation and mirroring share one angle convention,
 * hundredths of a degree with y flipped to point up, and FOMirrorPoint reduces a general
 * reflection to FOPointAngle and FORotateAbout. FOSegmentsCross builds on FOSideOfLine, and
 * FORectIntersect on both. So the way FOSideOfLine treats collinear points decides every touching
 * case above it.
 */
#include "canvas/shapes/FOGeometry.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "canvas/shapes/CFOPointArray.h"
#include "framework/core/CollectionClasses.h"

// Halves move away from zero before truncation: 2.5 gives 3 and -2.5 gives -3.
int FORound(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value < 0.0 ? value - 0.5 : value + 0.5);
}

// Coordinates from documents may lie anywhere in the 32-bit range: sums are taken in 64 bits and
// saturate at the ends of the range instead of wrapping.
POINT FOShiftPoint(const POINT& point, long long dx, long long dy) {
  return POINT{zurerer::SaturateLong(point.x + dx), zurerer::SaturateLong(point.y + dy)};
}

double FODistance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

BOOL FOPtInRect(int x, int y, const RECT& rect) {
  const RECT r = zurerer::NormalizedRect(rect);
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The sign of the cross product of b-a and c-a picks the side; a collinear c compares equal and
// gets -1. Example: with a (0,0) and b (10,0), c (5,5) gives 0 < 50, so 1, and c (5,-5) gives -1.
int FOSideOfLine(const POINT& a, const POINT& b, const POINT& c) {
  // Exact in 128 bits for any 32-bit coordinates.
  const __int128 lhs = static_cast<__int128>(static_cast<long long>(b.y) - a.y) * (static_cast<long long>(c.x) - a.x);
  const __int128 rhs = static_cast<__int128>(static_cast<long long>(c.y) - a.y) * (static_cast<long long>(b.x) - a.x);
  return lhs < rhs ? 1 : -1;
}

// Each segment's ends must fall on different sides of the other's line. Because collinear counts
// as -1, a T-junction counts: p1 (0,0), p2 (10,0), p3 (5,0) and p4 (5,5) give TRUE.
BOOL FOSegmentsCross(const POINT& p1, const POINT& p2, const POINT& p3, const POINT& p4) {
  return FOSideOfLine(p1, p2, p3) != FOSideOfLine(p1, p2, p4) &&
         FOSideOfLine(p3, p4, p1) != FOSideOfLine(p3, p4, p2);
}

// Containment is tested first, since nested rectangles have no crossing edges; otherwise each
// horizontal edge of each rectangle is tried against each vertical edge of the other.
BOOL FORectIntersect(const RECT& a, const RECT& b) {
  if (FOPtInRect(a.left, a.top, b) && FOPtInRect(a.right, a.bottom, b)) return TRUE;
  if (FOPtInRect(b.left, b.top, a) && FOPtInRect(b.right, b.bottom, a)) return TRUE;
  // Horizontal edges of a against the vertical edges of b, then the vertical edges of a against the
  // horizontal edges of b.
  const POINT aTopL{a.left, a.top}, aTopR{a.right, a.top}, aBotL{a.left, a.bottom}, aBotR{a.right, a.bottom};
  const POINT bTopL{b.left, b.top}, bTopR{b.right, b.top}, bBotL{b.left, b.bottom}, bBotR{b.right, b.bottom};
  const POINT* aHorizontal[2][2] = {{&aTopL, &aTopR}, {&aBotL, &aBotR}};
  const POINT* bVertical[2][2] = {{&bTopL, &bBotL}, {&bTopR, &bBotR}};
  for (auto& h : aHorizontal)
    for (auto& v : bVertical)
      if (FOSegmentsCross(*h[0], *h[1], *v[0], *v[1])) return TRUE;
  const POINT* aVertical[2][2] = {{&aTopL, &aBotL}, {&aTopR, &aBotR}};
  const POINT* bHorizontal[2][2] = {{&bTopL, &bTopR}, {&bBotL, &bBotR}};
  for (auto& v : aVertical)
    for (auto& h : bHorizontal)
      if (FOSegmentsCross(*v[0], *v[1], *h[0], *h[1])) return TRUE;
  return FALSE;
}

// Intersection of the infinite lines through a-b and c-d; parallel or coincident lines return a.
// Results add 0.5 and truncate toward zero, so -2.7 becomes -2 where FORound gives -3. Results
// outside the int range become 0.
CPoint FOLineIntersection(const POINT& a, const POINT& b, const POINT& c, const POINT& d) {
  const double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y, x3 = c.x, y3 = c.y, x4 = d.x, y4 = d.y;
  const double den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
  if (den == 0.0) return CPoint(a.x, a.y);
  const double p = x1 * y2 - y1 * x2, q = x3 * y4 - y3 * x4;
  const double x = (p * (x3 - x4) - (x1 - x2) * q) / den;
  const double y = (p * (y3 - y4) - (y1 - y2) * q) / den;
  auto truncated = [](double v) {
    v += 0.5;
    if (!(v > static_cast<double>(INT_MIN) && v < static_cast<double>(INT_MAX))) return 0;
    return static_cast<int>(v);
  };
  return CPoint(truncated(x), truncated(y));
}

// t is not clamped, so the foot may lie beyond a or b: a (0,0), b (10,0) and point (15,3) give t
// 1.5 and foot (15,0). Coincident a and b return a.
CPoint FOPerpendicularFoot(const POINT& point, const POINT& a, const POINT& b) {
  if (a.x == b.x && a.y == b.y) return CPoint(a.x, a.y);
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double t = ((point.x - static_cast<double>(a.x)) * dx + (point.y - static_cast<double>(a.y)) * dy) /
                   (dx * dx + dy * dy);
  return CPoint(FORound(a.x + t * dx), FORound(a.y + t * dy));
}

// Right and bottom are the largest coordinates themselves, not one past them. A null buffer or a
// non-positive count gives an all-zero rectangle.
CRect FOGetPointBufferBoundRect(const POINT* points, int count) {
  if (points == nullptr || count <= 0) return CRect(0, 0, 0, 0);
  CRect r(points[0].x, points[0].y, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) {
    if (points[i].x < r.left) r.left = points[i].x;
    if (points[i].x > r.right) r.right = points[i].x;
    if (points[i].y < r.top) r.top = points[i].y;
    if (points[i].y > r.bottom) r.bottom = points[i].y;
  }
  return r;
}

CRect FOGetPointsBoundRect(const CFOPointArray& points) {
  return FOGetPointBufferBoundRect(points.GetData(), static_cast<int>(points.GetSize()));
}

// An all-zero rectangle or a single point is ignored in favour of the other. A line of zero width
// and positive height still counts.
CRect FOUnionRect(const RECT& a, const RECT& b) {
  const RECT na = zurerer::NormalizedRect(a), nb = zurerer::NormalizedRect(b);
  auto empty = [](const RECT& r) {
    const bool allZero = r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
    return allZero || (r.right == r.left && r.bottom == r.top);
  };
  if (empty(na)) return CRect(nb.left, nb.top, nb.right, nb.bottom);
  if (empty(nb)) return CRect(na.left, na.top, na.right, na.bottom);
  return CRect(std::min(na.left, nb.left), std::min(na.top, nb.top), std::max(na.right, nb.right),
               std::max(na.bottom, nb.bottom));
}

// Left-pointing vectors get 180 degrees added, so results run from -900 up to just under 2700. For
// example, (0,0) to (-10,-10) gives 45 + 180, that is 2250. A zero vector counts as straight down,
// 900.
int FOGetLineAngle(int x1, int y1, int x2, int y2) {
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  if (dx == 0.0) return dy >= 0.0 ? 900 : -900;
  double degrees = std::atan(dy / dx) * 180.0 / std::acos(-1.0);
  if (dx < 0.0) degrees += 180.0;
  return FORound(degrees * 10.0);
}

// dy is negated before atan2, so up on the canvas is positive: dx 10 and dy -10 give 4500. A zero
// vector gives 0.
int FOPointAngle(int dx, int dy) {
  if (dy == 0) return dx >= 0 ? 0 : -18000;
  if (dx == 0) return dy > 0 ? -9000 : 9000;  // y points down on the canvas, up for the angle
  return FORound(std::atan2(-static_cast<double>(dy), static_cast<double>(dx)) * 18000.0 / std::acos(-1.0));
}

// y is flipped going in and out, so a positive angle turns counter-clockwise on screen: (10,0)
// turned about the origin by 9000 lands on (0,-10).
void FORotateAbout(POINT& point, const POINT& centre, int angle) {
  const double a = angle / 100.0 * std::acos(-1.0) / 180.0;
  const double s = std::sin(a), c = std::cos(a);
  const double dx = static_cast<double>(point.x) - centre.x;
  const double dy = -(static_cast<double>(point.y) - centre.y);
  const double rx = dx * c - dy * s, ry = dx * s + dy * c;
  point.x = FORound(centre.x + rx);
  point.y = FORound(centre.y - ry);
}

// Reflects the point across the line through a and b; equal a and b leave it unchanged.
// Axis-parallel and 45-degree lines use integer formulas. Any other line rotates the point about a
// by twice the angle from the point to the line, which lands on its mirror at the same distance.
void FOMirrorPoint(POINT& point, const POINT& a, const POINT& b) {
  const long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
  if (dx == 0 && dy == 0) return;
  if (dx == 0) {
    point.x = static_cast<LONG>(2LL * a.x - point.x);
  } else if (dy == 0) {
    point.y = static_cast<LONG>(2LL * a.y - point.y);
  } else if (dx == dy) {
    const long long px = point.x - static_cast<long long>(a.x), py = point.y - static_cast<long long>(a.y);
    point.x = static_cast<LONG>(a.x + py);
    point.y = static_cast<LONG>(a.y + px);
  } else if (dx == -dy) {
    const long long px = point.x - static_cast<long long>(a.x), py = point.y - static_cast<long long>(a.y);
    point.x = static_cast<LONG>(a.x - py);
    point.y = static_cast<LONG>(a.y - px);
  } else {
    const int lineAngle = FOPointAngle(static_cast<int>(dx), static_cast<int>(dy));
    const int pointAngle = FOPointAngle(static_cast<int>(static_cast<long long>(point.x) - a.x),
                                        static_cast<int>(static_cast<long long>(point.y) - a.y));
    FORotateAbout(point, a, 2 * (lineAngle - pointAngle));
  }
}

CString FOMakeRandomKey() {
  // The product wraps in 32 bits on purpose; keys only need to differ, not to be large.
  const std::uint32_t a = static_cast<std::uint32_t>(std::rand());
  const std::uint32_t b = static_cast<std::uint32_t>(std::rand());
  const std::uint32_t c = static_cast<std::uint32_t>(std::rand());
  CString key;
  // %d shows the wrapped product as signed, so a key can be negative.
  key.Format(_T("%d"), static_cast<int>(a * b * c));
  return key;
}

// Lines are appended without clearing the array; CR, LF and CRLF each end one line, and the count
// of added lines is returned. Example: "a\r\nb\n" adds "a", "b" and an empty last line and returns
// 3. Empty text adds nothing and returns 0.
int FOSplitLines(const CString& text, CStringArray& lines) {
  const int length = text.GetLength();
  if (length == 0) return 0;
  int added = 0;
  int start = 0;
  for (int i = 0; i < length; ++i) {
    const WCHAR ch = text[i];
    if (ch != u'\r' && ch != u'\n') continue;
    lines.Add(text.Mid(start, i - start));
    ++added;
    // A CR followed by LF is consumed as one break.
    if (ch == u'\r' && i + 1 < length && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines.Add(text.Mid(start));
  return added + 1;
}
