// Scan conversion in device pixels: polygons (even-odd and non-zero), ellipses, rounded
// rectangles and one-pixel lines, following the rules in docs/gdi-rules.md. The results are row
// spans or pixels handed to a callback; nothing here knows about DCs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer::gdi {

// Device coordinates are clamped to this magnitude before any arithmetic.
constexpr int kMaxDeviceCoord = 1 << 27;
int ClampDeviceCoord(long long v);

// A vertex in 24.8 fixed point (256 = one pixel).
struct FixedPoint {
  std::int64_t x;
  std::int64_t y;
};
constexpr std::int64_t kFixedOne = 256;

// The vertex of a polygon given in device pixels: it names the centre of its pixel, where a
// one-pixel outline through it runs, so a fill and its outline meet on every slope.
inline FixedPoint PixelCentre(long long x, long long y) {
  return FixedPoint{x * kFixedOne + kFixedOne / 2, y * kFixedOne + kFixedOne / 2};
}

// Receives the spans [x0, x1) pairs of row y, sorted and disjoint.
using RowSink = std::function<void(int y, const std::vector<int>& spans)>;

// Fills the polygons (each implicitly closed) with the even-odd or non-zero rule, for rows
// yMin <= y < yMax only. When the caller only needs columns xMin <= x < xMax it says so, and the
// spans are cut to them (with many edges a row is then counted, not sorted).
void ScanPolygons(const std::vector<std::vector<FixedPoint>>& polygons, bool winding, int yMin,
                  int yMax, const RowSink& sink, int xMin = -kMaxDeviceCoord - 1,
                  int xMax = kMaxDeviceCoord + 1);

// A span [x0, x1) of row y.
struct RowSpan {
  int y;
  int x0;
  int x1;
};

// The spans ScanPolygons gives for one polygon of at most kSmallPolygonPoints vertices alone,
// rows yMin <= y < yMax, into out (cleared first), without allocating once out has grown.
constexpr std::size_t kSmallPolygonPoints = 8;
void ScanSmallPolygon(const FixedPoint* points, std::size_t n, bool winding, int yMin, int yMax,
                      std::vector<RowSpan>& out);

// The pixels of the ellipse or the rounded rectangle in box (l,t,r,b), rows yMin <= y < yMax.
// Each row is one span [x0, x1) or empty (x0 >= x1).
void EllipseRowSpan(int l, int t, int r, int b, int y, int* x0, int* x1);
void RoundRectRowSpan(int l, int t, int r, int b, int ew, int eh, int y, int* x0, int* x1);

// Walks the one-pixel line from (x0,y0) to (x1,y1), last pixel excluded, calling plot(x, y, step)
// for the steps whose pixel lies in clip (right/bottom exclusive). step counts from the first pixel.
void WalkLine(int x0, int y0, int x1, int y1, const RECT& clip,
              const std::function<void(int x, int y, long long step)>& plot);

}  // namespace zurerer::gdi
