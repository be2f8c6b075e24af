#include "canvas/shapes/CFOBitmap.h"

#include "framework/core/CArchive.h"
#include "platform/base/Diagnostics.h"

IMPLEMENT_SERIAL(CFOBitmap, CObject, VERSIONABLE_SCHEMA | 1)

void CFOBitmap::Serialize(CArchive& /*ar*/) { NOT_IMPLEMENTED(); }
