#include "canvas/boards/CFOMultiPageModel.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOMultiPageModel, CFODataModel, VERSIONABLE_SCHEMA | 1)

void CFOMultiPageModel::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
