// The rectangle shape. Its geometry, drawing and record are built with its own issue; until then it
// exists so that boards and tests can name it.
#pragma once

#include "canvas/shapes/CFODrawPortsShape.h"

class CFORectShape : public CFODrawPortsShape {
  DECLARE_SERIAL(CFORectShape)

 public:
  CFORectShape() = default;

  void Serialize(CArchive& ar) override;

 protected:
  ~CFORectShape() override = default;
};
