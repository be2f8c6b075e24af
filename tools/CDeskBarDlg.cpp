/*
 * Runs the desk bar as a shell application bar that floats or sits at a screen edge (0 left, 1
 * top, 2 right, 3 bottom, the ABE_ order), either reserving that strip of the screen or
 * auto-hiding to a thin sliver. The constructor copies the docking flag, saved rectangle and edge
 * from the options; vInitDocking fits the rectangle onto the screen and calls AppBarDocking, which
 * registers with the shell, starts the hide timer and begins floating. SetState moves between
 * floating, an edge and removal. Dragging keeps the chosen edge in m_nPendingState until the drag
 * ends, while activation, timer and mouse messages slide an auto-hiding bar in and out. Shell
 * notices reach overridable hooks through the registered message.
 */
#include "tools/CDeskBarDlg.h"

#include <cstdlib>

#include "app/CAppContext.h"
#include "app/CZurererApp.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CWinApp.h"
#include "kit/CBCGPPopupWindow.h"
#include "platform/base/Clock.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/resource/ResourceImages.h"
#include "platform/services/Shell.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/CatchProtocol.h"
#include "support/Localisation.h"
#include "tools/CNotifyPopupWnd.h"

namespace {

// The shell's notices to the bar, registered when the first bar is made (not while the program
// loads, before the window system is set up).
UINT g_nAppBarNotify = 0;
// The auto-hide notice, shown once the hiding is over: the bar often hides while the activation
// moves to another window, and a window made in the middle of that move would disturb it.
UINT g_nShowNotice = 0;

// Command id the popup's link sends when clicked.
constexpr UINT kPopupLinkCommand = 101;

}  // namespace

// Static, so one notice per run however many bars exist.
BOOL CDeskBarDlg::s_bAutoHideNoticeShown = FALSE;

BEGIN_MESSAGE_MAP(CDeskBarDlg, CWnd)
  ON_WM_ACTIVATE()
  ON_WM_TIMER()
  ON_WM_ENTERSIZEMOVE()
  ON_WM_MOVING()
  ON_WM_EXITSIZEMOVE()
  ON_WM_WINDOWPOSCHANGED()
  ON_WM_NCMOUSEMOVE()
  ON_WM_MOUSEMOVE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_COMMAND(ID_SHOW_WINDOW, OnShowWindowCmd)
  ON_REGISTERED_MESSAGE(g_nAppBarNotify, OnAppBarNotify)
  ON_REGISTERED_MESSAGE(g_nShowNotice, OnShowNotice)
END_MESSAGE_MAP()

CDeskBarDlg::CDeskBarDlg() : m_dropTarget(this) {
  if (g_nAppBarNotify == 0) g_nAppBarNotify = RegisterWindowMessageW(u"ZurererAppBarNotify");
  if (g_nShowNotice == 0) g_nShowNotice = RegisterWindowMessageW(u"ZurererDeskBarNotice");
  const CZurererOption& options = GetAppContext()->m_option;
  // The bar works on its own copies of these options and writes edge, rectangle and docking flag
  // back as they change.
  m_bDocked = options.m_bDocking;
  m_rcSaved = options.m_rcDeskBar;
  m_nSavedEdge = options.m_nDockEdge;
}

// ---------------------------------------------------------------------------------------------
// Geometry

