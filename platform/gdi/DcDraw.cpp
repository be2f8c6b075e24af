/*
 * Turns figures already in device coordinates into pixels through a Painter. Thin cosmetic pens
 * walk each segment pixel by pixel against an on/off pattern. Wide or geometric pens are outlined
 * by StrokePolyline into polygons and discs, which are scanned with the non-zero rule. The pieces
 * are painted one by one when the raster operation gives the same result applied twice; otherwise
 * they are merged into one fill. FillFigures scans closed figures with the brush, and the
 * flatteners supply point lists for these figures.
 */
#include "platform/gdi/DcDraw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "platform/gdi/DcInk.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/SpanKernels.h"
#include "platform/gdi/StrokeOutline.h"

namespace zurerer::gdi {

namespace {

constexpr double kDrawPi = 3.14159265358979323846;

// Cosmetic styles in pixels, on first.
const std::vector<int>& DrawCosmeticPattern(int style) {
  // Lengths alternate on and off, starting with on. The empty vector means a solid line, and all
  // of them are static, so the returned reference stays valid.
  static const std::vector<int> dash = {18, 6}, dot = {3, 3}, dashDot = {9, 6, 3, 6},
                                dashDotDot = {9, 3, 3, 3, 3, 3}, alternate = {1, 1}, none;
  switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    case PS_ALTERNATE: return alternate;
    default: return none;
  }
}

// With PS_DASH (18, 6, total 24), index 20 gives m = 20, passes the 18-pixel dash with 2 left, and
// lands in the gap, so the result is false. total must be positive.
bool DrawPatternOn(const std::vector<int>& pattern, int total, long long index) {
  long long m = index % total;
  bool on = true;
  for (int len : pattern) {
    if (m < len) return on;
    m -= len;
    on = !on;
  }
  return on;
}

int DrawStyleOf(const PenData& p) { return static_cast<int>(p.style & PS_STYLE_MASK); }
bool DrawGeometric(const PenData& p) { return p.extended && (p.style & PS_TYPE_MASK) == PS_GEOMETRIC; }

void DrawCosmetic(DeviceContext& dc, const std::vector<PathFigure>& figures) {
  const PenData& pen = *dc.state.penData;
  int style = DrawStyleOf(pen);
  std::vector<int> pattern;
  if (style == PS_USERSTYLE) {
    for (DWORD d : pen.userStyle) pattern.push_back(static_cast<int>(d));
  } else {
    pattern = DrawCosmeticPattern(style);
  }
  int total = 0;
  for (int v : pattern) total += v;
  // A pattern summing to zero or less is dropped, so the line draws solid and the modulo never
  // divides by zero.
  if (total <= 0) pattern.clear();
  Painter painter(dc);
  if (!painter.Ok()) return;
  SpanInk ink = PenInk(dc);
  SpanInk gap = ink;
  gap.color = ResolvePixel(dc, dc.state.bkColor);
  bool fillGaps = dc.state.bkMode == OPAQUE;
  // base carries the pattern position across segments and figures, so dashes continue around
  // corners instead of restarting.
  long long base = 0;
  for (const PathFigure& f : figures) {
    std::size_t n = f.points.size();
    if (n == 0) continue;
    // A closed figure adds the segment from its last point back to its first; a lone point draws
    // nothing here.
    std::size_t segs = f.closed ? n : n - 1;
    if (n == 1) continue;
    for (std::size_t i = 0; i < segs; ++i) {
      POINT a = f.points[i], b = f.points[(i + 1) % n];
      // Each segment advances the pattern by its larger extent: a segment from (0,0) to (10,4)
      // moves base by 10.
      long long steps = std::max(std::llabs(static_cast<long long>(b.x) - a.x), std::llabs(static_cast<long long>(b.y) - a.y));
      WalkLine(a.x, a.y, b.x, b.y, painter.ClipBox(), [&](int x, int y, long long t) {
        if (pattern.empty() || DrawPatternOn(pattern, total, base + t)) painter.Pixel(x, y, ink);
        else if (fillGaps) painter.Pixel(x, y, gap);
      });
      base += steps;
    }
  }
}

// A closed outline winds zero times outside its bounding box, so an outline that misses the clip
// box cannot change a pixel.
bool DrawMissesBox(const std::vector<FixedPoint>& poly, const RECT& box) {
  // An empty polygon keeps these bounds inverted and so counts as missing. The box is scaled by
  // kFixedOne to match the outline's fixed-point units.
  std::int64_t l = INT64_MAX, t = INT64_MAX, r = INT64_MIN, b = INT64_MIN;
  for (const FixedPoint& p : poly) {
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  }
  return r < box.left * kFixedOne || l > box.right * kFixedOne || b < box.top * kFixedOne ||
         t > box.bottom * kFixedOne;
}

// Whether painting a pixel twice with the raster operation leaves it as painting it once does
// (the copy, the constants, and the masks and merges of the pen with the destination).
bool DrawRopRepeats(int rop2) {
  // Tries all-zero and all-one pen and destination words and requires a second application to keep
  // the first result. R2_XORPEN fails: pen ~0 over 0 gives ~0, and a second application gives 0.
  for (std::uint32_t pen : {0u, ~0u}) {
    for (std::uint32_t dst : {0u, ~0u}) {
      std::uint32_t once = Rop2(rop2, pen, dst);
      if (Rop2(rop2, pen, once) != once) return false;
    }
  }
  return true;
}

// The rows of a disc centred on pixel (0, 0), as the non-zero fill of its polygon paints them.
// A disc on another pixel centre is the same rows moved by whole pixels.
const std::vector<RowSpan>& DrawDiscStamp(double radius, int points) {
  // Stamps are cached per thread by radius and point count, and the cache is emptied at 64
  // entries, so a returned reference lasts only until a later miss on the same thread.
  thread_local std::map<std::pair<double, int>, std::vector<RowSpan>> stamps;
  auto key = std::make_pair(radius, points);
  auto found = stamps.find(key);
  if (found != stamps.end()) return found->second;
  if (stamps.size() >= 64) stamps.clear();
  std::vector<std::vector<FixedPoint>> poly;
  StrokeDiscPolygon(StrokeDisc{{0, 0}, points}, radius, poly);
  std::vector<RowSpan> rows;
  ScanPolygons(poly, true, -kMaxDeviceCoord, kMaxDeviceCoord, [&](int y, const std::vector<int>& spans) {
    for (std::size_t i = 0; i + 1 < spans.size(); i += 2) rows.push_back(RowSpan{y, spans[i], spans[i + 1]});
  });
  return stamps.emplace(key, std::move(rows)).first->second;
}

// Where painting twice changes nothing, the pieces of a stroke need not be merged into one fill:
// each small polygon is filled on its own and each disc on a pixel centre is stamped, which paints
// the same pixels as the merged fill. Returns the pieces left for the merged fill (large
// polygons, discs off pixel centres).
std::vector<std::vector<FixedPoint>> DrawPiecesOneByOne(Painter& painter, StrokePieces& pieces, double radius,
                                                        const SpanInk& ink) {
  const RECT& box = painter.ClipBox();
  std::vector<std::vector<FixedPoint>> rest;
  std::vector<RowSpan> spans;
  for (std::vector<FixedPoint>& poly : pieces.polygons) {
    if (DrawMissesBox(poly, box)) continue;
    // Large polygons are moved into the merged set, leaving moved-from vectors in pieces.
    if (poly.size() > kSmallPolygonPoints) {
      rest.push_back(std::move(poly));
      continue;
    }
    ScanSmallPolygon(poly.data(), poly.size(), true, box.top, box.bottom, spans);
    for (const RowSpan& s : spans) painter.Span(s.y, s.x0, s.x1, ink);
  }
  const double reach = radius + 2;
  for (const StrokeDisc& disc : pieces.discs) {
    const StrokePoint c = disc.centre;
    if (c.x + reach < box.left || c.x - reach > box.right || c.y + reach < box.top || c.y - reach > box.bottom)
      continue;
    // Only a centre on whole pixel coordinates can reuse the shifted stamp; a fractional centre
    // becomes its own polygon for the merged fill.
    if (c.x != std::floor(c.x) || c.y != std::floor(c.y)) {
      StrokeDiscPolygon(disc, radius, rest);
      continue;
    }
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
    for (const RowSpan& s : DrawDiscStamp(radius, disc.points)) painter.Span(cy + s.y, cx + s.x0, cx + s.x1, ink);
  }
  return rest;
}

void DrawWide(DeviceContext& dc, const std::vector<PathFigure>& figures, double width) {
  const PenData& pen = *dc.state.penData;
  StrokeStyle st;
  st.width = width;
  if (pen.extended) {
    // Caps and joins come from the style bits only for extended pens.
    DWORD cap = pen.style & PS_ENDCAP_MASK, join = pen.style & PS_JOIN_MASK;
    st.cap = cap == PS_ENDCAP_SQUARE ? StrokeCap::Square : cap == PS_ENDCAP_FLAT ? StrokeCap::Flat : StrokeCap::Round;
    st.join = join == PS_JOIN_BEVEL ? StrokeJoin::Bevel : join == PS_JOIN_MITER ? StrokeJoin::Miter : StrokeJoin::Round;
  }
  if (DrawGeometric(pen)) {
    int style = DrawStyleOf(pen);
    double w = width;
    // Geometric dashes scale with the width, so a 4-pixel PS_DASH pen gets 12 on and 4 off. User
    // style lengths are converted from logical units.
    switch (style) {
      case PS_DASH: st.dashes = {3 * w, w}; break;
      case PS_DOT: st.dashes = {w, w}; break;
      case PS_DASHDOT: st.dashes = {3 * w, w, w, w}; break;
      case PS_DASHDOTDOT: st.dashes = {3 * w, w, w, w, w, w}; break;
      case PS_USERSTYLE:
        for (DWORD d : pen.userStyle) st.dashes.push_back(DeviceLengthX(dc.state, d));
        break;
      default: break;
    }
  }
  StrokePieces pieces;
  for (const PathFigure& f : figures) {
    std::vector<StrokePoint> pts;
    for (POINT p : f.points) pts.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    // A one-point figure is doubled into a zero-length segment so the stroker still receives a
    // segment.
    if (pts.size() == 1) pts.push_back(pts[0]);
    StrokePolyline(pts, f.closed, st, pieces);
  }
  if (pieces.polygons.empty() && pieces.discs.empty()) return;
  Painter painter(dc);
  if (!painter.Ok()) return;
  SpanInk ink = PenInk(dc);
  const double radius = width / 2;
  std::vector<std::vector<FixedPoint>> merged;
  // Otherwise everything is merged, so a pixel under two overlapping pieces meets the pen only
  // once, as XOR needs.
  if (DrawRopRepeats(ink.rop2)) {
    merged = DrawPiecesOneByOne(painter, pieces, radius, ink);
  } else {
    merged = std::move(pieces.polygons);
    for (const StrokeDisc& disc : pieces.discs) StrokeDiscPolygon(disc, radius, merged);
  }
  const RECT& box = painter.ClipBox();
  std::erase_if(merged, [&](const std::vector<FixedPoint>& poly) { return DrawMissesBox(poly, box); });
  if (merged.empty()) return;
  ScanPolygons(merged, true, box.top, box.bottom,
               [&](int y, const std::vector<int>& spans) { painter.Spans(y, spans, ink); }, box.left, box.right);
}

}  // namespace

