/*
 * Exercises the MCI command layer through mciSendCommandW: open, status, play, pause and close,
 * first against media scripted through the testing namespace, then against real decoding of a
 * generated WAV. Helpers write test files under the test root, open them and read one status item.
 * NotifySink owns a popup window whose procedure collects MM_MCINOTIFY messages in a shared static
 * list. Notifications are posted, so each test pumps the message queue before it inspects that
 * list, and the tests that switch to the real services switch them back at their end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/WideString.h"
#include "platform/services/Multimedia.h"
#include "platform/services/ServicesTesting.h"
#include "platform/window/WinUser.h"
#include "tests/harness/TestEnvironment.h"

namespace {

namespace st = zurerer::services::testing;

// Writes a one-byte file so that the path names an existing regular file; the content is not meant
// to be valid media.
std::string MediaTestFile(const std::string& name) {
  std::string path = zurerer::test::TestRoot() + "/" + name;
  std::ofstream(path) << "x";
  return path;
}

// Any failed open returns 0, so callers check the device id and, when they pass err, the exact MCI
// error. wide must outlive the call because lpstrElementName points into its buffer.
MCIDEVICEID MediaTestOpen(const std::string& path, MCIERROR* err = nullptr) {
  std::u16string wide = zurerer::FromUtf8(path);
  MCI_OPEN_PARMSW open{};
  open.lpstrElementName = wide.c_str();
  MCIERROR e = mciSendCommandW(0, MCI_OPEN, MCI_WAIT | MCI_TO | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open));
  if (err) *err = e;
  return e ? 0 : open.wDeviceID;
}

// Any status error also yields 0, so a zero result cannot tell a failure from a real zero position
// or length.
DWORD MediaTestStatus(MCIDEVICEID id, DWORD item) {
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  if (mciSendCommandW(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status))) return 0;
  return static_cast<DWORD>(status.dwReturn);
}

struct NotifySink {
  HWND hwnd = nullptr;
  // A function-local static, so the static Proc can append to it. It is shared by every NotifySink
  // and is cleared only by the constructor.
  static std::vector<std::pair<WPARAM, LPARAM>>& Seen() {
    static std::vector<std::pair<WPARAM, LPARAM>> seen;
    return seen;
  }
  // wParam carries the notify code and lParam the device id; every other message falls through to
  // the default procedure.
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == MM_MCINOTIFY) {
      Seen().emplace_back(w, l);
      return 0;
    }
    return DefWindowProcW(h, m, w, l);
  }
  NotifySink() {
    Seen().clear();
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = u"MediaNotifySink";
    RegisterClassW(&wc);
    hwnd = CreateWindowExW(0, u"MediaNotifySink", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  ~NotifySink() { DestroyWindow(hwnd); }
};

}  // namespace

TEST(MediaControl, FakePlayPauseResumeLogsAndFullPositions) {
  st::ClearFakeMedia();
  std::string song = MediaTestFile("song one.mp3");
  st::SetFakeMediaLength(song, 20000000);  // beyond 24 bits
  MCIDEVICEID id = MediaTestOpen(song);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(MediaTestStatus(id, MCI_STATUS_LENGTH), 20000000u);
  MCI_PLAY_PARMS play{0, 0, 20000000};
  ASSERT_EQ(mciSendCommandW(id, MCI_PLAY, MCI_FROM | MCI_TO, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  // 16777300 exceeds 2^24 = 16777216, so a position kept in 24 bits would come back wrapped to 84
  // instead of the full value.
  st::AdvanceFakeMedia(16777300);
  EXPECT_EQ(MediaTestStatus(id, MCI_STATUS_POSITION), 16777300u);
  EXPECT_EQ(mciSendCommandW(id, MCI_PAUSE, 0, 0), 0u);
  // While paused, advancing the clock must leave the position where the pause put it.
  st::AdvanceFakeMedia(1000);
  EXPECT_EQ(MediaTestStatus(id, MCI_STATUS_POSITION), 16777300u);
  EXPECT_EQ(mciSendCommandW(id, MCI_CLOSE, 0, 0), 0u);
  // Even with a null parameter block the call reports the closed id, so the device check comes
  // before the parameter check.
  EXPECT_EQ(mciSendCommandW(id, MCI_STATUS, MCI_STATUS_ITEM, 0), MCIERR_INVALID_DEVICE_ID);
  // The log has one entry per command that reached the media, in order; the play entry records its
  // from and to values, and status queries add nothing.
  EXPECT_EQ(st::FakeMediaLog(),
            std::vector<std::string>({"open " + song, "play 0 20000000", "pause", "close"}));
}

TEST(MediaControl, OpenFailures) {
  st::ClearFakeMedia();
  MCIERROR err = 0;
  EXPECT_EQ(MediaTestOpen(zurerer::test::TestRoot() + "/missing.wav", &err), 0u);
  EXPECT_EQ(err, MCIERR_FILE_NOT_FOUND);
  EXPECT_EQ(MediaTestOpen("/dev/zero", &err), 0u);  // not a regular file: never read
  EXPECT_EQ(err, MCIERR_FILE_NOT_FOUND);
  // The file exists but no length was set for it through SetFakeMediaLength, so it opens as an
  // invalid file rather than a missing one.
  EXPECT_EQ(MediaTestOpen(MediaTestFile("unscripted.wav"), &err), 0u);
  EXPECT_EQ(err, MCIERR_INVALID_FILE);
  // A null parameter block is refused as a missing parameter.
  EXPECT_EQ(mciSendCommandW(0, MCI_OPEN, MCI_OPEN_ELEMENT, 0), MCIERR_MISSING_PARAMETER);
}

TEST(MediaControl, NotifyEndsSupersededAborted) {
  st::ClearFakeMedia();
  NotifySink sink;
  std::string song = MediaTestFile("a.wav");
  st::SetFakeMediaLength(song, 3000);
  MCIDEVICEID id = MediaTestOpen(song);
  ASSERT_NE(id, 0u);
  MCI_PLAY_PARMS play{reinterpret_cast<DWORD_PTR>(sink.hwnd), 0, 3000};
  const DWORD_PTR flags = MCI_FROM | MCI_TO | MCI_NOTIFY;
  // This first notifying play is still pending when the next one arrives, so it is the one
  // reported as superseded.
  ASSERT_EQ(mciSendCommandW(id, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  play.dwFrom = 1000;
  ASSERT_EQ(mciSendCommandW(id, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  // Advancing 5000 ms past a 3000 ms end stops at the end: the position clamps to 3000 and the
  // second play notifies success.
  st::AdvanceFakeMedia(5000);
  EXPECT_EQ(MediaTestStatus(id, MCI_STATUS_POSITION), 3000u);
  play.dwFrom = 0;
  ASSERT_EQ(mciSendCommandW(id, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  play.dwTo = 3001;
  // dwTo 3001 is one past the 3000 length. This failing play carries no MCI_NOTIFY, so it neither
  // supersedes the pending third play nor adds a notification of its own.
  EXPECT_EQ(mciSendCommandW(id, MCI_PLAY, MCI_FROM | MCI_TO, reinterpret_cast<DWORD_PTR>(&play)), MCIERR_OUTOFRANGE);
  // Closing while the third play is still pending aborts it, which gives the third expected
  // notification.
  EXPECT_EQ(mciSendCommandW(id, MCI_CLOSE, 0, 0), 0u);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  // Each notification carries the device id in lParam.
  const LPARAM dev = static_cast<LPARAM>(id);
  EXPECT_EQ(NotifySink::Seen(), (std::vector<std::pair<WPARAM, LPARAM>>{
                                    {MCI_NOTIFY_SUPERSEDED, dev}, {MCI_NOTIFY_SUCCESSFUL, dev}, {MCI_NOTIFY_ABORTED, dev}}));
}

namespace {

// A mono 16-bit PCM WAV of `ms` milliseconds of a quiet square wave at 8000 samples a second.
std::string MediaTestWav(const std::string& name, DWORD ms) {
  const DWORD rate = 8000;
  // For 1000 ms this gives 8000 samples and 16000 data bytes. rate * ms wraps a DWORD past about
  // 536870 ms.
  const DWORD samples = rate * ms / 1000;
  const DWORD dataBytes = samples * 2;
  std::string bytes;
  // Little-endian writers push the low byte first, as the RIFF format requires.
  auto u32 = [&](DWORD v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&](WORD v) { for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>(v >> (8 * i))); };
  bytes += "RIFF";
  // The RIFF size counts everything after this field: the 36 header bytes still to come plus the
  // data, which is 16036 for one second.
  u32(36 + dataBytes);
  bytes += "WAVEfmt ";
  u32(16);
  // Format tag 1 (PCM), then one channel. The byte rate is rate * 2 and the block align is 2,
  // because each mono sample is two bytes.
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  bytes += "data";
  u32(dataBytes);
  // The level flips every 20 samples, which gives a 40-sample period (200 Hz at 8000 samples a
  // second), between +1024 and -1024 as signed 16-bit values.
  for (DWORD i = 0; i < samples; ++i) u16((i / 20) % 2 ? 0x0400 : 0xFC00);
  std::string path = zurerer::test::TestRoot() + "/" + name;
  // Binary mode keeps the written bytes exactly as built.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace

TEST(MediaControl, RealWavPlaysToItsEndWithNotify) {
  st::UseRealServices(true);
  st::SetMediaAudioSink("fakesink");
  NotifySink sink;
  MCIDEVICEID id = MediaTestOpen(MediaTestWav("one second.wav", 1000));
  ASSERT_NE(id, 0u);
  // The real decoder must derive 1000 ms from the header rate and the data size.
  const DWORD length = MediaTestStatus(id, MCI_STATUS_LENGTH);
  EXPECT_EQ(length, 1000u);
  MCI_PLAY_PARMS play{reinterpret_cast<DWORD_PTR>(sink.hwnd), 0, length};
  ASSERT_EQ(mciSendCommandW(id, MCI_PLAY, MCI_FROM | MCI_TO | MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  // Polls for up to 1000 short waits, pumping posted messages each time, until the end-of-play
  // notification lands in the sink.
  for (int i = 0; i < 1000 && NotifySink::Seen().empty(); ++i) {
    int none = -1;
    MsgWaitForDescriptors(&none, 0, 10, 0);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  ASSERT_EQ(NotifySink::Seen().size(), 1u);
  EXPECT_EQ(NotifySink::Seen()[0], (std::pair<WPARAM, LPARAM>{MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id)}));
  // After playing to its end, the position stays at the length.
  EXPECT_EQ(MediaTestStatus(id, MCI_STATUS_POSITION), length);
  // Played again from the middle, it ends at the end once more.
  play.dwFrom = 500;
  // With MCI_WAIT the call returns only once playback from 500 ms has finished, so no polling is
  // needed before the position check.
  ASSERT_EQ(mciSendCommandW(id, MCI_PLAY, MCI_FROM | MCI_TO | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  EXPECT_EQ(MediaTestStatus(id, MCI_STATUS_POSITION), length);
  EXPECT_EQ(mciSendCommandW(id, MCI_CLOSE, 0, 0), 0u);
  st::UseRealServices(false);
}

TEST(MediaControl, RealOpenOfDamagedFileFailsCleanly) {
  st::UseRealServices(true);
  st::SetMediaAudioSink("fakesink");
  std::string path = zurerer::test::TestRoot() + "/damaged.wav";
  std::ofstream(path, std::ios::binary) << "RIFF\x10\x00\x00\x00WAVEfmt garbage that is not audio";
  MCIERROR err = 0;
  // The header starts like a WAV file but the format chunk is not audio. The open must fail with
  // INVALID_FILE rather than succeed or report a missing file.
  EXPECT_EQ(MediaTestOpen(path, &err), 0u);
  EXPECT_EQ(err, MCIERR_INVALID_FILE);
  st::UseRealServices(false);
}
