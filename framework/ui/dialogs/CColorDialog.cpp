/*
 * Fills a CHOOSECOLORW in the constructor and runs ChooseColorW from DoModal, with the
 * custom-colour array kept in the object.
 */
#include "framework/ui/dialogs/CColorDialog.h"

#include "framework/ui/CWinApp.h"

IMPLEMENT_DYNAMIC(CColorDialog, CObject)

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  for (COLORREF& c : m_custom) c = RGB(255, 255, 255);
  m_cc.lStructSize = sizeof(m_cc);
  m_cc.rgbResult = clrInit;
  m_cc.lpCustColors = m_custom;
  // CC_RGBINIT is added only for a nonzero colour, so black (0) as the start is not preselected.
  m_cc.Flags = dwFlags | (clrInit != 0 ? CC_RGBINIT : 0);
}

INT_PTR CColorDialog::DoModal() {
  if (!m_cc.hwndOwner) m_cc.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  if (!m_cc.hwndOwner) {
    CWnd* main = AfxGetMainWnd();
    m_cc.hwndOwner = main ? main->GetSafeHwnd() : nullptr;
  }
  return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}
