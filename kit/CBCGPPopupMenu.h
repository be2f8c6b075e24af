// The kit's popup menu: a window showing the items of a menu (a copy of it, with the images the
// toolbars registered for their commands), opened at a screen point and kept on the screen.
// The pointer or the arrow keys highlight items, a popup item opens its sub-menu beside it, a
// click or Enter on a command closes the menu and posts the command to the menu's command
// window; Esc, a click elsewhere or the menu losing activation closes it. The window deletes
// itself when it closes.
#pragma once

#include <vector>

#include "framework/ui/CWnd.h"

class CBCGPPopupMenu : public CWnd {
  DECLARE_DYNAMIC(CBCGPPopupMenu)

 public:
  CBCGPPopupMenu() = default;
  ~CBCGPPopupMenu() override;

  // Opens the menu with its top-left corner at (x, y) in screen coordinates. The owner receives
  // WM_INITMENUPOPUP for the copy first (its update handlers set the items' states). Commands
  // go to the owner with bOwnMessage, else to the owner's top-level window. Menus cannot be
  // customised, so bLocked changes nothing. FALSE (and the object deleted) when the menu is
  // empty or the window cannot be made.
  using CWnd::Create;
  virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE);

  // The root menu open now, or NULL.
  static CBCGPPopupMenu* GetActiveMenu();

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  UINT GetItemID(int i) const;  // 0 for separators and popup items
  CString GetItemText(int i) const;
  CRect GetItemRect(int i) const;  // client coordinates
  BOOL IsItemEnabled(int i) const;
  int GetHighlightedItem() const { return m_iHighlight; }
  // The sub-menu open beside this menu, and the menu this one is the sub-menu of.
  CBCGPPopupMenu* GetSubMenu() const { return m_pSubMenu; }
  CBCGPPopupMenu* GetParentPopupMenu() const { return m_pParentMenu; }
  // The window that receives the commands.
  HWND GetCommandWindow() const { return m_hWndCommand; }

  // Closes the whole menu (this one, its sub-menus and the menus it belongs to).
  void CloseMenu();

 protected:
  struct Item {
    UINT id = 0;
    CString text;
    CString accel;
    BOOL separator = FALSE;
    BOOL grayed = FALSE;
    BOOL checked = FALSE;
    HMENU hSubMenu = nullptr;
    CRect rect;
  };

  BOOL CreateWindowAt(CWnd* pOwner, int x, int y, BOOL bSubMenu, const CRect* pExclude);
  void LoadItems(HMENU hMenu);
  CSize LayOut();
  int HitTest(CPoint point) const;
  void Highlight(int i);
  void OpenSubMenu(int i);
  void CloseSubMenu();
  void Choose(int i);
  CBCGPPopupMenu* Root();
  CBCGPPopupMenu* Deepest();
  void DrawItem(CDC& dc, int i);

  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  void OnCancelMode();
  void OnDestroy();
  void PostNcDestroy() override;

  std::vector<Item> m_items;
  HMENU m_hMenuOwned = nullptr;  // the root's copy; sub-menus show parts of it
  HMENU m_hMenuShown = nullptr;  // the sub-menu of the copy a sub-menu window shows
  HWND m_hWndCommand = nullptr;
  int m_iHighlight = -1;
  int m_cxImageColumn = 24;
  CBCGPPopupMenu* m_pSubMenu = nullptr;
  CBCGPPopupMenu* m_pParentMenu = nullptr;

  DECLARE_MESSAGE_MAP()
};

// A deep copy of a menu and its sub-menus; the caller destroys it.
HMENU KitCopyMenu(HMENU hMenu);
