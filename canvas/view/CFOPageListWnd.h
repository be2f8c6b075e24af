// The board list: a scrolling grid of equal items, one per board of a board manager, each drawn by its
// board. A click, a drag over the items or the arrow keys select a board and make it the manager's
// current board; the right-click menu adds, removes and renames boards. The list observes its manager
// and empties itself when the manager goes away.
//
// The desktop drawing layer (page id 1000) is never reachable through the list: it cannot be selected
// by the mouse or the keys, removed, renamed, or have a board inserted before it. Every list derived
// from this one inherits that guard.
#pragma once

#include "canvas/boards/CFOModelObserver.h"
#include "framework/core/CollectionClasses.h"
#include "framework/core/CString.h"
#include "framework/ui/CFont.h"
#include "framework/ui/CMenu.h"
#include "framework/ui/CWnd.h"
#include "res/resource.h"

class CDC;
class CFOMultiPageModel;
class CFOMultiPageModelManager;

// The page id of the desktop drawing layer.
constexpr int FO_DESKTOP_PAGE_ID = 1000;

class CFOPageListWnd : public CWnd, public CFOModelObserver {
 public:
  CFOPageListWnd();
  ~CFOPageListWnd() override;

  virtual BOOL CreateEx(DWORD style, DWORD exStyle, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual void RemoveAllItems();
  virtual void UpdateLayout(BOOL forceScroll);
  virtual void CreateCaptionFont();
  virtual CMenu* GetContextMenu();
  virtual void UpdateScrollBars(BOOL forceScroll);
  virtual void DrawItems(CDC* dc, const CRect& rcPaint);
  virtual void CalcItemPosition();
  virtual void EnsureItemVisible(CFOMultiPageModel* page);
  virtual void DoPaint(CDC* dc);
  virtual void PrepareItemDC(CDC* dc);
  virtual void OnDraw(CDC* dc);
  virtual void RestoreItemDC(CDC* dc);
  // Every manager notification other than 3084 arrives here; nothing by default.
  virtual void OnOtherNotify(CObject* sender, UINT code, LPARAM value);

  // A NULL manager changes nothing; otherwise the list moves its observer to it and copies its boards.
  void SetPageManager(CFOMultiPageModelManager* manager);
  CFOMultiPageModelManager* GetPageManager() const { return m_pManager; }
  BOOL HasPageManager() const { return m_pManager != nullptr; }

  CFOMultiPageModel* GetSelectedPage() const;
  // The board whose item holds the logical point gets the selected flag; NULL and no change for none.
  CFOMultiPageModel* SelectPageAt(int x, int y);
  void InvalidateItem(const CRect& rect);
  void EnsureVisible(CFOMultiPageModel* page);
  // Columns stored; the left margin of the grid (may be negative when one column is wider than the client).
  int GetLeftMargin();
  // The extent of "X" in the caption font plus 4 in height; (0, 4) without a window.
  CSize GetCaptionSize();
  void DeviceToLogical(CPoint* point);
  int GetColumns() const { return m_nColumns; }
  const CObList& GetPages() const { return m_pages; }

  BOOL OnModelNotify(CObject* sender, UINT code, LPARAM value) override;

  // Whether the list may select, remove or rename the board (the desktop layer is refused).
  static BOOL IsListable(const CFOMultiPageModel* page);

 protected:
  static int PageId(const CFOMultiPageModel* page);
  int PageIndex(const CFOMultiPageModel* page) const;
  CFOMultiPageModel* PageAt(int index) const;
  // Gives the board the selected flag and takes it from the board that had it, repainting both.
  void MoveSelection(CFOMultiPageModel* page);
  // The key navigation's target index from the index and the key; the index itself for other keys.
  int NavigateIndex(int index, UINT key) const;
  void ScrollTo(int pos);

  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnSize(UINT type, int cx, int cy);
  void OnVScroll(UINT code, UINT pos, CWnd* bar);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnContextMenu(CWnd* wnd, CPoint pos);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  UINT OnGetDlgCode();
  void OnSysColorChange();
  void OnAddPage();
  void OnRemovePage();
  void OnPageCaption();

  CFOMultiPageModelManager* m_pManager = nullptr;
  CObList m_pages;
  int m_nColumns = 0;
  CMenu* m_pContextMenu = nullptr;
  int m_nScrollBarWidth;
  int m_nItemWidth = 100;
  int m_nItemHeight = 100;
  int m_nGap = 20;
  COLORREF m_crBack = 0xE7E7E7;
  CWnd* m_pParent = nullptr;
  CString m_strFaceName;
  int m_nFontHeight = 0;
  COLORREF m_crText = 0;
  int m_nWeight = 400;
  BOOL m_bItalic = FALSE, m_bUnderline = FALSE, m_bStrikeOut = FALSE;
  CFont* m_pCaptionFont = nullptr;
  CRect m_rcClient;
  int m_nSavedDC = 0;

  DECLARE_MESSAGE_MAP()
};
