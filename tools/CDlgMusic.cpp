/*
 * Drives the player panel of the music pane. The Play button forwards to the owning music window,
 * then shows Play or Pause by that window's playing flag. The Loop box writes straight into the
 * options. The volume slider is bound to the speaker volume control of mixer device 0. The mixer
 * is opened in OnInitDialog with the dialog as its callback window, so outside volume changes move
 * the slider, and it is closed in OnDestroy. m_pMusicWnd must be set by the owner, or Play does
 * nothing and the button always shows Play.
 */
#include "tools/CDlgMusic.h"

#include "app/CAppContext.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CDataExchange.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/Localisation.h"
#include "tools/CMusicWnd.h"

BEGIN_MESSAGE_MAP(CDlgMusic, CBCGPDialog)
  ON_BN_CLICKED(IDC_MUSIC_PLAY, OnPlayButton)
  ON_BN_CLICKED(IDC_MUSIC_LOOP, OnLoop)
  ON_WM_HSCROLL()
  ON_MESSAGE(MM_MIXM_CONTROL_CHANGE, OnMixerControlChange)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgMusic::CDlgMusic() : CBCGPDialog(IDD_MUSIC_PLAYER), m_nLoop(GetAppContext()->m_option.m_bMusicLoop ? 1 : 0) {}

void CDlgMusic::DoDataExchange(CDataExchange* pDX) {
  CBCGPDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MUSIC_VOLUME, m_sldVolume);
  // m_nLoop starts from the options; it is pushed to the box once by UpdateData(FALSE) below and
  // read back only in OnLoop.
  DDX_Check(pDX, IDC_MUSIC_LOOP, m_nLoop);
  DDX_Control(pDX, IDC_MUSIC_PLAY, m_btnPlay);
}

BOOL CDlgMusic::OnInitDialog() {
  CBCGPDialog::OnInitDialog();
  LangTranslateDialog(m_hWnd, MAKEINTRESOURCEW(IDD_MUSIC_PLAYER));
  // With no mixer device, bOpenMixer succeeds without a handle, the control lookup fails and the
  // slider is disabled; only a failed mixerOpen leaves it enabled on this 0 to 100 range, where
  // bSetVolume returns FALSE for lack of a handle.
  m_sldVolume.SetRange(0, 100);
  m_btnPlay.SetImage(IDP_MUSIC_PLAY);
  if (bOpenMixer()) {
    if (bGetVolumeControl()) {
      m_sldVolume.SetRange(static_cast<int>(m_dwVolMin), static_cast<int>(m_dwVolMax), TRUE);
      // Five intervals over the control's bounds, e.g. a range of 0 to 65535 gives a tic every
      // 13107.
      m_sldVolume.SetTicFreq(static_cast<int>((m_dwVolMax - m_dwVolMin) / 5));
      DWORD volume = 0;
      if (bGetVolume(volume)) m_sldVolume.SetPos(static_cast<int>(volume));
    } else {
      m_sldVolume.EnableWindow(FALSE);
    }
  }
  EnableVisualManagerStyle();
  UpdateData(FALSE);
  return TRUE;
}

BOOL CDlgMusic::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) return TRUE;
  return CBCGPDialog::PreTranslateMessage(pMsg);
}

void CDlgMusic::OnPlayButton() {
  if (m_pMusicWnd != nullptr) m_pMusicWnd->OnPlay();
  vUpdatePlayButton();
}

void CDlgMusic::vUpdatePlayButton() {
  // This method is public and may run before DoDataExchange has attached the button.
  if (m_btnPlay.m_hWnd == nullptr) return;
  const BOOL playing = m_pMusicWnd != nullptr && m_pMusicWnd->m_bPlaying;
  m_btnPlay.SetImage(playing ? IDP_MUSIC_PAUSE : IDP_MUSIC_PLAY);
  m_btnPlay.SetWindowText(playing ? LangGetText(u"29", u"Pause") : LangGetText(u"28", u"Play"));
  m_btnPlay.Invalidate();
}

void CDlgMusic::OnLoop() {
  UpdateData(TRUE);
  GetAppContext()->m_option.m_bMusicLoop = m_nLoop ? TRUE : FALSE;
}

void CDlgMusic::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
  // Slider positions are in the control's own units because the range was taken from its bounds.
  if (pScrollBar != nullptr && pScrollBar->m_hWnd == m_sldVolume.m_hWnd)
    bSetVolume(static_cast<DWORD>(m_sldVolume.GetPos()));
  CBCGPDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

// Another program (or this one) changed the volume: the slider follows.
LRESULT CDlgMusic::OnMixerControlChange(WPARAM wParam, LPARAM lParam) {
  // The mixer reports every control of the device; wParam is the mixer handle and lParam the
  // control id, so only our volume control moves the slider.
  if (m_hMixer != nullptr && reinterpret_cast<HMIXER>(wParam) == m_hMixer &&
      static_cast<DWORD>(lParam) == m_dwVolControlID) {
    DWORD volume = 0;
    if (bGetVolume(volume)) m_sldVolume.SetPos(static_cast<int>(volume));
  }
  return 0;
}

