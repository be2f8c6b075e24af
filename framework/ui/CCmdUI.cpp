/*
 * Applies an update handler's answers to the item being queried, either a menu item by position or
 * a control window, and drives those queries over a popup menu. DoUpdate asks the target through
 * OnCmdMsg with CN_UPDATE_COMMAND_UI. When no handler touched the enabled state, it asks again in
 * handler-info mode so that items nothing handles can be disabled. AfxUpdateMenuPopup reuses one
 * CCmdUI for the whole menu, resetting its fields for each item.
 */
#include "framework/ui/CCmdUI.h"

#include "framework/ui/AfxWinConstants.h"
#include "framework/ui/CCmdTarget.h"
#include "framework/ui/CMenu.h"
#include "framework/ui/CWnd.h"

void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu) {
    // An item holding a sub-menu is asked about through the sub-menu's first command but stays usable.
    if (!m_pSubMenu) m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
  } else if (m_pOther) {
    // A control losing its enabled state must not keep the focus.
    if (!bOn && ::GetFocus() == m_pOther->GetSafeHwnd()) {
      // WM_NEXTDLGCTL with wParam 0 and lParam FALSE moves the focus to the parent's next control
      // before this one is disabled.
      if (CWnd* parent = m_pOther->GetParent()) parent->SendMessage(WM_NEXTDLGCTL, 0, FALSE);
    }
    m_pOther->EnableWindow(bOn);
  }
  // This is set even for a sub-menu holder, so DoUpdate counts any Enable call as handled.
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu) {
    if (!m_pSubMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    return;
  }
  // Only a control that reports itself as a button gets BM_SETCHECK; other controls ignore
  // SetCheck.
  if (m_pOther && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON))
    m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

void CCmdUI::SetRadio(BOOL bOn) {
  // A menu radio mark is used only when turning on; turning off, and every control, falls back to
  // SetCheck.
  if (m_pMenu && !m_pSubMenu && bOn) {
    m_pMenu->CheckMenuRadioItem(m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
    return;
  }
  SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCWSTR lpszText) {
  if (m_pMenu) {
    if (m_pSubMenu || !lpszText) return;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<LPWSTR>(lpszText);
    ::SetMenuItemInfoW(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
    return;
  }
  if (m_pOther && lpszText) m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  // Id 0 and ids whose low word is 0xFFFF are skipped and count as handled.
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF || !pTarget) return TRUE;
  m_bEnableChanged = FALSE;
  BOOL result = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged && m_nID < 0xF000) {
    AFX_CMDHANDLERINFO info{nullptr};
    // In handler-info mode the target only reports whether a command handler exists, so Enable
    // gets TRUE or FALSE without running any command.
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return result;
}

void AfxUpdateMenuPopup(CCmdTarget* pTarget, CMenu* pPopupMenu, BOOL bDisableIfNoHandler) {
  if (!pTarget || !pPopupMenu) return;
  CCmdUI state;
  state.m_pMenu = pPopupMenu;
  state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
    if (state.m_nID == 0) continue;  // a separator
    state.m_pSubMenu = nullptr;
    // GetMenuItemID gives 0xFFFFFFFF for an item that opens a sub-menu.
    if (state.m_nID == 0xFFFFFFFFu) {
      state.m_pSubMenu = pPopupMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
      if (!state.m_pSubMenu || state.m_pSubMenu->GetMenuItemCount() == 0) continue;
      state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
      if (state.m_nID == 0 || state.m_nID == 0xFFFFFFFFu) continue;
      // The holder is updated without disabling, so the sub-menu still opens when its first
      // command lacks a handler.
      state.DoUpdate(pTarget, FALSE);
      continue;
    }
    state.DoUpdate(pTarget, bDisableIfNoHandler && state.m_nID < 0xF000);
    // A handler that removed items: go on after the items it left in this one's place.
    UINT count = pPopupMenu->GetMenuItemCount();
    // Example: items A B C D E, and C's handler removes C, leaving 4 items. The index becomes
    // 2-(5-4)=1, which is B, a different id, so it stays there, and the loop's increment moves on
    // to D.
    if (count < state.m_nIndexMax) {
      state.m_nIndex -= state.m_nIndexMax - count;
      while (state.m_nIndex < count && pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
        ++state.m_nIndex;
    }
    // The new count becomes the bound, so items a handler added are visited too.
    state.m_nIndexMax = count;
  }
}
