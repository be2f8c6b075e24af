/*
 * Registers four runtime classes, the draw view, the multi-page view, the shape actor and its
 * manager, with one AfxRegisterClass call each, so they can be found by name.
 */
#include "canvas/view/CanvasViewClasses.h"

#include "canvas/view/CFODrawView.h"
#include "canvas/view/CFOMultiPageView.h"
#include "canvas/view/CFOShapeActor.h"
#include "canvas/view/CFOShapeActorManager.h"
#include "framework/core/CRuntimeClass.h"

void RegisterCanvasViewClasses() {
  CRuntimeClass* const classes[] = {RUNTIME_CLASS(CFODrawView), RUNTIME_CLASS(CFOMultiPageView), RUNTIME_CLASS(CFOShapeActor),
                                    RUNTIME_CLASS(CFOShapeActorManager)};
  for (CRuntimeClass* runtimeClass : classes) AfxRegisterClass(runtimeClass);
}
