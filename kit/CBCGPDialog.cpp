/*
 * Routes a dialog's background, control colours, window region and frame painting to the visual
 * manager while its two flags are on. Each handler falls back to the framework dialog when its
 * flag is off or the visual manager declines.
 */
#include "kit/CBCGPDialog.h"

#include "framework/ui/CDC.h"
#include "kit/CBCGPVisualManager.h"

IMPLEMENT_DYNAMIC(CBCGPDialog, CDialog)

BEGIN_MESSAGE_MAP(CBCGPDialog, CDialog)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_SIZE()
ON_WM_NCPAINT()
ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

void CBCGPDialog::EnableVisualManagerStyle(BOOL bEnable, BOOL bNCArea) {
  m_bVisualManagerStyle = bEnable;
  // The frame flag can only be on together with the style flag.
  m_bVisualManagerNCArea = bEnable && bNCArea;
  if (!m_hWnd) return;
  if (m_bVisualManagerNCArea) {
    CRect rect;
    GetWindowRect(&rect);
    // The region is set now because OnSize only sets it at the next resize.
    CBCGPVisualManager::GetInstance()->OnSetWindowRegion(this, rect.Size());
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

BOOL CBCGPDialog::OnEraseBkgnd(CDC* pDC) {
  if (!m_bVisualManagerStyle) return CDialog::OnEraseBkgnd(pDC);
  CRect rect;
  GetClientRect(&rect);
  if (CBCGPVisualManager::GetInstance()->OnFillDialogBackground(pDC, this, rect)) return TRUE;
  return CDialog::OnEraseBkgnd(pDC);
}

HBRUSH CBCGPDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (m_bVisualManagerStyle && (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN)) {
    pDC->SetBkMode(TRANSPARENT);
    // A null brush with a transparent background lets the dialog's filled background show behind
    // its statics and buttons.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  }
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CBCGPDialog::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (!m_bVisualManagerNCArea) return;
  CRect rect;
  GetWindowRect(&rect);
  CBCGPVisualManager::GetInstance()->OnSetWindowRegion(this, rect.Size());
}

void CBCGPDialog::OnNcPaint() {
  if (m_bVisualManagerNCArea && CBCGPVisualManager::GetInstance()->OnNcPaint(this)) return;
  CDialog::OnNcPaint();
}

BOOL CBCGPDialog::OnNcActivate(BOOL bActive) {
  if (m_bVisualManagerNCArea && CBCGPVisualManager::GetInstance()->OnRedrawFrame(this)) return TRUE;
  return CDialog::OnNcActivate(bActive);
}
