/*
 * Implements the shared part of board actions: the model pointer, the update rectangle, and bounds
 * helpers that widen a shape's rectangle by its inflate size. GetListBounds builds on
 * GetShapeBounds.
 */
#include "canvas/boards/CFOAction.h"

#include "canvas/boards/CFODataModel.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/FOGeometry.h"

IMPLEMENT_DYNAMIC(CFOAction, CFOBaseAction)

CFOAction::CFOAction(CFODataModel* pModel) : m_pModel(pModel) {}

void CFOAction::UnionUpdateRect(const CRect& rect) {
  // Without a model, a default rectangle stands in for the connectors' bounds.
  const CRect connectors = m_pModel != nullptr ? m_pModel->GetShapesBoundRect() : CRect();
  m_rcUpdate = FOUnionRect(connectors, rect);
}

CRect CFOAction::GetShapeBounds(const CFODrawShape* pShape) {
  if (pShape == nullptr) return CRect();
  CRect bounds = pShape->GetPointsBoundRect();
  const int inflate = pShape->GetInflateSize();
  bounds.InflateRect(inflate, inflate);
  return bounds;
}

CRect CFOAction::GetShapeBoundRectInflated(const CFODrawShape* pShape) {
  if (pShape == nullptr) return CRect();
  CRect bounds = pShape->GetBoundRect();
  const int inflate = pShape->GetInflateSize();
  bounds.InflateRect(inflate, inflate);
  return bounds;
}

CRect CFOAction::GetListBounds(const CFOCompList& shapes) {
  CRect result;
  bool first = true;
  for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
    // Entries that are not drawing shapes are skipped and do not set the starting rectangle.
    const CFODrawShape* const pShape = dynamic_cast<const CFODrawShape*>(shapes.GetNext(pos));
    if (pShape == nullptr) continue;
    const CRect bounds = GetShapeBounds(pShape);
    // Starting from the first shape's rectangle, not an empty one, keeps the origin out of the
    // result. With no inflate size, (10,10)-(20,20) and (30,5)-(40,15) give (10,5)-(40,20).
    if (first) {
      result = bounds;
      first = false;
      continue;
    }
    if (bounds.left < result.left) result.left = bounds.left;
    if (bounds.top < result.top) result.top = bounds.top;
    if (bounds.right > result.right) result.right = bounds.right;
    if (bounds.bottom > result.bottom) result.bottom = bounds.bottom;
  }
  return result;
}

void FOCopyShapeList(CFOCompList& target, const CFOCompList& source) {
  for (POSITION pos = source.GetHeadPosition(); pos != nullptr;) target.AddTail(source.GetNext(pos));
}
