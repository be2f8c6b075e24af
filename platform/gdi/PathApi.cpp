// Paths: figures recorded in device coordinates between BeginPath and EndPath, then stroked,
// filled, turned into a region or made the clip.
#include "platform/gdi/DcDraw.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/emf/EmfRecorder.h"

using namespace zurerer;
using namespace zurerer::gdi;

namespace {

DeviceContext* PathClosedDC(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc && dc->pathDone ? dc : nullptr;
}

void PathClear(DeviceContext& dc) {
  dc.path.clear();
  dc.pathDone = false;
  dc.pathOpen = false;
}

Region PathRegion(const DeviceContext& dc) {
  std::vector<std::vector<FixedPoint>> polys;
  for (const PathFigure& f : dc.path) {
    if (f.points.size() < 3) continue;
    std::vector<FixedPoint> poly;
    for (POINT p : f.points) poly.push_back(PixelCentre(p.x, p.y));
    polys.push_back(std::move(poly));
  }
  Region::Builder builder;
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
  if (dc->recorder) dc->recorder->Path(*dc, emf::EMR_BEGINPATH);
  PathClear(*dc);
  dc->pathOpen = true;
  return TRUE;
}

BOOL EndPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !dc->pathOpen) return FALSE;
  if (dc->recorder) dc->recorder->Path(*dc, emf::EMR_ENDPATH);
  dc->pathOpen = false;
  dc->pathDone = true;
  return TRUE;
}

BOOL AbortPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  if (dc->recorder) dc->recorder->Path(*dc, emf::EMR_ABORTPATH);
  PathClear(*dc);
  return TRUE;
}

BOOL CloseFigure(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !dc->pathOpen) return FALSE;
  if (dc->recorder) dc->recorder->Path(*dc, emf::EMR_CLOSEFIGURE);
  if (!dc->path.empty()) dc->path.back().closed = true;
  return TRUE;
}

BOOL StrokePath(HDC hdc) {
  DeviceContext* dc = PathClosedDC(hdc);
  if (!dc) return FALSE;
  if (dc->recorder) dc->recorder->Path(*dc, emf::EMR_STROKEPATH);
  StrokeFigures(*dc, dc->path);
  PathClear(*dc);
  return TRUE;
}

BOOL FillPath(HDC hdc) {
  DeviceContext* dc = PathClosedDC(hdc);
  if (!dc) return FALSE;
  if (dc->recorder) dc->recorder->Path(*dc, emf::EMR_FILLPATH);
  FillFigures(*dc, dc->path, dc->state.polyFillMode);
  PathClear(*dc);
  return TRUE;
}

BOOL StrokeAndFillPath(HDC hdc) {
  DeviceContext* dc = PathClosedDC(hdc);
  if (!dc) return FALSE;
  if (dc->recorder) dc->recorder->Path(*dc, emf::EMR_STROKEANDFILLPATH);
  for (PathFigure& f : dc->path) f.closed = true;
  FillFigures(*dc, dc->path, dc->state.polyFillMode);
  StrokeFigures(*dc, dc->path);
  PathClear(*dc);
  return TRUE;
}

HRGN PathToRegion(HDC hdc) {
  DeviceContext* dc = PathClosedDC(hdc);
  if (!dc) return nullptr;
  HRGN rgn = NewRegionHandle(PathRegion(*dc));
  PathClear(*dc);
  return rgn;
}

BOOL SelectClipPath(HDC hdc, int mode) {
  DeviceContext* dc = PathClosedDC(hdc);
  if (!dc || mode < RGN_AND || mode > RGN_COPY) return FALSE;
  HRGN rgn = NewRegionHandle(PathRegion(*dc));
  PathClear(*dc);
  int result = ExtSelectClipRgn(hdc, rgn, mode);
  DeleteObject(rgn);
  return result != ERROR;
}
