/*
 * Hosts the more-colours palette in a child window. Input goes to the CFODropPaletteControl, and
 * its OK, cancel and more-colours messages are posted to the parent with wParam and lParam
 * unchanged.
 */
#include "canvas/view/CFODropPaletteWnd.h"

#include "canvas/view/FOPickerSupport.h"

BEGIN_MESSAGE_MAP(CFODropPaletteWnd, CFOPickerWnd)
ON_MESSAGE(WM_FO_SELECTCOLOROK, OnPaletteMessage)
ON_MESSAGE(WM_FO_SELECTCOLORCANCEL, OnPaletteCancel)
ON_MESSAGE(WM_FO_SELECTMORECOLOR, OnPaletteMore)
END_MESSAGE_MAP()

CFODropPaletteWnd::~CFODropPaletteWnd() {
  if (m_hWnd != nullptr) DestroyWindow();
  delete m_pControl;
}

BOOL CFODropPaletteWnd::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id, COLORREF color, BOOL popup) {
  // Unlike the popup pickers, the caller's style is used and a class name is passed. When the
  // window cannot be made, no control is created.
  if (!CreatePickerWindow(0, u"DropPaletteWnd", style, rect, parent, id)) return FALSE;
  m_pOwner = parent;
  delete m_pControl;
  m_pControl = new CFODropPaletteControl;
  CRect client;
  GetClientRect(&client);
  m_pControl->Init(this, color, client, popup);
  m_bPopup = popup;
  UpdateWindow();
  return TRUE;
}

void CFODropPaletteWnd::DrawControl(CDC* dc) {
  if (m_pControl != nullptr) m_pControl->OnDraw(dc);
}

CRect CFODropPaletteWnd::GetLayoutRect() const {
  if (m_pControl != nullptr) return m_pControl->GetClientRect();
  CRect client;
  GetClientRect(&client);
  return client;
}

void CFODropPaletteWnd::TrackControlAt(CPoint point) {
  if (m_pControl != nullptr) m_pControl->TrackCellAt(point.x, point.y);
}

void CFODropPaletteWnd::ReleaseControlAt(CPoint point) {
  if (m_pControl != nullptr) m_pControl->OnLButtonUp(point.x, point.y);
}

void CFODropPaletteWnd::ControlKeyDown(UINT key) {
  if (m_pControl != nullptr) m_pControl->OnKeyDown(key);
}

void CFODropPaletteWnd::DoubleClickAt(CPoint point) {
  // Focus is taken first so keys after a double click reach the palette.
  SetFocus();
  if (m_pControl != nullptr) m_pControl->OnDoubleClick(point.x, point.y);
}

LRESULT CFODropPaletteWnd::OnPaletteMessage(WPARAM wParam, LPARAM lParam) {
  // Posted, not sent, so the parent handles it after the palette's handler returns; a parent
  // without a window gets nothing.
  if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr) m_pOwner->PostMessage(WM_FO_SELECTCOLOROK, wParam, lParam);
  return 0;
}

LRESULT CFODropPaletteWnd::OnPaletteCancel(WPARAM wParam, LPARAM lParam) {
  if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
    m_pOwner->PostMessage(WM_FO_SELECTCOLORCANCEL, wParam, lParam);
  return 0;
}

LRESULT CFODropPaletteWnd::OnPaletteMore(WPARAM wParam, LPARAM lParam) {
  if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr) m_pOwner->PostMessage(WM_FO_SELECTMORECOLOR, wParam, lParam);
  return 0;
}
