#include "canvas/boards/CFOMultiPageModelManager.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOMultiPageModelManager, CObject, VERSIONABLE_SCHEMA | 1)

void CFOMultiPageModelManager::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
