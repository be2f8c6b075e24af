/*
 * Toolbar for the panes that takes each button's tip from its command's language string, refreshes
 * the tips whenever buttons are laid out anew, and lets the parent pane update the buttons during
 * idle processing.
 */
#include "app/CExtToolBar.h"

#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/AfxWinConstants.h"
#include "framework/ui/CDC.h"
#include "kit/CBCGPToolbarButton.h"
#include "support/Localisation.h"

IMPLEMENT_DYNCREATE(CExtToolBar, CBCGPToolBar)

BEGIN_MESSAGE_MAP(CExtToolBar, CBCGPToolBar)
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BOOL CExtToolBar::OnUserToolTip(CBCGPToolbarButton* pButton, CString& strTTText) const {
  if (pButton == nullptr) return FALSE;
  // For a string "Open\nOpen a lecture\nmore" the tip is "Open a lecture"; without a second line
  // feed the whole rest is the tip, and "Open\n\n" gives FALSE.
  const CString text = LangLoadString(pButton->m_nID);
  const int first = text.Find(u'\n');
  if (text.IsEmpty() || first < 0) return FALSE;
  const CString rest = text.Mid(first + 1);
  const int second = rest.Find(u'\n');
  strTTText = second < 0 ? rest : rest.Left(second);
  return !strTTText.IsEmpty();
}

void CExtToolBar::AdjustLocations() {
  CBCGPToolBar::AdjustLocations();
  // Tips are refreshed only once there are buttons and the window exists.
  if (GetCount() > 0 && m_hWnd != nullptr) UpdateTooltips();
}

BOOL CExtToolBar::OnEraseBkgnd(CDC*) { return TRUE; }

// The pane, not the main frame, decides the buttons' states; a hidden pane's toolbar is left alone.
LRESULT CExtToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (IsWindowVisible()) {
    if (CWnd* pane = GetParent()) OnUpdateCmdUI(pane, static_cast<BOOL>(wParam));
  }
  return 0;
}
