/*
 * Replaces the kit's drawing hooks with the program's colour scheme. Button faces and borders fall
 * back to the XP base look under high contrast or low colour depth. Window regions and frame
 * redraws are refused when desktop composition is on. Toolbars, the control dialog and the named
 * panes get their own fills, and every other dialog is filled with the pane colour.
 */
#include "app/CTRVisualManager.h"

#include <algorithm>
#include <cstring>

#include "framework/ui/CDC.h"
#include "framework/ui/CFont.h"
#include "framework/ui/CWindowDC.h"
#include "framework/ui/CWnd.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPDrawManager.h"
#include "kit/CBCGPToolBar.h"
#include "platform/base/Arithmetic.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/WinUser.h"
#include "tools/CDlgControl.h"

IMPLEMENT_DYNCREATE(CTRVisualManager, CBCGPWinXPVisualManager)

namespace {

// The panes of the control panel, known by their class names: a header band over the pane colour.
bool IsPane(CWnd* wnd) {
  static constexpr const char* kPanes[] = {"CMusicWnd", "CToolsWnd", "CTasksWnd", "CBeginMeeting", "CNavPaneTab"};
  // The runtime class name must match exactly, so a class derived from one of these panes is not
  // treated as a pane.
  const char* name = wnd->GetRuntimeClass()->m_lpszClassName;
  for (const char* pane : kPanes) {
    if (std::strcmp(name, pane) == 0) return true;
  }
  return false;
}

// Rows from start to finish, top to bottom.
void FillRows(CDC* dc, const CRect& rect, COLORREF start, COLORREF finish) {
  if (rect.IsRectEmpty()) return;
  CBCGPDrawManager(*dc).FillGradient(rect, start, finish, TRUE);
}

}  // namespace

// A depth of 8 bits per pixel or less counts as a palette display.
bool CTRVisualManager::UsesBaseLook() { return globalData.IsHighContrastMode() || globalData.m_nBitsPerPixel < 9; }

