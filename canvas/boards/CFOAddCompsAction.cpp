/*
 * Inserts a shape list into the board model; undo and redo build remove and add actions over the
 * same list.
 */
#include "canvas/boards/CFOAddCompsAction.h"

#include "canvas/boards/CFORemoveCompsAction.h"
#include "canvas/boards/CFODataModel.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOAddCompsAction, CFOShapeListAction)

CFOAddCompsAction::CFOAddCompsAction(CFODataModel* pModel, const CFOCompList* pShapes) : CFOShapeListAction(pModel, pShapes) {}

BOOL CFOAddCompsAction::Execute() {
  // The bounds are recorded even when the insert then appends nothing.
  UnionUpdateRect(GetListBounds(m_shapes));
  return m_pModel->InsertShapes(&m_shapes) != 0;
}

CFOBaseAction* CFOAddCompsAction::GetUndoAction() const { return new CFORemoveCompsAction(m_pModel, &m_shapes); }

CFOBaseAction* CFOAddCompsAction::GetRedoAction() const { return new CFOAddCompsAction(m_pModel, &m_shapes); }

CString CFOAddCompsAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_ADDS); }
