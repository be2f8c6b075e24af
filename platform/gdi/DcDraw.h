// The drawing engine shared by the drawing calls and paths: strokes with the selected pen and
// fills with the selected brush, of figures already in device coordinates.
#pragma once

#include <vector>

#include "platform/gdi/DeviceContext.h"

namespace zurerer::gdi {

// Strokes the figures of one call with the DC's pen: one-pixel cosmetic lines with styles, or
// one polygon set for wide and geometric pens.
void StrokeFigures(DeviceContext& dc, const std::vector<PathFigure>& figures);

// Fills the polygons with the DC's brush and raster operation under the fill mode.
void FillFigures(DeviceContext& dc, const std::vector<PathFigure>& figures, int fillMode);

// The pen's width in device pixels (at least 1), and whether it strokes at all.
double PenDeviceWidth(const DeviceContext& dc);
bool PenDraws(const DeviceContext& dc);

// Figures of a Bezier chain (count 3n+1 device points) and an elliptic arc, flattened.
std::vector<POINT> FlattenBezier(const std::vector<POINT>& points);
std::vector<POINT> FlattenEllipse(int l, int t, int r, int b);

}  // namespace zurerer::gdi
