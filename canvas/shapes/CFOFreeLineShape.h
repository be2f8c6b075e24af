// The free-hand stroke. Its geometry, drawing and record are built with its own issue; until then it
// exists so that boards and tests can name it.
#pragma once

#include "canvas/shapes/CFODrawShape.h"

class CFOFreeLineShape : public CFODrawShape {
  DECLARE_SERIAL(CFOFreeLineShape)

 public:
  CFOFreeLineShape() = default;

  void Serialize(CArchive& ar) override;

 protected:
  ~CFOFreeLineShape() override = default;
};
