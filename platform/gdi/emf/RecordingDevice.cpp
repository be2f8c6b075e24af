/*
 * Routes each drawing call on a recording DC to that DC's EmfRecorder. Instance gives one shared
 * device object. Each method picks the record type, or a pair of 32- and 16-bit types, from the
 * call's kind and hands the call's logical coordinates to the recorder, which brings the state up
 * to date and writes the records. Blends and SetDIBitsToDevice fail with ERROR_NOT_SUPPORTED
 * instead of being dropped, and focus rectangles are skipped.
 */
#include "platform/gdi/emf/RecordingDevice.h"

#include "platform/base/Errors.h"
#include "platform/gdi/emf/EmfRecorder.h"
#include "platform/gdi/emf/EmfRecords.h"

namespace zurerer::gdi::emf {

RecordingDevice& RecordingDevice::Instance() {
  // A function-local static is built once on first use and shared by every recording DC; per-DC
  // state is reached through dc.recorder.
  static RecordingDevice device;
  return device;
}

void RecordingDevice::Lines(DeviceContext& dc, const LinesCall& call) {
  // dc.recorder is dereferenced without a check, and every method here assumes the DC records.
  EmfRecorder& recorder = *dc.recorder;
  switch (call.kind) {
    // LineTo uses only the first point, and the recorder records the starting position itself.
    case LineKind::LineTo: recorder.LineTo(dc, call.points[0].x, call.points[0].y); break;
    // Each kind passes both record types so the recorder can choose the 16-bit form when every
    // point fits.
    case LineKind::Polyline: recorder.Points(dc, EMR_POLYLINE, EMR_POLYLINE16, call.points, call.count); break;
    case LineKind::PolylineTo: recorder.Points(dc, EMR_POLYLINETO, EMR_POLYLINETO16, call.points, call.count); break;
    case LineKind::PolyBezier: recorder.Points(dc, EMR_POLYBEZIER, EMR_POLYBEZIER16, call.points, call.count); break;
    case LineKind::PolyBezierTo:
      recorder.Points(dc, EMR_POLYBEZIERTO, EMR_POLYBEZIERTO16, call.points, call.count);
      break;
    case LineKind::AngleArc:
      recorder.AngleArc(dc, call.centre.x, call.centre.y, call.radius, call.start, call.sweep);
      break;
  }
}

void RecordingDevice::Shape(DeviceContext& dc, const ShapeCall& call) {
  const RECT& r = call.logical;
  switch (call.kind) {
    // Rectangle and ellipse share Box and differ only in record type.
    case ShapeKind::Rect: dc.recorder->Box(dc, EMR_RECTANGLE, r.left, r.top, r.right, r.bottom); break;
    case ShapeKind::Ellipse: dc.recorder->Box(dc, EMR_ELLIPSE, r.left, r.top, r.right, r.bottom); break;
    case ShapeKind::RoundRect:
      dc.recorder->RoundBox(dc, r.left, r.top, r.right, r.bottom, call.corner.cx, call.corner.cy);
      break;
  }
}

void RecordingDevice::Polygons(DeviceContext& dc, const PolygonsCall& call) {
  dc.recorder->PolyPolygon(dc, call.points, call.counts, call.polygons);
}

COLORREF RecordingDevice::SetPixel(DeviceContext& dc, POINT logical, POINT, COLORREF color) {
  dc.recorder->Pixel(dc, logical.x, logical.y, color);
  // The requested colour is returned as given, since no device pixel is set.
  return color;
}

void RecordingDevice::Rect(DeviceContext& dc, const RectCall& call) {
  switch (call.kind) {
    // The zero colour is ignored when a brush is given.
    case RectKind::Fill: dc.recorder->Fill(dc, call.logical, call.brush, 0); break;
    // A solid colour takes the same path with a null brush, which makes the recorder use the
    // colour.
    case RectKind::Solid: dc.recorder->Fill(dc, call.logical, nullptr, call.color); break;
    // FrameRect and InvertRect become region records over the rectangle.
    case RectKind::Frame: dc.recorder->RectRegion(dc, EMR_FRAMERGN, call.logical, call.brush); break;
    case RectKind::Invert: dc.recorder->RectRegion(dc, EMR_INVERTRGN, call.logical, nullptr); break;
    case RectKind::Focus:
      // A focus rectangle shows where the keyboard is on the screen; it is no part of a picture.
      break;
  }
}

void RecordingDevice::PaintRegion(DeviceContext& dc, const RegionCall& call) {
  switch (call.kind) {
    // Only FrameRgn carries a stroke width and height; the other kinds pass zero.
    case RegionKind::Fill: dc.recorder->RegionFill(dc, EMR_FILLRGN, call.rgn, call.brush, 0, 0); break;
    case RegionKind::Paint: dc.recorder->RegionFill(dc, EMR_PAINTRGN, call.rgn, nullptr, 0, 0); break;
    case RegionKind::Invert: dc.recorder->RegionFill(dc, EMR_INVERTRGN, call.rgn, nullptr, 0, 0); break;
    case RegionKind::Frame:
      dc.recorder->RegionFill(dc, EMR_FRAMERGN, call.rgn, call.brush, call.width, call.height);
      break;
  }
}

bool RecordingDevice::Blit(DeviceContext& dc, const BlitCall& call) {
  if (call.blend) {
    // Our player has no blend record, and a picture that played back without its blended part
    // would be wrong without anyone knowing: refuse.
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
  }
  // A blit without a source records only the selected brush.
  if (!call.source) dc.recorder->PatBlt(dc, call.x, call.y, call.width, call.height, call.rop);
  else
    dc.recorder->Blit(dc, call.x, call.y, call.width, call.height, *call.source, call.xSrc, call.ySrc, call.srcWidth,
                      call.srcHeight, call.rop);
  return true;
}

bool RecordingDevice::Dib(DeviceContext& dc, const DibCall& call) {
  if (call.kind == DibKind::ToDevice) {
    // Our player has no record for SetDIBitsToDevice: refuse rather than lose the picture
    // without a word (StretchDIBits records the same picture).
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
  }
  dc.recorder->StretchDib(dc, call.x, call.y, call.width, call.height, call.xSrc, call.ySrc, call.srcWidth,
                          call.srcHeight, call.bits, call.info, call.usage, call.rop);
  return true;
}

void RecordingDevice::Text(DeviceContext& dc, const TextCall& call) {
  dc.recorder->TextOut(call.hdc, dc, call.x, call.y, call.options, call.rect, call.text, call.count, call.dx);
}

void RecordingDevice::Path(DeviceContext& dc, PathStep step, const std::vector<PathFigure>&) {
  // The table is indexed by the PathStep value, so its order must match the order of that enum.
  static constexpr DWORD kRecords[] = {EMR_BEGINPATH,  EMR_ENDPATH,    EMR_ABORTPATH,         EMR_CLOSEFIGURE,
                                       EMR_STROKEPATH, EMR_FILLPATH,   EMR_STROKEANDFILLPATH};
  dc.recorder->Path(dc, kRecords[static_cast<int>(step)]);
}

}  // namespace zurerer::gdi::emf
