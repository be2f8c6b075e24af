#include "canvas/shapes/CFOPortShape.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOPortShape, CFODrawShape, VERSIONABLE_SCHEMA | 1)

void CFOPortShape::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
