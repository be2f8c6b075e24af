/*
 * Moves the meeting-clock settings between the active lecture and the pane's controls, and starts,
 * stops and restyles the clock through the control centre. vUpdateData copies the lecture's
 * settings into the members, pushes them to the controls with UpdateData(FALSE) and then sets
 * which controls are enabled. SaveData does the reverse: it reads the controls, and only if every
 * field parses does it write the lecture. OnStart saves before it starts the count, so the clock
 * reads fresh values. The radio and check handlers only re-read the controls and refresh the
 * enabling.
 */
#include "tools/CBeginMeeting.h"

#include "app/CBeginMeetingData.h"
#include "framework/core/COleDateTimeSpan.h"
#include "framework/core/CTime.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CDataExchange.h"
#include "framework/ui/CPaintDC.h"
#include "platform/window/controls/UpDown.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/Localisation.h"
#include "tools/ActiveLecture.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgClockAdvanced.h"
#include "tools/PaneLook.h"

IMPLEMENT_DYNCREATE(CBeginMeeting, CBCGPDialog)

BEGIN_MESSAGE_MAP(CBeginMeeting, CBCGPDialog)
  ON_BN_CLICKED(IDC_MEETING_START, OnStart)
  ON_BN_CLICKED(IDC_MEETING_STOP, OnStop)
  ON_BN_CLICKED(IDC_MEETING_ADVANCED, OnAdvanced)
  ON_BN_CLICKED(IDC_MEETING_SHOW_BACKGROUND, OnChoiceChanged)
  ON_BN_CLICKED(IDC_MEETING_AFTER, OnChoiceChanged)
  ON_BN_CLICKED(IDC_MEETING_FADED_BACKGROUND, OnChoiceChanged)
  ON_BN_CLICKED(IDC_MEETING_IMAGE_BACKGROUND, OnChoiceChanged)
  ON_BN_CLICKED(IDC_MEETING_AT, OnSelToTime)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The minutes field takes 0 to 999 from its arrows.
constexpr int kMostMinutes = 999;

}  // namespace

CBeginMeeting::CBeginMeeting() : CBCGPDialog(IDD_MEETING_PANE) {}

void CBeginMeeting::DoDataExchange(CDataExchange* pDX) {
  CBCGPDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MEETING_ADVANCED, m_btnAdvanced);
  DDX_Control(pDX, IDC_MEETING_STOP, m_btnStop);
  DDX_Control(pDX, IDC_MEETING_START, m_btnStart);
  DDX_Check(pDX, IDC_MEETING_SHOW_BACKGROUND, m_bShowBackground);
  DDX_Text(pDX, IDC_MEETING_IMAGE_PATH, m_strImagePath);
  DDX_Text(pDX, IDC_MEETING_MINUTES, m_nMinutes);
  DDX_Control(pDX, IDC_MEETING_START_TIME, m_ctrlStartTime);
  DDX_Control(pDX, IDC_MEETING_IMAGE_PATH, m_editImagePath);
  // DDX_Radio gives each group's index in button order: the start mode is 0 for a time of day and
  // 1 for after some minutes; the count is 0 for up and 1 for down; the background is 0 for faded
  // and 1 for a picture.
  DDX_Radio(pDX, IDC_MEETING_AT, m_nStartMode);
  DDX_Radio(pDX, IDC_MEETING_COUNT_UP, m_nCountDown);
  DDX_Radio(pDX, IDC_MEETING_FADED_BACKGROUND, m_nBackgroundKind);
}

BOOL CBeginMeeting::OnInitDialog() {
  CBCGPDialog::OnInitDialog();
  LangTranslateDialog(m_hWnd, MAKEINTRESOURCEW(IDD_MEETING_PANE));
  // The time of day only, 24-hour, with the up-down button.
  m_ctrlStartTime.SetState(0x29, 0xFB);
  m_ctrlStartTime.SizeToContent();
  // The spin's range is 0 to kMostMinutes, given as the low and high bounds.
  SendDlgItemMessage(IDC_MEETING_MINUTES_SPIN, UDM_SETRANGE32, 0, kMostMinutes);
  m_editImagePath.EnableFileBrowseButton(nullptr, LangLoadString(IDS_PICTURE_FILTER));
  m_btnStart.SetImage(IDB_MEETING_START);
  m_btnStart.SizeToContent();
  m_btnStop.SetImage(IDB_MEETING_STOP);
  m_btnStop.SizeToContent();
  // The button starts reading "Start".
  vSetStartCaption(TRUE);
  return TRUE;
}

