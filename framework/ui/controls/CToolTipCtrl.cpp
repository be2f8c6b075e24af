/*
 * Wraps a tooltip window. Create makes a zero-sized topmost popup owned by the parent. The tool
 * methods all build their TTTOOLINFOW through ToolTipInfo, so adding, moving, retitling and
 * deleting a tool name it by the same hwnd and uId pair the control keys tools on.
 */
#include "framework/ui/controls/CToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

// There are three cases. A rectangle gives a rectangle tool under nIDTool. No rectangle with id 0
// gives the whole-window tool, keyed by the window's own handle. No rectangle with a nonzero id
// keeps the id and an empty rectangle. So a tool added with a rectangle and id 0 is not what
// DelTool(pWnd, 0) looks up.
TTTOOLINFOW ToolTipInfo(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect, LPCWSTR lpszText) {
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  ti.hwnd = pWnd ? pWnd->m_hWnd : nullptr;
  if (lpRect) {
    ti.uId = nIDTool;
    ti.rect = *lpRect;
  } else if (nIDTool == 0) {
    // The whole window is the tool.
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(ti.hwnd);
  } else {
    ti.uId = nIDTool;
  }
  ti.lpszText = const_cast<LPWSTR>(lpszText);
  return ti;
}

}  // namespace

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, u"tooltips_class32", nullptr, WS_POPUP | dwStyle, 0, 0, 0, 0,
                  pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  TTTOOLINFOW ti = ToolTipInfo(pWnd, nIDTool, lpRectTool, lpszText);
  return static_cast<BOOL>(::SendMessageW(m_hWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  TTTOOLINFOW ti = ToolTipInfo(pWnd, nIDTool, nullptr, nullptr);
  ::SendMessageW(m_hWnd, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}
void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  TTTOOLINFOW ti = ToolTipInfo(pWnd, nIDTool, lpRect, nullptr);
  ::SendMessageW(m_hWnd, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}
void CToolTipCtrl::UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  TTTOOLINFOW ti = ToolTipInfo(pWnd, nIDTool, nullptr, lpszText);
  ::SendMessageW(m_hWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}
int CToolTipCtrl::GetToolCount() const { return static_cast<int>(::SendMessageW(m_hWnd, TTM_GETTOOLCOUNT, 0, 0)); }
void CToolTipCtrl::Activate(BOOL bActivate) { ::SendMessageW(m_hWnd, TTM_ACTIVATE, static_cast<WPARAM>(bActivate), 0); }
// TTDT_AUTOMATIC sets the initial, reshow and pop-up delays from this one value.
void CToolTipCtrl::SetDelayTime(UINT nDelay) {
  ::SendMessageW(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay));
}
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
  ::SendMessageW(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELONG(static_cast<WORD>(iTime), 0));
}
int CToolTipCtrl::SetMaxTipWidth(int iWidth) {
  return static_cast<int>(::SendMessageW(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth));
}
void CToolTipCtrl::RelayEvent(LPMSG lpMsg) { ::SendMessageW(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }
void CToolTipCtrl::Pop() { ::SendMessageW(m_hWnd, TTM_POP, 0, 0); }