int CDeskBarDlg::GetEdgeFromPoint(POINT pt) {
  // Holding Ctrl always floats. So does any point inside the work area shrunk by a scroll-bar
  // width. Elsewhere, |dy|*cx > |dx|*cy compares the point's slope from the centre with the screen
  // diagonal without dividing. On 1920x1080, (1900,540) gives dx 940, dy 0, so edge 2; (960,5)
  // gives dy -535, dx 0, so edge 1.
  if (GetKeyState(VK_CONTROL) < 0) return kFloating;
  CRect work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  work.DeflateRect(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
  if (work.PtInRect(pt)) return kFloating;
  const long cx = GetSystemMetrics(SM_CXSCREEN);
  const long cy = GetSystemMetrics(SM_CYSCREEN);
  const long dx = pt.x - cx / 2;
  const long dy = pt.y - cy / 2;
  if (std::labs(dy) * cx > std::labs(dx) * cy) return dy < 0 ? 1 : 3;
  return dx < 0 ? 0 : 2;
}

// The size is kept and the rect is pushed against the edge, keeping its place along it. For edge 2
// with w 200 on a 1920 screen, the rect becomes 1720..1920. Other values leave rc untouched.
void CDeskBarDlg::GetDockRect(int nEdge, RECT& rc) {
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  const int w = rc.right - rc.left;
  const int h = rc.bottom - rc.top;
  switch (nEdge) {
    case 0: rc = CRect(0, rc.top, w, rc.bottom); break;
    case 1: rc = CRect(rc.left, 0, rc.left + w, h); break;
    case 2: rc = CRect(cx - w, rc.top, cx, rc.bottom); break;
    case 3: rc = CRect(rc.left, cy - h, rc.left + w, cy); break;
    default: break;
  }
}

void CDeskBarDlg::vDockRect(int nEdge, RECT& rc) {
  GetDockRect(nEdge, rc);
  // ABM_QUERYPOS lets the shell shrink the rect away from other bars; an auto-hiding bar skips it
  // because it reserves nothing.
  if (nEdge >= 0 && !m_bAutoHide) AppBarMessage(ABM_QUERYPOS, static_cast<UINT>(nEdge), 0, &rc);
}

CRect CDeskBarDlg::FitSavedRect(CRect rc, CSize size) {
  if (rc.Width() == 0) rc = CRect(CPoint(0, 0), size);
  if (rc.left < 0) rc.OffsetRect(-rc.left, 0);
  if (rc.top < 0) rc.OffsetRect(0, -rc.top);
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  if (rc.right > cx) rc.OffsetRect(cx - rc.right, 0);
  if (rc.bottom > cy) rc.OffsetRect(0, cy - rc.bottom);
  return rc;
}

// Hiding leaves a strip two border widths deep on screen. Example: left edge, w 300, border 1
// gives x = 2-300 = -298. FALSE means nothing to move: not auto-hiding, no edge, or already in
// place.
BOOL CDeskBarDlg::AdjustAutoHideRect(BOOL bShow, RECT& rc) const {
  const int edge = EffectiveState();
  if (edge < 0 || !m_bAutoHide) return FALSE;
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  const int stripX = 2 * GetSystemMetrics(SM_CXBORDER);
  const int stripY = 2 * GetSystemMetrics(SM_CYBORDER);
  const int w = rc.right - rc.left;
  const int h = rc.bottom - rc.top;
  CPoint corner(rc.left, rc.top);
  switch (edge) {
    case 0: corner.x = bShow ? 0 : stripX - w; break;
    case 1: corner.y = bShow ? 0 : stripY - h; break;
    case 2: corner.x = bShow ? cx - w : cx - stripX; break;
    default: corner.y = bShow ? cy - h : cy - stripY; break;
  }
  if (corner.x == rc.left && corner.y == rc.top) return FALSE;
  rc = CRect(corner, CSize(w, h));
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Registration and state

UINT_PTR CDeskBarDlg::AppBarMessage(DWORD dwMessage, UINT nEdge, LPARAM lParam, RECT* prc) {
  APPBARDATA abd{};
  abd.cbSize = sizeof(abd);
  abd.hWnd = m_hWnd;
  abd.uCallbackMessage = g_nAppBarNotify;
  abd.uEdge = nEdge;
  // The rect goes in and is copied back, because calls such as ABM_QUERYPOS adjust it.
  if (prc != nullptr) abd.rc = *prc;
  abd.lParam = lParam;
  const UINT_PTR result = SHAppBarMessage(dwMessage, &abd);
  if (prc != nullptr) *prc = abd.rc;
  return result;
}

void CDeskBarDlg::vInitDocking() {
  zurerer::RunGuarded(u"CDeskBarDlg", u"vInitDocking", [&] {
    m_dropTarget.Register(this);
    ShowInTaskBar(TRUE);
    CRect now;
    GetWindowRect(&now);
    // The fitted rect is written back so later saves start from a rect that is on screen.
    m_rcSaved = FitSavedRect(m_rcSaved, now.Size());
    GetAppContext()->m_option.m_rcDeskBar = m_rcSaved;
    SetWindowPos(nullptr, m_rcSaved.left, m_rcSaved.top, m_rcSaved.Width(), m_rcSaved.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Makes the first deactivation load m_nSavedEdge as the pending edge.
    m_bFirstDeactivate = TRUE;
    AppBarDocking(m_bDocked);
  });
}

void CDeskBarDlg::AppBarDocking(BOOL bDock) {
  zurerer::RunGuarded(u"CDeskBarDlg", u"AppBarDocking", [&] {
    // Once registered, the bar stays so until it is destroyed.
    if (!bDock || m_bAppBarOn) return;
    // The flag is set before the docking check, so even an undocked bar counts as on, and later
    // calls return at once.
    m_bAppBarOn = TRUE;
    if (!m_bDocked) return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (GetWindowPlacement(&placement) && placement.showCmd == SW_SHOWMINIMIZED) {
      placement.showCmd = SW_RESTORE;
      SetWindowPlacement(&placement);
    }
    SetTimer(kHideTimer, kHideTimerMs);
    // Kept so that a later ABN_STATECHANGE can tell which shell bits changed.
    m_nShellState = static_cast<UINT>(AppBarMessage(ABM_GETSTATE, 0));
    AppBarMessage(ABM_NEW, 0);
    GetWindowRect(&m_rcFloat);
    // A newly registered bar starts floating at its current rectangle.
    SetState(kFloating);
    ShowInTaskBar(FALSE);
    vMakeTopmost();
  });
}

void CDeskBarDlg::SetState(int nState) {
  zurerer::RunGuarded(u"CDeskBarDlg", u"SetState", [&] {
    // Any auto-hide registration the bar holds on an edge is released first, so a change of state
    // never leaves an old edge held.
    for (UINT edge = ABE_LEFT; edge <= ABE_BOTTOM; ++edge) {
      if (reinterpret_cast<HWND>(AppBarMessage(ABM_GETAUTOHIDEBAR, edge)) == m_hWnd) {
        AppBarMessage(ABM_SETAUTOHIDEBAR, edge, FALSE);
        break;
      }
    }
    if (nState == kFloating) {
      m_nState = kFloating;
      RECT none{};
      // A floating bar stays registered but reserves an empty rectangle.
      AppBarMessage(ABM_SETPOS, static_cast<UINT>(kFloating), 0, &none);
      SetWindowPos(nullptr, m_rcFloat.left, m_rcFloat.top, m_rcFloat.Width(), m_rcFloat.Height(),
                   SWP_NOACTIVATE | SWP_NOZORDER);
    } else if (nState == kNone) {
      m_nState = kNone;
      AppBarMessage(ABM_REMOVE, 0);
    } else {
      const UINT edge = static_cast<UINT>(nState);
      // Another program's auto-hide bar has this edge: the request is dropped.
      if (AppBarMessage(ABM_GETAUTOHIDEBAR, edge) != 0) return;
      const int old = m_nState;
      m_nState = nState;
      // If the shell refuses auto-hide, the old state comes back, auto-hide stays off, and the
      // hook is told.
      if (m_bAutoHide && !AppBarMessage(ABM_SETAUTOHIDEBAR, static_cast<UINT>(EffectiveState()), TRUE)) {
        m_bAutoHide = FALSE;
        m_nState = old;
        OnAutoHideConflict();
        return;
      }
      // The new edge is written to the options before the bar is moved there.
      GetAppContext()->m_option.m_nDockEdge = m_nState;
      CRect rc;
      GetWindowRect(&rc);
      vDockRect(EffectiveState(), rc);
      if (m_bAutoHide) {
        // A bar that hides reserves no part of the screen.
        RECT none{};
        AppBarMessage(ABM_SETPOS, ABE_LEFT, 0, &none);
      } else {
        AppBarMessage(ABM_SETPOS, edge, 0, &rc);
      }
      // The result is ignored; a hidden bar's target is moved to its strip before the slide.
      AdjustAutoHideRect(m_bShown, rc);
      SlideWindow(rc);
    }
    AppBarMessage(ABM_ACTIVATE, 0);
    OnDockStateHint(FALSE, nState);
  });
}

void CDeskBarDlg::ShowInTaskBar(BOOL bOn) {
  m_bInTaskBar = bOn;
  ShowWindow(SW_HIDE);
  // The bar is hidden and shown around the style change so the task bar adds or drops its button.
  if (bOn) ModifyStyleEx(WS_EX_TOOLWINDOW, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  else ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW, SWP_FRAMECHANGED);
  ShowWindow(SW_SHOWNORMAL);
}

// Making the bar topmost may fail; the bar then stays where it is in the z-order.
void CDeskBarDlg::vMakeTopmost() { ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// ---------------------------------------------------------------------------------------------
// Showing and hiding at the edge

void CDeskBarDlg::SlideWindow(const RECT& rcTarget) {
  const CRect target(rcTarget);
  CRect start;
  GetWindowRect(&start);
  constexpr UINT kStep = SWP_NOACTIVATE | SWP_NOZORDER | SWP_FRAMECHANGED;
  if (!EqualRect(&start, &target)) {
    const DWORD t0 = GetTickCount();
    // Busy-waits for kSlideMs on this thread, interpolating each coordinate by elapsed time.
    // Halfway from left 0 to -298, left is 0-(298*1/2) = -149. The final SetWindowPos always lands
    // exactly on the target, whatever the rounding, even if no slide ran.
    for (DWORD elapsed = 0; (elapsed = GetTickCount() - t0) < kSlideMs;) {
      const auto step = [elapsed](long from, long to) {
        return static_cast<int>(from - (from - to) * static_cast<long>(elapsed) / static_cast<long>(kSlideMs));
      };
      SetWindowPos(nullptr, step(start.left, target.left), step(start.top, target.top),
                   step(start.Width(), target.Width()), step(start.Height(), target.Height()), kStep);
      UpdateWindow();
    }
  }
  SetWindowPos(nullptr, target.left, target.top, target.Width(), target.Height(), kStep);
  UpdateWindow();
}

void CDeskBarDlg::ShowAutoHideBar(BOOL bShow, BOOL bAnimate) {
  zurerer::RunGuarded(u"CDeskBarDlg", u"ShowAutoHideBar", [&] {
    if (!m_bAppBarOn) return;
    m_bShown = TRUE;
    CRect rc;
    GetWindowRect(&rc);
    if (!AdjustAutoHideRect(bShow, rc)) return;
    m_bShown = bShow;
    if (bAnimate) {
      SlideWindow(rc);
    } else {
      SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_FRAMECHANGED);
      UpdateWindow();
    }
    m_bFirstDeactivate = FALSE;
    // The notice comes only after a hide that actually moved the bar.
    if (!bShow) vShowAutoHideNotice();
  });
}

// Tells the user once per run, and at most ten times over all runs, where the bar went.
void CDeskBarDlg::vShowAutoHideNotice() {
  int& count = GetAppContext()->m_option.m_nAutoHideNoticeCount;
  if (s_bAutoHideNoticeShown || count >= kNoticeLimit) return;
  ++count;
  s_bAutoHideNoticeShown = TRUE;
  // wParam carries the edge that OnShowNotice uses for the title.
  PostMessage(g_nShowNotice, static_cast<WPARAM>(EffectiveState()));
}

LRESULT CDeskBarDlg::OnShowNotice(WPARAM wParam, LPARAM) {
  CString title;
  // Edge 0 is left, 2 right and 1 top; any other value reads as bottom.
  switch (static_cast<int>(wParam)) {
    case 0: title = LangGetText(u"15", u"Zurerer docked to screen left edge"); break;
    case 2: title = LangGetText(u"16", u"Zurerer docked to screen right edge"); break;
    case 1: title = LangGetText(u"17", u"Zurerer docked to screen top edge"); break;
    default: title = LangGetText(u"18", u"Zurerer docked to screen bottom edge"); break;
  }
  ShowPopupMsg(title,
               LangGetTextEx(u"19",
                             u"Zurerer is normally hidden but becomes visible\n when you moves the mouse cursor to "
                             u"the screen edge \n with which Zurerer is hided. "),
               TRUE, 3, 0, CString());
  return 0;
}

void CDeskBarDlg::ShowPopupMsg(const CString& strTitle, const CString& strText, BOOL bAutoClose, int nSeconds,
                               int nIconKind, const CString& strLink) {
  zurerer::RunGuarded(u"CDeskBarDlg", u"ShowPopupMsg", [&] {
    auto* popup = new CNotifyPopupWnd;
    popup->SetAnimationType(CBCGPPopupWindow::SLIDE);
    popup->SetAnimationSpeed(49);
    popup->SetTransparency(200);
    popup->SetSmallCaption(FALSE);
    // Seconds become milliseconds; 0 keeps the popup open. Icon kinds 0 and 1 are information, 2
    // warning and 3 error; any other kind shows no icon.
    popup->SetAutoCloseTime(bAutoClose ? nSeconds * 1000 : 0);
    CBCGPPopupWndParams params;
    switch (nIconKind) {
      case 0:
      case 1: params.m_hIcon = LoadIconW(nullptr, IDI_INFORMATION); break;
      case 2: params.m_hIcon = LoadIconW(nullptr, IDI_WARNING); break;
      case 3: params.m_hIcon = LoadIconW(nullptr, IDI_ERROR); break;
      default: break;
    }
    params.m_strText = strText;
    params.m_strURL = strLink;
    params.m_nURLCmdID = kPopupLinkCommand;
    // A popup that fails to create is deleted here; one that succeeds is not.
    if (!popup->Create(this, params, nullptr, CPoint(-1, -1))) {
      delete popup;
      return;
    }
    const HANDLE icon = LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_ZURERER_DOCUMENT), IMAGE_ICON,
                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0);
    popup->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    popup->SetWindowText(strTitle);
  });
}

BOOL CDeskBarDlg::bOwns(HWND hwnd) const {
  // Walks the parent chain, so child windows and dialogs of the bar count as its own. NULL gives
  // FALSE.
  for (HWND h = hwnd; h != nullptr; h = ::GetParent(h))
    if (h == m_hWnd) return TRUE;
  return FALSE;
}

BOOL CDeskBarDlg::bCanHideNow() const {
  if (!m_bAppBarOn || !GetAppContext()->m_bAutoHideAllowed) return FALSE;
  const HWND front = ::GetForegroundWindow();
  // With no foreground window, nothing of the bar's is in front, so hiding is allowed.
  if (front == nullptr) return TRUE;
  return !bOwns(front);
}

void CDeskBarDlg::vSlideInOnDrag() {
  if (m_bDocked && m_bAppBarOn) ShowAutoHideBar(TRUE, TRUE);
}

void CDeskBarDlg::OnShowWindowCmd() {
  ShowWindow(SW_RESTORE);
  ShowAutoHideBar(TRUE, TRUE);
  SetForegroundWindow();
  if (m_bDocked) vMakeTopmost();
}

void CDeskBarDlg::vHideForCapture() {
  ShowWindow(SW_HIDE);
  ShowAutoHideBar(FALSE, FALSE);
  ShowWindow(SW_SHOWNA);
}

void CDeskBarDlg::vCloseDeskBar() {
  // Auto-hide is switched off first so the bar stays in view. A zoomed bar saves the full screen;
  // otherwise the bar is slid in and its shown rect is saved.
  GetAppContext()->m_bAutoHideAllowed = FALSE;
  CRect rc;
  if (IsZoomed()) {
    rc = CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  } else {
    OnShowWindowCmd();
    GetWindowRect(&rc);
  }
  GetAppContext()->m_option.m_rcDeskBar = rc;
}

// ---------------------------------------------------------------------------------------------
// What a subclass may add

void CDeskBarDlg::OnDockStateHint(BOOL, int) {}

void CDeskBarDlg::OnAutoHideConflict() {
  ::MessageBoxW(m_hWnd,
                u"There is already an auto hidden window on this edge. \nOnly one auto hidden window is allowed "
                u"on each edge",
                AfxGetAppName(), MB_OK);
}

void CDeskBarDlg::OnFullScreenApp(BOOL) {}

void CDeskBarDlg::OnPosChanged() {
  // A bar that floats, has no edge or hides reserves nothing that another bar could push.
  if (EffectiveState() < 0 || m_bAutoHide) return;
  SetState(EffectiveState());
}

// The bar keeps its own auto-hide and position settings whatever the shell's task bar does.
void CDeskBarDlg::OnStateChange(UINT, UINT) {}

void CDeskBarDlg::OnWindowArrange(BOOL) {}

void CDeskBarDlg::OnBarDestroy() {}

// ---------------------------------------------------------------------------------------------
// Messages

void CDeskBarDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  if (!m_bAppBarOn) return;
  zurerer::RunGuarded(u"CDeskBarDlg", u"OnActivate", [&] {
    if (nState == WA_ACTIVE) {
      if (m_bDocked && !m_bInTaskBar) {
        vMakeTopmost();
        if (!m_bShown) {
          ShowWindow(SW_RESTORE);
          ShowAutoHideBar(TRUE, TRUE);
          SetForegroundWindow();
        }
      }
    } else if (nState == WA_INACTIVE && GetAppContext()->m_bAutoHideAllowed && IsWindowVisible()) {
      // A bar that is being hidden or destroyed loses the activation too; it has nowhere to slide.
      // Another program coming to the front leaves no active window of ours, or still names the bar.
      HWND other = pWndOther != nullptr ? pWndOther->m_hWnd : ::GetActiveWindow();
      // The bar naming itself counts as no other window, and bOwns(NULL) is FALSE, so the bar
      // hides.
      if (other == m_hWnd) other = nullptr;
      if (!bOwns(other)) {
        if (m_bFirstDeactivate) {
          m_nPendingState = m_nSavedEdge;
          m_bFirstDeactivate = FALSE;
        }
        ShowAutoHideBar(FALSE, TRUE);
      }
    }
    AppBarMessage(ABM_ACTIVATE, 0);
  });
}

