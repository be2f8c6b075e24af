// The pen panel at the foot of the tools pane: the drawing layer's opacity (taken when the slider
// is let go), the pen colour (a swatch that drops down the colour palette, with "More Colors..."),
// the pen width (each keystroke applies) and the pen style. Every choice goes into the options at
// once and the drawing view takes it; there is no apply step. Esc and Enter never close the panel.
#pragma once

#include "app/CColorButton.h"
#include "canvas/view/CFODropLineTypeButton.h"
#include "kit/CBCGPButton.h"
#include "kit/CBCGPDialog.h"
#include "kit/CBCGPSliderCtrl.h"

class CFOColorPopupWnd;
struct NMHDR;

class CDlgPenProperty : public CBCGPDialog {
 public:
  // Reads the pen width and style from the options.
  CDlgPenProperty();
  ~CDlgPenProperty() override;

  // The width field into the options' pen width.
  void SaveData();
  // Shows the pen-style button for the tools that draw lines and outlines (3, 4, 5, 8, 9, 13);
  // other tools leave it as it is.
  void vShowLineStyle(int nTool);
  // Centres the controls as one block when the panel is wider than the opacity row.
  void vAdjustLayout();
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CBCGPSliderCtrl m_sldOpacity;
  CColorButton m_btnColor;
  CBCGPButton m_btnMore;
  int m_nWidth;
  BOOL m_bInitDone = FALSE;
  CFOColorPopupWnd* m_pColorPopup = nullptr;
  CFODropLineTypeButton m_btnLineStyle;
  int m_nLineStyle;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  // Drops the colour palette under the swatch, in place of one already open.
  void OnColorButton();
  LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnMoreColors(WPARAM wParam, LPARAM lParam);
  LRESULT OnColorCancelled(WPARAM wParam, LPARAM lParam);
  LRESULT OnLineStyleChosen(WPARAM wParam, LPARAM lParam);
  void OnOpacityReleased(NMHDR* pNMHDR, LRESULT* pResult);
  void OnWidthChange();
  void OnSize(UINT nType, int cx, int cy);

  DECLARE_MESSAGE_MAP()
};
