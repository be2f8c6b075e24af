// A board's form properties (id 5020). Built with its own issue; until then it exists so that documents and tests can
// name it.
#pragma once

#include "canvas/boards/CFOBaseProperties.h"

class CFOFormProperties : public CFOBaseProperties {
  DECLARE_SERIAL(CFOFormProperties)

 public:
  CFOFormProperties() : CFOBaseProperties(FO_FORM_PROPERTIES_ID) {}

  void Serialize(CArchive& ar) override;
};
