/*
 * The main frame is a menu-less popup covering the screen, optionally top-most, registers the
 * drawing menu's images, takes status strings from the language file and shows or hides a small
 * close tool near the top right corner.
 */
#include "app/CMainFrame.h"

#include "app/CAppContext.h"
#include "framework/ui/AfxMsgMap.h"
#include "kit/CBCGPToolBar.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/Localisation.h"

namespace {
// Registered once at start-up; its handler returns 0 and does nothing else.
const UINT kResetToolbarMessage = ::RegisterWindowMessageW(u"BCGTOOLBAR_RESETTOOLBAR");
}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CBCGPFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CBCGPFrameWnd)
  ON_WM_CREATE()
  ON_REGISTERED_MESSAGE(kResetToolbarMessage, OnResetToolbar)
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTW& cs) {
  cs.cx = ::GetSystemMetrics(SM_CXSCREEN);
  cs.cy = ::GetSystemMetrics(SM_CYSCREEN);
  cs.x = 0;
  cs.y = 0;
  cs.style = WS_POPUP;
  cs.hMenu = nullptr;
  return CBCGPFrameWnd::PreCreateWindow(cs);
}

// The frame's edge, whatever the window system gives it, lies off the screen: the client area is
// exactly the screen at (0, 0).
int CMainFrame::OnCreate(LPCREATESTRUCTW lpcs) {
  if (CBCGPFrameWnd::OnCreate(lpcs) == -1) return -1;
  CRect rect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
  // Without the top-most option SWP_NOZORDER keeps the window's place in the z-order; with it the
  // window goes above every window that is not top-most.
  const BOOL topmost = GetAppContext()->m_option.m_bTopMost;
  ::SetWindowPos(m_hWnd, topmost ? HWND_TOPMOST : nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOACTIVATE | (topmost ? 0 : SWP_NOZORDER));
  // The drawing menu shows these images beside its commands.
  CBCGPToolBar::AddImagesFromToolBar(IDR_DRAW_TOOLS_IMAGES, IDB_DRAW_TOOLS_IMAGES);
  CBCGPToolBar::AddImagesFromToolBar(IDR_DRAW_WIDTH_IMAGES, IDB_DRAW_WIDTH_IMAGES);
  CBCGPToolBar::AddImagesFromToolBar(IDR_DRAW_BOARD_IMAGES, IDB_DRAW_BOARD_IMAGES);
  CBCGPToolBar::AddImagesFromToolBar(IDR_DRAW_COLOR_IMAGES, IDB_DRAW_COLOR_IMAGES);
  return 0;
}

LRESULT CMainFrame::OnResetToolbar(WPARAM, LPARAM) { return 0; }

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const {
  // The status text is the string's first line, up to its first line feed.
  rMessage = LangLoadString(nID);
  const int lf = rMessage.Find(u'\n');
  if (lf >= 0) rMessage = rMessage.Left(lf);
}

void CMainFrame::vShowCloseTool(int boardId) {
  if (!m_wndCloseTool.Create()) return;
  const int screen = ::GetSystemMetrics(SM_CXSCREEN);
  m_wndCloseTool.m_nCloseImage = IDB_CLOSE_TOOL;
  m_wndCloseTool.m_btnClose.SetBitmapsById(IDB_CLOSE_TOOL, 0, 0);
  m_wndCloseTool.m_btnClose.SetToolTipText(LangGetText(u"36", u"Close the Tool"));
  // Close button alone: 48 wide at screen width minus 58, so the right edge is 10 pixels from the
  // screen's; for board 1000 the return button is added and the tool is 96 wide at minus 106, with
  // the same right edge.
  int x = screen - 58;
  int width = 48;
  if (boardId == 1000) {
    m_wndCloseTool.m_nReturnImage = IDB_RETURN_TO;
    m_wndCloseTool.m_strReturnTip = LangGetText(u"39", u"Return to 操作窗口");
    m_wndCloseTool.m_btnReturn.SetBitmapsById(IDB_RETURN_TO, 0, 0);
    m_wndCloseTool.m_btnReturn.SetToolTipText(m_wndCloseTool.m_strReturnTip);
    x = screen - 106;
    width = 96;
  }
  // 5 pixels below the top and 48 high, placed after the frame in the z-order, then shown and
  // brought to the foreground.
  m_wndCloseTool.SetWindowPos(this, x, 5, width, 48, 0);
  m_wndCloseTool.ShowWindow(SW_SHOW);
  m_wndCloseTool.SetForegroundWindow();
}

void CMainFrame::vHideCloseTool() {
  if (m_wndCloseTool.m_hWnd != nullptr) m_wndCloseTool.ShowWindow(SW_HIDE);
}
