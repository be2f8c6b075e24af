/*
 * Checks that each stored class name of the canvas model can be created by name through
 * CRuntimeClass, that the object reports that same name and that it carries schema 1 marked
 * versionable. A second test checks that the shape clipboard format is registered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "canvas/shapes/FOIUnknown.h"
#include "framework/core/CRuntimeClass.h"
#include "platform/window/WinUser.h"

TEST(CanvasModelClasses, EveryStoredClassNameCreatesItsObject) {
  const char* const names[] = {
      "FOIUnknown", "CFOBaseShape", "CFODrawShape", "CFODrawPortsShape", "CFOPortShape", "CFORectShape",
      "CFOEllipseShape", "CFOStaticShape", "CFOEMFShape", "CFOLineShape", "CFOFreeLineShape", "CFOGroupShape",
      "CFOCompositeShape", "CFOCompProperties", "CFOBaseProperties", "CFOMatrix", "CFOSmallArea", "CFOArea",
      "CFOCompList", "CFOBackShape", "CFOBitmap", "CFOBaseEndObject", "CFONormalArrowObject",
      "CFOEmptyArrowObject", "CFOSolidArrowObject", "CFOEmptyTriArrowObject", "CFOSolidTriArrowObject",
      "CFOEmptyRTriArrowObject", "CFOSolidRTriArrowObject", "CFOEmptyRectArrowObject", "CFOSolidRectArrowObject",
      "CFOEmptyRoundArrowObject", "CFOSolidRoundArrowObject", "CFOEmptyFlagArrowObject", "CFOSolidFlagArrowObject",
      "CFOCrossArrowObject", "CFOXArrowObject", "CFOBiCrossArrowObject", "CFOTriCrossArrowObject",
      "CFOAntennaArrowObject", "CFOXAntennaArrowObject", "CFOAntennaRoundArrowObject", "CFOTRoundArrowObject",
      "CFORoundCrossArrowObject", "CFORoundBiCrossArrowObject", "CFORounTriCrossArrowObject",
      "CFORoundFlagArrowObject", "CFOSRoundCrossObject", "CFOSRoundBiCrossArrowObject", "CFOSRoundTriCrossObject",
      "CFOSRoundFlagArrowObject", "CFOBiTriArrowObject", "CFOSBiTriArrowObject", "CFONormalCrossArrowObject",
      "CFOBiNormalCrossArrowObject", "CFORounTriArrowObject", "CFOSRoundTriArrowObject", "CFORoundRTriArrowObject",
      "CFOSRoundRTriArrowObject", "CFOEArrowObject", "CFOTArrowObject", "CFODataModel", "CFOMultiPageModel",
      "CFOMultiPageModelManager", "CFOFormProperties", "CFOPageProperties",
  };
  for (const char* name : names) {
    // A null result means no runtime class is registered under that exact name.
    CObject* object = CRuntimeClass::CreateObject(name);
    ASSERT_NE(object, nullptr) << name;
    EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, name);
    EXPECT_EQ(object->GetRuntimeClass()->m_wSchema, VERSIONABLE_SCHEMA | 1) << name;
    // Objects of the FOIUnknown kind go through an AddRef and Release pair instead of delete;
    // every other class is deleted directly.
    if (object->IsKindOf(RUNTIME_CLASS(FOIUnknown))) {
      FOIUnknown* counted = static_cast<FOIUnknown*>(object);
      counted->AddRef();
      counted->Release();
    } else {
      delete object;
    }
  }
}

TEST(CanvasModelClasses, ShapeClipboardFormatIsRegisteredOnce) {
  const UINT format = FOGetShapeClipboardFormat();
  // Win32 hands out registered clipboard formats from 0xC000 upward, and registering the same name
  // again must return the same number.
  EXPECT_GE(format, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatW(u"Dariv Shape"), format);
}
