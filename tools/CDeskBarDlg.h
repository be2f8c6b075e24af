// The desk bar: the window that the control panel is built on, kept against a screen edge or
// floating. At start it stands at the rectangle saved in the options, pulled back onto the screen,
// and its closing saves its rectangle. The geometry of docking: the edge a point chooses, the
// bar's rectangle at an edge, and the shown and hidden places of a bar that hides at its edge
// leaving a strip of twice the border width. Edges use the shell's numbers: 0 left, 1 top,
// 2 right, 3 bottom; -2 is floating, -1 none.
#pragma once

#include "framework/ui/CWnd.h"

class CDeskBarDlg : public CWnd {
 public:
  static constexpr int kNone = -1;
  static constexpr int kFloating = -2;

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

  // Shows a desktop notice owned by the bar: the title as its caption, the text, a link (none when
  // empty), the information icon for kinds 0 and 1, warning 2, error 3, none otherwise; it closes
  // itself after the seconds when bAutoClose, else stays until it is closed.
  void ShowPopupMsg(const CString& strTitle, const CString& strText, BOOL bAutoClose, int nSeconds, int nIconKind,
                    const CString& strLink);

  int m_nState = kNone;
  int m_nPendingState = kNone;
  BOOL m_bAutoHide = TRUE;

 protected:
  // Places the bar at the saved rectangle; the panel calls it once its controls are laid out.
  void vInitDocking();
  // Saves the bar's rectangle into the options: the whole screen when maximised.
  void vSaveRect();
  int EffectiveState() const { return m_nPendingState != kNone ? m_nPendingState : m_nState; }

  BOOL m_bFirstDeactivate = FALSE;
};