void CTRVisualManager::OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient, CRect rectClip, BOOL bNCArea) {
  if (dynamic_cast<CBCGPToolBar*>(pBar) != nullptr) {
    pDC->FillSolidRect(&rectClient, kPaneBack);
    return;
  }
  CBCGPWinXPVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

// Bands 30 pixels high, white and the band colour alternating in direction, inside a thin frame.
void CTRVisualManager::OnFillButtonFace(CDC* pDC, CRect rect, BCGBUTTON_STATE state) {
  if (UsesBaseLook()) {
    CBCGPWinXPVisualManager::OnFillButtonFace(pDC, rect, state);
    return;
  }
  bool whiteFirst = true;
  // For example, a 70-pixel face gets bands of 30, 30 and 10 rows. The first fades from white to
  // the band colour, the second fades back, and the third starts white again and is cut off at the
  // face's bottom.
  for (int top = rect.top; top < rect.bottom; top += kFaceBandHeight) {
    const CRect band(rect.left, top, rect.right, std::min(top + kFaceBandHeight, static_cast<int>(rect.bottom)));
    FillRows(pDC, band, whiteFirst ? RGB(255, 255, 255) : kFaceBand, whiteFirst ? kFaceBand : RGB(255, 255, 255));
    whiteFirst = !whiteFirst;
  }
  CRect frame = rect;
  frame.DeflateRect(1, 1);
  pDC->Draw3dRect(&frame, kFaceFrameTopLeft, kFaceFrameBottomRight);
}

void CTRVisualManager::OnDrawButtonBorder(CDC* pDC, CRect rect, BCGBUTTON_STATE state) {
  if (UsesBaseLook()) {
    CBCGPWinXPVisualManager::OnDrawButtonBorder(pDC, rect, state);
    return;
  }
  pDC->Draw3dRect(&rect, kBorderOuterTopLeft, kBorderOuterBottomRight);
  rect.DeflateRect(1, 1);
  pDC->Draw3dRect(&rect, RGB(255, 255, 255), kBorderInnerBottomRight);
}

COLORREF CTRVisualManager::OnFillHighlightedItem(CDC* pDC, CRect rect) {
  // For example, a 21-row item starting at top 0 splits at row 10. The upper 10 rows fade to the
  // band colour and the lower 11 fade back to white, and the text colour is returned for the item.
  const int middle = rect.top + rect.Height() / 2;
  FillRows(pDC, CRect(rect.left, rect.top, rect.right, middle), RGB(255, 255, 255), kFaceBand);
  FillRows(pDC, CRect(rect.left, middle, rect.right, rect.bottom), kFaceBand, RGB(255, 255, 255));
  return kHighlightText;
}

BOOL CTRVisualManager::OnSetWindowRegion(CWnd* pWnd, CSize sizeWindow) {
  if (globalData.DwmIsCompositionEnabled() || pWnd == nullptr || pWnd->m_hWnd == nullptr) return FALSE;
  // Each size is one larger because the region leaves out its right and bottom edges; the 9 x 9
  // sets the size of the corner ellipse.
  HRGN region = ::CreateRoundRectRgn(0, 0, sizeWindow.cx + 1, sizeWindow.cy + 1, 9, 9);
  ::SetWindowRgn(pWnd->m_hWnd, region, TRUE);
  return TRUE;
}

// A black line round the window, then the panel colour as thick as the system's frame plus one.
BOOL CTRVisualManager::OnNcPaint(CWnd* pWnd) {
  if (pWnd == nullptr || pWnd->m_hWnd == nullptr) return FALSE;
  CWindowDC dc(pWnd);
  CRect rect;
  pWnd->GetWindowRect(&rect);
  rect.OffsetRect(-rect.left, -rect.top);
  dc.Draw3dRect(&rect, RGB(0, 0, 0), RGB(0, 0, 0));
  // For example, with SM_CXFRAME at 4 there are 5 rings of the panel colour inside the black line.
  const int frames = ::GetSystemMetrics(SM_CXFRAME) + 1;
  for (int i = 0; i < frames; ++i) {
    rect.DeflateRect(1, 1);
    dc.Draw3dRect(&rect, kPanelBack, kPanelBack);
  }
  return TRUE;
}

BOOL CTRVisualManager::OnRedrawFrame(CWnd* pWnd) {
  if (globalData.DwmIsCompositionEnabled() || pWnd == nullptr || pWnd->m_hWnd == nullptr) return FALSE;
  pWnd->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  pWnd->SendMessage(WM_NCPAINT);
  return TRUE;
}

BOOL CTRVisualManager::OnFillDialogBackground(CDC* pDC, CWnd* pDlg, CRect rect) {
  // The control dialog gets the panel colour with an etched line across it: a black row at y 21
  // and a white row just below.
  if (pDlg != nullptr && dynamic_cast<CDlgControl*>(pDlg) != nullptr) {
    pDC->FillSolidRect(&rect, kPanelBack);
    pDC->FillSolidRect(rect.left, kPanelEtchTop, rect.Width(), 1, RGB(0, 0, 0));
    pDC->FillSolidRect(rect.left, kPanelEtchTop + 1, rect.Width(), 1, RGB(255, 255, 255));
    return TRUE;
  }
  if (pDlg != nullptr && IsPane(pDlg)) {
    // The fade is spread over the whole height, then everything below row 60 is painted over with
    // the pane colour. So on a 200-row pane, only the first 60 rows of the fade stay visible.
    FillRows(pDC, rect, kHeaderStart, kPaneBack);
    if (rect.bottom > kPaneHeaderHeight) {
      pDC->FillSolidRect(rect.left, kPaneHeaderHeight, rect.Width(), rect.bottom - kPaneHeaderHeight, kPaneBack);
    }
    return TRUE;
  }
  pDC->FillSolidRect(&rect, kPaneBack);
  return TRUE;
}

void CTRVisualManager::DrawTipText(CDC* pDC, CRect rect, const CString& strText) {
  CFont larger;
  if (globalData.fontTooltip.GetSafeHandle() != nullptr) {
    LOGFONTW lf{};
    globalData.fontTooltip.GetLogFont(&lf);
    // With the usual negative height, subtracting one point's worth of pixels makes the font
    // larger. At 96 dpi, MulDiv(1, 96, 72) rounds 1.33 down to 1 pixel.
    lf.lfHeight -= ::MulDiv(1, pDC->GetDeviceCaps(LOGPIXELSY), 72);
    larger.CreateFontIndirect(&lf);
  }
  // When the kit has no tooltip font or the larger font could not be created, the stock GUI font
  // is used.
  HGDIOBJ font = larger.GetSafeHandle() != nullptr ? larger.GetSafeHandle() : ::GetStockObject(DEFAULT_GUI_FONT);
  HGDIOBJ old = pDC->SelectObject(font);
  pDC->SetTextColor(::GetSysColor(COLOR_INFOTEXT));
  pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(strText, &rect, DT_WORDBREAK);
  pDC->SelectObject(old);
}
