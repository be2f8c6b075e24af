/*
 * Copies three options from the application context into the page's check values when the page is
 * built. DoDataExchange moves those values to and from the controls, and OnApply writes them back.
 * Two of them are held inverted: the page shows "no version check" and "drawing continued", while
 * the options keep m_bCheckNewVersion and m_bNotContinued. So a checked box stores FALSE in each
 * of those options.
 */
#include "app/CPgeOptGenral.h"

#include "app/CAppContext.h"
#include "app/OptionPageTitle.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CDataExchange.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNCREATE(CPgeOptGenral, CPropertyPage)

BEGIN_MESSAGE_MAP(CPgeOptGenral, CPropertyPage)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CPgeOptGenral::CPgeOptGenral() : CPropertyPage(IDD_OPT_GENERAL) {
  zurerer::SetOptionPageTitle(*this, IDD_OPT_GENERAL, m_strTitle);
  const CZurererOption& option = GetAppContext()->m_option;
  m_bTopMost = option.m_bTopMost ? TRUE : FALSE;
  m_bNoVersionCheck = option.m_bCheckNewVersion ? FALSE : TRUE;
  m_bDrawingContinued = option.m_bNotContinued ? FALSE : TRUE;
}

void CPgeOptGenral::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_OPT_TOPMOST, m_bTopMost);
  DDX_Check(pDX, IDC_OPT_NO_VERSION_CHECK, m_bNoVersionCheck);
  DDX_Check(pDX, IDC_OPT_DRAWING_CONTINUED, m_bDrawingContinued);
}

BOOL CPgeOptGenral::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  LangTranslateDialog(m_hWnd, MAKEINTRESOURCEW(IDD_OPT_GENERAL));
  UpdateData(FALSE);
  return TRUE;
}

BOOL CPgeOptGenral::OnApply() {
  // Reading the boxes first means the values written back are the ones on screen, not the ones the
  // constructor loaded.
  UpdateData(TRUE);
  CZurererOption& option = GetAppContext()->m_option;
  option.m_bTopMost = m_bTopMost ? TRUE : FALSE;
  option.m_bCheckNewVersion = m_bNoVersionCheck ? FALSE : TRUE;
  option.m_bNotContinued = m_bDrawingContinued ? FALSE : TRUE;
  return CPropertyPage::OnApply();
}

BOOL CPgeOptGenral::OnHelpInfo(HELPINFO*) { return TRUE; }
