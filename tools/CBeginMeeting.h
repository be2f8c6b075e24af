// The control panel's meeting pane: it edits the active lecture's meeting-clock settings (when the
// meeting begins, at a time of day or after some minutes counted up or down, and the clock's face:
// the live desktop, a faded desktop or a picture) and starts and stops the clock. Its values move
// between the pane and the lecture only through vUpdateData and SaveData; Advanced edits the
// clock's look in a dialog of its own. Esc and Enter never close the pane.
#pragma once

#include "framework/core/CString.h"
#include "kit/CBCGPButton.h"
#include "kit/CBCGPDateTimeCtrl.h"
#include "kit/CBCGPDialog.h"
#include "tools/CBmpPathEdit.h"

class CBeginMeeting : public CBCGPDialog {
  DECLARE_DYNCREATE(CBeginMeeting)

 public:
  CBeginMeeting();

  // The lecture's settings into the pane; the start time keeps only the hour and minute of the
  // target, on today's date.
  void vUpdateData();
  // The pane's values into the lecture's settings; FALSE (nothing written) when a field does not
  // hold a number.
  BOOL SaveData();
  // Enables the controls the current choices use.
  void vUpateControl();
  // The Start button reads "Start", or "Continue" while the clock is hidden.
  void vSetStartCaption(BOOL bStart);
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CBCGPButton m_btnAdvanced;
  CBCGPButton m_btnStop;
  CBCGPButton m_btnStart;
  BOOL m_bShowBackground = FALSE;
  CString m_strImagePath;
  int m_nMinutes = 0;
  CBCGPDateTimeCtrl m_ctrlStartTime;
  CBmpPathEdit m_editImagePath;
  int m_nStartMode = -1;
  int m_nCountDown = 0;
  int m_nBackgroundKind = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  void OnStart();
  void OnStop();
  void OnAdvanced();
  void OnChoiceChanged();
  // "At: " proposes ten minutes from now, whatever the time control held.
  void OnSelToTime();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);

  DECLARE_MESSAGE_MAP()
};
