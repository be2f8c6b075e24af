// A toolbar button that opens a popup menu of its own (a copy of the menu it was given) below
// itself; the menu's commands go to the toolbar's owner.
#pragma once

#include "kit/CBCGPToolbarButton.h"
#include "platform/window/WinUser.h"

class CBCGPPopupMenu;

class CBCGPToolbarMenuButton : public CBCGPToolbarButton {
  DECLARE_SERIAL(CBCGPToolbarMenuButton)

 public:
  CBCGPToolbarMenuButton() = default;
  CBCGPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText = nullptr);
  ~CBCGPToolbarMenuButton() override;
  CBCGPToolbarMenuButton(const CBCGPToolbarMenuButton&) = delete;
  CBCGPToolbarMenuButton& operator=(const CBCGPToolbarMenuButton&) = delete;

  // The menu the button opens (a copy it owns); NULL for none.
  HMENU GetMenu() const { return m_hMenu; }
  void SetMenu(HMENU hMenu);
  // The popup open now, or NULL.
  CBCGPPopupMenu* GetPopupMenu() const;

  BOOL OnClick(CBCGPToolBar* pToolBar) override;
  // Opens the menu below the button's place on the toolbar; FALSE without a menu.
  virtual BOOL OpenPopupMenu(CBCGPToolBar* pToolBar);

 private:
  HMENU m_hMenu = nullptr;
  HWND m_hWndPopup = nullptr;
};
