#include "canvas/boards/CFOPageProperties.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOPageProperties, CFOBaseProperties, VERSIONABLE_SCHEMA | 1)

void CFOPageProperties::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
