// The 39 line-end figures, chosen by their type number 1-39 (the class names are the stored
// names, misspellings included). Each is 8 long and 4 wide when made; its points and drawing come
// from the family table in CFOBaseEndObject.cpp.
#pragma once

#include "canvas/shapes/CFOBaseEndObject.h"

// Declares one serialisable line-end class per type number; the constructor and both overrides
// share CFOBaseEndObject's routines, and the only thing that tells one class from another is the
// kType constant passed to BuildFigure and DrawFigure. DECLARE_SERIAL here must pair with an
// IMPLEMENT_SERIAL line in CFOArrowObjects.cpp, or the class cannot be created from an archive or
// through FOCreateEndObject.
#define ZURERER_DECLARE_END_OBJECT(class_name, type_number)                   \
  class class_name : public CFOBaseEndObject {                                \
    DECLARE_SERIAL(class_name)                                                \
   public:                                                                    \
    static constexpr int kType = type_number;                                 \
    class_name() {                                                            \
      SetLength(8);                                                           \
      SetWidth(4);                                                            \
    }                                                                         \
    void RebuildPoints() override { BuildFigure(kType); }                     \
    void OnDraw(CDC* dc) override { DrawFigure(dc, kType); }                  \
  };

// The numbers run from 1 to 39 with no gaps or repeats, and each must match the class's position
// in the FOGetEndObjectClass table. Adding a type therefore takes a line here, an IMPLEMENT_SERIAL
// line, a table entry at the same position, and a wider range test and array size in that
// function.
ZURERER_DECLARE_END_OBJECT(CFONormalArrowObject, 1)
ZURERER_DECLARE_END_OBJECT(CFOEmptyArrowObject, 2)
ZURERER_DECLARE_END_OBJECT(CFOSolidArrowObject, 3)
ZURERER_DECLARE_END_OBJECT(CFOEmptyTriArrowObject, 4)
ZURERER_DECLARE_END_OBJECT(CFOSolidTriArrowObject, 5)
ZURERER_DECLARE_END_OBJECT(CFOEmptyRTriArrowObject, 6)
ZURERER_DECLARE_END_OBJECT(CFOSolidRTriArrowObject, 7)
ZURERER_DECLARE_END_OBJECT(CFOEmptyRectArrowObject, 8)
ZURERER_DECLARE_END_OBJECT(CFOSolidRectArrowObject, 9)
ZURERER_DECLARE_END_OBJECT(CFOEmptyRoundArrowObject, 10)
ZURERER_DECLARE_END_OBJECT(CFOSolidRoundArrowObject, 11)
ZURERER_DECLARE_END_OBJECT(CFOEmptyFlagArrowObject, 12)
ZURERER_DECLARE_END_OBJECT(CFOSolidFlagArrowObject, 13)
ZURERER_DECLARE_END_OBJECT(CFOCrossArrowObject, 14)
ZURERER_DECLARE_END_OBJECT(CFOXArrowObject, 15)
ZURERER_DECLARE_END_OBJECT(CFOBiCrossArrowObject, 16)
ZURERER_DECLARE_END_OBJECT(CFOTriCrossArrowObject, 17)
ZURERER_DECLARE_END_OBJECT(CFOAntennaArrowObject, 18)
ZURERER_DECLARE_END_OBJECT(CFOXAntennaArrowObject, 19)
ZURERER_DECLARE_END_OBJECT(CFOAntennaRoundArrowObject, 20)
ZURERER_DECLARE_END_OBJECT(CFOTRoundArrowObject, 21)
ZURERER_DECLARE_END_OBJECT(CFORoundCrossArrowObject, 22)
ZURERER_DECLARE_END_OBJECT(CFORoundBiCrossArrowObject, 23)
ZURERER_DECLARE_END_OBJECT(CFORounTriCrossArrowObject, 24)
ZURERER_DECLARE_END_OBJECT(CFORoundFlagArrowObject, 25)
ZURERER_DECLARE_END_OBJECT(CFOSRoundCrossObject, 26)
ZURERER_DECLARE_END_OBJECT(CFOSRoundBiCrossArrowObject, 27)
ZURERER_DECLARE_END_OBJECT(CFOSRoundTriCrossObject, 28)
ZURERER_DECLARE_END_OBJECT(CFOSRoundFlagArrowObject, 29)
ZURERER_DECLARE_END_OBJECT(CFOBiTriArrowObject, 30)
ZURERER_DECLARE_END_OBJECT(CFOSBiTriArrowObject, 31)
ZURERER_DECLARE_END_OBJECT(CFONormalCrossArrowObject, 32)
ZURERER_DECLARE_END_OBJECT(CFOBiNormalCrossArrowObject, 33)
ZURERER_DECLARE_END_OBJECT(CFORounTriArrowObject, 34)
ZURERER_DECLARE_END_OBJECT(CFOSRoundTriArrowObject, 35)
ZURERER_DECLARE_END_OBJECT(CFORoundRTriArrowObject, 36)
ZURERER_DECLARE_END_OBJECT(CFOSRoundRTriArrowObject, 37)
ZURERER_DECLARE_END_OBJECT(CFOEArrowObject, 38)
ZURERER_DECLARE_END_OBJECT(CFOTArrowObject, 39)

#undef ZURERER_DECLARE_END_OBJECT

// The class of a line-end type number 1-39; NULL for any other number.
CRuntimeClass* FOGetEndObjectClass(int type);
// A new line end of a type 1-39 with its class defaults; NULL for any other number.
CFOBaseEndObject* FOCreateEndObject(int type);
