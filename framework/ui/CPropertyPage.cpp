#include "framework/ui/CPropertyPage.h"

#include "framework/ui/AfxRes.h"
#include "framework/ui/AfxStrings.h"
#include "framework/ui/CPropertySheet.h"
#include "platform/base/Arithmetic.h"
#include "platform/resource/ResourceTemplates.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate) {
  m_psp.dwSize = sizeof(m_psp);
  m_psp.pszTemplate = m_lpszTemplateName;
  if (nIDCaption) {
    m_strCaption = AfxLoadFrameworkString(nIDCaption);
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = m_strCaption;
  }
}

CPropertyPage::CPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName) {
  m_psp.dwSize = sizeof(m_psp);
  m_psp.pszTemplate = m_lpszTemplateName;
  if (nIDCaption) {
    m_strCaption = AfxLoadFrameworkString(nIDCaption);
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = m_strCaption;
  }
}

void CPropertyPage::SetModified(BOOL bChanged) {
  m_bChanged = bChanged;
  if (m_pSheet && m_pSheet->m_hWnd) {
    HWND apply = ::GetDlgItem(m_pSheet->m_hWnd, ID_APPLY_NOW);
    if (apply && bChanged) ::EnableWindow(apply, TRUE);
  }
}

CString CPropertyPage::GetTitle() const {
  if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) return CString(m_psp.pszTitle);
  zurerer::DialogTemplate dlg;
  return LoadTemplate(&dlg) ? CString(dlg.title) : CString();
}

SIZE CPropertyPage::PageSize() const {
  zurerer::DialogTemplate dlg;
  if (!LoadTemplate(&dlg)) return SIZE{0, 0};
  SIZE units = AfxDialogBaseUnits(dlg);
  return SIZE{::MulDiv(dlg.cx, units.cx, 4), ::MulDiv(dlg.cy, units.cy, 8)};
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet, POINT origin) {
  zurerer::DialogTemplate dlg;
  if (!LoadTemplate(&dlg)) return FALSE;
  // A page is a control of the sheet: a child dialog without a frame, placed by the sheet.
  dlg.style = (dlg.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_CENTER)) | WS_CHILD | DS_CONTROL;
  dlg.x = 0;
  dlg.y = 0;
  m_pSheet = pSheet;
  m_pParentWnd = pSheet;
  if (!CreateDlgIndirect(dlg, pSheet->m_hWnd)) return FALSE;
  // In front of the sheet's tab control, which clips its siblings and so leaves the page alone;
  // first in the sheet's tab order too.
  ::SetWindowPos(m_hWnd, HWND_TOP, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  m_bChanged = FALSE;
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
// A page never ends the sheet itself: OK and Cancel belong to the sheet.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) { return CDialog::PreTranslateMessage(pMsg); }
