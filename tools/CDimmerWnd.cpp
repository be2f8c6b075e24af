/*
 * Builds and drives the shared dimming window. Create makes a layered popup over the whole screen,
 * asks the subclass for the starting hole and calls vUpdateRgn. vUpdateRgn cuts the hole out of
 * the window region and fills the grab ring in the border colour. A press on the ring starts a
 * drag that the subclass carries out through vStartDrag and vDragTo, and the region is rebuilt on
 * each move. The right-click menu changes the alpha, and closing ends the tool in the control
 * centre before the window goes.
 */
#include "tools/CDimmerWnd.h"

#include "app/CAppContext.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CMenu.h"
#include "framework/ui/CPaintDC.h"
#include "kit/CBCGPButton.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/Localisation.h"
#include "tools/CControlCenter.h"

BEGIN_MESSAGE_MAP(CDimmerWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONUP()
  ON_COMMAND(CDimmerWnd::kCloseButtonId, OnClose)
  ON_COMMAND(CDimmerWnd::kExitCommand, OnClose)
  ON_COMMAND_RANGE(CDimmerWnd::kClearCommand, CDimmerWnd::kLightCommand, OnTransparency)
END_MESSAGE_MAP()

CDimmerWnd::CDimmerWnd()
    : m_bDragging(FALSE),
      m_hMoveCursor(nullptr),
      m_hArrowCursor(::LoadCursorW(nullptr, IDC_ARROW)),
      m_crBorder(kBorderColour),
      m_brBorder(kBorderColour),
      m_rcWindow(-2, -2, GetSystemMetrics(SM_CXSCREEN) + 2, GetSystemMetrics(SM_CYSCREEN) + 2),
      m_penOutline(PS_DOT, 2, RGB(192, 192, 192)) {}

// A window that is still alive is destroyed here, so the object can be deleted while it is shown.
CDimmerWnd::~CDimmerWnd() {
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

BOOL CDimmerWnd::Create() {
  // A second Create on a live window does nothing and reports success.
  if (::IsWindow(GetSafeHwnd())) return TRUE;
  m_hMoveCursor = ::LoadCursorW(nullptr, MoveCursorName());
  const LPCWSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // The rectangle is read again from the current screen metrics, not kept from construction. The
  // 2-pixel margin on each side puts the window's edges just off screen.
  m_rcWindow = CRect(-2, -2, screenWidth + 2, screenHeight + 2);
  if (!CreateEx(0, windowClass, u"", WS_POPUP | WS_VISIBLE, m_rcWindow, nullptr, 0)) return FALSE;
  // Topmost follows the option. Otherwise the subclass decides whether the window still goes to
  // the top of the z-order.
  if (GetAppContext()->m_option.m_bTopMost)
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  else if (bRaiseWhenNotTopmost())
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  // The hole must exist before vUpdateRgn, which cuts it and builds the grab ring from it.
  m_rcHole = InitialHole(m_rcWindow.Width(), m_rcWindow.Height());
  m_bDragging = FALSE;
  // The layered style is added before the alpha is set. The start alpha of 200 darkens the desktop
  // without hiding it.
  ModifyStyleEx(0, WS_EX_LAYERED);
  SetLayeredLook(m_hWnd, RGB(255, 255, 255), kStartAlpha, LWA_ALPHA);
  vUpdateRgn();
  // The close button stands between 58 and 10 pixels from the window's right edge, near the top.
  // SizeToContent may then fit its size to the image.
  const int right = screenWidth + 2;
  m_pCloseButton = std::make_unique<CBCGPButton>();
  m_pCloseButton->m_nFlatStyle = CBCGPButton::BUTTONSTYLE_NOBORDERS;
  m_pCloseButton->m_bDrawFocus = FALSE;
  // If the button cannot be made the window still works, and it can be closed by Esc, a
  // double-click or the menu.
  if (m_pCloseButton->Create(u"", WS_CHILD | WS_VISIBLE, CRect(right - 58, 5, right - 10, 53), this, kCloseButtonId)) {
    m_pCloseButton->SetImage(IDB_CLOSE_TOOL);
    m_pCloseButton->SetTooltip(LangGetText(u"36", u"Close the Tool"));
    m_pCloseButton->SetMouseCursorHand();
    m_pCloseButton->SizeToContent();
  }
  return TRUE;
}

// The dark face is the whole client area: a path rectangle leaves out its last column and row, so
// it reaches one pixel beyond, and no strip at the screen's right or bottom edge stays light.
CRect CDimmerWnd::FaceRect() const { return CRect(0, 0, m_rcWindow.Width() + 1, m_rcWindow.Height() + 1); }

// Does nothing before the window exists or when no device context is available.
void CDimmerWnd::vUpdateRgn() {
  if (!::IsWindow(GetSafeHwnd())) return;
  CClientDC dc(this);
  if (!dc.m_hDC) return;
  CPen* oldPen = dc.SelectObject(&m_penOutline);
  const CRect face = FaceRect();
  dc.FillSolidRect(&face, RGB(0, 0, 0));
  dc.BeginPath();
  dc.SetBkMode(TRANSPARENT);
  dc.Rectangle(&face);
  vAddShape(dc, m_rcHole);
  dc.EndPath();
  // The face rectangle and the hole's shape share one path. Under ALTERNATE fill their overlap
  // counts twice and is left out, so PathToRegion yields the face with the hole cut away. The
  // window takes over that region handle once it is set.
  dc.SetPolyFillMode(ALTERNATE);
  SetWindowRgn(::PathToRegion(dc.m_hDC), TRUE);
  // The second path holds only the grown grab shape. Its inner part lies in the hole, which is
  // outside the window region, so only the ring shows when it is filled.
  dc.BeginPath();
  vAddShape(dc, GrabRect());
  dc.EndPath();
  // The previous grab region is freed before the new one is attached, so each call replaces it.
  m_rgnGrab.DeleteObject();
  m_rgnGrab.Attach(::PathToRegion(dc.m_hDC));
  dc.FillRgn(&m_rgnGrab, &m_brBorder);
  dc.SelectObject(oldPen);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Repeats vUpdateRgn's drawing without rebuilding any region. The close button is redrawn after
// the black fill so that it stays above it.
void CDimmerWnd::OnPaint() {
  CPaintDC dc(this);
  const CRect face = FaceRect();
  dc.FillSolidRect(&face, RGB(0, 0, 0));
  if (m_rgnGrab.GetSafeHandle()) dc.FillRgn(&m_rgnGrab, &m_brBorder);
  if (m_pCloseButton && ::IsWindow(m_pCloseButton->GetSafeHwnd()))
    m_pCloseButton->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CDimmerWnd::OnEraseBkgnd(CDC* pDC) { return CWnd::OnEraseBkgnd(pDC); }

void CDimmerWnd::OnSize(UINT, int, int) {}

void CDimmerWnd::OnLButtonDown(UINT, CPoint point) {
  // Only a press on the grab ring starts a drag. Presses elsewhere on the dark face do nothing,
  // and presses in the hole never reach this window.
  if (!m_rgnGrab.GetSafeHandle() || !m_rgnGrab.PtInRegion(point)) return;
  m_ptLastMouse = point;
  m_bDragging = TRUE;
  vStartDrag(point);
  ::SetCursor(m_hMoveCursor);
  // Capture keeps moves and the release coming here even when the pointer leaves the ring or the
  // window.
  SetCapture();
}

void CDimmerWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // Moves count only while the left button is held and a drag was started here.
  if ((nFlags & MK_LBUTTON) == 0 || !m_bDragging) return;
  vDragTo(point);
  // The region is rebuilt after each step, so the hole and its ring follow the pointer.
  vUpdateRgn();
  m_ptLastMouse = point;
}

void CDimmerWnd::OnLButtonUp(UINT, CPoint) {
  m_bDragging = FALSE;
  ReleaseCapture();
}

// The pointer's screen position is tested against the grab region as it stands; the window starts
// 2 pixels left of and above the screen.
BOOL CDimmerWnd::OnSetCursor(CWnd*, UINT, UINT) {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  const bool onRing = m_rgnGrab.GetSafeHandle() && m_rgnGrab.PtInRegion(cursor);
  ::SetCursor(onRing ? m_hMoveCursor : m_hArrowCursor);
  return TRUE;
}

// Esc only closes the window: the control centre keeps the tool until another one is chosen.
void CDimmerWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE) {
    DestroyWindow();
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CDimmerWnd::OnLButtonDblClk(UINT, CPoint) { OnClose(); }

// The short helper menu at the pointer: the transparency of the dark area and "Exit". Its commands
// come back to this window.
void CDimmerWnd::OnRButtonUp(UINT, CPoint) {
  CMenu menu;
  if (!LoadHelperMenu(menu)) return;
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  menu.GetSubMenu(kHelperPopup)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

BOOL CDimmerWnd::LoadHelperMenu(CMenu& menu) {
  if (!menu.LoadMenu(IDR_ZURERER_DOCUMENT)) return FALSE;
  LangTranslateMenu(menu.m_hMenu, MAKEINTRESOURCEW(IDR_ZURERER_DOCUMENT));
  return menu.GetSubMenu(kHelperPopup) != nullptr;
}

// The close button and "Exit": the tool ends, then the window goes.
void CDimmerWnd::OnClose() {
  ControlCenter().bEndTool();
  DestroyWindow();
}

// The command picks a percentage: Light 30, Half 50, Deep 80, and Clear or any other id 0.
// AlphaForPercent turns it into the window's alpha, and the window repaints at once.
void CDimmerWnd::OnTransparency(UINT nID) {
  int percent = 0;
  switch (nID) {
    case kLightCommand: percent = 30; break;
    case kHalfCommand: percent = 50; break;
    case kDeepCommand: percent = 80; break;
    default: percent = 0; break;
  }
  SetLayeredLook(m_hWnd, RGB(255, 255, 255), AlphaForPercent(percent), LWA_ALPHA);
  Invalidate(TRUE);
  UpdateWindow();
}
