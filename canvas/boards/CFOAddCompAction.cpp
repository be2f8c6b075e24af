/*
 * Inserts one shape into the board model. The undo is a remove action and the redo a new add
 * action, both for the same shape.
 */
#include "canvas/boards/CFOAddCompAction.h"

#include "canvas/boards/CFORemoveCompAction.h"
#include "canvas/boards/CFODataModel.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOAddCompAction, CFOShapeAction)

CFOAddCompAction::CFOAddCompAction(CFODataModel* pModel, CFODrawShape* pShape) : CFOShapeAction(pModel, pShape) {}

BOOL CFOAddCompAction::Execute() {
  // Without a shape the model is not called and the result is FALSE.
  return m_shape && m_pModel->InsertShape(m_shape.Get());
}

CFOBaseAction* CFOAddCompAction::GetUndoAction() const { return new CFORemoveCompAction(m_pModel, m_shape.Get()); }

CFOBaseAction* CFOAddCompAction::GetRedoAction() const { return new CFOAddCompAction(m_pModel, m_shape.Get()); }

CString CFOAddCompAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_ADD); }
