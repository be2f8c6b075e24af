#include "platform/gdi/Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>

#include "platform/base/IntMath.h"

namespace zurerer::gdi {

int ClampDeviceCoord(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -kMaxDeviceCoord, kMaxDeviceCoord));
}

namespace {

using Int128 = __int128;

// One polygon edge oriented downwards, stepping its crossing with the row centres exactly:
// the crossing's first pixel is ceil(num / den) with num = q*den + r, 0 <= r < den.
struct RasterEdge {
  std::int64_t yTop;     // fixed
  std::int64_t yBottom;  // fixed, exclusive
  int firstRow;
  int lastRow;  // exclusive
  int wind;
  std::int64_t q, r, den, stepQ, stepR;
  int Crossing() const { return static_cast<int>(q + (r > 0 ? 1 : 0)); }
  void Step() {
    q += stepQ;
    r += stepR;
    if (r >= den) {
      ++q;
      r -= den;
    }
  }
};

int RasterCeilRow(std::int64_t fixedY) {
  // First row whose centre 256*y + 128 is >= fixedY.
  return static_cast<int>(FloorDiv<Int128>(static_cast<Int128>(fixedY) - 128 + 255, 256));
}

// Sets up the edge from a to b for rows yMin <= y < yMax; false when it crosses no row centre.
bool RasterEdgeInit(FixedPoint a, FixedPoint b, int yMin, int yMax, RasterEdge& e) {
  if (a.y == b.y) return false;
  e = RasterEdge{};
  e.wind = 1;
  if (a.y > b.y) {
    std::swap(a, b);
    e.wind = -1;
  }
  e.yTop = a.y;
  e.yBottom = b.y;
  e.firstRow = std::max(RasterCeilRow(a.y), yMin);
  e.lastRow = std::min(RasterCeilRow(b.y), yMax);
  if (e.firstRow >= e.lastRow) return false;
  std::int64_t dx = b.x - a.x, dy = b.y - a.y;
  // x at centre yc: a.x + (yc - a.y) * dx / dy; first pixel = ceil((x - 128) / 256).
  e.den = 256 * dy;
  std::int64_t yc = static_cast<std::int64_t>(e.firstRow) * 256 + 128;
  constexpr std::int64_t kSmall = std::int64_t{1} << 30;
  auto small = [](std::int64_t v) { return v > -kSmall && v < kSmall; };
  if (small(a.x) && small(b.x) && small(a.y) && small(b.y) && small(yc)) {
    // Every product stays below 2^62: the same sums in 64 bits.
    std::int64_t num = (a.x - 128) * dy + (yc - a.y) * dx;
    e.q = FloorDiv<std::int64_t>(num, e.den);
    e.r = num - e.q * e.den;
    e.stepQ = FloorDiv<std::int64_t>(256 * dx, e.den);
    e.stepR = 256 * dx - e.stepQ * e.den;
    return true;
  }
  Int128 num = static_cast<Int128>(a.x - 128) * dy + static_cast<Int128>(yc - a.y) * dx;
  e.q = static_cast<std::int64_t>(FloorDiv<Int128>(num, e.den));
  e.r = static_cast<std::int64_t>(num - static_cast<Int128>(e.q) * e.den);
  Int128 step = static_cast<Int128>(256) * dx;
  e.stepQ = static_cast<std::int64_t>(FloorDiv<Int128>(step, e.den));
  e.stepR = static_cast<std::int64_t>(step - static_cast<Int128>(e.stepQ) * e.den);
  return true;
}

// Appends the spans of one row from its edges sorted by crossing: a column is inside where the
// count of the edges left of it is non-zero (winding) or odd.
template <class Edges, class Spans>
void RasterRowSpans(const Edges& active, bool winding, Spans& spans) {
  int count = 0;
  for (const RasterEdge& e : active) {
    bool wasIn = winding ? count != 0 : (count & 1) != 0;
    count += winding ? e.wind : 1;
    bool isIn = winding ? count != 0 : (count & 1) != 0;
    int x = e.Crossing();
    if (!wasIn && isIn) {
      spans.push_back(x);
    } else if (wasIn && !isIn) {
      // A span that opens and closes at one x is empty.
      if (spans.back() == x) spans.pop_back();
      else spans.push_back(x);
    }
  }
}

}  // namespace