void CBeginMeeting::vUpdateData() {
  const CBeginMeetingData* settings = ActiveMeetingSettings();
  // Nothing changes while no lecture is open or before the dialog's window exists, since
  // UpdateData needs the controls.
  if (settings == nullptr || m_hWnd == nullptr) return;
  m_bShowBackground = settings->m_bShowBackground ? TRUE : FALSE;
  m_nCountDown = settings->m_bCountDown ? 1 : 0;
  m_strImagePath = settings->m_strImagePath;
  m_nMinutes = settings->m_nMinutes;
  m_nBackgroundKind = settings->m_nBackgroundKind;
  // m_dwTargetTime holds seconds as a CTime time value. Only its hour and minute are carried, onto
  // today's date with zero seconds: a target of 14:30 set days ago shows 14:30 today.
  const CTime target(static_cast<LONGLONG>(settings->m_dwTargetTime));
  const COleDateTime today = COleDateTime::GetCurrentTime();
  m_ctrlStartTime.SetDate(COleDateTime(today.GetYear(), today.GetMonth(), today.GetDay(), target.GetHour(),
                                       target.GetMinute(), 0));
  m_nStartMode = settings->m_nStartMode;
  // The controls show the new members first; the enabling below follows the same loaded choices.
  UpdateData(FALSE);
  vUpateControl();
}

BOOL CBeginMeeting::SaveData() {
  CBeginMeetingData* settings = ActiveMeetingSettings();
  if (settings == nullptr || m_hWnd == nullptr) return FALSE;
  // UpdateData(TRUE) fails when the minutes text is not a number. The settings are only written
  // after this check, so a failure leaves them as they were.
  if (!UpdateData(TRUE)) return FALSE;
  settings->m_bCountDown = m_nCountDown == 1 ? TRUE : FALSE;
  settings->m_bShowBackground = m_bShowBackground;
  settings->m_strImagePath = m_strImagePath;
  settings->m_nMinutes = m_nMinutes;
  settings->m_nBackgroundKind = m_nBackgroundKind;
  settings->m_nStartMode = m_nStartMode;
  const COleDateTime start = m_ctrlStartTime.GetDate();
  const CTime target(start.GetYear(), start.GetMonth(), start.GetDay(), start.GetHour(), start.GetMinute(),
                     start.GetSecond());
  // The start time goes back as a time value in seconds, including the date the control holds.
  settings->m_dwTargetTime = static_cast<DWORD>(target.GetTime());
  return TRUE;
}

void CBeginMeeting::vUpateControl() {
  const auto enable = [this](UINT id, BOOL on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
  };
  // A start mode of 1 enables the count direction and minutes; 0 enables the time control; the
  // initial -1 enables neither group.
  const BOOL afterMinutes = m_nStartMode == 1;
  for (UINT id : {IDC_MEETING_COUNT_UP, IDC_MEETING_COUNT_DOWN, IDC_MEETING_MINUTES, IDC_MEETING_MINUTES_SPIN})
    enable(id, afterMinutes);
  enable(IDC_MEETING_START_TIME, m_nStartMode == 0);
  enable(IDC_MEETING_FADED_BACKGROUND, m_bShowBackground);
  enable(IDC_MEETING_IMAGE_BACKGROUND, m_bShowBackground);
  // The path box is only usable when a background is shown and the picture kind is chosen.
  enable(IDC_MEETING_IMAGE_PATH, m_bShowBackground && m_nBackgroundKind == 1);
}

void CBeginMeeting::vSetStartCaption(BOOL bStart) {
  // The caption may be set before the pane's window exists; it is then skipped.
  if (m_btnStart.m_hWnd == nullptr) return;
  m_btnStart.SetWindowText(bStart ? LangGetTextEx(u"56", u"Start") : LangGetTextEx(u"57", u"Continue"));
  m_btnStart.SizeToContent();
}

BOOL CBeginMeeting::PreTranslateMessage(MSG* pMsg) {
  // Swallowing Esc and Enter keeps the default dialog keys from acting, and the empty OnOK and
  // OnCancel cover the remaining routes.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) return TRUE;
  return CBCGPDialog::PreTranslateMessage(pMsg);
}

void CBeginMeeting::OnStart() {
  // A failed save starts nothing.
  if (!SaveData()) return;
  ControlCenter().bStartCountDown();
}

void CBeginMeeting::OnStop() { ControlCenter().bStopCountDown(); }

void CBeginMeeting::OnAdvanced() {
  CDlgClockAdvanced advanced(this);
  advanced.DoModal();
  // The clock window, if one exists, re-applies its look after the dialog closes.
  ControlCenter().vUpdateClock();
}

void CBeginMeeting::OnChoiceChanged() {
  // Reads every control into the members so that vUpateControl sees the new choice.
  UpdateData(TRUE);
  vUpateControl();
}

void CBeginMeeting::OnSelToTime() {
  // The time is now rounded down to the minute plus ten minutes: 09:57:40 gives 10:07:00.
  // COleDateTime arithmetic carries into the next hour or day.
  OnChoiceChanged();
  const COleDateTime now = COleDateTime::GetCurrentTime();
  const COleDateTime proposed(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), 0);
  m_ctrlStartTime.SetDate(proposed + COleDateTimeSpan(0, 0, 10, 0));
}

void CBeginMeeting::OnPaint() {
  CPaintDC dc(this);
  zurerer::DrawPaneTip(dc, *this, LangGetText(u"22", u"clock tip"));
}

// Erasing is left wholly to the pane helper, and its result is returned.
BOOL CBeginMeeting::OnEraseBkgnd(CDC* pDC) { return zurerer::FillPaneBackground(*pDC, *this); }
