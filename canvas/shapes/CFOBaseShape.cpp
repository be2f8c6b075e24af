/*
 * Holds a shape's bounding rectangle, a second rectangle and an area, and measures them. SetRect
 * stores the rectangle and then UpdateArea clears the area and calls the virtual RebuildArea,
 * which leaves it empty in this class. Widths and heights are taken in 32-bit wrapping arithmetic
 * and converted to millimetres.
 */
#include "canvas/shapes/CFOBaseShape.h"

#include "framework/core/CArchive.h"

#include "canvas/shapes/FOUnits.h"

IMPLEMENT_SERIAL(CFOBaseShape, FOIUnknown, VERSIONABLE_SCHEMA | 1)

namespace {
// right - left in 32 bits; a rectangle from a damaged document wraps instead of overflowing.
LONG BaseShapeExtent(LONG from, LONG to) {
  return static_cast<LONG>(static_cast<DWORD>(to) - static_cast<DWORD>(from));
}
}  // namespace

void CFOBaseShape::Serialize(CArchive& ar) { FOIUnknown::Serialize(ar); }

void CFOBaseShape::Create(const CRect& rect, CString /*caption*/) { m_rcPosition = rect; }

CRect CFOBaseShape::GetBoundRect() const {
  CRect r = m_rcPosition;
  r.NormalizeRect();
  // A zero width becomes one by subtracting -1 from left, so left 5 gives right 6, and INT_MAX
  // wraps instead of overflowing.
  if (r.left == r.right) r.right = BaseShapeExtent(-1, r.left);
  if (r.top == r.bottom) r.bottom = BaseShapeExtent(-1, r.top);
  return r;
}


CSize CFOBaseShape::GetSize() const {
  return CSize(BaseShapeExtent(m_rcPosition.left, m_rcPosition.right), BaseShapeExtent(m_rcPosition.top, m_rcPosition.bottom));
}

double CFOBaseShape::GetWidth() const { return FOPixelsToUnit(FO_UNIT_MILLIMETRE, GetSize().cx, FALSE); }

double CFOBaseShape::GetHeight() const { return FOPixelsToUnit(FO_UNIT_MILLIMETRE, GetSize().cy, TRUE); }

double CFOBaseShape::GetSecondWidth() const {
  return FOPixelsToUnit(FO_UNIT_MILLIMETRE, BaseShapeExtent(m_rcSecond.left, m_rcSecond.right), FALSE);
}

double CFOBaseShape::GetSecondHeight() const {
  return FOPixelsToUnit(FO_UNIT_MILLIMETRE, BaseShapeExtent(m_rcSecond.top, m_rcSecond.bottom), TRUE);
}

void CFOBaseShape::SetSecondRect(const RECT* rect) {
  if (rect != nullptr) m_rcSecond = *rect;
}

void CFOBaseShape::SetRect(const CRect& rect) {
  m_rcPosition = rect;
  UpdateArea();
}

void CFOBaseShape::RebuildArea(CFOArea* area) {
  if (area != nullptr) area->RemoveAll();
}

void CFOBaseShape::UpdateArea() {
  m_area.RemoveAll();
  RebuildArea(&m_area);
}

void CFOBaseShape::ResetKeyName() {}

CPoint CFOBaseShape::GetCenterPoint() const {
  const CRect r = GetBoundRect();
  // The sums are done in 64 bits, so edges near INT_MAX still halve correctly; left 3 and right 8
  // give 5.
  return CPoint(static_cast<int>((static_cast<long long>(r.left) + r.right) / 2),
                static_cast<int>((static_cast<long long>(r.top) + r.bottom) / 2));
}
