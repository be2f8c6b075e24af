// The enhanced-metafile shape. Its geometry, drawing and record are built with its own issue; until then it
// exists so that boards and tests can name it.
#pragma once

#include "canvas/shapes/CFODrawPortsShape.h"

class CFOEMFShape : public CFODrawPortsShape {
  DECLARE_SERIAL(CFOEMFShape)

 public:
  CFOEMFShape() = default;

  void Serialize(CArchive& ar) override;

 protected:
  ~CFOEMFShape() override = default;
};
