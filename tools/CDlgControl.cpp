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
#include "tools/CControlCenter.h"

namespace {

const UINT kFindInstanceMessageId = RegisterWindowMessageW(kFindInstanceMessage);
constexpr UINT WM_OPEN_TAKEN_OVER = WM_APP + 0x2A0;

// The global input's messages, registered when the first panel is made (not while the program
// loads, before the window system is set up).
UINT g_nHookLButtonDown = 0;
UINT g_nHookLButtonUp = 0;
UINT g_nHookMouseMove = 0;
UINT g_nHookKeyDown = 0;
UINT g_nHookRButtonDown = 0;

void RegisterHookMessages() {
  g_nHookLButtonDown = RegisterWindowMessageW(u"ZurererMessageHook-LBUTTONDOWN");
  g_nHookLButtonUp = RegisterWindowMessageW(u"ZurererMessageHook-LBUTTONUP");
  g_nHookMouseMove = RegisterWindowMessageW(u"ZurererMessageHook-MOUSEMOVE");
  g_nHookKeyDown = RegisterWindowMessageW(u"ZurererMessageHook-WM_KEYDOWN");
  g_nHookRButtonDown = RegisterWindowMessageW(u"ZurererMessageHook-RBUTTONDOWN");
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgControl, CWnd)
  ON_WM_CLOSE()
  ON_COMMAND(ID_SHOW_WINDOW, OnShowWindow)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND(ID_PANEL_OPTIONS, OnOptionsSet)
  ON_REGISTERED_MESSAGE(kFindInstanceMessageId, OnFindInstance)
  ON_MESSAGE(WM_OPEN_HANDED_OVER, OnOpenHandedOver)
  ON_MESSAGE(WM_OPEN_TAKEN_OVER, OnOpenTakenOver)
  ON_WM_DESTROY()
  ON_REGISTERED_MESSAGE(g_nHookKeyDown, OnHookKeyDown)
  ON_REGISTERED_MESSAGE(g_nHookMouseMove, OnHookMouseMove)
  ON_REGISTERED_MESSAGE(g_nHookLButtonDown, OnHookButton)
  ON_REGISTERED_MESSAGE(g_nHookLButtonUp, OnHookButton)
  ON_REGISTERED_MESSAGE(g_nHookRButtonDown, OnHookButton)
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
  RegisterHookMessages();
  const LPCWSTR windowClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  if (!CreateEx(0, windowClass, u"Zurerer", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 240, 120,
                nullptr, nullptr))
    return FALSE;
  // Global key presses and mouse moves come here while other programs have the focus.
  SetMessageHook(m_hWnd, 0);
  return TRUE;
}

void CDlgControl::OnDestroy() {
  ClearMessageHook(m_hWnd);
  CWnd::OnDestroy();
}

LRESULT CDlgControl::OnHookKeyDown(WPARAM wParam, LPARAM lParam) { return ControlCenter().OnHookKeydown(wParam, lParam); }

LRESULT CDlgControl::OnHookMouseMove(WPARAM wParam, LPARAM lParam) {
  return ControlCenter().OnHookMouseMove(wParam, lParam);
}

LRESULT CDlgControl::OnHookButton(WPARAM, LPARAM) { return 0; }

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