void CDeskBarDlg::OnTimer(UINT_PTR nIDEvent) {
  // Hides only when the pointer at the time of the timer message is outside the bar.
  if (nIDEvent == kHideTimer && m_bShown && bCanHideNow()) {
    const DWORD pos = GetMessagePos();
    const CPoint at(GET_X_LPARAM(pos), GET_Y_LPARAM(pos));
    CRect rc;
    GetWindowRect(&rc);
    if (!rc.PtInRect(at)) ShowAutoHideBar(FALSE, TRUE);
  }
  CWnd::OnTimer(nIDEvent);
}

void CDeskBarDlg::OnEnterSizeMove() {
  // The current edge becomes pending, so a drag that never reaches OnMoving keeps it.
  if (m_bAppBarOn) m_nPendingState = EffectiveState();
  CWnd::OnEnterSizeMove();
}

// While the bar is dragged the pointer chooses its edge; at an edge the bar keeps its place along it.
void CDeskBarDlg::OnMoving(UINT fwSide, LPRECT pRect) {
  CWnd::OnMoving(fwSide, pRect);
  if (!m_bAppBarOn) return;
  const DWORD pos = GetMessagePos();
  const int state = GetEdgeFromPoint(CPoint(GET_X_LPARAM(pos), GET_Y_LPARAM(pos)));
  // On the first move from an edge into floating, the proposed rect is replaced by the window's
  // current rect.
  if (state == kFloating && m_nPendingState != kFloating) GetWindowRect(pRect);
  m_nPendingState = state;
  vDockRect(state, *pRect);
  OnDockStateHint(TRUE, state);
}

