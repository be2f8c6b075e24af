#include "canvas/shapes/CFOEMFShape.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOEMFShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

void CFOEMFShape::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
