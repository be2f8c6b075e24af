/*
 * Constructs free-line shapes on the shared line base with type code 37 and fills their point
 * lists either from a rectangle or from a point array. After either source, the points are
 * rerouted when the line is orthogonal, and the area is recomputed.
 */
#include "canvas/shapes/CFOFreeLineShape.h"

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOPointArray.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CFOFreeLineShape, CFODrawShape, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr int kFreeLineShapeType = 37;
}  // namespace

CFOFreeLineShape::CFOFreeLineShape() : CFOLineShapeBase(kFreeLineShapeType, TRUE) {}

CFOFreeLineShape::CFOFreeLineShape(const CFOFreeLineShape& source) : CFOLineShapeBase(source) {}

CFODrawShape* CFOFreeLineShape::Copy() const { return new CFOFreeLineShape(*this); }

void CFOFreeLineShape::Create(const CRect& rect, CString caption) {
  const POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  ReplacePoints(corners, 4);
  if (IsOrthogonalLine()) MakeOrthogonal();
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_strValue = caption;
  value.m_nType = CFOPropertyValue::TypeString;
  SetPropValue(P_ID_CAPTION, value);
  UpdateArea();
}

BOOL CFOFreeLineShape::SetPointArray(CFOPointArray* points) {
  // A null array is refused and the current points stay unchanged.
  if (points == nullptr) return FALSE;
  ReplacePoints(points->GetData(), static_cast<int>(points->GetSize()));
  if (IsOrthogonalLine()) MakeOrthogonal();
  else if (HasOrthogonalSegments()) SetOrthogonalLine(TRUE);
  UpdateArea();
  return TRUE;
}
