/*
 * Implements the plain line on the shared line base: creating it and replacing its points both
 * load device points, reroute them when the orthogonal flag is on, then rebuild the area.
 */
#include "canvas/shapes/CFOLineShape.h"

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOPointArray.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CFOLineShape, CFODrawShape, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr int kLineShapeType = 24;
}  // namespace

CFOLineShape::CFOLineShape() : CFOLineShapeBase(kLineShapeType, FALSE) {}

CFOLineShape::CFOLineShape(const CFOLineShape& source) : CFOLineShapeBase(source) {}

CFODrawShape* CFOLineShape::Copy() const { return new CFOLineShape(*this); }

void CFOLineShape::Create(const CRect& rect, CString caption) {
  // A rectangle (10, 20, 110, 70) yields the chain (10, 20) to (110, 70); the fields are used as
  // they stand, with no normalising.
  const POINT ends[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  ReplacePoints(ends, 2);
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_strValue = caption;
  value.m_nType = CFOPropertyValue::TypeString;
  SetPropValue(P_ID_CAPTION, value);
  if (IsOrthogonalLine()) MakeOrthogonal();
  UpdateArea();
}

BOOL CFOLineShape::SetPointArray(CFOPointArray* points) {
  if (points == nullptr) return FALSE;
  // A null array is refused; otherwise its buffer and size go to SetPoints, which always reports
  // TRUE.
  return SetPoints(points->GetData(), static_cast<int>(points->GetSize()));
}

BOOL CFOLineShape::SetPoints(POINT* points, const int& count) {
  ReplacePoints(points, count);
  if (IsOrthogonalLine()) MakeOrthogonal();
  UpdateArea();
  return TRUE;
}

int CFOLineShape::GetHandlePoints(CFOPointArray& points) {
  GetPoints(points);
  return m_nPointCount;
}
