// One board of a lecture: a board model with its page properties. Built with its own issue; until
// then it exists so that documents and tests can name it.
#pragma once

#include "canvas/boards/CFODataModel.h"

class CFOMultiPageModel : public CFODataModel {
  DECLARE_SERIAL(CFOMultiPageModel)

 public:
  CFOMultiPageModel() = default;

  void Serialize(CArchive& ar) override;
};
