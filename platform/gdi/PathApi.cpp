// Paths: figures recorded in device coordinates between BeginPath and EndPath (by the path
// device, see PathDevice.h), then stroked, filled, turned into a region or made the clip.
#include "platform/gdi/DcDraw.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/GdiDevice.h"

using namespace zurerer;
using namespace zurerer::gdi;

namespace {

// Only a path finished by EndPath can be stroked, filled, turned into a region or made the clip;
// otherwise this gives null.
DeviceContext* PathClosedDC(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc && dc->pathDone ? dc : nullptr;
}

// With both flags false, only BeginPath is accepted next: EndPath and CloseFigure need pathOpen,
// and the consuming calls need pathDone.
void PathClear(DeviceContext& dc) {
  dc.path.clear();
  dc.pathDone = false;
  dc.pathOpen = false;
}

Region PathRegion(const DeviceContext& dc) {
  std::vector<std::vector<FixedPoint>> polys;
  for (const PathFigure& f : dc.path) {
    // Fewer than three points enclose no area; each vertex is taken at its pixel's centre.
    if (f.points.size() < 3) continue;
    std::vector<FixedPoint> poly;
    for (POINT p : f.points) poly.push_back(PixelCentre(p.x, p.y));
    polys.push_back(std::move(poly));
  }
  Region::Builder builder;
  // Rows are limited to ±65536; WINDING selects the non-zero rule, and any other mode selects
  // even-odd.
  constexpr int kPathRowLimit = 1 << 16;
  ScanPolygons(polys, dc.state.polyFillMode == WINDING, -kPathRowLimit, kPathRowLimit,
               [&](int y, const std::vector<int>& spans) {
                 std::vector<int> copy = spans;
                 builder.AddRow(y, copy);
               });
  return builder.Finish();
}

}  // namespace

BOOL BeginPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  // The device hears Begin before the old path is dropped; beginning again discards any figures
  // recorded so far.
  DeviceOf(*dc).Path(*dc, PathStep::Begin, {});
  PathClear(*dc);
  dc->pathOpen = true;
  return TRUE;
}

BOOL EndPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !dc->pathOpen) return FALSE;
  DeviceOf(*dc).Path(*dc, PathStep::End, {});
  dc->pathOpen = false;
  dc->pathDone = true;
  return TRUE;
}

BOOL AbortPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  DeviceOf(*dc).Path(*dc, PathStep::Abort, {});
  PathClear(*dc);
  return TRUE;
}

BOOL CloseFigure(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !dc->pathOpen) return FALSE;
  DeviceOf(*dc).Path(*dc, PathStep::CloseFigure, {});
  // Marks the last figure closed; with no figures this still succeeds.
  if (!dc->path.empty()) dc->path.back().closed = true;
  return TRUE;
}

BOOL StrokePath(HDC hdc) {
  DeviceContext* dc = PathClosedDC(hdc);
  if (!dc) return FALSE;
  DeviceOf(*dc).Path(*dc, PathStep::Stroke, dc->path);
  PathClear(*dc);
  return TRUE;
}

BOOL FillPath(HDC hdc) {
  DeviceContext* dc = PathClosedDC(hdc);
  if (!dc) return FALSE;
  DeviceOf(*dc).Path(*dc, PathStep::Fill, dc->path);
  PathClear(*dc);
  return TRUE;
}

BOOL StrokeAndFillPath(HDC hdc) {
  DeviceContext* dc = PathClosedDC(hdc);
  if (!dc) return FALSE;
  // Every figure is closed first, so the outline runs round the same area the fill covers.
  for (PathFigure& f : dc->path) f.closed = true;
  DeviceOf(*dc).Path(*dc, PathStep::StrokeAndFill, dc->path);
  PathClear(*dc);
  return TRUE;
}

HRGN PathToRegion(HDC hdc) {
  DeviceContext* dc = PathClosedDC(hdc);
  if (!dc) return nullptr;
  HRGN rgn = NewRegionHandle(PathRegion(*dc));
  // The path is consumed, so another BeginPath is needed afterwards.
  PathClear(*dc);
  return rgn;
}

BOOL SelectClipPath(HDC hdc, int mode) {
  DeviceContext* dc = PathClosedDC(hdc);
  // Modes outside RGN_AND..RGN_COPY fail before the path is touched.
  if (!dc || mode < RGN_AND || mode > RGN_COPY) return FALSE;
  HRGN rgn = NewRegionHandle(PathRegion(*dc));
  // The path is cleared even when the selection below fails.
  PathClear(*dc);
  int result = ExtSelectClipRgn(hdc, rgn, mode);
  // The temporary region is deleted after the selection; any result but ERROR counts as success.
  DeleteObject(rgn);
  return result != ERROR;
}
