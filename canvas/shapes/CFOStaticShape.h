// The text shape. Its geometry, drawing and record are built with its own issue; until then it
// exists so that boards and tests can name it.
#pragma once

#include "canvas/shapes/CFODrawPortsShape.h"

class CFOStaticShape : public CFODrawPortsShape {
  DECLARE_SERIAL(CFOStaticShape)

 public:
  CFOStaticShape() = default;

  void Serialize(CArchive& ar) override;

 protected:
  ~CFOStaticShape() override = default;
};
