// The device behind a DC. Every drawing call checks its arguments, maps them into device space
// and makes one call on the DC's device; the device then paints, records or does nothing. A call
// carries both what the caller gave (a metafile records that) and the device geometry (what the
// raster and a path use).
//
// Devices: `RasterDevice` paints a DC's pixels (a selected bitmap or window-system memory); the
// recording device of a metafile DC (emf/RecordingDevice) writes records and says which calls it
// refuses; `PathDevice` takes the figure calls while a path is open. This base class is the
// information device: a DC without pixels, so it draws nothing and reads nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/gdi/DeviceContext.h"

namespace zurerer::gdi {

namespace text {
class RealizedFont;
struct TextRun;
}  // namespace text

struct BlitSource;
struct BlitRequest;

// Lines and curves. `device` is the polyline they draw (curves flattened); for the calls that
// continue from the current position its first point is that position.
enum class LineKind { LineTo, Polyline, PolylineTo, PolyBezier, PolyBezierTo, AngleArc };
struct LinesCall {
  LineKind kind = LineKind::LineTo;
  const POINT* points = nullptr;  // the logical points as given (LineTo: its end point)
  std::size_t count = 0;
  // AngleArc's own arguments.
  POINT centre = {0, 0};
  DWORD radius = 0;
  FLOAT start = 0;
  FLOAT sweep = 0;
  std::vector<POINT> device;
  bool FromPosition() const { return kind != LineKind::Polyline && kind != LineKind::PolyBezier; }
};

// Closed figures in a box: Rectangle, RoundRect (with its corner ellipse), Ellipse.
enum class ShapeKind { Rect, RoundRect, Ellipse };
struct ShapeCall {
  ShapeKind kind = ShapeKind::Rect;
  RECT logical = {0, 0, 0, 0};
  SIZE corner = {0, 0};  // RoundRect's ellipse, logical
  RECT device = {0, 0, 0, 0};
  SIZE deviceCorner = {0, 0};
};

// PolyPolygon (and Polygon): the polygons as given and as device figures, all closed.
struct PolygonsCall {
  const POINT* points = nullptr;
  const INT* counts = nullptr;
  int polygons = 0;
  std::vector<PathFigure> device;
};

// Rectangles filled without an outline. FillRect and FrameRect take a brush (or a system colour
// index + 1 in its place), FillSolidRect a colour, InvertRect and DrawFocusRect neither.
enum class RectKind { Fill, Frame, Invert, Solid, Focus };
struct RectCall {
  RectKind kind = RectKind::Fill;
  RECT logical = {0, 0, 0, 0};
  RECT device = {0, 0, 0, 0};
  HBRUSH brush = nullptr;
  COLORREF color = 0;
};

// Regions painted: FillRgn and FrameRgn with a brush, PaintRgn with the DC's brush, InvertRgn.
enum class RegionKind { Fill, Paint, Invert, Frame };
struct RegionCall {
  RegionKind kind = RegionKind::Fill;
  HRGN rgn = nullptr;
  HBRUSH brush = nullptr;
  int width = 0;  // FrameRgn's frame, as given
  int height = 0;
  Region device;  // the region in device units
};

// BitBlt, StretchBlt, PatBlt and AlphaBlend. `source` is null for the raster operations that do
// not read one; `request` is the mapped transfer (destination and source in device units).
struct BlitCall {
  int x = 0, y = 0, width = 0, height = 0;  // logical destination
  DeviceContext* source = nullptr;
  int xSrc = 0, ySrc = 0, srcWidth = 0, srcHeight = 0;  // logical source
  DWORD rop = 0;
  std::optional<BLENDFUNCTION> blend;
  bool turned = false;  // the world transform turns or shears the destination
  const BlitRequest* request = nullptr;
};

// StretchDIBits and SetDIBitsToDevice: the arguments as given and the decoded transfer.
enum class DibKind { Stretch, ToDevice };
struct DibCall {
  DibKind kind = DibKind::Stretch;
  int x = 0, y = 0, width = 0, height = 0;
  int xSrc = 0, ySrc = 0, srcWidth = 0, srcHeight = 0;
  const void* bits = nullptr;
  const BITMAPINFO* info = nullptr;
  UINT usage = 0;
  DWORD rop = 0;
  const BlitRequest* request = nullptr;
};

// ExtTextOutW: the arguments as given, the device rectangle of ETO_OPAQUE/ETO_CLIPPED, and the
// laid-out run (null when there is no text or no font).
struct TextCall {
  HDC hdc = nullptr;
  int x = 0, y = 0;
  UINT options = 0;
  const RECT* rect = nullptr;
  LPCWSTR text = nullptr;
  UINT count = 0;
  const INT* dx = nullptr;
  std::optional<RECT> deviceRect;
  const text::RealizedFont* font = nullptr;
  const text::TextRun* run = nullptr;
};

// The path brackets, and the calls that draw a finished path.
enum class PathStep { Begin, End, Abort, CloseFigure, Stroke, Fill, StrokeAndFill };

class GdiDevice {
 public:
  virtual ~GdiDevice() = default;

  // Whether calls are written down rather than drawn (a path passes figure calls on to such a
  // device, so a metafile keeps the figures inside its path brackets).
  virtual bool Records() const { return false; }

  // MoveToEx: the current position moved to a device point (a path starts a figure there).
  virtual void MoveTo(DeviceContext&, POINT /*device*/) {}
  virtual void Lines(DeviceContext&, const LinesCall&) {}
  virtual void Shape(DeviceContext&, const ShapeCall&) {}
  virtual void Polygons(DeviceContext&, const PolygonsCall&) {}
  // SetPixel answers the colour set, GetPixel the colour read; CLR_INVALID where there is none.
  virtual COLORREF SetPixel(DeviceContext&, POINT /*logical*/, POINT /*device*/, COLORREF) { return CLR_INVALID; }
  virtual COLORREF GetPixel(DeviceContext&, POINT /*device*/) { return CLR_INVALID; }
  virtual void Rect(DeviceContext&, const RectCall&) {}
  virtual void PaintRegion(DeviceContext&, const RegionCall&) {}
  // False when the transfer cannot be made (or, on a recording DC, cannot be recorded).
  virtual bool Blit(DeviceContext&, const BlitCall&) { return true; }
  virtual bool Dib(DeviceContext&, const DibCall&) { return true; }
  virtual void Text(DeviceContext&, const TextCall&) {}
  // One laid-out line of DrawText.
  virtual void TextLine(DeviceContext&, const text::RealizedFont&, const text::TextRun&) {}
  // Brackets and the drawing of a finished path; `figures` is the path (empty for brackets).
  virtual void Path(DeviceContext&, PathStep, const std::vector<PathFigure>& /*figures*/) {}
};

// The device of a DC: its recorder, its pixels, or the information device.
GdiDevice& DeviceOf(const DeviceContext& dc);
// Where figure calls (lines, curves, closed shapes) go: the open path, or the DC's device.
GdiDevice& FigureDeviceOf(const DeviceContext& dc);

}  // namespace zurerer::gdi
