// The board manager of a lecture. Built with its own issue; until then it exists so that documents and tests can name it.
#pragma once

#include "framework/core/CObject.h"

class CFOMultiPageModelManager : public CObject {
  DECLARE_SERIAL(CFOMultiPageModelManager)

 public:
  CFOMultiPageModelManager() = default;

  void Serialize(CArchive& ar) override;
};
