/*
 * Sets several board-level properties in one action, each entry holding a property id, its old
 * value and its new value. Execute reads each old value just before setting the new one. The undo
 * sets the old values in reverse order, and the redo repeats the new values in their original
 * order.
 */
#include "canvas/boards/CFOMultiModelPropAction.h"

#include "canvas/boards/CFODataModel.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOMultiModelPropAction, CFOAction)

CFOMultiModelPropAction::CFOMultiModelPropAction(CFODataModel* pModel) : CFOAction(pModel) {}

void CFOMultiModelPropAction::AddModelValue(const CFOPropertyValue& value, int nPropId) {
  // The old value starts equal to the new one, so a property that cannot be read is restored to
  // the new value on undo.
  m_values.push_back(Entry{nPropId, value, value});
}

BOOL CFOMultiModelPropAction::Execute() {
  BOOL anyTaken = FALSE;
  for (Entry& entry : m_values) {
    // The current value is copied into oldValue only when the read succeeds.
    CFOPropertyValue current = entry.newValue;
    if (m_pModel->GetModelPropValue(entry.nPropId, current)) entry.oldValue = current;
    if (m_pModel->SetModelPropValue(entry.nPropId, entry.newValue)) anyTaken = TRUE;
  }
  if (anyTaken) m_pModel->SetModifiedFlag(TRUE);
  // TRUE when at least one property was set; the board is marked modified only then.
  return anyTaken;
}

CFOBaseAction* CFOMultiModelPropAction::GetUndoAction() const {
  auto* const pUndo = new CFOMultiModelPropAction(m_pModel);
  // Reverse order matters when one id is listed twice. For entries A=1 (old 0) then A=2 (old 1),
  // the undo sets A=1 and then A=0, ending at the value A had first.
  for (auto it = m_values.rbegin(); it != m_values.rend(); ++it) pUndo->AddModelValue(it->oldValue, it->nPropId);
  return pUndo;
}

CFOBaseAction* CFOMultiModelPropAction::GetRedoAction() const {
  auto* const pRedo = new CFOMultiModelPropAction(m_pModel);
  for (const Entry& entry : m_values) pRedo->AddModelValue(entry.newValue, entry.nPropId);
  return pRedo;
}

CString CFOMultiModelPropAction::GetDescription() const {
  return LangGetText(u"ActionBoardProperty", u"Change Board Property");
}
