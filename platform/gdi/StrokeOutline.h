// The outline of a wide pen stroke: every segment, cap and join of one call as polygons that all
// turn the same way, so filling them together with the non-zero rule touches each pixel once.
// Round caps and joins come as discs, which a caller may turn into polygons or stamp.
#pragma once

#include <vector>

#include "platform/gdi/Raster.h"

namespace zurerer::gdi {

struct StrokePoint {
  double x;
  double y;
};

enum class StrokeCap { Round, Square, Flat };
enum class StrokeJoin { Round, Bevel, Miter };

struct StrokeStyle {
  double width = 1;
  StrokeCap cap = StrokeCap::Round;
  StrokeJoin join = StrokeJoin::Round;
  double miterLimit = 10;
  // Dash lengths in device pixels, on first; empty = solid.
  std::vector<double> dashes;
};

// A round cap or join: its centre and the number of points of its polygon. Every disc of a
// stroke has half the stroke's width as its radius.
struct StrokeDisc {
  StrokePoint centre;
  int points;
};

struct StrokePieces {
  // In 24.8 fixed point of pixel corners.
  std::vector<std::vector<FixedPoint>> polygons;
  std::vector<StrokeDisc> discs;
};

// Appends the pieces of the stroke along points (closed joins the last point to the first).
// Coordinates are device pixel centres.
void StrokePolyline(const std::vector<StrokePoint>& points, bool closed, const StrokeStyle& style,
                    StrokePieces& out);

// Appends the polygon of a disc with the given radius to out.
void StrokeDiscPolygon(const StrokeDisc& disc, double radius, std::vector<std::vector<FixedPoint>>& out);

}  // namespace zurerer::gdi
