// The program's look: the kit paints toolbars, the control panel and its panes, kit buttons,
// highlighted menu items and framed windows through this visual manager in the program's blue
// scheme, and the panes draw their tip texts with it.
#pragma once

#include "kit/CBCGPWinXPVisualManager.h"

class CTRVisualManager : public CBCGPWinXPVisualManager {
  DECLARE_DYNCREATE(CTRVisualManager)

 public:
  // Colours of the scheme (0x00BBGGRR).
  static constexpr COLORREF kPaneBack = 0xFEEDD3;
  static constexpr COLORREF kHeaderStart = 0xB48A58;
  static constexpr COLORREF kPanelBack = 0xFFC04E;
  static constexpr COLORREF kFaceBand = 0xF7E4DC;
  static constexpr COLORREF kFaceFrameTopLeft = 0xB58D74;
  static constexpr COLORREF kFaceFrameBottomRight = 0xF1C8B9;
  static constexpr COLORREF kBorderOuterTopLeft = 0xCFB4A6;
  static constexpr COLORREF kBorderOuterBottomRight = 0x915744;
  static constexpr COLORREF kBorderInnerBottomRight = 0xF5DDD1;
  static constexpr COLORREF kHighlightText = 0x763225;
  static constexpr int kFaceBandHeight = 30;
  static constexpr int kPaneHeaderHeight = 60;
  static constexpr int kPanelEtchTop = 21;

  CTRVisualManager() = default;

  void OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient, CRect rectClip, BOOL bNCArea = FALSE) override;
  void OnFillButtonFace(CDC* pDC, CRect rect, BCGBUTTON_STATE state) override;
  void OnDrawButtonBorder(CDC* pDC, CRect rect, BCGBUTTON_STATE state) override;
  COLORREF OnFillHighlightedItem(CDC* pDC, CRect rect) override;
  BOOL OnSetWindowRegion(CWnd* pWnd, CSize sizeWindow) override;
  BOOL OnNcPaint(CWnd* pWnd) override;
  BOOL OnRedrawFrame(CWnd* pWnd) override;
  BOOL OnFillDialogBackground(CDC* pDC, CWnd* pDlg, CRect rect) override;
  // The tip text one point larger than the kit's tooltip font.
  void DrawTipText(CDC* pDC, CRect rect, const CString& strText) override;

 private:
  // Whether the kit's own look must draw the buttons (high contrast or a palette display).
  static bool UsesBaseLook();
};
