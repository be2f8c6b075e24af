/*
 * Hosts a CFOLineTypeControl in a picker window. Mouse and key input go to the control, and its
 * OK, cancel and custom messages are handed on to the owner, after which the popup form hides
 * itself. CFOLineTypePopupWnd places the window near the button, creates it as a popup and takes
 * focus.
 */
#include "canvas/view/CFODropLineTypeWnd.h"

#include "canvas/view/FOPickerSupport.h"

BEGIN_MESSAGE_MAP(CFODropLineTypeWnd, CFOPickerWnd)
ON_MESSAGE(WM_FO_SELECTLINETYPEOK, OnSelectOK)
ON_MESSAGE(WM_FO_SELECTLINETYPECANCEL, OnSelectCancel)
ON_MESSAGE(WM_FO_SELECTLINETYPECUSTOM, OnSelectCustom)
END_MESSAGE_MAP()

CFODropLineTypeWnd::~CFODropLineTypeWnd() {
  if (m_hWnd != nullptr) DestroyWindow();
  delete m_pControl;
}

BOOL CFODropLineTypeWnd::CreatePopup(DWORD /*style*/, const CRect& rect, CWnd* owner, UINT id, int value,
                                     BOOL popup) {
  // The window must exist before the control, because the control is sized from its client
  // rectangle.
  if (!CreatePickerWindow(0, nullptr, WS_POPUP | WS_VISIBLE, rect, owner, id)) return FALSE;
  m_pOwner = owner;
  // A second CreatePopup replaces the earlier control.
  delete m_pControl;
  m_pControl = new CFOLineTypeControl;
  CRect client;
  GetClientRect(&client);
  m_pControl->Init(this, value, client, popup);
  m_bPopup = popup;
  UpdateWindow();
  return TRUE;
}

void CFODropLineTypeWnd::DrawControl(CDC* dc) {
  if (m_pControl != nullptr) m_pControl->OnDraw(dc);
}

CRect CFODropLineTypeWnd::GetLayoutRect() const {
  // Before a control exists, the plain client rectangle is used.
  if (m_pControl != nullptr) return m_pControl->GetClientRect();
  CRect client;
  GetClientRect(&client);
  return client;
}

void CFODropLineTypeWnd::TrackControlAt(CPoint point) {
  if (m_pControl != nullptr) m_pControl->TrackCellAt(point.x, point.y);
}

void CFODropLineTypeWnd::ReleaseControlAt(CPoint point) {
  if (m_pControl != nullptr) m_pControl->OnLButtonUp(point.x, point.y);
}

void CFODropLineTypeWnd::ControlKeyDown(UINT key) {
  if (m_pControl != nullptr) m_pControl->OnKeyDown(key);
}

void CFODropLineTypeWnd::AnswerOwner(UINT message, WPARAM value) {
  ForwardToOwner(message, value);
  // Only the popup form hides. The window is not destroyed here; the button deletes it in
  // TakeAnswer.
  if (m_bPopup) ShowWindow(SW_HIDE);
}

LRESULT CFODropLineTypeWnd::OnSelectOK(WPARAM wParam, LPARAM /*lParam*/) {
  AnswerOwner(WM_FO_SELECTLINETYPEOK, wParam);
  return 0;
}

LRESULT CFODropLineTypeWnd::OnSelectCancel(WPARAM wParam, LPARAM /*lParam*/) {
  AnswerOwner(WM_FO_SELECTLINETYPECANCEL, wParam);
  return 0;
}

LRESULT CFODropLineTypeWnd::OnSelectCustom(WPARAM wParam, LPARAM /*lParam*/) {
  AnswerOwner(WM_FO_SELECTLINETYPECUSTOM, wParam);
  return 0;
}

BOOL CFOLineTypePopupWnd::Create(DWORD flags, const CRect& button, CWnd* owner, int value, int width, int height,
                                 int /*reserved*/) {
  const CRect place = FOPlacePopup(flags, button, width, height);
  // Id 0 and the popup form are always used; focus is taken so keys reach ControlKeyDown.
  if (!CreatePopup(flags, place, owner, 0, value, TRUE)) return FALSE;
  SetFocus();
  return TRUE;
}
