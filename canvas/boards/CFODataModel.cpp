#include "canvas/boards/CFODataModel.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFODataModel, CObject, VERSIONABLE_SCHEMA | 1)

void CFODataModel::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
