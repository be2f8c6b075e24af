#include "canvas/shapes/CFORectShape.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFORectShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

void CFORectShape::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
