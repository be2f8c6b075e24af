/*
 * Turns a polyline and pen style into fillable outline pieces. StrokePolyline removes repeated
 * points, chooses how many points round shapes may use, and either strokes the whole path or cuts
 * it into dashes. StrokeOpenPiece then emits one rectangle per segment, square-cap extensions, and
 * a miter or bevel wedge per join; round caps and joins are only recorded as discs. Every polygon
 * passes through StrokeEmit, which drops zero-area shapes and reverses negative ones so that all
 * share one orientation before conversion to fixed point.
 */
#include "platform/gdi/StrokeOutline.h"

#include <algorithm>
#include <cmath>

namespace zurerer::gdi {

namespace {

constexpr double kStrokePi = 3.14159265358979323846;

FixedPoint StrokeToFixed(StrokePoint p) {
  // Pixel centres sit half a pixel from the corners that the scan converter samples.
  return FixedPoint{static_cast<std::int64_t>(std::llround((p.x + 0.5) * kFixedOne)),
                    static_cast<std::int64_t>(std::llround((p.y + 0.5) * kFixedOne))};
}

// area is twice the signed shoelace area. Its sign gives the winding, which is made positive for
// every emitted polygon.
void StrokeEmit(std::vector<StrokePoint> poly, std::vector<std::vector<FixedPoint>>& out) {
  double area = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const StrokePoint& a = poly[i];
    const StrokePoint& b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-9) return;
  if (area < 0) std::reverse(poly.begin(), poly.end());
  std::vector<FixedPoint> f;
  f.reserve(poly.size());
  for (StrokePoint p : poly) f.push_back(StrokeToFixed(p));
  out.push_back(std::move(f));
}

void StrokeOpenPiece(const std::vector<StrokePoint>& pts, bool closed, const StrokeStyle& s, int discPoints,
                     StrokePieces& pieces) {
  std::vector<std::vector<FixedPoint>>& out = pieces.polygons;
  // nrm is the unit normal scaled to half the width, so each segment rectangle spans hw on each
  // side of the centre line.
  double hw = s.width / 2;
  std::size_t n = pts.size();
  std::size_t segs = closed ? n : n - 1;
  // dir divides by the segment length, so it relies on StrokeDedupe having removed zero-length
  // segments.
  auto dir = [&](std::size_t i) {
    StrokePoint a = pts[i], b = pts[(i + 1) % n];
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    return StrokePoint{dx / len, dy / len};
  };
  for (std::size_t i = 0; i < segs; ++i) {
    StrokePoint a = pts[i], b = pts[(i + 1) % n];
    StrokePoint d = dir(i);
    StrokePoint nrm{-d.y * hw, d.x * hw};
    double ea = 0, eb = 0;
    // Square caps push the first segment's start back and the last segment's end forward by hw.
    // Inner segments and closed paths are not extended.
    if (!closed && s.cap == StrokeCap::Square) {
      if (i == 0) ea = hw;
      if (i + 1 == segs) eb = hw;
    }
    StrokePoint a2{a.x - d.x * ea, a.y - d.y * ea}, b2{b.x + d.x * eb, b.y + d.y * eb};
    StrokeEmit({{a2.x + nrm.x, a2.y + nrm.y},
                {b2.x + nrm.x, b2.y + nrm.y},
                {b2.x - nrm.x, b2.y - nrm.y},
                {a2.x - nrm.x, a2.y - nrm.y}},
               out);
  }
  if (!closed && s.cap == StrokeCap::Round) {
    pieces.discs.push_back({pts.front(), discPoints});
    pieces.discs.push_back({pts.back(), discPoints});
  }
  // An open path joins only at interior vertices. A closed path also joins at the first point,
  // whose incoming segment is the closing one.
  std::size_t firstJoin = closed ? 0 : 1, lastJoin = closed ? n : n - 1;
  for (std::size_t j = firstJoin; j < lastJoin; ++j) {
    StrokePoint v = pts[j];
    StrokePoint d1 = dir((j + n - 1) % n), d2 = dir(j);
    double cross = d1.x * d2.y - d1.y * d2.x;
    double dot = d1.x * d2.x + d1.y * d2.y;
    if (s.join == StrokeJoin::Round) {
      pieces.discs.push_back({v, discPoints});
      continue;
    }
    if (std::fabs(cross) < 1e-12 && dot > 0) continue;  // straight on
    // The outer side is where the path turns away from.
    double side = cross > 0 ? -1 : 1;
    // o1 and o2 are the ends of the incoming and outgoing rectangles on the outer side; the wedge
    // between them and the vertex closes the notch at the corner.
    StrokePoint o1{v.x - d1.y * hw * side, v.y + d1.x * hw * side};
    StrokePoint o2{v.x - d2.y * hw * side, v.y + d2.x * hw * side};
    if (s.join == StrokeJoin::Miter) {
      // cosHalf is the cosine of half the turn angle, and hw / cosHalf is the distance from vertex
      // to miter tip. Example: a 90-degree turn gives dot 0, cosHalf about 0.707 and a ratio of
      // 1.414, within the default limit of 10, so the tip lies 1.414 * hw out along the bisector.
      // A full reversal gives cosHalf 0 and falls to the bevel, whose collinear points StrokeEmit
      // drops.
      double cosHalf = std::sqrt(std::max(0.0, (1 + dot) / 2));
      if (cosHalf > 1e-9 && 1 / cosHalf <= s.miterLimit) {
        StrokePoint bis{o1.x + o2.x - 2 * v.x, o1.y + o2.y - 2 * v.y};
        double bl = std::hypot(bis.x, bis.y);
        if (bl > 1e-12) {
          double ml = hw / cosHalf;
          StrokePoint m{v.x + bis.x / bl * ml, v.y + bis.y / bl * ml};
          StrokeEmit({v, o1, m, o2}, out);
          continue;
        }
      }
    }
    StrokeEmit({v, o1, o2}, out);
  }
}

// Removes repeated points; returns false when nothing of length remains.
bool StrokeDedupe(std::vector<StrokePoint>& pts) {
  std::vector<StrokePoint> d;
  for (StrokePoint p : pts)
    if (d.empty() || std::hypot(p.x - d.back().x, p.y - d.back().y) > 1e-9) d.push_back(p);
  pts.swap(d);
  return pts.size() >= 2;
}

}  // namespace

