// The device of a metafile DC: what it records, and what it refuses or leaves out. A recording
// DC has no pixels; each call is handed to the DC's EmfRecorder, which writes the state that
// changed and then the call.
//
// Recorded: lines, curves and arcs, closed shapes, polygons, SetPixel, the rectangle fills
// (FillRect, FillSolidRect; FrameRect and InvertRect as the same calls on a rectangular region),
// the region fills, PatBlt and the source-less raster operations of BitBlt and StretchBlt, BitBlt
// and StretchBlt from a memory DC (as its bitmap stretched onto the destination), StretchDIBits,
// ExtTextOutW, the path brackets and the drawing of a path.
//
// Refused (the call fails, nothing is recorded): AlphaBlend and SetDIBitsToDevice.
// Left out (the call succeeds and records nothing): DrawFocusRect, and the lines of DrawText.
// GetPixel reads nothing (CLR_INVALID).
#pragma once

#include "platform/gdi/GdiDevice.h"

namespace zurerer::gdi::emf {

class RecordingDevice final : public GdiDevice {
 public:
  static RecordingDevice& Instance();

  bool Records() const override { return true; }
  void Lines(DeviceContext& dc, const LinesCall& call) override;
  void Shape(DeviceContext& dc, const ShapeCall& call) override;
  void Polygons(DeviceContext& dc, const PolygonsCall& call) override;
  COLORREF SetPixel(DeviceContext& dc, POINT logical, POINT device, COLORREF color) override;
  void Rect(DeviceContext& dc, const RectCall& call) override;
  void PaintRegion(DeviceContext& dc, const RegionCall& call) override;
  bool Blit(DeviceContext& dc, const BlitCall& call) override;
  bool Dib(DeviceContext& dc, const DibCall& call) override;
  void Text(DeviceContext& dc, const TextCall& call) override;
  void Path(DeviceContext& dc, PathStep step, const std::vector<PathFigure>& figures) override;
};

}  // namespace zurerer::gdi::emf
