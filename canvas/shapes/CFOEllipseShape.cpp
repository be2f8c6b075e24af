#include "canvas/shapes/CFOEllipseShape.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOEllipseShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

void CFOEllipseShape::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
