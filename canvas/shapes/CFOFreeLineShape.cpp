#include "canvas/shapes/CFOFreeLineShape.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOFreeLineShape, CFODrawShape, VERSIONABLE_SCHEMA | 1)

void CFOFreeLineShape::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
