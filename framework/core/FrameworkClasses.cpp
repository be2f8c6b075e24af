/*
 * Registers, through AfxRegisterClass, the runtime class of each of the six collections declared
 * with DECLARE_SERIAL.
 */
#include "framework/core/CollectionClasses.h"
#include "framework/core/CRuntimeClass.h"

void RegisterFrameworkClasses() {
  AfxRegisterClass(RUNTIME_CLASS(CObArray));
  AfxRegisterClass(RUNTIME_CLASS(CStringArray));
  AfxRegisterClass(RUNTIME_CLASS(CByteArray));
  AfxRegisterClass(RUNTIME_CLASS(CDWordArray));
  AfxRegisterClass(RUNTIME_CLASS(CObList));
  AfxRegisterClass(RUNTIME_CLASS(CMapWordToOb));
}
