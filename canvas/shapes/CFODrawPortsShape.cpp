#include "canvas/shapes/CFODrawPortsShape.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFODrawPortsShape, CFODrawShape, VERSIONABLE_SCHEMA | 1)

void CFODrawPortsShape::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
