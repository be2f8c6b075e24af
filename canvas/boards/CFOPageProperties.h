// A board's page properties (id 5030). Built with its own issue; until then it exists so that documents and tests can
// name it.
#pragma once

#include "canvas/boards/CFOBaseProperties.h"

class CFOPageProperties : public CFOBaseProperties {
  DECLARE_SERIAL(CFOPageProperties)

 public:
  CFOPageProperties() : CFOBaseProperties(FO_PAGE_PROPERTIES_ID) {}

  void Serialize(CArchive& ar) override;
};