BOOL CDlgMusic::bOpenMixer() {
  m_nMixerDevs = mixerGetNumDevs();
  m_hMixer = nullptr;
  m_mixerCaps = MIXERCAPSW{};
  m_dwVolMin = m_dwVolMax = m_dwVolControlID = 0;
  if (m_nMixerDevs == 0) return TRUE;
  // CALLBACK_WINDOW routes changes to m_hWnd as MM_MIXM_CONTROL_CHANGE, so the dialog window must
  // already exist, as it does in OnInitDialog.
  if (mixerOpen(&m_hMixer, 0, reinterpret_cast<DWORD_PTR>(m_hWnd), 0, CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
    m_hMixer = nullptr;
    return FALSE;
  }
  return mixerGetDevCapsW(reinterpret_cast<UINT_PTR>(m_hMixer), &m_mixerCaps, sizeof m_mixerCaps) == MMSYSERR_NOERROR;
}

BOOL CDlgMusic::bGetVolumeControl() {
  if (m_hMixer == nullptr) return FALSE;
  const auto mixer = reinterpret_cast<HMIXEROBJ>(m_hMixer);
  MIXERLINEW line{};
  line.cbStruct = sizeof line;
  // The speakers destination line is looked up by type; ONEBYTYPE below then takes its first
  // volume control.
  line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  if (mixerGetLineInfoW(mixer, &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) != MMSYSERR_NOERROR)
    return FALSE;
  MIXERCONTROLW control{};
  control.cbStruct = sizeof control;
  MIXERLINECONTROLSW controls{};
  controls.cbStruct = sizeof controls;
  controls.dwLineID = line.dwLineID;
  controls.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  controls.cControls = 1;
  controls.cbmxctrl = sizeof control;
  controls.pamxctrl = &control;
  if (mixerGetLineControlsW(mixer, &controls, MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) !=
      MMSYSERR_NOERROR)
    return FALSE;
  m_dwVolMin = control.Bounds.dwMinimum;
  m_dwVolMax = control.Bounds.dwMaximum;
  m_dwVolControlID = control.dwControlID;
  return TRUE;
}

namespace {

// One channel (the uniform value) and one unsigned value of a control.
MIXERCONTROLDETAILS VolumeDetails(DWORD dwControlID, MIXERCONTROLDETAILS_UNSIGNED& value) {
  MIXERCONTROLDETAILS details{};
  details.cbStruct = sizeof details;
  details.dwControlID = dwControlID;
  // A single channel reads or writes one value that applies to all channels alike.
  details.cChannels = 1;
  details.cMultipleItems = 0;
  details.cbDetails = sizeof value;
  details.paDetails = &value;
  return details;
}

}  // namespace

BOOL CDlgMusic::bGetVolume(DWORD& dwValue) {
  if (m_hMixer == nullptr) return FALSE;
  MIXERCONTROLDETAILS_UNSIGNED value{};
  MIXERCONTROLDETAILS details = VolumeDetails(m_dwVolControlID, value);
  if (mixerGetControlDetailsW(reinterpret_cast<HMIXEROBJ>(m_hMixer), &details,
                              MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) != MMSYSERR_NOERROR)
    return FALSE;
  dwValue = value.dwValue;
  return TRUE;
}

BOOL CDlgMusic::bSetVolume(DWORD dwValue) {
  if (m_hMixer == nullptr) return FALSE;
  MIXERCONTROLDETAILS_UNSIGNED value{dwValue};
  MIXERCONTROLDETAILS details = VolumeDetails(m_dwVolControlID, value);
  return mixerSetControlDetails(reinterpret_cast<HMIXEROBJ>(m_hMixer), &details,
                                MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE) == MMSYSERR_NOERROR;
}

BOOL CDlgMusic::bCloseMixer() {
  if (m_hMixer != nullptr) mixerClose(m_hMixer);
  // Clearing the handle makes a second call harmless and makes later get and set calls return
  // FALSE.
  m_hMixer = nullptr;
  return TRUE;
}

// The three controls keep their sizes and go to the middle when there is room.
void CDlgMusic::OnSize(UINT nType, int cx, int cy) {
  CBCGPDialog::OnSize(nType, cx, cy);
  if (m_btnPlay.m_hWnd == nullptr) return;
  CWnd* loop = GetDlgItem(IDC_MUSIC_LOOP);
  if (loop == nullptr || m_sldVolume.m_hWnd == nullptr) return;
  CRect rLoop, rPlay, rSlider;
  loop->GetWindowRect(&rLoop);
  m_btnPlay.GetWindowRect(&rPlay);
  m_sldVolume.GetWindowRect(&rSlider);
  ScreenToClient(&rLoop);
  ScreenToClient(&rPlay);
  ScreenToClient(&rSlider);
  // Total width plus a 10-pixel allowance; e.g. widths 80, 60 and 120 give b = 270, and with cx =
  // 400 and rLoop.left = 10, dx = 65 - 10 = 55.
  const int b = rLoop.Width() + rPlay.Width() + rSlider.Width() + 10;
  if (b >= cx) return;
  const int dx = (cx - b) / 2 - rLoop.left;
  // All three shift by the same dx, so their gaps from the dialog template are kept.
  for (auto [wnd, r] : {std::pair<CWnd*, CRect>{loop, rLoop}, {&m_btnPlay, rPlay}, {&m_sldVolume, rSlider}}) {
    r.OffsetRect(dx, 0);
    wnd->MoveWindow(&r, TRUE);
  }
}

void CDlgMusic::OnDestroy() {
  // The mixer is closed while its callback window still exists.
  bCloseMixer();
  CBCGPDialog::OnDestroy();
}
