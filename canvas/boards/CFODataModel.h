// The board model: shapes, property objects, undo and drawing. Built with its own issue; until then it exists so that documents and tests can name it.
#pragma once

#include "framework/core/CObject.h"

class CFODataModel : public CObject {
  DECLARE_SERIAL(CFODataModel)

 public:
  CFODataModel() = default;

  void Serialize(CArchive& ar) override;
};