void StrokeDiscPolygon(const StrokeDisc& disc, double radius, std::vector<std::vector<FixedPoint>>& out) {
  // The point count grows with the circumference, about one point per two pixels of it, but never
  // drops below 8 or exceeds the disc's budget. Example: radius 10 gives ceil(31.4) = 32.
  int n = std::clamp(static_cast<int>(std::ceil(kStrokePi * radius)), 8, disc.points);
  std::vector<StrokePoint> poly;
  for (int i = 0; i < n; ++i) {
    double a = 2 * kStrokePi * i / n;
    poly.push_back({disc.centre.x + radius * std::cos(a), disc.centre.y + radius * std::sin(a)});
  }
  StrokeEmit(std::move(poly), out);
}

void StrokePolyline(const std::vector<StrokePoint>& input, bool closed, const StrokeStyle& style,
                    StrokePieces& out) {
  std::vector<StrokePoint> pts = input;
  // A closed path that repeats its first point at the end would otherwise produce a zero-length
  // closing segment.
  if (closed && pts.size() > 1 && pts.front().x == pts.back().x && pts.front().y == pts.back().y)
    pts.pop_back();
  if (!StrokeDedupe(pts)) return;
  // Fewer than three distinct points enclose nothing, so such a path is stroked open, with caps.
  if (closed && pts.size() < 3) closed = false;
  double total = 0;
  for (double d : style.dashes) total += d;
  double pathLength = 0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    pathLength += std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
  if (closed) pathLength += std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y);
  // A pattern far finer than the path is long (a tiny dash over a huge line from a damaged
  // document) is drawn solid rather than as millions of pieces.
  double pieces = total > 0 ? pathLength / total * static_cast<double>(style.dashes.size()) : 0;
  bool tooFine = pieces > 1e5;
  // Round caps and joins get fewer points when a path has very many vertices, so one call stays
  // within a few hundred thousand outline points.
  double parts = static_cast<double>(pts.size()) + (tooFine || style.dashes.empty() ? 0 : 2 * pieces) + 1;
  // Example: a solid path of 1000 vertices gives parts 1001 and about 249 points per disc; 100000
  // vertices hit the floor of 8.
  int discPoints = static_cast<int>(std::clamp(2.5e5 / parts, 8.0, 256.0));
  if (style.dashes.empty() || total <= 0 || tooFine) {
    StrokeOpenPiece(pts, closed, style, discPoints, out);
    return;
  }
  // Cut the path into dashes; the pattern runs on across the vertices.
  if (closed) pts.push_back(pts.front());
  std::size_t di = 0;
  double left = style.dashes[0];
  bool on = true;
  std::vector<StrokePoint> piece;
  if (on) piece.push_back(pts[0]);
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    StrokePoint a = pts[i], b = pts[i + 1];
    double len = std::hypot(b.x - a.x, b.y - a.y), pos = 0;
    // left is what remains of the current dash or gap. Example: dashes {3, 2} over one segment of
    // length 10 cut at 3 (dash ends), 5 (next dash starts) and 8 (dash ends); the gap then ends
    // exactly at the segment's end.
    while (len - pos > left) {
      pos += left;
      StrokePoint p{a.x + (b.x - a.x) * pos / len, a.y + (b.y - a.y) * pos / len};
      if (on) {
        piece.push_back(p);
        if (StrokeDedupe(piece)) StrokeOpenPiece(piece, false, style, discPoints, out);
        piece.clear();
      } else {
        piece.push_back(p);
      }
      on = !on;
      di = (di + 1) % style.dashes.size();
      left = style.dashes[di];
    }
    left -= len - pos;
    // A dash that is on carries over the vertex, so a dash spanning a corner becomes one piece
    // with a join there.
    if (on) piece.push_back(b);
  }
  if (on && StrokeDedupe(piece)) StrokeOpenPiece(piece, false, style, discPoints, out);
}

}  // namespace zurerer::gdi
