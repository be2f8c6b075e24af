/*
 * Registers the 39 line-end classes for archiving and maps a type number 1-39 to its runtime class
 * and to a new object of that class. The table in FOGetEndObjectClass is indexed by the number
 * minus one, so its order must follow the kType numbers given in CFOArrowObjects.h.
 * FOCreateEndObject builds through the runtime class, so the new object gets its class
 * constructor's defaults.
 */
#include "canvas/shapes/CFOArrowObjects.h"

#include "framework/core/CArchive.h"

// Each class is registered with CFOBaseEndObject as its base and schema 1 marked
// VERSIONABLE_SCHEMA, so Serialize can ask the archive which schema it is reading; an archive
// stores the class name and finds the class by that name on load, so renaming a class here or in
// the header stops older stored data from loading.
IMPLEMENT_SERIAL(CFONormalArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOEmptyArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSolidArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOEmptyTriArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSolidTriArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOEmptyRTriArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSolidRTriArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOEmptyRectArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSolidRectArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOEmptyRoundArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSolidRoundArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOEmptyFlagArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSolidFlagArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOCrossArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOXArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOBiCrossArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOTriCrossArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOAntennaArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOXAntennaArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOAntennaRoundArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOTRoundArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFORoundCrossArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFORoundBiCrossArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFORounTriCrossArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFORoundFlagArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSRoundCrossObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSRoundBiCrossArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSRoundTriCrossObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSRoundFlagArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOBiTriArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSBiTriArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFONormalCrossArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOBiNormalCrossArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFORounTriArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSRoundTriArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFORoundRTriArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOSRoundRTriArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOEArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFOTArrowObject, CFOBaseEndObject, VERSIONABLE_SCHEMA | 1)

CRuntimeClass* FOGetEndObjectClass(int type) {
  // The function-local static array is filled once, on the first call, and is read-only
  // afterwards; entry type - 1 must be the class declared with that number, e.g. index 0 is type 1
  // CFONormalArrowObject and index 38 is type 39 CFOTArrowObject.
  static CRuntimeClass* const classes[39] = {
      RUNTIME_CLASS(CFONormalArrowObject),
      RUNTIME_CLASS(CFOEmptyArrowObject),
      RUNTIME_CLASS(CFOSolidArrowObject),
      RUNTIME_CLASS(CFOEmptyTriArrowObject),
      RUNTIME_CLASS(CFOSolidTriArrowObject),
      RUNTIME_CLASS(CFOEmptyRTriArrowObject),
      RUNTIME_CLASS(CFOSolidRTriArrowObject),
      RUNTIME_CLASS(CFOEmptyRectArrowObject),
      RUNTIME_CLASS(CFOSolidRectArrowObject),
      RUNTIME_CLASS(CFOEmptyRoundArrowObject),
      RUNTIME_CLASS(CFOSolidRoundArrowObject),
      RUNTIME_CLASS(CFOEmptyFlagArrowObject),
      RUNTIME_CLASS(CFOSolidFlagArrowObject),
      RUNTIME_CLASS(CFOCrossArrowObject),
      RUNTIME_CLASS(CFOXArrowObject),
      RUNTIME_CLASS(CFOBiCrossArrowObject),
      RUNTIME_CLASS(CFOTriCrossArrowObject),
      RUNTIME_CLASS(CFOAntennaArrowObject),
      RUNTIME_CLASS(CFOXAntennaArrowObject),
      RUNTIME_CLASS(CFOAntennaRoundArrowObject),
      RUNTIME_CLASS(CFOTRoundArrowObject),
      RUNTIME_CLASS(CFORoundCrossArrowObject),
      RUNTIME_CLASS(CFORoundBiCrossArrowObject),
      RUNTIME_CLASS(CFORounTriCrossArrowObject),
      RUNTIME_CLASS(CFORoundFlagArrowObject),
      RUNTIME_CLASS(CFOSRoundCrossObject),
      RUNTIME_CLASS(CFOSRoundBiCrossArrowObject),
      RUNTIME_CLASS(CFOSRoundTriCrossObject),
      RUNTIME_CLASS(CFOSRoundFlagArrowObject),
      RUNTIME_CLASS(CFOBiTriArrowObject),
      RUNTIME_CLASS(CFOSBiTriArrowObject),
      RUNTIME_CLASS(CFONormalCrossArrowObject),
      RUNTIME_CLASS(CFOBiNormalCrossArrowObject),
      RUNTIME_CLASS(CFORounTriArrowObject),
      RUNTIME_CLASS(CFOSRoundTriArrowObject),
      RUNTIME_CLASS(CFORoundRTriArrowObject),
      RUNTIME_CLASS(CFOSRoundRTriArrowObject),
      RUNTIME_CLASS(CFOEArrowObject),
      RUNTIME_CLASS(CFOTArrowObject),
  };
  // The range test keeps type - 1 within 0-38, so 0, negative numbers and anything from 40 up
  // return NULL instead of reading outside the array.
  if (type < 1 || type > 39) return nullptr;
  return classes[type - 1];
}

// The returned object is new and belongs to the caller; an unknown type gives NULL and allocates
// nothing.
CFOBaseEndObject* FOCreateEndObject(int type) {
  CRuntimeClass* runtimeClass = FOGetEndObjectClass(type);
  // The static cast holds because every class in the table is declared through the header macro,
  // which derives it from CFOBaseEndObject.
  return runtimeClass != nullptr ? static_cast<CFOBaseEndObject*>(runtimeClass->CreateObject()) : nullptr;
}
