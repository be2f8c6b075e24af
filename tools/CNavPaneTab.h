// The boards pane: the lecture's boards as thumbnails under a toolbar of five commands: a new board,
// remove, rename, a plain background colour and export as a BMP file. It works on the board manager
// its list is bound to; the drawing view follows that manager's current board by itself. The
// desktop drawing layer (page id 1000, always the first board) is not shown, and the pane's own
// commands never select, remove, rename or recolour it.
#pragma once

#include "app/CExtToolBar.h"
#include "kit/CBCGPWnd.h"
#include "tools/CBoardListWnd.h"

class CFOBitmap;
class CFOColorPopupWnd;
class CFOMultiPageModel;
class CCmdUI;

class CNavPaneTab : public CBCGPWnd {
  DECLARE_DYNCREATE(CNavPaneTab)

 public:
  static constexpr UINT kListId = 121;
  static constexpr UINT kToolBarId = 122;

  CNavPaneTab() = default;
  ~CNavPaneTab() override;

  // The pane's window on the kit's class "TRVNavPane".
  BOOL Create(CWnd* parent, const CRect& rect, UINT id);
  using CWnd::Create;

  CBoardListWnd& GetBoardList() { return m_wndList; }
  CExtToolBar& GetToolBar() { return m_wndToolBar; }
  COLORREF GetBackColor() const { return m_crBack; }
  CFOColorPopupWnd* GetColorPopup() const { return m_pColorPopup; }
  // The lecture's boards are about to be deleted: the list lets go of them until it is bound again.
  void vReleaseBoards();

  void OnNewPage();
  void OnRemovePage();
  void OnRenamePage();
  void OnBackColor();
  void OnExport();
  // The colour that the next popup opens with; the selected board takes it unless it is the desktop
  // layer or there is none.
  void ApplyBackColor(COLORREF color);
  // The board drawn into a picture of its canvas size; FALSE when the picture cannot be made.
  static BOOL RenderBoard(CFOMultiPageModel* board, CFOBitmap* picture);

 protected:
  // The selected board when it is one the pane may change (not the desktop layer), else NULL.
  CFOMultiPageModel* GetChangeablePage() const;

  int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnUpdateNeedsBoard(CCmdUI* pCmdUI);
  LRESULT OnSelectColorOK(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectColorCancel(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectMoreColor(WPARAM wParam, LPARAM lParam);

  CExtToolBar m_wndToolBar;
  CBoardListWnd m_wndList;
  COLORREF m_crBack = 0xFFFFFF;
  CFOColorPopupWnd* m_pColorPopup = nullptr;

  DECLARE_MESSAGE_MAP()
};
