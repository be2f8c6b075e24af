#include "canvas/boards/CFOFormProperties.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOFormProperties, CFOBaseProperties, VERSIONABLE_SCHEMA | 1)

void CFOFormProperties::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
