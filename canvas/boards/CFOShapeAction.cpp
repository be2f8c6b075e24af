/*
 * Implements the reference-holding bases of shape actions. CFOShapeAction keeps one FOPtr to its
 * shape, and CFOShapeListAction keeps a CFOCompList whose entries each hold one reference.
 */
#include "canvas/boards/CFOShapeAction.h"

IMPLEMENT_DYNAMIC(CFOShapeAction, CFOAction)
IMPLEMENT_DYNAMIC(CFOShapeListAction, CFOAction)

CFOShapeAction::CFOShapeAction(CFODataModel* pModel, CFODrawShape* pShape) : CFOAction(pModel), m_shape(pShape) {}

void CFOShapeAction::SetShape(CFODrawShape* pShape) {
  // The early return leaves the held reference untouched when the same shape is set again.
  if (pShape == m_shape.Get()) return;
  m_shape = FOPtr<CFODrawShape>(pShape);
}

CFOShapeListAction::CFOShapeListAction(CFODataModel* pModel, const CFOCompList* pShapes) : CFOAction(pModel) {
  if (pShapes != nullptr) FOCopyShapeList(m_shapes, *pShapes);
}

void CFOShapeListAction::AddShape(CFODrawShape* pShape) {
  // Find keeps AddShape from listing one shape twice; AddShapes below appends without that check.
  if (pShape == nullptr || m_shapes.Find(pShape) != nullptr) return;
  m_shapes.AddTail(pShape);
}

void CFOShapeListAction::AddShapes(const CFOCompList* pShapes) {
  if (pShapes != nullptr) FOCopyShapeList(m_shapes, *pShapes);
}

void CFOShapeListAction::RemoveShape(CFODrawShape* pShape) {
  // Only the first matching entry is removed, so a shape that AddShapes listed twice stays in the
  // list once.
  const POSITION pos = m_shapes.Find(pShape);
  if (pos != nullptr) m_shapes.RemoveAt(pos);
}

void CFOShapeListAction::RemoveAllShapes() { m_shapes.RemoveAll(); }
