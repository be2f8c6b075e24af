#include "canvas/shapes/CFOLineShape.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOLineShape, CFODrawShape, VERSIONABLE_SCHEMA | 1)

void CFOLineShape::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
