/*
 * Checks the mixer API along the path a music pane takes: open mixer 0 with a window callback,
 * find the speaker destination line, fetch its volume control, then read and write that control.
 * MixerVolume keeps the handle and the control between these steps and closes the handle when
 * destroyed. MixerWindow collects MM_MIXM_CONTROL_CHANGE messages in a static list, which its Pump
 * fills by draining the queue. The mixer is configured through the testing namespace, except in
 * the last test, which uses the real services and skips when there is no device or no volume
 * control.
 */
#include <gtest/gtest.h>

#include "platform/services/Multimedia.h"
#include "platform/services/ServicesTesting.h"
#include "platform/window/WinUser.h"

namespace {

namespace st = zurerer::services::testing;

struct MixerWindow {
  HWND hwnd = nullptr;
  // Static so the window procedure can reach it; each MixerWindow constructor clears it.
  static std::vector<std::pair<WPARAM, LPARAM>>& Changes() {
    static std::vector<std::pair<WPARAM, LPARAM>> seen;
    return seen;
  }
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Records the message and still passes it on to the default procedure. wParam is the mixer
    // handle and lParam the control id.
    if (m == MM_MIXM_CONTROL_CHANGE) Changes().emplace_back(w, l);
    return DefWindowProcW(h, m, w, l);
  }
  MixerWindow() {
    Changes().clear();
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = u"MixerTestWindow";
    RegisterClassW(&wc);
    hwnd = CreateWindowExW(0, u"MixerTestWindow", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  ~MixerWindow() { DestroyWindow(hwnd); }
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
};

// What the music pane does at its start: the speaker line's volume control and its bounds.
struct MixerVolume {
  HMIXER mixer = nullptr;
  MIXERCONTROLW control{};
  // Returns the error of the first step that fails. mixer keeps the handle even when a later step
  // fails, so the destructor still closes it.
  MMRESULT Find(HWND window) {
    if (MMRESULT err = mixerOpen(&mixer, 0, reinterpret_cast<DWORD_PTR>(window), 0, CALLBACK_WINDOW)) return err;
    MIXERCAPSW caps{};
    if (MMRESULT err = mixerGetDevCapsW(reinterpret_cast<UINT_PTR>(mixer), &caps, sizeof caps)) return err;
    MIXERLINEW line{};
    line.cbStruct = sizeof line;
    line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
    auto object = reinterpret_cast<HMIXEROBJ>(mixer);
    if (MMRESULT err = mixerGetLineInfoW(object, &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE))
      return err;
    MIXERLINECONTROLSW controls{};
    controls.cbStruct = sizeof controls;
    // Asks for exactly one control of the volume type on that line, written into control.
    controls.dwLineID = line.dwLineID;
    controls.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
    controls.cControls = 1;
    controls.cbmxctrl = sizeof control;
    controls.pamxctrl = &control;
    return mixerGetLineControlsW(object, &controls, MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE);
  }
  // Serves both directions: the local detail starts from *value, so a set sends that value. After
  // either call, *value receives whatever the detail holds, even when the call failed.
  MMRESULT Details(DWORD* value, bool set) {
    MIXERCONTROLDETAILS_UNSIGNED v{*value};
    MIXERCONTROLDETAILS details{};
    details.cbStruct = sizeof details;
    details.dwControlID = control.dwControlID;
    // One channel, so the volume is read and written as a single uniform value.
    details.cChannels = 1;
    details.cbDetails = sizeof v;
    details.paDetails = &v;
    auto object = reinterpret_cast<HMIXEROBJ>(mixer);
    MMRESULT err = set ? mixerSetControlDetails(object, &details, MIXER_OBJECTF_HMIXER)
                       : mixerGetControlDetailsW(object, &details, MIXER_OBJECTF_HMIXER);
    *value = v.dwValue;
    return err;
  }
  // Closes only a non-null handle, so a test that closes the mixer itself must clear the field
  // first.
  ~MixerVolume() {
    if (mixer) mixerClose(mixer);
  }
};

}  // namespace

TEST(Mixer, FakeVolumeControlFollowsChangesFromOthers) {
  // A present mixer with bounds 0 to 100 and volume 40, as the checks below confirm.
  st::SetFakeMixer(true, 0, 100, 40);
  MixerWindow window;
  ASSERT_EQ(mixerGetNumDevs(), 1u);
  MixerVolume volume;
  ASSERT_EQ(volume.Find(window.hwnd), MMSYSERR_NOERROR);
  EXPECT_EQ(volume.control.dwControlType, MIXERCONTROL_CONTROLTYPE_VOLUME);
  EXPECT_EQ(volume.control.Bounds.dwMinimum, 0u);
  EXPECT_EQ(volume.control.Bounds.dwMaximum, 100u);
  DWORD value = 0;
  ASSERT_EQ(volume.Details(&value, false), MMSYSERR_NOERROR);
  EXPECT_EQ(value, 40u);
  value = 75;
  ASSERT_EQ(volume.Details(&value, true), MMSYSERR_NOERROR);
  EXPECT_EQ(st::FakeMixerVolume(), 75u);
  value = 101;
  // 101 is one past the maximum and is refused.
  EXPECT_EQ(volume.Details(&value, true), MIXERR_INVALVALUE);
  // Drains and discards the change messages caused by this test's own sets, so only the outside
  // change is counted next.
  window.Pump();
  MixerWindow::Changes().clear();
  st::SetFakeMixerVolume(12);  // another program moves the volume
  window.Pump();
  const std::pair<WPARAM, LPARAM> change{reinterpret_cast<WPARAM>(volume.mixer),
                                         static_cast<LPARAM>(volume.control.dwControlID)};
  // Exactly one message, naming this mixer handle and the volume control's id.
  EXPECT_EQ(MixerWindow::Changes(), (std::vector<std::pair<WPARAM, LPARAM>>{change}));
  value = 0;
  ASSERT_EQ(volume.Details(&value, false), MMSYSERR_NOERROR);
  EXPECT_EQ(value, 12u);
  ASSERT_EQ(mixerClose(volume.mixer), MMSYSERR_NOERROR);
  // A second close of the same handle is refused, and so is any later use of it.
  EXPECT_EQ(mixerClose(volume.mixer), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(volume.Details(&value, false), MMSYSERR_INVALHANDLE);
  // Cleared so that the destructor does not close the handle a third time.
  volume.mixer = nullptr;
}

TEST(Mixer, NoMixerFailsAsTheCallersExpect) {
  st::SetFakeMixer(false, 0, 0, 0);
  MixerWindow window;
  EXPECT_EQ(mixerGetNumDevs(), 0u);
  HMIXER mixer = nullptr;
  EXPECT_EQ(mixerOpen(&mixer, 0, reinterpret_cast<DWORD_PTR>(window.hwnd), 0, CALLBACK_WINDOW), MMSYSERR_BADDEVICEID);
  EXPECT_EQ(mixer, nullptr);
  MIXERCAPSW caps{};
  EXPECT_EQ(mixerGetDevCapsW(0, &caps, sizeof caps), MMSYSERR_BADDEVICEID);
  // Restores a present mixer for the tests that run afterwards.
  st::SetFakeMixer(true, 0, 65535, 0);
}

TEST(Mixer, RealAlsaMasterVolume) {
  st::UseRealServices(true);
  MixerWindow window;
  if (mixerGetNumDevs() == 0) {
    HMIXER mixer = nullptr;
    EXPECT_EQ(mixerOpen(&mixer, 0, reinterpret_cast<DWORD_PTR>(window.hwnd), 0, CALLBACK_WINDOW),
              MMSYSERR_BADDEVICEID);
    // GTEST_SKIP returns from the test, so the real services are switched off first.
    st::UseRealServices(false);
    GTEST_SKIP() << "this machine has no sound card";
  }
  MixerVolume volume;
  MMRESULT found = volume.Find(window.hwnd);
  if (found == MIXERR_INVALCONTROL) {
    st::UseRealServices(false);
    GTEST_SKIP() << "the first sound card has no Master playback volume";
  }
  ASSERT_EQ(found, MMSYSERR_NOERROR);
  DWORD before = 0;
  ASSERT_EQ(volume.Details(&before, false), MMSYSERR_NOERROR);
  // Moves one step from the current value, up from 0 and down otherwise, so the new value differs
  // from before.
  DWORD set = before == 0 ? 1 : before - 1;
  ASSERT_EQ(volume.Details(&set, true), MMSYSERR_NOERROR);
  DWORD after = 0;
  ASSERT_EQ(volume.Details(&after, false), MMSYSERR_NOERROR);
  EXPECT_EQ(after, set);
  // Puts the original volume back; the result is not checked.
  volume.Details(&before, true);
  st::UseRealServices(false);
}
