#include "canvas/shapes/CFOBackShape.h"

#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CFOBackShape, CObject, VERSIONABLE_SCHEMA | 1)

void CFOBackShape::Serialize(CArchive& ar) { CObject::Serialize(ar); }
