// Shapes that carry connection ports. Its geometry, drawing and record are built with its own issue; until then it
// exists so that boards and tests can name it.
#pragma once

#include "canvas/shapes/CFODrawShape.h"

class CFODrawPortsShape : public CFODrawShape {
  DECLARE_SERIAL(CFODrawPortsShape)

 public:
  CFODrawPortsShape() = default;

  void Serialize(CArchive& ar) override;

 protected:
  ~CFODrawPortsShape() override = default;
};