void CDeskBarDlg::OnExitSizeMove() {
  CWnd::OnExitSizeMove();
  if (!m_bAppBarOn) return;
  const int state = m_nPendingState;
  // Pending is cleared before SetState, so stray moves later do not reuse it.
  m_nPendingState = kNone;
  // The floating place is remembered for SetState(kFloating).
  if (state == kFloating) GetWindowRect(&m_rcFloat);
  SetState(state);
}

void CDeskBarDlg::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
  CWnd::OnWindowPosChanged(lpwndpos);
  // Every move of a registered bar is reported to the shell.
  if (m_bAppBarOn) AppBarMessage(ABM_WINDOWPOSCHANGED, 0);
}

// Touching the strip of a hidden bar brings it back.
void CDeskBarDlg::OnNcMouseMove(UINT nHitTest, CPoint point) {
  if (!m_bAppBarOn) return;
  ShowAutoHideBar(TRUE, TRUE);
  CWnd::OnNcMouseMove(nHitTest, point);
}

// The bar has no frame of its own here, so the strip a hidden bar leaves on the screen is its
// client area: a move over it counts as touching the strip.
void CDeskBarDlg::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bAppBarOn && !m_bShown) ShowAutoHideBar(TRUE, TRUE);
  CWnd::OnMouseMove(nFlags, point);
}

