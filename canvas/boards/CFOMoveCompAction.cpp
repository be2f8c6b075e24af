/*
 * Moves one shape by a stored offset through the model. The undo applies the negated offset, for
 * example (5, -3) becomes (-5, 3), and the redo repeats the offset.
 */
#include "canvas/boards/CFOMoveCompAction.h"

#include "canvas/boards/CFODataModel.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOMoveCompAction, CFOShapeAction)

CFOMoveCompAction::CFOMoveCompAction(CFODataModel* pModel, CFODrawShape* pShape, int dx, int dy)
    : CFOShapeAction(pModel, pShape), m_dx(dx), m_dy(dy) {}

BOOL CFOMoveCompAction::Execute() {
  if (!m_shape) return FALSE;
  // The bounds before the move go into the update rectangle, so the area the shape leaves is
  // repainted.
  UnionUpdateRect(GetShapeBounds(m_shape.Get()));
  return m_pModel->OffsetShape(m_shape.Get(), m_dx, m_dy);
}

CFOBaseAction* CFOMoveCompAction::GetUndoAction() const {
  return new CFOMoveCompAction(m_pModel, m_shape.Get(), -m_dx, -m_dy);
}

CFOBaseAction* CFOMoveCompAction::GetRedoAction() const {
  return new CFOMoveCompAction(m_pModel, m_shape.Get(), m_dx, m_dy);
}

CString CFOMoveCompAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_MOVE); }
