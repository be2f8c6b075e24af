/*
 * Runs the rename dialog: DDX moves the edit text to and from m_strName, the labels are translated
 * after initialisation, and each edit change enables or disables OK.
 */
#include "canvas/view/CFORenamePageDlg.h"

#include "framework/ui/CDataExchange.h"
#include "support/Localisation.h"

BEGIN_MESSAGE_MAP(CFORenamePageDlg, CDialog)
ON_EN_CHANGE(IDC_FO_PAGE_NAME, OnNameChange)
END_MESSAGE_MAP()

CFORenamePageDlg::CFORenamePageDlg(CWnd* parent) : CDialog(IDD_FO_RENAME_PAGE, parent) {}

void CFORenamePageDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_FO_PAGE_NAME, m_strName);
}

BOOL CFORenamePageDlg::OnInitDialog() {
  // The translation runs after base initialisation, once the controls exist and DDX has filled
  // them.
  const BOOL result = CDialog::OnInitDialog();
  LangTranslateDialog(m_hWnd, MAKEINTRESOURCEW(IDD_FO_RENAME_PAGE));
  return result;
}

void CFORenamePageDlg::OnNameChange() {
  CWnd* ok = GetDlgItem(IDOK);
  // OK stays enabled for any text of at least one character, including text of spaces only.
  if (ok != nullptr) ok->EnableWindow(GetDlgItem(IDC_FO_PAGE_NAME)->GetWindowTextLength() > 0);
}
