#include "canvas/shapes/CFOStaticShape.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOStaticShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

void CFOStaticShape::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
