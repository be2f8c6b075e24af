// The meeting clock's look, edited in a modal dialog: picture scaled to the screen, time shown on
// after expiry, music paused at expiry, the face's opacity and where the digits stand (nine places,
// left to right, top to bottom). OK writes the values into the active lecture's meeting settings;
// Cancel writes nothing.
#pragma once

#include "framework/ui/CDialog.h"
#include "framework/ui/controls/CSliderCtrl.h"

class CDlgClockAdvanced : public CDialog {
 public:
  explicit CDlgClockAdvanced(CWnd* pParent = nullptr);

  CSliderCtrl m_sldOpacity;
  BOOL m_bScaleToScreen = FALSE;
  BOOL m_bShowElapsed = FALSE;
  BOOL m_bStopMusic = FALSE;
  int m_nPosition = -1;
  int m_nOpacity = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};
