#include "kit/CBCGPEdit.h"

#include "framework/ui/CClientDC.h"
#include "framework/ui/dialogs/CFileDialog.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/gdi/text/Text.h"

IMPLEMENT_DYNAMIC(CBCGPEdit, CEdit)

BEGIN_MESSAGE_MAP(CBCGPEdit, CEdit)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

CBCGPEdit::~CBCGPEdit() {
  if (m_hWnd) DestroyWindow();
}

void CBCGPEdit::EnableFileBrowseButton(LPCWSTR lpszDefExt, LPCWSTR lpszFilter) {
  m_Mode = BrowseMode_File;
  m_strDefExt = lpszDefExt ? CString(lpszDefExt) : CString();
  m_strFilter = lpszFilter ? CString(lpszFilter) : CString();
  if (m_hWnd) Invalidate();
}

CRect CBCGPEdit::GetBrowseButtonRect() const {
  if (m_Mode == BrowseMode_None || !m_hWnd) return CRect();
  CRect client;
  GetClientRect(&client);
  return CRect(client.right - kBrowseButtonWidth, client.top, client.right, client.bottom);
}

void CBCGPEdit::OnPaint() {
  Default();
  if (m_Mode == BrowseMode_None) return;
  CClientDC dc(this);
  DrawBrowseButton(dc);
}

void CBCGPEdit::DrawBrowseButton(CDC& dc) {
  CRect rect = GetBrowseButtonRect();
  BCGBUTTON_STATE state = m_bButtonPressed ? ButtonsIsPressed : ButtonsIsRegular;
  CBCGPVisualManager* vm = CBCGPVisualManager::GetInstance();
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  vm->OnFillButtonFace(&dc, rect, state);
  if (m_bButtonPressed) {
    dc.Draw3dRect(&rect, g.clrBtnShadow, g.clrBtnHilite);
  } else {
    dc.Draw3dRect(&rect, g.clrBtnHilite, g.clrBtnShadow);
  }
  CFont* old = dc.SelectObject(&GetGlobalData().fontRegular);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(IsWindowEnabled() ? g.clrBtnText : g.clrGrayedText);
  CString dots(u"...");
  dc.DrawText(dots, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  dc.SelectObject(old);
}

void CBCGPEdit::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!GetBrowseButtonRect().PtInRect(point)) {
    CEdit::OnLButtonDown(nFlags, point);
    return;
  }
  m_bButtonPressed = TRUE;
  SetCapture();
  CClientDC dc(this);
  DrawBrowseButton(dc);
}

void CBCGPEdit::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A quick second click on the button is another press of it.
  if (GetBrowseButtonRect().PtInRect(point)) {
    OnLButtonDown(nFlags, point);
    return;
  }
  CEdit::OnLButtonDblClk(nFlags, point);
}

void CBCGPEdit::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_bButtonPressed) {
    CEdit::OnLButtonUp(nFlags, point);
    return;
  }
  m_bButtonPressed = FALSE;
  ::ReleaseCapture();
  {
    CClientDC dc(this);
    DrawBrowseButton(dc);
  }
  if (GetBrowseButtonRect().PtInRect(point)) OnBrowse();
}

BOOL CBCGPEdit::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  POINT pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  if (nHitTest == HTCLIENT && GetBrowseButtonRect().PtInRect(pt)) {
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
  }
  return CEdit::OnSetCursor(pWnd, nHitTest, message);
}

void CBCGPEdit::OnBrowse() {
  CString current;
  GetWindowText(current);
  CFileDialog dlg(TRUE, m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strDefExt), current,
                  OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, m_strFilter.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strFilter),
                  GetParent());
  if (dlg.DoModal() != IDOK) return;
  SetWindowText(dlg.GetPathName());
  m_bModified = TRUE;
  OnAfterUpdate();
}

BOOL CBCGPEdit::OnChange() {
  m_bModified = TRUE;
  return FALSE;  // the parent hears of the change as well
}
