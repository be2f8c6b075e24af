/*
 * Builds, copies and paints the rectangle shape. The constructor stamps type 30 through an
 * unstamped integer value, then applies the canvas defaults. Create lays out the four corners
 * clockwise from the top left and stores the caption as a string property. It then lets the
 * port-carrying base finish, adds one port at the relative centre and rebuilds the area. Painting
 * fills the corner polygon with the fill colour, pattern colour and fill type from the component
 * properties.
 */
#include "canvas/shapes/CFORectShape.h"

#include "canvas/shapes/CFOCompProperties.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CFORectShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

namespace {
// Fills both the integer and the boolean slot, so a reader of either slot sees the number; the tag
// says TypeInt.
CFOPropertyValue RectShapeInt(int v) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_nValue = v;
  value.m_bValue = v;
  value.m_nType = CFOPropertyValue::TypeInt;
  return value;
}
}  // namespace

CFORectShape::CFORectShape() {
  SetPropValue(P_ID_TYPE, RectShapeInt(30));
  m_bCanTransform = TRUE;
  ApplyDefaultProperties();
}

// Beyond the base copy, only the transform flag is set here; the type comes from the source's
// properties.
CFORectShape::CFORectShape(const CFORectShape& source) : CFODrawPortsShape(source) { m_bCanTransform = TRUE; }

CFODrawShape* CFORectShape::Copy() const { return new CFORectShape(*this); }

void CFORectShape::Serialize(CArchive& ar) { CFODrawPortsShape::Serialize(ar); }

void CFORectShape::Create(const CRect& rect, CString caption) {
  SetPointCount(4);
  m_points[0] = POINT{rect.left, rect.top};
  m_points[1] = POINT{rect.right, rect.top};
  m_points[2] = POINT{rect.right, rect.bottom};
  m_points[3] = POINT{rect.left, rect.bottom};
  CFOPropertyValue text(CFOPropertyValue::kUnstamped);
  text.m_strValue = caption;
  text.m_nType = CFOPropertyValue::TypeString;
  SetPropValue(P_ID_CAPTION, text);
  CFODrawPortsShape::Create(rect, caption);
  // The port is added only after the base Create has run with the corners already in place.
  CreatePort(0.5, 0.5);
  UpdateArea();
}

void CFORectShape::OnDrawShadow(CDC* dc) { DrawShadowPolygon(dc, m_points.data(), m_nPointCount); }

// The alternative painter keeps the rectangle's own drawing also where a subclass replaces OnDrawShape.
void CFORectShape::OnDrawShapeAlt(CDC* dc) { CFORectShape::OnDrawShape(dc); }

void CFORectShape::OnDrawShape(CDC* dc) {
  const CFOCompProperties* properties = GetCompProperties();
  // Without component properties nothing is painted.
  if (properties == nullptr) return;
  DrawFillPolygon(dc, m_points.data(), m_nPointCount, properties->GetFillColor(), properties->GetPatternColor(),
                  static_cast<UINT>(properties->GetFillType()));
}
