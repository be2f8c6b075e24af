/*
 * Implements the flat look on top of the classic manager. OnUpdateSystemColors derives tints by
 * mixing system colours toward the window colour. The fill and border overrides paint with those
 * tints and single-colour frames instead of 3-D edges. The tints are computed in the constructor
 * and again after every system colour change.
 */
#include "kit/CBCGPWinXPVisualManager.h"

#include "framework/ui/CDC.h"
#include "kit/BCGPGlobalData.h"

IMPLEMENT_DYNCREATE(CBCGPWinXPVisualManager, CBCGPVisualManager)

CBCGPWinXPVisualManager::CBCGPWinXPVisualManager() { OnUpdateSystemColors(); }

COLORREF CBCGPWinXPVisualManager::MixColors(COLORREF c1, COLORREF c2, int percent) {
  auto channel = [&](int shift) {
    int a = static_cast<int>((c1 >> shift) & 0xFF);
    int b = static_cast<int>((c2 >> shift) & 0xFF);
    // Each channel is a weighted average, with percent as c1's weight and integer division
    // truncating. Example: channels 200 and 255 at 60 give (12000 + 10200) / 100 = 222. The high
    // byte is dropped.
    return static_cast<COLORREF>((a * percent + b * (100 - percent)) / 100) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

void CBCGPWinXPVisualManager::OnUpdateSystemColors() {
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  // Bars are 60% bar face and 40% window colour; hot and pressed items mix 30% and 50% of the
  // highlight colour.
  m_clrBarBkgnd = MixColors(g.clrBarFace, g.clrWindow, 60);
  m_clrHighlight = MixColors(g.clrHilite, g.clrWindow, 30);
  m_clrHighlightDn = MixColors(g.clrHilite, g.clrWindow, 50);
  m_clrMenuLight = g.clrWindow;
}

void CBCGPWinXPVisualManager::OnFillBarBackground(CDC* pDC, CWnd*, CRect rectClient, CRect, BOOL) {
  pDC->FillSolidRect(&rectClient, m_clrBarBkgnd);
}

void CBCGPWinXPVisualManager::OnFillButtonFace(CDC* pDC, CRect rect, BCGBUTTON_STATE state) {
  COLORREF face = state == ButtonsIsPressed       ? m_clrHighlightDn
                  : state == ButtonsIsHighlighted ? m_clrHighlight
                                                  : m_clrBarBkgnd;
  pDC->FillSolidRect(&rect, face);
}

void CBCGPWinXPVisualManager::OnDrawButtonBorder(CDC* pDC, CRect rect, BCGBUTTON_STATE state) {
  // Pressed and highlighted buttons both get a one-colour frame in the highlight colour.
  if (state == ButtonsIsRegular) return;
  COLORREF frame = GetGlobalData().clrHilite;
  pDC->Draw3dRect(&rect, frame, frame);
}

COLORREF CBCGPWinXPVisualManager::OnFillHighlightedItem(CDC* pDC, CRect rect) {
  pDC->FillSolidRect(&rect, m_clrHighlight);
  pDC->Draw3dRect(&rect, GetGlobalData().clrHilite, GetGlobalData().clrHilite);
  // Unlike the classic manager, the text keeps the bar text colour over the light tint.
  return GetGlobalData().clrBarText;
}

void CBCGPWinXPVisualManager::OnFillPopupMenuBackground(CDC* pDC, CRect rect) {
  pDC->FillSolidRect(&rect, m_clrMenuLight);
  pDC->Draw3dRect(&rect, GetGlobalData().clrBarShadow, GetGlobalData().clrBarShadow);
}

// The flat look frames its menus with one line in the shadow colour.
int CBCGPWinXPVisualManager::GetPopupMenuBorderSize() const { return 1; }