bool PenDraws(const DeviceContext& dc) {
  return dc.state.penData && DrawStyleOf(*dc.state.penData) != PS_NULL;
}

double PenDeviceWidth(const DeviceContext& dc) {
  // Extended cosmetic pens, and other non-geometric pens of width 1 or less, are one pixel wide.
  // Any other pen is mapped by DeviceLengthX, rounded unless geometric, and clamped to 1..32768:
  // width 3 under a 2:1 viewport scale becomes 6.
  const PenData& pen = *dc.state.penData;
  if (pen.extended && !DrawGeometric(pen)) return 1;
  if (pen.width <= 1 && !DrawGeometric(pen)) return 1;
  double w = DeviceLengthX(dc.state, pen.width);
  if (!DrawGeometric(pen)) w = std::round(w);
  return std::clamp(w, 1.0, static_cast<double>(1 << 15));
}

void StrokeFigures(DeviceContext& dc, const std::vector<PathFigure>& figures) {
  if (!PenDraws(dc)) return;
  double w = PenDeviceWidth(dc);
  // A styled cosmetic pen wider than one pixel draws solid; a geometric pen is always an outline.
  if (!DrawGeometric(*dc.state.penData) && w <= 1) DrawCosmetic(dc, figures);
  else DrawWide(dc, figures, w);
}

