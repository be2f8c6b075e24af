#include "canvas/shapes/CFOBaseShape.h"

#include "framework/core/CArchive.h"

#include "canvas/shapes/FOUnits.h"

IMPLEMENT_SERIAL(CFOBaseShape, FOIUnknown, VERSIONABLE_SCHEMA | 1)

void CFOBaseShape::Serialize(CArchive& ar) { FOIUnknown::Serialize(ar); }

void CFOBaseShape::Create(const CRect& rect, CString /*caption*/) { m_rcPosition = rect; }

CRect CFOBaseShape::GetBoundRect() const {
  CRect r = m_rcPosition;
  r.NormalizeRect();
  if (r.left == r.right) r.right = r.left + 1;
  if (r.top == r.bottom) r.bottom = r.top + 1;
  return r;
}

CSize CFOBaseShape::GetSize() const {
  return CSize(m_rcPosition.right - m_rcPosition.left, m_rcPosition.bottom - m_rcPosition.top);
}

double CFOBaseShape::GetWidth() const { return FOPixelsToUnit(FO_UNIT_MILLIMETRE, GetSize().cx, FALSE); }

double CFOBaseShape::GetHeight() const { return FOPixelsToUnit(FO_UNIT_MILLIMETRE, GetSize().cy, TRUE); }

double CFOBaseShape::GetSecondWidth() const {
  return FOPixelsToUnit(FO_UNIT_MILLIMETRE, m_rcSecond.right - m_rcSecond.left, FALSE);
}

double CFOBaseShape::GetSecondHeight() const {
  return FOPixelsToUnit(FO_UNIT_MILLIMETRE, m_rcSecond.bottom - m_rcSecond.top, TRUE);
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
  return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}