void CDeskBarDlg::OnSize(UINT nType, int cx, int cy) {
  if (nType == SIZE_MINIMIZED) ShowWindow(SW_HIDE);
  CWnd::OnSize(nType, cx, cy);
}

void CDeskBarDlg::OnDestroy() {
  // The hook runs and the docking flag is saved first; the timer and the shell registration go
  // after the base handler.
  OnBarDestroy();
  GetAppContext()->m_option.m_bDocking = m_bDocked;
  CWnd::OnDestroy();
  KillTimer(kHideTimer);
  if (m_bAppBarOn) SetState(kNone);
}

LRESULT CDeskBarDlg::OnAppBarNotify(WPARAM wParam, LPARAM lParam) {
  switch (static_cast<UINT>(wParam)) {
    case ABN_STATECHANGE: {
      const UINT state = static_cast<UINT>(AppBarMessage(ABM_GETSTATE, 0));
      // Only changed auto-hide and always-on-top bits are passed. Example: auto-hide on before and
      // off now gives ABS_AUTOHIDE.
      OnStateChange((state ^ m_nShellState) & (ABS_AUTOHIDE | ABS_ALWAYSONTOP), state);
      m_nShellState = state;
      break;
    }
    case ABN_POSCHANGED: OnPosChanged(); break;
    case ABN_FULLSCREENAPP: OnFullScreenApp(static_cast<BOOL>(lParam)); break;
    case ABN_WINDOWARRANGE: OnWindowArrange(static_cast<BOOL>(lParam)); break;
    default: break;
  }
  return 0;
}
