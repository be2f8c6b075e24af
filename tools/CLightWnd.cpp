/*
 * Create makes and shows a topmost popup the size of the primary screen. Each paint fills it black
 * and hides the cursor. Esc, a double-click or a right-button release destroys the window, and a
 * later Create builds it again.
 */
#include "tools/CLightWnd.h"

#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CPaintDC.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"

BEGIN_MESSAGE_MAP(CLightWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

BOOL CLightWnd::Create() {
  // An open window is kept and not raised again.
  if (::IsWindow(GetSafeHwnd())) return TRUE;
  const LPCWSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
  if (!CreateEx(0, windowClass, u"", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                nullptr, nullptr))
    return FALSE;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  return TRUE;
}

void CLightWnd::OnPaint() {
  CPaintDC dc(this);
  dc.FillSolidRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), RGB(0, 0, 0));
  // The cursor is hidden again at each paint.
  SetCursor(nullptr);
}

// Erasing is left to the default handling.
BOOL CLightWnd::OnEraseBkgnd(CDC* pDC) { return CWnd::OnEraseBkgnd(pDC); }

void CLightWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE) {
    DestroyWindow();
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// The object stays, ready for the next Create.
void CLightWnd::OnLButtonDblClk(UINT, CPoint) { DestroyWindow(); }

void CLightWnd::OnRButtonUp(UINT, CPoint) { DestroyWindow(); }