void FillFigures(DeviceContext& dc, const std::vector<PathFigure>& figures, int fillMode) {
  BrushInk brush;
  // The brush is resolved with the DC's own raster operation, and a null or unusable brush paints
  // nothing.
  ResolveBrush(dc, nullptr, dc.state.rop2, brush);
  if (!brush.paints) return;
  std::vector<std::vector<FixedPoint>> polys;
  for (const PathFigure& f : figures) {
    std::vector<FixedPoint> poly;
    // Vertices sit at pixel centres. Figures with fewer than three points enclose no area and are
    // dropped.
    for (POINT p : f.points) poly.push_back(PixelCentre(p.x, p.y));
    if (poly.size() >= 3) polys.push_back(std::move(poly));
  }
  if (polys.empty()) return;
  Painter painter(dc);
  if (!painter.Ok()) return;
  const RECT& box = painter.ClipBox();
  ScanPolygons(polys, fillMode == WINDING, box.top, box.bottom,
               [&](int y, const std::vector<int>& spans) { painter.Spans(y, spans, brush.ink); }, box.left,
               box.right);
}

std::vector<POINT> FlattenBezier(const std::vector<POINT>& cp) {
  std::vector<POINT> out;
  // Each further group of three points adds one cubic; leftover points that complete no group are
  // ignored.
  if (cp.empty()) return out;
  out.push_back(cp[0]);
  for (std::size_t i = 0; i + 3 < cp.size(); i += 3) {
    double x[4], y[4], len = 0;
    for (int k = 0; k < 4; ++k) {
      x[k] = cp[i + k].x;
      y[k] = cp[i + k].y;
      if (k) len += std::hypot(x[k] - x[k - 1], y[k] - y[k - 1]);
    }
    // There is one step per 4 pixels of control-polygon length, plus one, clamped to 1..256: legs
    // totalling 40 give 11 steps.
    int n = static_cast<int>(std::clamp(1 + len / 4, 1.0, 256.0));
    for (int s = 1; s <= n; ++s) {
      double t = static_cast<double>(s) / n, u = 1 - t;
      double px = u * u * u * x[0] + 3 * u * u * t * x[1] + 3 * u * t * t * x[2] + t * t * t * x[3];
      double py = u * u * u * y[0] + 3 * u * u * t * y[1] + 3 * u * t * t * y[2] + t * t * t * y[3];
      POINT p{static_cast<LONG>(std::lround(px)), static_cast<LONG>(std::lround(py))};
      // The last step takes the exact end point, so rounding cannot move the joint between cubics.
      if (s == n) p = cp[i + 3];
      if (p.x != out.back().x || p.y != out.back().y) out.push_back(p);
    }
  }
  return out;
}

std::vector<POINT> FlattenEllipse(int l, int t, int r, int b) {
  double cx = (l + r) / 2.0, cy = (t + b) / 2.0, rx = (r - l) / 2.0, ry = (b - t) / 2.0;
  double circumference = kDrawPi * (std::fabs(rx) + std::fabs(ry));
  // The count is one point per 4 pixels of the estimate π(|rx|+|ry|), clamped to 4..1024: a 100 by
  // 100 box gives about 314, so 78 points.
  int n = static_cast<int>(std::clamp(circumference / 4, 4.0, 1024.0));
  std::vector<POINT> out;
  for (int i = 0; i < n; ++i) {
    double a = 2 * kDrawPi * i / n;
    // Points start at the rightmost point and subtract the sine from y, so they run
    // counter-clockwise on a y-down device; the first point is not repeated at the end.
    POINT p{static_cast<LONG>(std::lround(cx + rx * std::cos(a))), static_cast<LONG>(std::lround(cy - ry * std::sin(a)))};
    if (out.empty() || p.x != out.back().x || p.y != out.back().y) out.push_back(p);
  }
  return out;
}

}  // namespace zurerer::gdi
