// The control panel's menus and what they reach: the menus in the current language with their
// images, the routing of the commands the panel leaves to the lecture and the program, the
// language items, the tray input's failure report, the intro window, and the new-version check
// with its notice.
#include "app/CAppContext.h"
#include "app/InstallationSetting.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CWinApp.h"
#include "kit/CBCGPToolBar.h"
#include "platform/window/WinUser.h"
#include "platform/window/menu/Menus.h"
#include "res/resource.h"
#include "support/CStringUtil.h"
#include "support/CatchProtocol.h"
#include "support/CUpdateChecker.h"
#include "support/Localisation.h"
#include "support/SystemHelpers.h"
#include "tools/CDlgControl.h"
#include "tools/CInfoWnd.h"
#include "tools/CNotifyPopupWnd.h"

void CDlgControl::vLoadMenus() {
  CBCGPToolBar::AddImagesFromToolBar(IDR_PANEL_MENU_IMAGES, IDB_PANEL_MENU_IMAGES);
  if (m_menu.LoadMenu(IDR_ZURERER_DOCUMENT))
    LangTranslateMenu(m_menu.m_hMenu, MAKEINTRESOURCEW(IDR_ZURERER_DOCUMENT));
}

BOOL CDlgControl::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CDeskBarDlg::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) return FALSE;
  if (CWnd* frame = AfxGetMainWnd(); frame != nullptr && frame != this)
    return frame->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  if (CWinApp* app = AfxGetApp()) return app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  return FALSE;
}

void CDlgControl::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  if (!bSysMenu) AfxUpdateMenuPopup(this, pPopupMenu, TRUE);
}

void CDlgControl::OnLanguage(UINT nID) {
  if (m_menu.GetSafeHmenu() == nullptr) return;
  if (m_menu.GetMenuState(nID, MF_BYCOMMAND) & MF_CHECKED) return;
  LangSelect(m_menu.m_hMenu, nID);
  LangTranslateMenu(m_menu.m_hMenu, MAKEINTRESOURCEW(IDR_ZURERER_DOCUMENT));
}

// Tray input whose handling fails is reported under the desk bar's name, as the tray is the bar's.
LRESULT CDlgControl::OnTrayNotify(WPARAM wParam, LPARAM lParam) {
  return zurerer::RunGuarded(u"CDeskBarDlg", u"OnTaskBarN", LRESULT{0}, [&] { return OnTaskBarN(wParam, lParam); });
}

CString CDlgControl::VersionText(const CString& strProductVersion) {
  CStringArray pieces;
  CStringUtil().vSplit(strProductVersion, u", ", pieces);
  CString text(u"V");
  for (INT_PTR i = 0; i < pieces.GetSize() && i < 3; ++i) {
    if (i > 0) text += u".";
    text += pieces[i];
  }
  return text;
}

CString CDlgControl::UpdateInfoAddress() {
  CString server = InstallationSetting(u"UpdateUrl");
  if (server.IsEmpty()) return server;
  if (server.Right(1) != u"/") server += u"/";
  return server + u"product/updatecn.ini";
}

void CDlgControl::vStartUpdateCheckTimer() {
  if (GetAppContext()->m_option.m_bCheckNewVersion) SetTimer(kUpdateCheckTimer, kUpdateCheckDelay, nullptr);
}

void CDlgControl::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kUpdateCheckTimer) vCheckNewVersion();
  CDeskBarDlg::OnTimer(nIDEvent);
}

// The check runs once per start, on the checker's own thread; only a different version is told,
// by WM_NEW_VERSION.
void CDlgControl::vCheckNewVersion() {
  KillTimer(kUpdateCheckTimer);
  const CString address = UpdateInfoAddress();
  if (address.IsEmpty()) return;
  CString productName, internalName, productVersion;
  bGetVersionStrings(nullptr, nullptr, productName, internalName, productVersion);
  CUpdateChecker& checker = theUpdateChecker();
  checker.m_hNotifyWnd = m_hWnd;
  checker.bCheckNewVersion(TRUE, productName, address, VersionText(productVersion));
}

LRESULT CDlgControl::OnNewVersion(WPARAM, LPARAM) {
  const CString title = LangGetText(u"20", u"Zurerer Update");
  const CString text =
      LangGetTextEx(u"21", u"New version of Zurerer is available,\n \t\t\t\t\t\t\t\t\tclick here for more information.");
  ShowPopupMsg(title, text, TRUE, 60, 0, CNotifyPopupWnd::LinkTarget(theUpdateChecker().m_strNewVerFile));
  return 0;
}

void CDlgControl::OnIntroduce() {
  if (!m_pInfoWnd) m_pInfoWnd = std::make_unique<CInfoWnd>();
  if (m_pInfoWnd->Create()) m_pInfoWnd->ShowWindow(SW_SHOW);
}
