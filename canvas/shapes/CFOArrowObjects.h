// The 39 line-end figures, chosen by their type number 1-39 (the class names are the stored
// names, misspellings included). Their geometry comes with the line ends' own issue.
#pragma once

#include "canvas/shapes/CFOBaseEndObject.h"

#define ZURERER_DECLARE_END_OBJECT(class_name)     \
  class class_name : public CFOBaseEndObject {     \
    DECLARE_SERIAL(class_name)                     \
   public:                                         \
    class_name() = default;                        \
  };

ZURERER_DECLARE_END_OBJECT(CFONormalArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOEmptyArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOSolidArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOEmptyTriArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOSolidTriArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOEmptyRTriArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOSolidRTriArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOEmptyRectArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOSolidRectArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOEmptyRoundArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOSolidRoundArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOEmptyFlagArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOSolidFlagArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOCrossArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOXArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOBiCrossArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOTriCrossArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOAntennaArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOXAntennaArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOAntennaRoundArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOTRoundArrowObject)
ZURERER_DECLARE_END_OBJECT(CFORoundCrossArrowObject)
ZURERER_DECLARE_END_OBJECT(CFORoundBiCrossArrowObject)
ZURERER_DECLARE_END_OBJECT(CFORounTriCrossArrowObject)
ZURERER_DECLARE_END_OBJECT(CFORoundFlagArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOSRoundCrossObject)
ZURERER_DECLARE_END_OBJECT(CFOSRoundBiCrossArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOSRoundTriCrossObject)
ZURERER_DECLARE_END_OBJECT(CFOSRoundFlagArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOBiTriArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOSBiTriArrowObject)
ZURERER_DECLARE_END_OBJECT(CFONormalCrossArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOBiNormalCrossArrowObject)
ZURERER_DECLARE_END_OBJECT(CFORounTriArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOSRoundTriArrowObject)
ZURERER_DECLARE_END_OBJECT(CFORoundRTriArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOSRoundRTriArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOEArrowObject)
ZURERER_DECLARE_END_OBJECT(CFOTArrowObject)

#undef ZURERER_DECLARE_END_OBJECT

// The class of a line-end type number 1-39; NULL for any other number.
CRuntimeClass* FOGetEndObjectClass(int type);
