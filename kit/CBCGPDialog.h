// The kit's dialog: a framework dialog that, with the visual manager style on, has its
// background filled by the visual manager and its statics and check boxes drawn on it without a
// background of their own; with the style on its frame as well, the visual manager shapes the
// window (OnSetWindowRegion at each size), paints its frame (OnNcPaint) and redraws it on
// activation changes (OnRedrawFrame).
#pragma once

#include "framework/ui/CDialog.h"

class CBCGPDialog : public CDialog {
  DECLARE_DYNAMIC(CBCGPDialog)

 public:
  CBCGPDialog() = default;
  explicit CBCGPDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}
  explicit CBCGPDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr) : CDialog(lpszTemplateName, pParentWnd) {}

  void EnableVisualManagerStyle(BOOL bEnable = TRUE, BOOL bNCArea = FALSE);
  BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
  BOOL IsVisualManagerNCArea() const { return m_bVisualManagerNCArea; }

 protected:
  BOOL OnEraseBkgnd(CDC* pDC);
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  void OnSize(UINT nType, int cx, int cy);
  void OnNcPaint();
  BOOL OnNcActivate(BOOL bActive);

  BOOL m_bVisualManagerStyle = FALSE;
  BOOL m_bVisualManagerNCArea = FALSE;

  DECLARE_MESSAGE_MAP()
};
