// The ellipse shape. Its geometry, drawing and record are built with its own issue; until then it
// exists so that boards and tests can name it.
#pragma once

#include "canvas/shapes/CFODrawPortsShape.h"

class CFOEllipseShape : public CFODrawPortsShape {
  DECLARE_SERIAL(CFOEllipseShape)

 public:
  CFOEllipseShape() = default;

  void Serialize(CArchive& ar) override;

 protected:
  ~CFOEllipseShape() override = default;
};
