// A compound shape loaded from a stored shape set. Its geometry, drawing and record are built with its own issue; until then it
// exists so that boards and tests can name it.
#pragma once

#include "canvas/shapes/CFODrawPortsShape.h"

class CFOCompositeShape : public CFODrawPortsShape {
  DECLARE_SERIAL(CFOCompositeShape)

 public:
  CFOCompositeShape() = default;

  void Serialize(CArchive& ar) override;

 protected:
  ~CFOCompositeShape() override = default;
};
