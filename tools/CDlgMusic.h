// The player panel at the foot of the music pane: Play/Pause, Loop (the options' music loop) and
// the speaker volume, a slider on the first mixer's volume control that also follows changes
// other programs make. The panel never closes on Esc or Enter.
#pragma once

#include "kit/CBCGPButton.h"
#include "kit/CBCGPDialog.h"
#include "kit/CBCGPSliderCtrl.h"
#include "platform/services/Multimedia.h"

class CMusicWnd;

class CDlgMusic : public CBCGPDialog {
 public:
  CDlgMusic();

  // Play or pause the pane's music, then the button shows what a press would do next.
  void OnPlayButton();
  // "Pause" with its image while the pane plays, else "Play".
  void vUpdatePlayButton();
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The mixer: opened when the panel starts (TRUE without any mixer), its speaker volume control
  // found, read and written in the control's own units, closed with the panel.
  BOOL bOpenMixer();
  BOOL bGetVolumeControl();
  BOOL bGetVolume(DWORD& dwValue);
  BOOL bSetVolume(DWORD dwValue);
  BOOL bCloseMixer();

  CBCGPSliderCtrl m_sldVolume;
  int m_nLoop;
  CBCGPButton m_btnPlay;
  CMusicWnd* m_pMusicWnd = nullptr;
  UINT m_nMixerDevs = 0;
  HMIXER m_hMixer = nullptr;
  MIXERCAPSW m_mixerCaps{};
  DWORD m_dwVolMin = 0;
  DWORD m_dwVolMax = 0;
  DWORD m_dwVolControlID = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnLoop();
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  LRESULT OnMixerControlChange(WPARAM wParam, LPARAM lParam);
  void OnSize(UINT nType, int cx, int cy);
  void OnDestroy();

  DECLARE_MESSAGE_MAP()
};