void ScanPolygons(const std::vector<std::vector<FixedPoint>>& polygons, bool winding, int yMin,
                  int yMax, const RowSink& sink, int xMin, int xMax) {
  std::vector<RasterEdge> edges;
  for (const auto& poly : polygons) {
    std::size_t n = poly.size();
    if (n < 2) continue;
    for (std::size_t i = 0; i < n; ++i) {
      RasterEdge e;
      if (RasterEdgeInit(poly[i], poly[(i + 1) % n], yMin, yMax, e)) edges.push_back(e);
    }
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(),
            [](const RasterEdge& a, const RasterEdge& b) { return a.firstRow < b.firstRow; });
  int y = edges.front().firstRow;
  int end = 0;
  for (const RasterEdge& e : edges) end = std::max(end, e.lastRow);
  std::vector<RasterEdge> active;
  std::size_t next = 0;
  std::vector<int> spans;
  std::vector<int> counts;
  for (; y < end; ++y) {
    while (next < edges.size() && edges[next].firstRow <= y) active.push_back(edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(),
                                [y](const RasterEdge& e) { return e.lastRow <= y; }),
                 active.end());
    if (active.empty()) {
      if (next < edges.size()) y = edges[next].firstRow - 1;
      continue;
    }
    spans.clear();
    long long width = static_cast<long long>(xMax) - xMin;
    if (width > 0 && width <= (1 << 16) && static_cast<long long>(active.size()) > width / 4) {
      // Many edges over few columns: count the winding changes per column instead of sorting.
      counts.assign(static_cast<std::size_t>(width) + 1, 0);
      int base = 0;
      for (const RasterEdge& e : active) {
        int c = e.Crossing();
        int delta = winding ? e.wind : 1;
        if (c <= xMin) base += delta;
        else if (c < xMax) counts[static_cast<std::size_t>(c - xMin)] += delta;
      }
      int count = base;
      bool open = false;
      for (long long i = 0; i < width; ++i) {
        count += counts[static_cast<std::size_t>(i)];
        bool in = winding ? count != 0 : (count & 1) != 0;
        if (in != open) {
          spans.push_back(static_cast<int>(xMin + i));
          open = in;
        }
      }
      if (open) spans.push_back(xMax);
      if (!spans.empty()) sink(y, spans);
      for (RasterEdge& e : active) e.Step();
      continue;
    }
    // The edges keep their order from row to row but where they cross, so sorting the active
    // list in place by insertion is about linear. Crossings at the same x may come in any order:
    // a span that opens and closes at one x is empty and dropped.
    for (std::size_t i = 1; i < active.size(); ++i) {
      int c = active[i].Crossing();
      if (active[i - 1].Crossing() <= c) continue;
      RasterEdge moving = active[i];
      std::size_t j = i;
      for (; j > 0 && active[j - 1].Crossing() > c; --j) active[j] = active[j - 1];
      active[j] = moving;
    }
    RasterRowSpans(active, winding, spans);
    if (!spans.empty()) sink(y, spans);
    for (RasterEdge& e : active) e.Step();
  }
}

namespace {

// The crossings of one row of a small polygon: at most one per edge.
struct RasterSmallSpans {
  std::array<int, kSmallPolygonPoints> x{};
  std::size_t n = 0;
  void push_back(int v) { x[n++] = v; }
  int back() const { return x[n - 1]; }
  void pop_back() { --n; }
};

}  // namespace

