/*
 * Adds a file browse button at the right of an edit by taking its width from the non-client area.
 * OnNcCalcSize narrows the client area, and OnNcPaint draws the button after the default frame. A
 * non-client press on the button captures the mouse, and the release opens a file dialog if it
 * happens over the button. The button's geometry is kept relative to the window's top left corner,
 * and screen points are converted to it.
 */
#include "kit/CBCGPEdit.h"

#include <algorithm>

#include "framework/ui/CWindowDC.h"
#include "framework/ui/dialogs/CFileDialog.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/gdi/text/Text.h"

IMPLEMENT_DYNAMIC(CBCGPEdit, CEdit)

BEGIN_MESSAGE_MAP(CBCGPEdit, CEdit)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_WM_NCPAINT()
ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDown)
ON_WM_LBUTTONUP()
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

CBCGPEdit::~CBCGPEdit() {
  if (m_hWnd) DestroyWindow();
}

void CBCGPEdit::EnableFileBrowseButton(LPCWSTR lpszDefExt, LPCWSTR lpszFilter) {
  m_Mode = BrowseMode_File;
  m_strDefExt = lpszDefExt ? CString(lpszDefExt) : CString();
  m_strFilter = lpszFilter ? CString(lpszFilter) : CString();
  // The frame change makes the window recompute its client area; when the window does not exist
  // yet, Create does this instead.
  RecalcFrame();
}

void CBCGPEdit::RecalcFrame() {
  if (m_hWnd)
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL CBCGPEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CEdit::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
  if (m_Mode != BrowseMode_None) RecalcFrame();
  return TRUE;
}

CRect CBCGPEdit::GetBrowseButtonRect() const {
  if (m_Mode == BrowseMode_None || !m_hWnd) return CRect();
  CRect window;
  GetWindowRect(&window);
  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  client.OffsetRect(-window.left, -window.top);
  // The button sits right of the client area, spans the client's top to bottom, and uses
  // window-relative coordinates that match a window DC.
  return CRect(client.right, client.top, client.right + kBrowseButtonWidth, client.bottom);
}

BOOL CBCGPEdit::BrowseButtonHit(CPoint screen) const {
  CRect window;
  GetWindowRect(&window);
  return GetBrowseButtonRect().PtInRect(CPoint(screen.x - window.left, screen.y - window.top));
}

LRESULT CBCGPEdit::OnNcCalcSize(WPARAM, LPARAM lParam) {
  // The default handling computes the usual client rectangle first. Its right edge then moves in
  // by the button width, but never past the left edge, so an edit that is too narrow gets a
  // zero-width client area.
  LRESULT result = Default();
  auto* rect = reinterpret_cast<RECT*>(lParam);
  if (rect && m_Mode != BrowseMode_None) rect->right = std::max(rect->left, rect->right - kBrowseButtonWidth);
  return result;
}

void CBCGPEdit::OnNcPaint() {
  Default();
  if (m_Mode == BrowseMode_None) return;
  CWindowDC dc(this);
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

// A press (or a quick second press) on the button holds the mouse until the button is let go.
LRESULT CBCGPEdit::OnNcLButtonDown(WPARAM, LPARAM lParam) {
  if (m_Mode == BrowseMode_None || !BrowseButtonHit(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))) return Default();
  m_bButtonPressed = TRUE;
  // The capture makes the release arrive here as WM_LBUTTONUP even outside the window, and
  // returning 0 keeps the default handling out of the press.
  SetCapture();
  CWindowDC dc(this);
  DrawBrowseButton(dc);
  return 0;
}

void CBCGPEdit::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_bButtonPressed) {
    CEdit::OnLButtonUp(nFlags, point);
    return;
  }
  m_bButtonPressed = FALSE;
  ::ReleaseCapture();
  {
    CWindowDC dc(this);
    DrawBrowseButton(dc);
  }
  // The release point comes in client coordinates, while BrowseButtonHit expects screen ones.
  // Letting go off the button opens nothing.
  ClientToScreen(&point);
  if (BrowseButtonHit(point)) OnBrowse();
}

void CBCGPEdit::OnBrowse() {
  CString current;
  GetWindowText(current);
  // An empty extension or filter is passed as null, and the current text is offered as the file
  // name.
  CFileDialog dlg(TRUE, m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strDefExt), current,
                  OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, m_strFilter.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strFilter),
                  GetParent());
  // Cancelling leaves the text and the modified flag unchanged.
  if (dlg.DoModal() != IDOK) return;
  SetWindowText(dlg.GetPathName());
  m_bModified = TRUE;
  OnAfterUpdate();
}

BOOL CBCGPEdit::OnChange() {
  m_bModified = TRUE;
  return FALSE;  // the parent hears of the change as well
}
