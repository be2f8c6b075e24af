#include "tools/CDlgAddress.h"

#include "framework/ui/CDataExchange.h"
#include "res/resource.h"
#include "support/Localisation.h"

CDlgAddress::CDlgAddress(CWnd* pParent) : CBCGPDialog(IDD_ADDRESS, pParent), m_strAddress(u"http://") {}

void CDlgAddress::DoDataExchange(CDataExchange* pDX) {
  CBCGPDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ADDRESS, m_strAddress);
  DDX_Text(pDX, IDC_ADDRESS_TITLE, m_strTitle);
}

BOOL CDlgAddress::OnInitDialog() {
  CBCGPDialog::OnInitDialog();
  LangTranslateDialog(m_hWnd, MAKEINTRESOURCEW(IDD_ADDRESS));
  UpdateData(FALSE);
  return TRUE;
}

