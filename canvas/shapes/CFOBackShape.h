// The board background painter base. Nothing of it is stored. Built with its own issue; until then it exists so that documents and tests can name it.
#pragma once

#include "framework/core/CObject.h"

class CFOBackShape : public CObject {
  DECLARE_SERIAL(CFOBackShape)

 public:
  CFOBackShape() = default;

  void Serialize(CArchive& ar) override;
};