void ScanSmallPolygon(const FixedPoint* points, std::size_t n, bool winding, int yMin, int yMax,
                      std::vector<RowSpan>& out) {
  out.clear();
  if (n < 2 || n > kSmallPolygonPoints) return;
  std::array<RasterEdge, kSmallPolygonPoints> edges;
  std::size_t count = 0;
  int top = yMax, end = yMin;
  for (std::size_t i = 0; i < n; ++i) {
    if (!RasterEdgeInit(points[i], points[(i + 1) % n], yMin, yMax, edges[count])) continue;
    top = std::min(top, edges[count].firstRow);
    end = std::max(end, edges[count].lastRow);
    ++count;
  }
  std::array<RasterEdge, kSmallPolygonPoints> active;
  for (int y = top; y < end; ++y) {
    // The row's edges in crossing order (insertion sort: a handful of edges).
    std::size_t m = 0;
    for (std::size_t i = 0; i < count; ++i) {
      RasterEdge& e = edges[i];
      if (e.firstRow > y || e.lastRow <= y) continue;
      std::size_t j = m++;
      for (; j > 0 && active[j - 1].Crossing() > e.Crossing(); --j) active[j] = active[j - 1];
      active[j] = e;
      e.Step();
    }
    RasterSmallSpans spans;
    RasterRowSpans(std::span<const RasterEdge>(active.data(), m), winding, spans);
    for (std::size_t i = 0; i + 1 < spans.n; i += 2) out.push_back(RowSpan{y, spans.x[i], spans.x[i + 1]});
  }
}

namespace {

// floor(sqrt(v)) for v >= 0.
std::int64_t RasterIsqrt(Int128 v) {
  if (v <= 0) return 0;
  auto s = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(v)));
  while (s > 0 && static_cast<Int128>(s) * s > v) --s;
  while (static_cast<Int128>(s + 1) * (s + 1) <= v) ++s;
  return s;
}

// floor(sqrt(v)) for 0 <= v < 2^63, in 64 bits.
std::int64_t RasterIsqrt64(std::uint64_t v) {
  auto s = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v)));
  while (s > 0 && s * s > v) --s;
  while ((s + 1) * (s + 1) <= v) ++s;
  return static_cast<std::int64_t>(s);
}

// The largest side whose W^2 H^2 stays below 2^63.
constexpr std::int64_t kRasterSide64 = 46340;

}  // namespace

void EllipseRowSpan(int l, int t, int r, int b, int y, int* x0, int* x1) {
  *x0 = *x1 = 0;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  Int128 w = static_cast<Int128>(r) - l, h = static_cast<Int128>(b) - t;
  if (w <= 0 || h <= 0 || y < t || y >= b) return;
  Int128 v = 2 * static_cast<Int128>(y) + 1 - t - b;
  // |u| <= U with u = 2x + 1 - l - r, where U^2 H^2 <= W^2 H^2 - v^2 W^2 = W^2 (H^2 - v^2); |v| < H.
  std::int64_t U;
  if (w <= kRasterSide64 && h <= kRasterSide64) {
    const auto W = static_cast<std::int64_t>(w), H = static_cast<std::int64_t>(h), V = static_cast<std::int64_t>(v);
    const std::int64_t rest = W * W * (H * H - V * V);
    if (rest < 0) return;
    U = RasterIsqrt64(static_cast<std::uint64_t>(rest / (H * H)));
  } else {
    Int128 rest = w * w * h * h - v * v * w * w;
    if (rest < 0) return;
    U = RasterIsqrt(rest / (h * h));
  }
  long long lr = static_cast<long long>(l) + r;
  // x >= (-U - 1 + lr) / 2 and x <= (U - 1 + lr) / 2.
  long long lo = -U - 1 + lr, hi = U - 1 + lr;
  long long first = lo >= 0 ? (lo + 1) / 2 : -((-lo) / 2);
  long long last = hi >= 0 ? hi / 2 : -((-hi + 1) / 2);
  if (first > last) return;
  *x0 = static_cast<int>(first);
  *x1 = static_cast<int>(last + 1);
}

