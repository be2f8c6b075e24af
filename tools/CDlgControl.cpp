#include "tools/CDlgControl.h"

#include "app/CZurererApp.h"
#include "framework/ui/AfxMsgMap.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"

BEGIN_MESSAGE_MAP(CDlgControl, CWnd)
  ON_WM_CLOSE()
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

void CDlgControl::PostNcDestroy() { delete this; }
