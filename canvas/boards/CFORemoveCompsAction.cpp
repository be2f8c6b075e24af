/*
 * Removes a list of shapes through the data model. Undo and redo are built from the same list, so
 * they act on the same shape objects.
 */
#include "canvas/boards/CFORemoveCompsAction.h"

#include "canvas/boards/CFOAddCompsAction.h"
#include "canvas/boards/CFODataModel.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFORemoveCompsAction, CFOShapeListAction)

CFORemoveCompsAction::CFORemoveCompsAction(CFODataModel* pModel, const CFOCompList* pShapes) : CFOShapeListAction(pModel, pShapes) {}

BOOL CFORemoveCompsAction::Execute() {
  // The bounds are taken before the removal, so the area the shapes covered joins the update
  // rectangle.
  UnionUpdateRect(GetListBounds(m_shapes));
  return m_pModel->RemoveShapes(&m_shapes) != 0;
}

CFOBaseAction* CFORemoveCompsAction::GetUndoAction() const { return new CFOAddCompsAction(m_pModel, &m_shapes); }

CFOBaseAction* CFORemoveCompsAction::GetRedoAction() const { return new CFORemoveCompsAction(m_pModel, &m_shapes); }

CString CFORemoveCompsAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_REMOVES); }
