/*
 * Implements a toolbar button that owns a copy of a menu, opens it as a kit popup below itself on
 * a click, and closes the popup and destroys the copy when it is destroyed. The popup is tracked
 * by its window handle and counts as this button's only while it is the active kit menu.
 */
#include "kit/CBCGPToolbarMenuButton.h"

#include "framework/core/CArchive.h"
#include "kit/CBCGPPopupMenu.h"
#include "kit/CBCGPToolBar.h"
#include "platform/window/menu/Menus.h"

IMPLEMENT_SERIAL(CBCGPToolbarMenuButton, CBCGPToolbarButton, 1)

CBCGPToolbarMenuButton::CBCGPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText)
    : CBCGPToolbarButton(uiID, iImage, lpszText) {
  SetMenu(hMenu);
}

CBCGPToolbarMenuButton::~CBCGPToolbarMenuButton() {
  // The popup is closed before the menu copy it was made from is destroyed.
  if (CBCGPPopupMenu* popup = GetPopupMenu()) popup->CloseMenu();
  if (m_hMenu) ::DestroyMenu(m_hMenu);
}

void CBCGPToolbarMenuButton::SetMenu(HMENU hMenu) {
  if (m_hMenu) ::DestroyMenu(m_hMenu);
  // An invalid handle gives no menu; the menu passed in stays the caller's, and only the copy is
  // owned here.
  m_hMenu = hMenu && ::IsMenu(hMenu) ? KitCopyMenu(hMenu) : nullptr;
}

CBCGPPopupMenu* CBCGPToolbarMenuButton::GetPopupMenu() const {
  CBCGPPopupMenu* active = CBCGPPopupMenu::GetActiveMenu();
  // Matching by handle gives NULL once another popup is active or this one has closed.
  return active && active->GetSafeHwnd() == m_hWndPopup ? active : nullptr;
}

BOOL CBCGPToolbarMenuButton::OnClick(CBCGPToolBar* pToolBar) {
  OpenPopupMenu(pToolBar);
  return TRUE;
}

BOOL CBCGPToolbarMenuButton::OpenPopupMenu(CBCGPToolBar* pToolBar) {
  if (!m_hMenu || !pToolBar) return FALSE;
  // The button's bottom-left corner, turned into screen coordinates, is where the menu opens.
  CPoint pt(m_rect.left, m_rect.bottom);
  pToolBar->ClientToScreen(&pt);
  auto* popup = new CBCGPPopupMenu;
  if (!popup->Create(pToolBar->GetOwner(), pt.x, pt.y, m_hMenu, FALSE, TRUE)) return FALSE;
  m_hWndPopup = popup->GetSafeHwnd();
  return TRUE;
}
