/*
 * Window wrappers that own one picker grid, route painting, mouse and keys to it, and turn its
 * posted choice or cancel into a message to the owner, hiding the popup form.
 */
#include "app/CImagePickerWnd.h"

#include "framework/ui/AfxMsgMap.h"

BEGIN_MESSAGE_MAP(CImagePickerWnd, CFOPickerWnd)
  ON_MESSAGE(WM_IMAGEPICKER_CHOSEN, OnChosen)
  ON_MESSAGE(WM_IMAGEPICKER_CANCELLED, OnCancelled)
END_MESSAGE_MAP()

CImagePickerWnd::CImagePickerWnd() : m_pControl(new CImagePickerCtrl) {}

CImagePickerWnd::~CImagePickerWnd() {
  // The window is destroyed while the grid it draws through still exists; only then is the grid
  // freed.
  if (m_hWnd != nullptr) DestroyWindow();
  delete m_pControl;
}

void CImagePickerWnd::DrawControl(CDC* dc) { m_pControl->OnDraw(dc); }

CRect CImagePickerWnd::GetLayoutRect() const {
  // In popup form the layout is the grid's own size; otherwise it is the window's client area.
  if (m_bPopup) return m_pControl->GetControlRect();
  CRect client;
  GetClientRect(&client);
  return client;
}

void CImagePickerWnd::TrackControlAt(CPoint point) { m_pControl->TrackCellAt(point.x, point.y); }

void CImagePickerWnd::ReleaseControlAt(CPoint point) { m_pControl->OnLButtonUp(point.x, point.y); }

void CImagePickerWnd::ControlKeyDown(UINT key) { m_pControl->OnKeyDown(key); }

LRESULT CImagePickerWnd::OnChosen(WPARAM wParam, LPARAM) {
  ForwardToOwner(WM_IMAGEPICKER_CHOSEN, wParam);
  if (m_bPopup) ShowWindow(SW_HIDE);
  return 0;
}

LRESULT CImagePickerWnd::OnCancelled(WPARAM wParam, LPARAM) {
  ForwardToOwner(WM_IMAGEPICKER_CANCELLED, wParam);
  if (m_bPopup) ShowWindow(SW_HIDE);
  return 0;
}

BOOL CImagePickerPopupWnd::Create(DWORD style, int requesterId, const CRect& rect, CWnd* owner, int current, int, int,
                                  int) {
  // The requester id is set before the window exists; if creation fails FALSE is returned and the
  // grid is left uninitialised.
  SetRequesterId(requesterId);
  if (!CreatePickerWindow(0, nullptr, style | WS_POPUP, rect, owner, 0)) return FALSE;
  m_pOwner = owner;
  m_pControl->Init(this, current, TRUE);
  m_bPopup = TRUE;
  UpdateWindow();
  SetFocus();
  return TRUE;
}
