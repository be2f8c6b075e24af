// A group of shapes drawn, moved and stored as one. Its geometry, drawing and record are built with its own issue; until then it
// exists so that boards and tests can name it.
#pragma once

#include "canvas/shapes/CFODrawPortsShape.h"

class CFOGroupShape : public CFODrawPortsShape {
  DECLARE_SERIAL(CFOGroupShape)

 public:
  CFOGroupShape() = default;

  void Serialize(CArchive& ar) override;

 protected:
  ~CFOGroupShape() override = default;
};
