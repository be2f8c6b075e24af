/*
 * Records figure calls into the DC's path instead of drawing them: moves start or relocate a
 * one-point figure, line calls extend the last open figure, and rectangles, ellipses and polygons
 * append closed figures. Lines, shapes and polygons are first passed on to the device DeviceOf
 * gives for the DC, when that device records.
 */
#include "platform/gdi/PathDevice.h"

#include "platform/gdi/DcDraw.h"

namespace zurerer::gdi {

namespace {

// A move starts a figure; moving twice moves the figure's only point.
void PathMoveTo(DeviceContext& dc, POINT p) {
  // Only an open one-point figure is moved; a closed figure is never reused.
  if (!dc.path.empty() && !dc.path.back().closed && dc.path.back().points.size() == 1) {
    dc.path.back().points[0] = p;
    return;
  }
  dc.path.push_back(PathFigure{{p}, false});
}

void PathLineTo(DeviceContext& dc, std::vector<POINT>::const_iterator from, std::vector<POINT>::const_iterator to) {
  // With no open figure, the lines start one at the current position, converted to device
  // coordinates.
  if (dc.path.empty() || dc.path.back().closed)
    dc.path.push_back(PathFigure{{ToDevice(dc.state, dc.state.position.x, dc.state.position.y)}, false});
  auto& figure = dc.path.back().points;
  figure.insert(figure.end(), from, to);
}

void PathAddClosed(DeviceContext& dc, std::vector<POINT> pts) {
  if (pts.empty()) return;
  dc.path.push_back(PathFigure{std::move(pts), true});
}

// A recording DC records the figure calls too.
GdiDevice* PathRecorder(const DeviceContext& dc) {
  GdiDevice& device = DeviceOf(dc);
  return device.Records() ? &device : nullptr;
}

}  // namespace

PathDevice& PathDevice::Instance() {
  static PathDevice device;
  return device;
}

void PathDevice::MoveTo(DeviceContext& dc, POINT device) { PathMoveTo(dc, device); }

void PathDevice::Lines(DeviceContext& dc, const LinesCall& call) {
  if (GdiDevice* recorder = PathRecorder(dc)) recorder->Lines(dc, call);
  if (call.device.empty()) return;
  // The first point of a call from the current position is that position, already in the path.
  if (!call.FromPosition()) PathMoveTo(dc, call.device.front());
  // The first point is skipped because it is either the current position or the point just moved
  // to.
  PathLineTo(dc, call.device.begin() + 1, call.device.end());
}

void PathDevice::Shape(DeviceContext& dc, const ShapeCall& call) {
  if (GdiDevice* recorder = PathRecorder(dc)) recorder->Shape(dc, call);
  const RECT& r = call.device;
  // Corners are inclusive: box (0,0,10,5) gives corners (0,0), (9,0), (9,4) and (0,4).
  if (call.kind == ShapeKind::Ellipse)
    PathAddClosed(dc, FlattenEllipse(r.left, r.top, r.right - 1, r.bottom - 1));
  else
    PathAddClosed(dc, {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}});
}

void PathDevice::Polygons(DeviceContext& dc, const PolygonsCall& call) {
  if (GdiDevice* recorder = PathRecorder(dc)) recorder->Polygons(dc, call);
  for (const PathFigure& f : call.device) PathAddClosed(dc, f.points);
}

}  // namespace zurerer::gdi
