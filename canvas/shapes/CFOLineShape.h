// The line and polyline shape. Its geometry, drawing and record are built with its own issue; until then it
// exists so that boards and tests can name it.
#pragma once

#include "canvas/shapes/CFODrawShape.h"

class CFOLineShape : public CFODrawShape {
  DECLARE_SERIAL(CFOLineShape)

 public:
  CFOLineShape() = default;

  void Serialize(CArchive& ar) override;

 protected:
  ~CFOLineShape() override = default;
};
