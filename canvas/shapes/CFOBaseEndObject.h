// A line end: the figure drawn at the start or end of a line. Built with its own issue; until then
// it exists so that documents and tests can name it.
#pragma once

#include "framework/core/CObject.h"

class CFOBaseEndObject : public CObject {
  DECLARE_SERIAL(CFOBaseEndObject)

 public:
  CFOBaseEndObject() = default;

  void Serialize(CArchive& ar) override;
};
