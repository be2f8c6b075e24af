// A serialisable holder of one device-independent bitmap. Built with its own issue; until then it exists so that documents and tests can name it.
#pragma once

#include "framework/core/CObject.h"

class CFOBitmap : public CObject {
  DECLARE_SERIAL(CFOBitmap)

 public:
  CFOBitmap() = default;

  void Serialize(CArchive& ar) override;
};
