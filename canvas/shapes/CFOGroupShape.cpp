#include "canvas/shapes/CFOGroupShape.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOGroupShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

void CFOGroupShape::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
