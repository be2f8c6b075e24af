// The outline of a wide pen stroke: every segment, cap and join of one call as polygons that all
// turn the same way, so filling them together with the non-zero rule touches each pixel once.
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

// Appends the polygons of the stroke along points (closed joins the last point to the first).
// Coordinates are device pixel centres; the result is in 24.8 fixed point of pixel corners.
void StrokePolyline(const std::vector<StrokePoint>& points, bool closed, const StrokeStyle& style,
                    std::vector<std::vector<FixedPoint>>& out);

}  // namespace zurerer::gdi
