/*
 * Removes one held shape through the data model and builds the inverse and repeat actions around
 * the same shape object.
 */
#include "canvas/boards/CFORemoveCompAction.h"

#include "canvas/boards/CFOAddCompAction.h"
#include "canvas/boards/CFODataModel.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFORemoveCompAction, CFOShapeAction)

CFORemoveCompAction::CFORemoveCompAction(CFODataModel* pModel, CFODrawShape* pShape) : CFOShapeAction(pModel, pShape) {}

BOOL CFORemoveCompAction::Execute() {
  // Returns FALSE without calling the model when no shape is held; otherwise it returns the
  // model's result.
  return m_shape && m_pModel->RemoveShape(m_shape.Get());
}

// The undo receives the same shape pointer, so the object put back is the one that was removed.
CFOBaseAction* CFORemoveCompAction::GetUndoAction() const { return new CFOAddCompAction(m_pModel, m_shape.Get()); }

CFOBaseAction* CFORemoveCompAction::GetRedoAction() const { return new CFORemoveCompAction(m_pModel, m_shape.Get()); }

CString CFORemoveCompAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_REMOVE); }
