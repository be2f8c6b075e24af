// The flat look: bars a shade lighter than the button face, hot and pressed buttons filled with
// light tints of the highlight colour inside a highlight-coloured frame, menus on the window
// colour. Its colours are mixed once from the kit's colours (OnUpdateSystemColors).
#pragma once

#include "kit/CBCGPVisualManager.h"

class CBCGPWinXPVisualManager : public CBCGPVisualManager {
  DECLARE_DYNCREATE(CBCGPWinXPVisualManager)

 public:
  CBCGPWinXPVisualManager();

  // Each channel c1 * percent / 100 + c2 * (100 - percent) / 100, summed before the division
  // (truncated).
  static COLORREF MixColors(COLORREF c1, COLORREF c2, int percent);

  void OnUpdateSystemColors() override;
  void OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient, CRect rectClip, BOOL bNCArea = FALSE) override;
  void OnFillButtonFace(CDC* pDC, CRect rect, BCGBUTTON_STATE state) override;
  void OnDrawButtonBorder(CDC* pDC, CRect rect, BCGBUTTON_STATE state) override;
  COLORREF OnFillHighlightedItem(CDC* pDC, CRect rect) override;
  void OnFillPopupMenuBackground(CDC* pDC, CRect rect) override;
  int GetPopupMenuBorderSize() const override;

  // The look's colours.
  COLORREF m_clrBarBkgnd = 0;     // face 60 %, window 40 %
  COLORREF m_clrHighlight = 0;    // highlight 30 %, window 70 %
  COLORREF m_clrHighlightDn = 0;  // highlight 50 %, window 50 %
  COLORREF m_clrMenuLight = 0;    // the window colour
};
