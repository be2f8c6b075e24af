/*
 * Copies the active lecture's meeting settings into the dialog when it opens, exchanges them with
 * the controls, and writes them back on OK. With no active lecture, the dialog opens with its
 * defaults and OK saves nothing.
 */
#include "tools/CDlgClockAdvanced.h"

#include "app/CBeginMeetingData.h"
#include "framework/ui/CDataExchange.h"
#include "res/resource.h"
#include "support/Localisation.h"
#include "tools/ActiveLecture.h"

CDlgClockAdvanced::CDlgClockAdvanced(CWnd* pParent) : CDialog(IDD_CLOCK_ADVANCED, pParent) {}

void CDlgClockAdvanced::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ADVANCED_OPACITY, m_sldOpacity);
  DDX_Check(pDX, IDC_ADVANCED_SCALE, m_bScaleToScreen);
  DDX_Check(pDX, IDC_ADVANCED_SHOW_ELAPSED, m_bShowElapsed);
  DDX_Check(pDX, IDC_ADVANCED_STOP_MUSIC, m_bStopMusic);
  DDX_Radio(pDX, IDC_ADVANCED_POSITION, m_nPosition);
  // The slider has no DDX binding, so its position is read or set by hand, in the same direction
  // as the exchange.
  if (pDX->m_bSaveAndValidate) m_nOpacity = m_sldOpacity.GetPos();
  else m_sldOpacity.SetPos(m_nOpacity);
}

BOOL CDlgClockAdvanced::OnInitDialog() {
  CDialog::OnInitDialog();
  LangTranslateDialog(m_hWnd, MAKEINTRESOURCEW(IDD_CLOCK_ADVANCED));
  if (const CBeginMeetingData* settings = ActiveMeetingSettings()) {
    m_bScaleToScreen = settings->m_bScaleToScreen ? TRUE : FALSE;
    m_bShowElapsed = settings->m_bShowElapsed ? TRUE : FALSE;
    m_bStopMusic = settings->m_bStopMusic ? TRUE : FALSE;
    m_nOpacity = settings->m_nOpacity;
    m_nPosition = settings->m_nTimerPosition;
  }
  // The 0 to 100 range is set before UpdateData, so the stored opacity lands on the slider's
  // scale.
  m_sldOpacity.SetRange(0, 100);
  m_sldOpacity.SetTicFreq(25);
  UpdateData(FALSE);
  return TRUE;
}

void CDlgClockAdvanced::OnOK() {
  // A failed validation keeps the dialog open and writes nothing.
  if (!UpdateData(TRUE)) return;
  if (CBeginMeetingData* settings = ActiveMeetingSettings()) {
    settings->m_bScaleToScreen = m_bScaleToScreen;
    settings->m_bShowElapsed = m_bShowElapsed;
    settings->m_bStopMusic = m_bStopMusic;
    settings->m_nOpacity = m_nOpacity;
    settings->m_nTimerPosition = m_nPosition;
  }
  EndDialog(IDOK);
}
