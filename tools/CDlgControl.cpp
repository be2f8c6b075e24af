#include "tools/CDlgControl.h"

#include "app/CPgeOptGenral.h"
#include "app/CPgeOptHotKey.h"
#include "app/CZurererApp.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/AfxRes.h"
#include "framework/ui/CPropertySheet.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/services/SingleInstance.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/Localisation.h"

namespace {

const UINT kFindInstanceMessageId = RegisterWindowMessageW(kFindInstanceMessage);
constexpr UINT WM_OPEN_TAKEN_OVER = WM_APP + 0x2A0;

}  // namespace

BEGIN_MESSAGE_MAP(CDlgControl, CWnd)
  ON_WM_CLOSE()
  ON_COMMAND(ID_SHOW_WINDOW, OnShowWindow)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND(ID_PANEL_OPTIONS, OnOptionsSet)
  ON_REGISTERED_MESSAGE(kFindInstanceMessageId, OnFindInstance)
  ON_MESSAGE(WM_OPEN_HANDED_OVER, OnOpenHandedOver)
  ON_MESSAGE(WM_OPEN_TAKEN_OVER, OnOpenTakenOver)
END_MESSAGE_MAP()

CDlgControl*& ControlPanel() {
  static CDlgControl* panel = nullptr;
  return panel;
}

CDlgControl::CDlgControl() = default;

CDlgControl::~CDlgControl() {
  if (ControlPanel() == this) ControlPanel() = nullptr;
}

BOOL CDlgControl::bCreate() {
  const LPCWSTR windowClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  return CreateEx(0, windowClass, u"Zurerer", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 240, 120,
                  nullptr, nullptr);
}

void CDlgControl::vUpdateData() {}

void CDlgControl::SaveData() {}

// Closing the panel ends the program once the lecture is safe: a named lecture is saved, an unnamed
// modified one is offered for saving, and a failed save keeps the program running.
void CDlgControl::OnClose() {
  if (!TheApp().bSaveCurrentDocument()) return;
  DestroyWindow();
  PostQuitMessage(0);
}

void CDlgControl::OnShowWindow() {
  ShowWindow(SW_SHOW);
  SetForegroundWindow();
}

void CDlgControl::OnAppExit() { TheApp().OnAppExit(); }

void CDlgControl::OnOptionsSet() {
  CPropertySheet sheet(LangLoadString(IDS_OPTIONS_SET), this);
  CPgeOptGenral general;
  CPgeOptHotKey hotKeys;
  sheet.AddPage(&general);
  sheet.AddPage(&hotKeys);
  sheet.DoModal();
}

LRESULT CDlgControl::OnFindInstance(WPARAM, LPARAM) { return kFindInstanceMessageId; }

LRESULT CDlgControl::OnOpenHandedOver(WPARAM, LPARAM) {
  const std::u16string path = zurerer::services::HandedOverPath();
  if (path.empty()) return 0;
  m_strHandedOver = path.c_str();
  PostMessage(WM_OPEN_TAKEN_OVER);
  return 1;
}

LRESULT CDlgControl::OnOpenTakenOver(WPARAM, LPARAM) {
  const CString path = m_strHandedOver;
  m_strHandedOver.Empty();
  TheApp().bOpenHandedOver(path);
  return 0;
}

void CDlgControl::PostNcDestroy() { delete this; }
