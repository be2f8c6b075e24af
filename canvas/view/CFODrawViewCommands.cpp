// The view's commands: undo and redo of the board's last actions (with their menu texts),
// grouping and ungrouping the selection, and the shape-order mode in which clicks renumber shapes.
#include "canvas/boards/CFOBaseAction.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/view/CFODrawView.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/controls/CEdit.h"

CString CFODrawView::MakeUndoMenuText(const CString& base, const CString& action) {
  if (action.IsEmpty()) return base;
  const int tab = base.Find(u'\t');
  if (tab >= 0) return base.Left(tab) + u" " + action + base.Mid(tab);
  return base + u" " + action;
}

void CFODrawView::OnEditUndo() {
  if (m_pEditShape != nullptr && m_pEditShape->GetEditBox() != nullptr) {
    auto* box = dynamic_cast<CEdit*>(m_pEditShape->GetEditBox());
    if (box != nullptr && box->CanUndo()) box->Undo();
    return;
  }
  if (m_pModel == nullptr) return;
  m_pModel->GetUndoManager()->Undo();
  if (m_pEditShape != nullptr) EndTextEdit(0, 0, 0);
}

void CFODrawView::OnEditRedo() {
  if (m_pModel != nullptr) m_pModel->GetUndoManager()->Redo();
}

namespace {

// The menu text of undo or redo: the base text, the action's description (a blank without one)
// and the shortcut; enabled only with an action to take.
void UpdateUndoEntry(CCmdUI* pCmdUI, BOOL design, const CString& base, CFOBaseAction* top, const char16_t* keys) {
  if (!design) {
    pCmdUI->Enable(FALSE);
    return;
  }
  CString action(u" ");
  if (top != nullptr) top->GetDescription(action);
  pCmdUI->Enable(top != nullptr);
  action += keys;
  pCmdUI->SetText(CFODrawView::MakeUndoMenuText(base, action));
}

}  // namespace

void CFODrawView::OnUpdateUndo(CCmdUI* pCmdUI) {
  CFOBaseAction* top = m_pModel != nullptr ? m_pModel->GetUndoManager()->GetUndoTop() : nullptr;
  UpdateUndoEntry(pCmdUI, IsDesignMode(), m_strUndoMenu, top, u"\tCtrl+Z");
}

void CFODrawView::OnUpdateRedo(CCmdUI* pCmdUI) {
  CFOBaseAction* top = m_pModel != nullptr ? m_pModel->GetUndoManager()->GetRedoTop() : nullptr;
  UpdateUndoEntry(pCmdUI, IsDesignMode(), m_strRedoMenu, top, u"\tCtrl+Y");
}

void CFODrawView::OnGroup() { GroupShapes(&m_listSelection); }

void CFODrawView::OnUngroup() {
  if (m_listSelection.IsEmpty()) return;
  CFOCompList groups;
  for (POSITION pos = m_listSelection.GetHeadPosition(); pos != nullptr;) {
    FOIUnknown* each = m_listSelection.GetNext(pos);
    if (dynamic_cast<CFOGroupShape*>(each) != nullptr) groups.AddTail(each);
  }
  if (!groups.IsEmpty()) UngroupShapes(&groups);
}

void CFODrawView::OnUpdateGroup(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDesignMode() && m_listSelection.GetCount() > 1); }

void CFODrawView::OnUpdateUngroup(CCmdUI* pCmdUI) {
  pCmdUI->Enable(IsDesignMode() && dynamic_cast<CFOGroupShape*>(GetFirstSelectedShape()) != nullptr);
}

void CFODrawView::OnToggleOrderMode() {
  m_bOrderMode = !m_bOrderMode;
  if (m_pModel != nullptr) InvalidateShapes(m_pModel->GetShapes());
}

void CFODrawView::OnUpdateOrderMode(CCmdUI* pCmdUI) {
  pCmdUI->Enable(IsDesignMode());
  pCmdUI->SetCheck(m_bOrderMode ? 1 : 0);
}
