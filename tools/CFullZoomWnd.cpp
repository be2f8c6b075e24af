/*
 * Create copies the screen into m_pScreenCopy before the window is shown. OnPaint then stretches a
 * half-width, half-height part of that copy, starting at m_ptPan / 2, to fill the screen. Dragging
 * with the left button shifts m_ptPan by the mouse movement. vEnd tells the control centre that
 * the tool has ended and destroys the window; the object and its copy stay for the next Create.
 */
#include "tools/CFullZoomWnd.h"

#include <algorithm>

#include "app/CAppContext.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CPaintDC.h"
#include "framework/ui/CWinApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "support/SystemHelpers.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"

BEGIN_MESSAGE_MAP(CFullZoomWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CFullZoomWnd::CFullZoomWnd()
    : m_rcView(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
      m_ptPan{0, 0},
      m_ptLastMouse{0, 0},
      m_hOpenHand(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kOpenHandCursor))),
      m_hClosedHand(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kClosedHandCursor))),
      m_bDragging(FALSE) {}

CFullZoomWnd::~CFullZoomWnd() {
  // The window does not outlive the object.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

BOOL CFullZoomWnd::Create() {
  // A running zoom keeps its copy and its pan.
  if (::IsWindow(GetSafeHwnd())) return TRUE;
  // CS_DBLCLKS lets double-clicks reach OnLButtonDblClk.
  const LPCWSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
  if (!CreateEx(0, windowClass, u"", WS_POPUP, m_rcView, nullptr, 0)) return FALSE;
  // The window is created without WS_VISIBLE, so it is not on the copy; it is shown only
  // afterwards.
  XSaveScreen();
  const HWND after = GetAppContext()->m_option.m_bTopMost ? HWND_TOPMOST : HWND_TOP;
  ::SetWindowPos(m_hWnd, after, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  // The pan starts at the cursor's screen position. On a 1600 x 1200 screen with the cursor at
  // 800, 600, the source is 400, 300 to 1200, 900, the middle of the screen.
  GetCursorPos(&m_ptPan);
  m_bDragging = FALSE;
  ::SetCursor(m_hOpenHand);
  ShowWindow(SW_SHOW);
  return TRUE;
}

// The panel is on the copy unless its desk bar hides at an edge, which leaves only its strip.
void CFullZoomWnd::XSaveScreen() {
  CDlgControl* panel = ControlPanel();
  if (panel != nullptr && ::IsWindow(panel->m_hWnd)) panel->vHideForCapture();
  else panel = nullptr;
  vPumpMessages(100);
  CWnd desktop;
  // The temporary CWnd only wraps the desktop handle and is detached before it is destroyed.
  desktop.Attach(::GetDesktopWindow());
  std::unique_ptr<CScreenCopyDC> copy(XCreateMemDC(&desktop));
  // A failed copy keeps any earlier copy.
  if (copy && copy->m_hDC) m_pScreenCopy = std::move(copy);
  desktop.Detach();
  // The panel is shown again without activation, and only when it was hidden for the capture.
  if (panel != nullptr && ::IsWindow(panel->m_hWnd)) panel->ShowWindow(SW_SHOWNA);
}

void CFullZoomWnd::OnPaint() {
  CPaintDC paint(this);
  if (!m_pScreenCopy) return;
  // CPaintDC validates the update region; drawing goes through a separate window DC.
  CDC* dc = GetDC();
  dc->SetStretchBltMode(COLORONCOLOR);
  const int width = m_rcView.Width();
  const int height = m_rcView.Height();
  // Half the size stretched to full size gives the double zoom. A pan of right gives a source left
  // of right / 2, whose half-width span ends at the copy's edge.
  dc->StretchBlt(m_rcView.left, m_rcView.top, width, height, m_pScreenCopy.get(), m_ptPan.x / 2, m_ptPan.y / 2,
                 width / 2, height / 2, SRCCOPY);
  ReleaseDC(dc);
}

void CFullZoomWnd::OnLButtonDown(UINT, CPoint point) {
  m_ptLastMouse = point;
  m_bDragging = TRUE;
  // Capture keeps the button-up coming to this window.
  SetCapture();
}

void CFullZoomWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CWnd::OnMouseMove(nFlags, point);
  if ((nFlags & MK_LBUTTON) == 0 || !m_bDragging) return;
  // Moving the mouse right shrinks the pan, so the picture follows the hand: pan 400, last x 500,
  // new x 520 gives 380.
  m_ptPan.x = std::clamp(m_ptPan.x + m_ptLastMouse.x - point.x, 0, static_cast<int>(m_rcView.right));
  m_ptPan.y = std::clamp(m_ptPan.y + m_ptLastMouse.y - point.y, 0, static_cast<int>(m_rcView.bottom));
  m_ptLastMouse = point;
  Invalidate(TRUE);
}

void CFullZoomWnd::OnLButtonUp(UINT, CPoint) {
  m_bDragging = FALSE;
  ReleaseCapture();
}

BOOL CFullZoomWnd::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(m_bDragging ? m_hClosedHand : m_hOpenHand);
  return TRUE;
}

void CFullZoomWnd::vEnd() {
  // The control centre is told before the window goes.
  ControlCenter().bEndTool();
  m_bDragging = FALSE;
  DestroyWindow();
}

void CFullZoomWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE) {
    vEnd();
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CFullZoomWnd::OnLButtonDblClk(UINT, CPoint) { vEnd(); }

void CFullZoomWnd::OnRButtonUp(UINT, CPoint) { vEnd(); }
