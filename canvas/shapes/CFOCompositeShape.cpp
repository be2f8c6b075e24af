#include "canvas/shapes/CFOCompositeShape.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOCompositeShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

void CFOCompositeShape::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
