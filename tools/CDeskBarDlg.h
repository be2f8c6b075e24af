// The desk bar: the window that the control panel is built on, kept against a screen edge or
// floating. At start it stands at the rectangle saved in the options, pulled back onto the screen;
// with docking on it registers with the shell's desk-bar service, and the first time it loses the
// activation it slides to the saved edge and hides there, leaving a strip of twice the border
// width on the screen. It slides back in when the mouse touches the strip, when it is activated,
// when something is dragged over it, on "Show Window" and on a tray click, and hides again when
// it loses the activation or, checked every 400 ms, when the mouse has left it. A drag of the bar
// ends at an edge (docked, keeping its place along the edge) or floating. Edges use the shell's
// numbers: 0 left, 1 top, 2 right, 3 bottom; -2 is floating, -1 none.
#pragma once

#include "framework/ui/CWnd.h"
#include "tools/CDeskBarDropTarget.h"

class CDeskBarDlg : public CWnd {
 public:
  static constexpr int kNone = -1;
  static constexpr int kFloating = -2;
  static constexpr UINT_PTR kHideTimer = 100;
  static constexpr UINT kHideTimerMs = 400;
  static constexpr DWORD kSlideMs = 400;
  static constexpr int kNoticeLimit = 10;

  CDeskBarDlg();

  // The edge a point chooses: floating with Ctrl held or inside the work area shrunk by a scroll
  // bar's width; otherwise the edge the point lies towards from the screen's centre, left or
  // right on the diagonals.
  static int GetEdgeFromPoint(POINT pt);
  // The bar's rectangle at an edge: it keeps its size and its place along the edge. Floating
  // leaves the rectangle as it is.
  static void GetDockRect(int nEdge, RECT& rc);
  // A saved rectangle made to fit the primary screen: a first run's empty one becomes (0, 0, w, h)
  // in the given size, a negative corner moves to 0, a right or bottom beyond the screen moves
  // back to the screen's edge; the size stays.
  static CRect FitSavedRect(CRect rcSaved, CSize size);

  // The shown or hidden place of the bar at its effective edge; FALSE when the bar floats, has no
  // edge, does not hide, or the place is where the rectangle already stands.
  BOOL AdjustAutoHideRect(BOOL bShow, RECT& rc) const;

  // Registers the bar with the shell (TRUE), floating at first, without a task-bar button and on
  // top; nothing when it is registered already. A registered bar stays so until it is destroyed.
  void AppBarDocking(BOOL bDock);
  // Moves the bar to an edge, floating (-2) or out of the shell (-1).
  void SetState(int nState);
  // Slides (bAnimate) or jumps the hiding bar into view or out of it; nothing for a bar that is
  // not registered, floats or does not hide.
  void ShowAutoHideBar(BOOL bShow, BOOL bAnimate);
  // With a task-bar button (TRUE) or as a tool window without one.
  void ShowInTaskBar(BOOL bOn);
  // Moves the bar to the rectangle in 400 ms by the tick count, repainting it at every step.
  void SlideWindow(const RECT& rcTarget);
  // One call of the shell's desk-bar service for this bar; the shell's answer to a rectangle is
  // copied back into it.
  UINT_PTR AppBarMessage(DWORD dwMessage, UINT nEdge, LPARAM lParam = 0, RECT* prc = nullptr);
  // A desktop notice owned by the bar. Icon kinds: 0 and 1 information, 2 warning, 3 error.
  void ShowPopupMsg(const CString& strTitle, const CString& strText, BOOL bAutoClose, int nSeconds, int nIconKind,
                    const CString& strLink);
  // Whether the bar may hide now: registered, allowed by the program, and nothing of its own
  // (a menu, a dialog, a popup) in front.
  BOOL bCanHideNow() const;
  // Something is dragged over the bar: a docked bar comes into view so that it can take the drop.
  void vSlideInOnDrag();
  // "Show Window": back on the screen, in view and in front.
  void OnShowWindowCmd();
  // Before a capture of the screen: a docked bar that hides goes out of view at once, so that only
  // its strip is on the picture. The bar is shown again without taking the activation, which
  // would bring it back into view.
  void vHideForCapture();

  int m_nState = kNone;
  int m_nPendingState = kNone;
  BOOL m_bAutoHide = TRUE;
  BOOL m_bDocked = FALSE;
  BOOL m_bAppBarOn = FALSE;
  BOOL m_bShown = FALSE;
  BOOL m_bInTaskBar = TRUE;
  CRect m_rcFloat;

  // The auto-hide notice shows once per run of the program.
  static BOOL s_bAutoHideNoticeShown;

 protected:
  // Places the bar at the saved rectangle and registers it when docking is on; the panel calls it
  // once its controls are laid out.
  void vInitDocking();
  // The bar's part of closing: no more hiding, the bar in view, and its rectangle (the whole
  // screen when maximised) saved into the options.
  void vCloseDeskBar();
  int EffectiveState() const { return m_nPendingState != kNone ? m_nPendingState : m_nState; }

  // What a subclass may add to the bar's life.
  virtual void OnDockStateHint(BOOL bProposed, int nState);
  virtual void OnAutoHideConflict();
  virtual void OnFullScreenApp(BOOL bOpen);
  virtual void OnPosChanged();
  virtual void OnStateChange(UINT nChanged, UINT nNewState);
  virtual void OnWindowArrange(BOOL bBeginning);
  virtual void OnBarDestroy();

  void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  void OnTimer(UINT_PTR nIDEvent);
  void OnEnterSizeMove();
  void OnMoving(UINT fwSide, LPRECT pRect);
  void OnExitSizeMove();
  void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  void OnNcMouseMove(UINT nHitTest, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnSize(UINT nType, int cx, int cy);
  void OnDestroy();
  LRESULT OnAppBarNotify(WPARAM wParam, LPARAM lParam);
  // Shows the auto-hide notice for the edge in wParam.
  LRESULT OnShowNotice(WPARAM wParam, LPARAM lParam);

  CDeskBarDropTarget m_dropTarget;
  CRect m_rcSaved;
  int m_nSavedEdge = 0;
  BOOL m_bFirstDeactivate = FALSE;
  UINT m_nShellState = 0;

  DECLARE_MESSAGE_MAP()

 private:
  // The docked rectangle at an edge; a bar that does not hide takes the place the shell leaves it.
  void vDockRect(int nEdge, RECT& rc);
  // Whether the bar is the window or among its parents and owners.
  BOOL bOwns(HWND hwnd) const;
  void vMakeTopmost();
  void vShowAutoHideNotice();
};
