/*
 * Moves a list of shapes by one offset, after the model has had a chance to shorten that offset to
 * keep the shapes on the canvas. The offset actually applied is stored, and the undo and redo are
 * built from it.
 */
#include "canvas/boards/CFOMoveCompsAction.h"

#include "canvas/boards/CFODataModel.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOMoveCompsAction, CFOShapeListAction)

CFOMoveCompsAction::CFOMoveCompsAction(CFODataModel* pModel, const CFOCompList* pShapes, int dx, int dy)
    : CFOShapeListAction(pModel, pShapes), m_dx(dx), m_dy(dy) {}

BOOL CFOMoveCompsAction::Execute() {
  UnionUpdateRect(GetListBounds(m_shapes));
  // The model shortens local copies. For example, a requested (50, 0) clamped to (20, 0) is stored
  // as (20, 0), so the undo moves back by (-20, 0).
  int dx = m_dx;
  int dy = m_dy;
  // A move the canvas refuses does not happen at all (it would carry the shapes off the canvas).
  if (!m_pModel->ClampMoveToCanvas(&m_shapes, &dx, &dy)) return FALSE;
  m_dx = dx;
  m_dy = dy;
  // MoveShapes returning 0 turns into FALSE.
  return m_pModel->MoveShapes(&m_shapes, m_dx, m_dy) != 0;
}

CFOBaseAction* CFOMoveCompsAction::GetUndoAction() const {
  return new CFOMoveCompsAction(m_pModel, &m_shapes, -m_dx, -m_dy);
}

CFOBaseAction* CFOMoveCompsAction::GetRedoAction() const {
  return new CFOMoveCompsAction(m_pModel, &m_shapes, m_dx, m_dy);
}

CString CFOMoveCompsAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_MOVES); }
