// A connection port placed on a shape. Its geometry, drawing and record are built with its own issue; until then it
// exists so that boards and tests can name it.
#pragma once

#include "canvas/shapes/CFODrawShape.h"

class CFOPortShape : public CFODrawShape {
  DECLARE_SERIAL(CFOPortShape)

 public:
  CFOPortShape() = default;

  void Serialize(CArchive& ar) override;

 protected:
  ~CFOPortShape() override = default;
};
