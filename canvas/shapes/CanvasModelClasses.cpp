/*
 * Registers the runtime class of each shape, port, property, matrix, area, list, end-object and
 * board model class through AfxRegisterClass, then makes sure the shape clipboard format exists.
 * The classes come from one fixed array walked in order, followed by the end-object classes picked
 * by type number.
 */
#include "canvas/shapes/CanvasModelClasses.h"

#include "canvas/boards/CFOBaseProperties.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOMultiPageModelManager.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/shapes/CFOArea.h"
#include "canvas/shapes/CFOArrowObjects.h"
#include "canvas/shapes/CFOBackShape.h"
#include "canvas/shapes/CFOBitmap.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOCompositeShape.h"
#include "canvas/shapes/CFOEMFShape.h"
#include "canvas/shapes/CFOEllipseShape.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOLineShape.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOMatrix.h"

void RegisterCanvasModelClasses() {
  // Every class here is listed once by hand; a serialisable class left out of this array is not
  // registered by this function.
  CRuntimeClass* const classes[] = {
      RUNTIME_CLASS(FOIUnknown),         RUNTIME_CLASS(CFOBaseShape),     RUNTIME_CLASS(CFODrawShape),
      RUNTIME_CLASS(CFODrawPortsShape),  RUNTIME_CLASS(CFOPortShape),     RUNTIME_CLASS(CFORectShape),
      RUNTIME_CLASS(CFOEllipseShape),    RUNTIME_CLASS(CFOStaticShape),   RUNTIME_CLASS(CFOEMFShape),
      RUNTIME_CLASS(CFOLineShape),       RUNTIME_CLASS(CFOFreeLineShape), RUNTIME_CLASS(CFOGroupShape),
      RUNTIME_CLASS(CFOCompositeShape),  RUNTIME_CLASS(CFOBaseProperties), RUNTIME_CLASS(CFOCompProperties),
      RUNTIME_CLASS(CFOMatrix),          RUNTIME_CLASS(CFOSmallArea),     RUNTIME_CLASS(CFOArea),
      RUNTIME_CLASS(CFOCompList),        RUNTIME_CLASS(CFOBackShape),     RUNTIME_CLASS(CFOBitmap),
      RUNTIME_CLASS(CFOBaseEndObject),   RUNTIME_CLASS(CFODataModel),     RUNTIME_CLASS(CFOMultiPageModel),
      RUNTIME_CLASS(CFOMultiPageModelManager), RUNTIME_CLASS(CFOFormProperties), RUNTIME_CLASS(CFOPageProperties),
  };
  for (CRuntimeClass* runtimeClass : classes) AfxRegisterClass(runtimeClass);
  // The end-object class for each type number from 1 to 39, as FOGetEndObjectClass answers it, is
  // registered after the fixed list.
  for (int type = 1; type <= 39; ++type) AfxRegisterClass(FOGetEndObjectClass(type));
  // Called for its effect of registering the format; the value it answers is not kept.
  FOGetShapeClipboardFormat();
}
