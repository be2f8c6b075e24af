/*
 * Registers the runtime classes that can be created by name: first those of the framework, picture
 * and canvas libraries, then the program's own twelve classes.
 */
#include "app/ProgramClasses.h"

#include "app/CBeginMeetingData.h"
#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/CFoToolbarMenuButton.h"
#include "app/CHotKey.h"
#include "app/CMusicData.h"
#include "app/CTRItemData.h"
#include "app/CTaskData.h"
#include "app/CZurererOption.h"
#include "app/OBackShape.h"
#include "app/OImageShape.h"
#include "app/OTextShape.h"
#include "canvas/shapes/CanvasModelClasses.h"
#include "framework/core/CRuntimeClass.h"
#include "pictures/CDib.h"

void RegisterProgramClasses() {
  RegisterFrameworkClasses();
  RegisterPictureClasses();
  RegisterCanvasModelClasses();
  CRuntimeClass* const classes[] = {
      RUNTIME_CLASS(CHotKey),     RUNTIME_CLASS(CZurererOption), RUNTIME_CLASS(CTRItemData),
      RUNTIME_CLASS(CTaskData),   RUNTIME_CLASS(CBeginMeetingData), RUNTIME_CLASS(CMusicData),
      RUNTIME_CLASS(CExtDataModel), RUNTIME_CLASS(CExtDataManager), RUNTIME_CLASS(OBackShape),
      RUNTIME_CLASS(OImageShape), RUNTIME_CLASS(OTextShape),    RUNTIME_CLASS(CFoToolbarMenuButton),
  };
  // Each class in the array is registered one at a time; a class missing from the array could not
  // be created by name when an archive names it.
  for (CRuntimeClass* runtimeClass : classes) AfxRegisterClass(runtimeClass);
}
