/*
 * Hosts a CFODropColorPaletteControl in a picker window. CreatePopup creates the window and a new
 * control laid out to its client area; the drawing, mouse and key hooks forward to the control
 * when one exists. The control posts its choices back here as messages. Each is forwarded to the
 * owner and, except for arrow-key steps, hides the window when it is a popup.
 */
#include "canvas/view/CFODropColorPaletteWnd.h"

#include "canvas/view/FOPickerSupport.h"

BEGIN_MESSAGE_MAP(CFODropColorPaletteWnd, CFOPickerWnd)
ON_MESSAGE(WM_FO_SELECTCOLOROK, OnSelectColorOK)
ON_MESSAGE(WM_FO_SELECTCOLORCANCEL, OnSelectColorCancel)
ON_MESSAGE(WM_FO_SELECTMORECOLOR, OnSelectMoreColor)
END_MESSAGE_MAP()

CFODropColorPaletteWnd::~CFODropColorPaletteWnd() {
  // The window is destroyed before the control it draws is deleted.
  if (m_hWnd != nullptr) DestroyWindow();
  delete m_pControl;
}

BOOL CFODropColorPaletteWnd::CreatePopup(DWORD /*style*/, const CRect& rect, CWnd* owner, UINT id, COLORREF color,
                                         BOOL popup) {
  // The owner's frame keeps its active caption while the popup has the focus, and does not repaint
  // half-way while the popup appears.
  HWND top = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
  while (top != nullptr && (::GetWindowLongW(top, GWL_STYLE) & WS_CHILD)) top = ::GetParent(top);
  if (top != nullptr) ::SendMessageW(top, WM_SETREDRAW, FALSE, 0);
  const BOOL created = CreatePickerWindow(WS_EX_TOOLWINDOW, nullptr, WS_POPUP | WS_VISIBLE, rect, owner, id);
  if (top != nullptr) {
    if (created) ::SendMessageW(top, WM_NCACTIVATE, TRUE, 0);
    ::SendMessageW(top, WM_SETREDRAW, TRUE, 0);
  }
  if (!created) return FALSE;
  m_pOwner = owner;
  // Any control from an earlier creation is replaced; a failed creation keeps the old one.
  delete m_pControl;
  m_pControl = new CFODropColorPaletteControl;
  CRect client;
  GetClientRect(&client);
  m_pControl->Init(this, color, client, popup);
  m_bPopup = popup;
  // The first paint happens at once rather than waiting for queued paint messages.
  UpdateWindow();
  return TRUE;
}

void CFODropColorPaletteWnd::DrawControl(CDC* dc) {
  if (m_pControl != nullptr) m_pControl->OnDraw(dc);
}

CRect CFODropColorPaletteWnd::GetLayoutRect() const {
  if (m_pControl != nullptr) return m_pControl->GetClientRect();
  CRect client;
  GetClientRect(&client);
  return client;
}

void CFODropColorPaletteWnd::TrackControlAt(CPoint point) {
  if (m_pControl != nullptr) m_pControl->TrackCellAt(point.x, point.y);
}

void CFODropColorPaletteWnd::ReleaseControlAt(CPoint point) {
  if (m_pControl != nullptr) m_pControl->OnLButtonUp(point.x, point.y);
}

void CFODropColorPaletteWnd::ControlKeyDown(UINT key) {
  if (m_pControl != nullptr) m_pControl->OnKeyDown(key);
}

LRESULT CFODropColorPaletteWnd::OnSelectColorOK(WPARAM wParam, LPARAM lParam) {
  ForwardToOwner(WM_FO_SELECTCOLOROK, wParam);
  // An arrow-key step keeps a popup open; a final choice hides it.
  if (lParam != FO_PICKER_ARROW_STEP && m_bPopup) ShowWindow(SW_HIDE);
  return 0;
}

LRESULT CFODropColorPaletteWnd::OnSelectColorCancel(WPARAM wParam, LPARAM /*lParam*/) {
  ForwardToOwner(WM_FO_SELECTCOLORCANCEL, wParam);
  if (m_bPopup) ShowWindow(SW_HIDE);
  return 0;
}

LRESULT CFODropColorPaletteWnd::OnSelectMoreColor(WPARAM wParam, LPARAM /*lParam*/) {
  ForwardToOwner(WM_FO_SELECTMORECOLOR, wParam);
  if (m_bPopup) ShowWindow(SW_HIDE);
  return 0;
}
