/*
 * Runs an anchor move as an undoable action. Execute adds the shape's bounds to the update
 * rectangle and hands the offset to the model through the virtual OffsetAnchor, which each
 * subclass points at its own handle's model call. Undo and redo are new actions of the same class,
 * made by MakeMove with the offset negated or kept.
 */
#include "canvas/boards/CFOAnchorActions.h"

#include "canvas/boards/CFODataModel.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOMoveAnchorAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFOMoveExtAnchorAction, CFOMoveAnchorAction)
IMPLEMENT_DYNAMIC(CFOMoveThirdAnchorAction, CFOMoveAnchorAction)
IMPLEMENT_DYNAMIC(CFOMoveFourAnchorAction, CFOMoveAnchorAction)
IMPLEMENT_DYNAMIC(CFOMoveFiveAnchorAction, CFOMoveAnchorAction)

CFOMoveAnchorAction::CFOMoveAnchorAction(CFODataModel* pModel, CFODrawShape* pShape, int dx, int dy)
    : CFOShapeAction(pModel, pShape), m_dx(dx), m_dy(dy) {}

BOOL CFOMoveAnchorAction::Execute() {
  // With no shape the action fails and the update rectangle is left as it was.
  if (!m_shape) return FALSE;
  // The bounds are taken before the move, so the old position is part of the area to repaint.
  UnionUpdateRect(GetShapeBounds(m_shape.Get()));
  return OffsetAnchor();
}

CString CFOMoveAnchorAction::GetDescription() const { return LangGetText(u"ActionMoveAnchor", u"Move Anchor"); }

CFOBaseAction* CFOMoveAnchorAction::MakeMove(int dx, int dy) const {
  return new CFOMoveAnchorAction(m_pModel, m_shape.Get(), dx, dy);
}

BOOL CFOMoveAnchorAction::OffsetAnchor() { return m_pModel->OffsetShapeAnchor(m_shape.Get(), m_dx, m_dy); }

BOOL CFOMoveExtAnchorAction::OffsetAnchor() { return m_pModel->OffsetShapeExtAnchor(m_shape.Get(), m_dx, m_dy); }

BOOL CFOMoveThirdAnchorAction::OffsetAnchor() {
  return m_pModel->OffsetShapeThirdAnchor(m_shape.Get(), m_dx, m_dy);
}

BOOL CFOMoveFourAnchorAction::OffsetAnchor() { return m_pModel->OffsetShapeFourAnchor(m_shape.Get(), m_dx, m_dy); }

BOOL CFOMoveFiveAnchorAction::OffsetAnchor() { return m_pModel->OffsetShapeFiveAnchor(m_shape.Get(), m_dx, m_dy); }
