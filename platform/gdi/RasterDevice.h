// The device of a DC with pixels (a selected bitmap or pixel memory of the window system): every
// call is resolved against the DC's pen, brush and clip and painted through the kernels.
#pragma once

#include "platform/gdi/GdiDevice.h"

namespace zurerer::gdi {

class RasterDevice final : public GdiDevice {
 public:
  static RasterDevice& Instance();

  void Lines(DeviceContext& dc, const LinesCall& call) override;
  void Shape(DeviceContext& dc, const ShapeCall& call) override;
  void Polygons(DeviceContext& dc, const PolygonsCall& call) override;
  COLORREF SetPixel(DeviceContext& dc, POINT logical, POINT device, COLORREF color) override;
  COLORREF GetPixel(DeviceContext& dc, POINT device) override;
  void Rect(DeviceContext& dc, const RectCall& call) override;
  void PaintRegion(DeviceContext& dc, const RegionCall& call) override;
  bool Blit(DeviceContext& dc, const BlitCall& call) override;
  bool Dib(DeviceContext& dc, const DibCall& call) override;
  // Text is drawn in text/RasterDeviceText.cpp.
  void Text(DeviceContext& dc, const TextCall& call) override;
  void TextLine(DeviceContext& dc, const text::RealizedFont& font, const text::TextRun& run) override;
  void Path(DeviceContext& dc, PathStep step, const std::vector<PathFigure>& figures) override;
};

}  // namespace zurerer::gdi
