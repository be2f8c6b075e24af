// The canvas view's side of in-place text editing: the editor it makes for a text shape, the
// editor's end notification and the fitting of the shape while its text changes.
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/view/CFODrawView.h"
#include "canvas/view/CFOLabelEdit.h"
#include "framework/ui/CClientDC.h"

CWnd* CFODrawView::CreateLabelEdit(CFOStaticShape* owner, DWORD style) {
  auto* edit = new CFOLabelEdit(owner);
  if (!edit->Create(style, CRect(0, 0, 0, 0), this, FO_LABEL_EDIT_ID)) {
    delete edit;
    return nullptr;
  }
  return edit;
}

CWnd* CFODrawView::GetOpenEditBox() const {
  if (m_pEditShape == nullptr) return nullptr;
  CWnd* box = m_pEditShape->GetEditBox();
  return box != nullptr && box->m_hWnd != nullptr ? box : nullptr;
}

void CFODrawView::OnLabelEditNotify(NMHDR* /*pNotify*/, LRESULT* pResult) {
  EndTextEdit(0, 0, 0);
  // The handles stay drawn while a text is edited in this program: nothing to show again.
  if (pResult != nullptr) *pResult = 0;
}

void CFODrawView::OnLabelEditChange() {
  if (m_pEditShape == nullptr) return;
  CClientDC dc(this);
  OnPrepareDC(&dc);
  m_pEditShape->FitToText(&dc);
  InvalidateShape(m_pEditShape);
}
