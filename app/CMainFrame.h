// The drawing layer's frame: the application's main window, a hidden borderless popup whose client
// area is exactly the screen, holding the lecture's drawing view. The drawing view's show states
// show and hide it; its close-tool window puts the close and return buttons over the frozen screen.
#pragma once

#include "app/CCloseToolWnd.h"
#include "kit/CBCGPFrameWnd.h"

class CMainFrame : public CBCGPFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  CMainFrame() = default;

  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  // The status prompt of a command: its string up to the first line feed.
  void GetMessageString(UINT nID, CString& rMessage) const override;

  // Shows the close-tool window for a board: two buttons over the desktop layer (1000), the close
  // button alone over any other board.
  void vShowCloseTool(int boardId);
  void vHideCloseTool();
  CCloseToolWnd& GetCloseTool() { return m_wndCloseTool; }

 protected:
  int OnCreate(LPCREATESTRUCTW lpcs);
  LRESULT OnResetToolbar(WPARAM wParam, LPARAM lParam);

  CCloseToolWnd m_wndCloseTool;

  DECLARE_MESSAGE_MAP()
};
