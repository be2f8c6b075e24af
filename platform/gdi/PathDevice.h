// Figure calls while a path is open: lines extend the open figure (starting it at the current
// position), lines that do not continue from the position and closed shapes start figures of
// their own. Nothing is drawn; a recording DC records the calls as well, so the metafile holds
// the figures between its path brackets.
#pragma once

#include "platform/gdi/GdiDevice.h"

namespace zurerer::gdi {

class PathDevice final : public GdiDevice {
 public:
  static PathDevice& Instance();

  void MoveTo(DeviceContext& dc, POINT device) override;
  void Lines(DeviceContext& dc, const LinesCall& call) override;
  void Shape(DeviceContext& dc, const ShapeCall& call) override;
  void Polygons(DeviceContext& dc, const PolygonsCall& call) override;
};

}  // namespace zurerer::gdi
