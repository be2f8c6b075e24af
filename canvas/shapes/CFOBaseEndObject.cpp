#include "canvas/shapes/CFOBaseEndObject.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOBaseEndObject, CObject, VERSIONABLE_SCHEMA | 1)

void CFOBaseEndObject::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