void RoundRectRowSpan(int l, int t, int r, int b, int ew, int eh, int y, int* x0, int* x1) {
  *x0 = *x1 = 0;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (y < t || y >= b || l >= r) return;
  ew = static_cast<int>(std::min<long long>(std::llabs(static_cast<long long>(ew)), r - l));
  eh = static_cast<int>(std::min<long long>(std::llabs(static_cast<long long>(eh)), b - t));
  long long yc2 = 2LL * y + 1;
  int a0 = 0, a1 = 0;
  if (ew == 0 || eh == 0 || (yc2 >= 2LL * t + eh && yc2 <= 2LL * b - eh)) {
    *x0 = l;
    *x1 = r;
    return;
  }
  if (yc2 < 2LL * t + eh) EllipseRowSpan(l, t, l + ew, t + eh, y, &a0, &a1);
  else EllipseRowSpan(l, b - eh, l + ew, b, y, &a0, &a1);
  if (a0 >= a1) return;
  *x0 = a0;
  *x1 = a1 + (r - l - ew);
}

namespace {

// Lines between the ends of the coordinate range make products past 64 bits: they are taken in 128
// bits, and a quotient beyond 64 bits is clamped (callers bound it by the line's length anyway).
using RasterWide = __int128;

long long RasterCeilDiv(RasterWide a, RasterWide b) { return Saturate<long long>(CeilDiv(a, b)); }

}  // namespace

void WalkLine(int x0, int y0, int x1, int y1, const RECT& clip,
              const std::function<void(int x, int y, long long step)>& plot) {
  long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
  if (dx == 0 && dy == 0) return;
  bool xMajor = std::llabs(dx) >= std::llabs(dy);
  long long maj0 = xMajor ? x0 : y0, min0 = xMajor ? y0 : x0;
  long long amaj = std::llabs(xMajor ? dx : dy), amin = std::llabs(xMajor ? dy : dx);
  int smaj = (xMajor ? dx : dy) < 0 ? -1 : 1;
  int smin = (xMajor ? dy : dx) < 0 ? -1 : 1;
  long long c0 = xMajor ? clip.left : clip.top, c1 = xMajor ? clip.right : clip.bottom;
  long long d0 = xMajor ? clip.top : clip.left, d1 = xMajor ? clip.bottom : clip.right;
  if (c0 >= c1 || d0 >= d1) return;
  long long tmin = 0, tmax = amaj;  // [tmin, tmax)
  if (smaj > 0) {
    tmin = std::max(tmin, c0 - maj0);
    tmax = std::min(tmax, c1 - maj0);
  } else {
    tmin = std::max(tmin, maj0 - c1 + 1);
    tmax = std::min(tmax, maj0 - c0 + 1);
  }
  // m(t) = floor((2 t amin + amaj - 1) / (2 amaj)); the minor coordinate is min0 + smin * m(t).
  long long A, B;  // need A <= m(t) <= B
  if (smin > 0) {
    A = d0 - min0;
    B = d1 - 1 - min0;
  } else {
    A = min0 - (d1 - 1);
    B = min0 - d0;
  }
  if (amin == 0) {
    if (0 < A || 0 > B) return;
  } else {
    // m(t) >= A  <=>  t >= ceil((2 amaj A - amaj + 1) / (2 amin))
    tmin = std::max(tmin, RasterCeilDiv(RasterWide{2} * amaj * A - amaj + 1, RasterWide{2} * amin));
    // m(t) <= B  <=>  t < ceil((2 amaj (B + 1) - amaj + 1) / (2 amin))
    tmax = std::min(tmax, RasterCeilDiv(RasterWide{2} * amaj * (RasterWide{B} + 1) - amaj + 1, RasterWide{2} * amin));
  }
  if (tmin >= tmax) return;
  long long den = 2 * amaj;
  RasterWide num = RasterWide{2} * tmin * amin + amaj - 1;
  long long m = static_cast<long long>(num / den), rem = static_cast<long long>(num % den);
  for (long long t = tmin; t < tmax; ++t) {
    long long maj = maj0 + smaj * t, mnr = min0 + smin * m;
    if (xMajor) plot(static_cast<int>(maj), static_cast<int>(mnr), t);
    else plot(static_cast<int>(mnr), static_cast<int>(maj), t);
    rem += 2 * amin;
    if (rem >= den) {
      ++m;
      rem -= den;
    }
  }
}

}  // namespace zurerer::gdi
