// The music pane and its player panel: what the media interface is asked while the lecturer plays,
// pauses, double-clicks and loops, the rows' order as played and saved, and the volume slider on
// the mixer. One test plays real WAV files through the audio library to their end.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <string>
#include <vector>

#include "app/CAppContext.h"
#include "app/CTRItemData.h"
#include "platform/base/Clock.h"
#include "platform/services/ServicesTesting.h"
#include "platform/window/WinUser.h"
#include "platform/window/dialogs/CommonDialogs.h"
#include "platform/window/WindowTesting.h"
#include "res/resource.h"
#include "tests/tools/PaneTestSupport.h"
#include "tools/CControlCenter.h"
#include "tools/CMusicWnd.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;
namespace fake = zurerer::services::testing;

namespace {

using Log = std::vector<std::string>;

// A music pane built on PaneTest's host window and lecture, with the fake media player and a fake
// mixer (present, range 0 to 100, volume 40) reset for each test.
class MusicPane : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fake::ClearFakeMedia();
    fake::SetFakeMixer(true, 0, 100, 40);
  }
  void TearDown() override {
    // Some tests destroy the pane themselves, so the window is destroyed only if it still exists.
    if (pane_.m_hWnd) pane_.DestroyWindow();
    fake::ClearFakeMedia();
    PaneTest::TearDown();
  }
  void Create() {
    // CS_DBLCLKS makes the window class receive double-click messages.
    ASSERT_TRUE(pane_.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE,
                               CRect(0, 0, kPaneWidth, kPaneHeight), &host_, IDC_MUSIC_PANE));
    wt::PumpMessages();
  }
  // Files "<name>.mp3" that the media player knows with their lengths, in the lecture's list.
  void Songs(const std::vector<std::pair<std::string, DWORD>>& songs) {
    for (const auto& [name, length] : songs) {
      const std::string path = WriteFile(name + ".mp3");
      fake::SetFakeMediaLength(path, length);
      auto* item = new CTRItemData;
      item->m_strPath = Wide(path);
      doc_->m_music.m_items.Add(item);
    }
    Create();
    pane_.vUpdateData();
  }
  // The full path under which the fake player logs a song.
  std::string P(const std::string& name) const { return Folder() + "/" + name + ".mp3"; }
  void SelectOnly(int row) {
    // Index -1 applies the state to every row, which clears any earlier selection before one row
    // is selected and focused.
    pane_.m_list.SetItemState(-1, 0, LVIS_SELECTED);
    pane_.m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // Acts as the Play/Pause button being clicked: a BN_CLICKED command from its id to the player
  // panel.
  void PressPlay() { pane_.m_dlgMusic.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MUSIC_PLAY, BN_CLICKED), 0); }
  // The music plays on for some time; the pane looks every second.
  void PlayOn(DWORD ms) {
    // Plays the fake media on by ms, then ticks once per whole second plus one more, so the pane's
    // once-a-second check sees the new position. For ms 1200 the loop runs for t = 0, 1000 and
    // 2000, which is three ticks.
    fake::AdvanceFakeMedia(ms);
    for (DWORD t = 0; t < ms + 1000; t += 1000) {
      zurerer::Clock::Advance(1000);
      wt::PumpMessages();
    }
  }
  // What the media player was asked since the last look.
  Log NewLog() {
    const Log all = fake::FakeMediaLog();
    // The min guards against a log that ClearFakeMedia has made shorter than seen_; in that case
    // an empty vector is returned.
    Log recent(all.begin() + static_cast<long>(std::min(seen_, all.size())), all.end());
    seen_ = all.size();
    return recent;
  }
  std::string Button() {
    CString text;
    pane_.m_dlgMusic.m_btnPlay.GetWindowText(text);
    return Utf8(text);
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    // Column 0 of each row, from top to bottom.
    for (int i = 0; i < pane_.m_list.GetItemCount(); ++i) rows.push_back(Utf8(pane_.m_list.GetItemText(i, 0)));
    return rows;
  }

  CMusicWnd pane_;
  // How many entries of the fake player's log NewLog has already returned.
  std::size_t seen_ = 0;
};

TEST_F(MusicPane, PlayWithAnEmptyListDoesNothing) {
  Create();
  pane_.vUpdateData();
  PressPlay();
  EXPECT_EQ(fake::FakeMediaLog(), Log{});
  EXPECT_FALSE(pane_.m_bPlaying);
  EXPECT_EQ(Button(), "Play");
  // KillTimer returns FALSE when the window has no timer with that id, so this also checks that
  // Play started none.
  EXPECT_FALSE(KillTimer(pane_.m_hWnd, CMusicWnd::kTimerId)) << "no timer runs";
}

// Pausing closes the file but keeps the position (1200 ms). Play then reopens the same file "a"
// from there, even though row 1 ("b") is now the only one selected.
TEST_F(MusicPane, PauseKeepsTheFileAndPlayGoesOnFromThereWhateverIsSelected) {
  Songs({{"a", 3000}, {"b", 5000}});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b"}));
  PressPlay();
  EXPECT_EQ(NewLog(), (Log{"open " + P("a"), "play 0 3000"}));
  EXPECT_EQ(Button(), "Pause");
  PlayOn(1200);
  PressPlay();
  EXPECT_EQ(NewLog(), Log{"close"});
  EXPECT_EQ(Button(), "Play");
  EXPECT_EQ(pane_.m_dwPosition, 1200u);
  SelectOnly(1);
  PressPlay();
  EXPECT_EQ(NewLog(), (Log{"open " + P("a"), "play 1200 3000"}));
  EXPECT_TRUE(pane_.m_bPlaying);
}

// A double-click on a row closes the current file and plays the clicked row from 0. Enter on the
// focused row does the same.
TEST_F(MusicPane, DoubleClickStopsAndStartsTheClickedRowFromItsStart) {
  Songs({{"a", 3000}, {"b", 5000}});
  PressPlay();
  PlayOn(1000);
  NewLog();
  const POINT p = RowPoint(pane_.m_list.m_hWnd, 1);
  wt::Click(p.x, p.y);
  wt::Click(p.x, p.y);
  wt::PumpMessages();
  EXPECT_EQ(NewLog(), (Log{"close", "open " + P("b"), "play 0 5000"}));
  // Waits out the double-click time, so the key press that follows is not joined to the earlier
  // clicks.
  zurerer::Clock::Advance(GetDoubleClickTime() + 1);
  // Enter on the focused row does the same, once.
  Press(VK_RETURN);
  wt::PumpMessages();
  EXPECT_EQ(NewLog(), (Log{"close", "open " + P("b"), "play 0 5000"}));
}

// With Loop on, "b" (the last row) ends after 2000 ms and playback wraps to "a", then returns to
// "b". With Loop off, the end of "b" only closes the file and leaves the pane stopped.
TEST_F(MusicPane, AtTheEndLoopGoesOnWithTheNextRowAndWrapsWithoutLoopTheMusicStops) {
  Songs({{"a", 3000}, {"b", 2000}});
  GetAppContext()->m_option.m_bMusicLoop = TRUE;
  SelectOnly(1);
  PressPlay();
  PlayOn(2000);
  EXPECT_EQ(NewLog(), (Log{"open " + P("b"), "play 0 2000", "close", "open " + P("a"), "play 0 3000"}));
  PlayOn(3000);
  EXPECT_EQ(NewLog(), (Log{"close", "open " + P("b"), "play 0 2000"}));

  // The box is unchecked first, so the handler for the click reads the new state into the options.
  pane_.m_dlgMusic.CheckDlgButton(IDC_MUSIC_LOOP, BST_UNCHECKED);
  pane_.m_dlgMusic.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MUSIC_LOOP, BN_CLICKED), 0);
  EXPECT_FALSE(GetAppContext()->m_option.m_bMusicLoop);
  PlayOn(2000);
  EXPECT_EQ(NewLog(), Log{"close"});
  EXPECT_FALSE(pane_.m_bPlaying);
  EXPECT_TRUE(pane_.m_strCurrent.IsEmpty());
  EXPECT_EQ(Button(), "Play");
}

// Removing the playing row "b" deletes its row and record, yet its file plays on with m_pCurrent
// null. At its end, Loop starts the first row "a", not "c", which followed "b".
TEST_F(MusicPane, ARemovedPlayingRowPlaysToItsEndThenLoopStartsTheFirstRow) {
  Songs({{"a", 3000}, {"b", 2000}, {"c", 4000}});
  GetAppContext()->m_option.m_bMusicLoop = TRUE;
  SelectOnly(1);
  PressPlay();
  NewLog();
  pane_.SendMessage(WM_COMMAND, ID_MUSIC_REMOVE);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(doc_->m_music.m_items.GetSize(), 2);
  EXPECT_EQ(NewLog(), Log{}) << "the file goes on";
  EXPECT_EQ(pane_.m_pCurrent, nullptr);
  PlayOn(2000);
  EXPECT_EQ(NewLog(), (Log{"close", "open " + P("a"), "play 0 3000"}));
}

TEST_F(MusicPane, MovedRowsPlayAndAreSavedInTheirNewOrder) {
  Songs({{"a", 1000}, {"b", 1000}, {"c", 1000}});
  SelectOnly(2);
  // Moving "c" up gives a, c, b. Moving "a" down then gives c, a, b.
  pane_.SendMessage(WM_COMMAND, ID_MUSIC_UP);
  SelectOnly(0);
  pane_.SendMessage(WM_COMMAND, ID_MUSIC_DOWN);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"c", "a", "b"}));
  auto reopened = SavedAndReopened();
  std::vector<std::string> saved;
  for (INT_PTR i = 0; i < reopened->m_music.m_items.GetSize(); ++i)
    saved.push_back(Utf8(static_cast<CTRItemData*>(reopened->m_music.m_items[i])->m_strPath));
  EXPECT_EQ(saved, (std::vector<std::string>{P("c"), P("a"), P("b")}));

  GetAppContext()->m_option.m_bMusicLoop = TRUE;
  SelectOnly(0);
  PressPlay();
  PlayOn(1000);
  PlayOn(1000);
  EXPECT_EQ(NewLog(), (Log{"open " + P("c"), "play 0 1000", "close", "open " + P("a"), "play 0 1000", "close",
                           "open " + P("b"), "play 0 1000"}));
}

// 20000000 and 17000000 are both above 2^24 = 16777216, so a position or length cut to 24 bits
// would show up in the log or in a missed end.
TEST_F(MusicPane, PositionsAndLengthsBeyondTwentyFourBitsAreKeptWhole) {
  Songs({{"long", 20000000}});
  GetAppContext()->m_option.m_bMusicLoop = FALSE;
  PressPlay();
  PlayOn(17000000);
  PressPlay();
  PressPlay();
  EXPECT_EQ(NewLog(), (Log{"open " + P("long"), "play 0 20000000", "close", "open " + P("long"),
                           "play 17000000 20000000"}));
  PlayOn(3000000);
  EXPECT_EQ(NewLog(), Log{"close"}) << "the end is found at the whole length";
  EXPECT_FALSE(pane_.m_bPlaying);
}

// Both files have fake lengths, so the refusal comes from the pane's file check: one path is a
// FIFO and the other was never written. Neither may even be opened.
TEST_F(MusicPane, AFileThatIsGoneOrNoRegularFileIsNotPlayed) {
  Songs({{"a", 1000}});
  auto* fifo = new CTRItemData;
  fifo->m_strPath = Wide(Folder() + "/pipe.mp3");
  ASSERT_EQ(mkfifo((Folder() + "/pipe.mp3").c_str(), 0600), 0);
  fake::SetFakeMediaLength(Folder() + "/pipe.mp3", 1000);
  doc_->m_music.m_items.Add(fifo);
  auto* gone = new CTRItemData;
  gone->m_strPath = Wide(Folder() + "/gone.mp3");
  fake::SetFakeMediaLength(Folder() + "/gone.mp3", 1000);
  doc_->m_music.m_items.Add(gone);
  pane_.vUpdateData();
  for (int row : {1, 2}) {
    SelectOnly(row);
    PressPlay();
    EXPECT_EQ(NewLog(), Log{}) << row;
    EXPECT_FALSE(pane_.m_bPlaying);
    EXPECT_EQ(Button(), "Play");
  }
}

TEST_F(MusicPane, AFileThatDoesNotOpenCountsAsPlayingUntilTheNextTick) {
  Songs({{"a", 1000}});
  // Written but given no fake length, so the fake player's open fails.
  WriteFile("silent.mp3");  // the player cannot open it
  auto* item = new CTRItemData;
  item->m_strPath = Wide(Folder() + "/silent.mp3");
  doc_->m_music.m_items.InsertAt(0, item);
  pane_.vUpdateData();
  GetAppContext()->m_option.m_bMusicLoop = TRUE;
  PressPlay();
  EXPECT_TRUE(pane_.m_bPlaying);
  EXPECT_EQ(Button(), "Pause");
  EXPECT_EQ(NewLog(), Log{"open " + Folder() + "/silent.mp3"});
  zurerer::Clock::Advance(1000);
  wt::PumpMessages();
  // The failed open counted as playing, and the next tick treats it as ended. With Loop on, it
  // moves to "a".
  EXPECT_EQ(NewLog(), (Log{"open " + P("a"), "play 0 1000"})) << "with Loop the next row follows";
}

TEST_F(MusicPane, DroppedFilesBecomeRowsAndRecordsInDropOrder) {
  Songs({{"a", 1000}});
  const std::u16string longName = u"/" + std::u16string(300, u'm') + u".wav";
  CRect list;
  pane_.m_list.GetWindowRect(&list);
  wt::DropFiles({u"/music/z.wav", u"/music/notes.txt", longName}, list.CenterPoint().x, list.CenterPoint().y);
  wt::PumpMessages();
  // Rows show the file name without its folder or extension. The .txt file is taken like the
  // others, and the 300-character name, longer than the 260 of MAX_PATH, is kept whole in both the
  // row and the record.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "z", "notes", std::string(300, 'm')}));
  ASSERT_EQ(doc_->m_music.m_items.GetSize(), 4);
  EXPECT_EQ(std::u16string(static_cast<CTRItemData*>(doc_->m_music.m_items[3])->m_strPath), longName);
}

// vPause and vResume act only on music that plays. Music paused by the control centre resumes from
// its position and clears m_bPaused. A pause made with the Play button is left alone. Destroying
// the pane closes any open file.
TEST_F(MusicPane, TheControlCentresPauseAndResumeReachOnlyMusicThatPlays) {
  Songs({{"a", 3000}});
  pane_.vPause();
  pane_.vResume();
  EXPECT_EQ(NewLog(), Log{}) << "nothing played, nothing paused or resumed";
  PressPlay();
  PlayOn(1000);
  pane_.vPause();
  EXPECT_TRUE(pane_.m_bResumable);
  EXPECT_EQ(Button(), "Play");
  ControlCenter().m_bPaused = TRUE;
  pane_.vResume();
  EXPECT_FALSE(pane_.m_bResumable);
  EXPECT_FALSE(ControlCenter().m_bPaused);
  EXPECT_EQ(NewLog(), (Log{"open " + P("a"), "play 0 3000", "close", "open " + P("a"), "play 1000 3000"}));
  PressPlay();
  pane_.vResume();
  EXPECT_EQ(NewLog(), Log{"close"}) << "a pause by the user is not resumed by the control centre";
  PressPlay();
  pane_.DestroyWindow();
  EXPECT_EQ(NewLog(), (Log{"open " + P("a"), "play 1000 3000", "close"})) << "the file closes with the pane";
}

TEST_F(MusicPane, TheVolumeSliderDrivesTheMixerAndFollowsOtherPrograms) {
  Create();
  CBCGPSliderCtrl& slider = pane_.m_dlgMusic.m_sldVolume;
  EXPECT_EQ(slider.GetRangeMin(), 0);
  EXPECT_EQ(slider.GetRangeMax(), 100);
  // The range and position come from the fake mixer set up in SetUp.
  EXPECT_EQ(slider.GetPos(), 40);
  slider.SetFocus();
  Press(VK_RIGHT);
  wt::PumpMessages();
  EXPECT_EQ(slider.GetPos(), 41);
  EXPECT_EQ(fake::FakeMixerVolume(), 41u);
  // A volume change made outside the pane reaches the slider once messages are pumped.
  fake::SetFakeMixerVolume(75);
  wt::PumpMessages();
  EXPECT_EQ(slider.GetPos(), 75);
}

TEST_F(MusicPane, InsertOpensTheAddDialogWhoseChosenFilesAreAppendedInItsOrder) {
  Songs({{"a", 1000}});
  WriteFile("y.wav");
  WriteFile("x.mp3");
  // The add dialog is recognised as the active window when it has an edt1 file-name box.
  auto dialog = [] {
    HWND active = GetActiveWindow();
    return active && GetDlgItem(active, edt1) ? active : nullptr;
  };
  BOOL autoHideDuring = TRUE;
  wt::StepRunner steps;
  steps.Do("insert", [&] {
         pane_.m_list.SetFocus();
         Press(VK_INSERT);
       })
      .WaitUntil("shown", [&] { return dialog() != nullptr; }, 2000)
      .Do("folder", [&] {
        // Read while the dialog is open, to show that auto-hide is blocked during the dialog and
        // allowed again after it.
        autoHideDuring = GetAppContext()->m_bAutoHideAllowed;
        // Entering a folder and pressing OK moves the dialog into that folder; the next step then
        // picks files there.
        SetWindowTextW(GetDlgItem(dialog(), edt1), Wide(Folder()));
        SendMessageW(dialog(), WM_COMMAND, IDOK, 0);
      })
      .Do("names", [&] {
        // Two quoted names choose both files. They are appended in the order typed, y then x.
        SetWindowTextW(GetDlgItem(dialog(), edt1), u"\"y.wav\" \"x.mp3\"");
        SendMessageW(dialog(), WM_COMMAND, IDOK, 0);
      })
      .WaitUntil("closed", [&] { return dialog() == nullptr; }, 2000);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_FALSE(autoHideDuring);
  EXPECT_TRUE(GetAppContext()->m_bAutoHideAllowed);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "y", "x"}));
  ASSERT_EQ(doc_->m_music.m_items.GetSize(), 3);
  EXPECT_EQ(Utf8(static_cast<CTRItemData*>(doc_->m_music.m_items[1])->m_strPath), Folder() + "/y.wav");
  // Each row's item data points to the record at the same index in the lecture's list.
  EXPECT_EQ(pane_.m_list.GetItemData(2), reinterpret_cast<DWORD_PTR>(doc_->m_music.m_items[2]));

  // Ctrl+A and Delete take every row and record away.
  pane_.m_list.SetFocus();
  wt::KeyDown(VK_CONTROL);
  Press('A');
  wt::KeyUp(VK_CONTROL);
  Press(VK_DELETE);
  wt::PumpMessages();
  EXPECT_EQ(pane_.m_list.GetItemCount(), 0);
  EXPECT_EQ(doc_->m_music.m_items.GetSize(), 0);
}

TEST_F(MusicPane, ThePlayerPanelSwallowsEscAndEnter) {
  Create();
  // TRUE means the player panel consumes the key. Space is passed on so the focused button still
  // receives it.
  const struct {
    WPARAM key;
    BOOL swallowed;
  } rows[] = {{VK_ESCAPE, TRUE}, {VK_RETURN, TRUE}, {VK_SPACE, FALSE}};
  for (const auto& r : rows) {
    MSG msg{};
    msg.hwnd = pane_.m_dlgMusic.m_btnPlay.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = r.key;
    EXPECT_EQ(pane_.m_dlgMusic.PreTranslateMessage(&msg), r.swallowed) << r.key;
  }
  EXPECT_TRUE(pane_.m_dlgMusic.IsWindowVisible());
}

TEST_F(MusicPane, TheLoopBoxStartsFromTheOptions) {
  for (BOOL loop : {FALSE, TRUE}) {
    GetAppContext()->m_option.m_bMusicLoop = loop;
    // A separate pane is made for each loop value, since the box is set only when the pane is
    // created.
    CMusicWnd pane;
    ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kPaneWidth, kPaneHeight),
                              &host_, IDC_MUSIC_PANE));
    EXPECT_EQ(pane.m_dlgMusic.IsDlgButtonChecked(IDC_MUSIC_LOOP), loop ? 1u : 0u);
    pane.DestroyWindow();
  }
}

TEST_F(MusicPane, WithoutAMixerTheSliderIsDisabled) {
  fake::SetFakeMixer(false, 0, 100, 40);
  Create();
  EXPECT_FALSE(pane_.m_dlgMusic.m_sldVolume.IsWindowEnabled());
  EXPECT_EQ(pane_.m_dlgMusic.m_hMixer, nullptr);
}

// A tip box takes the top 60 px. The toolbar sits just below it, the player panel at the bottom,
// and the list fills the space between, with its single column as wide as its client area.
TEST_F(MusicPane, ToolbarListAndPlayerPanelShareThePaneBelowTheTip) {
  Create();
  CRect client;
  pane_.GetClientRect(&client);
  auto place = [&](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    pane_.ScreenToClient(&r);
    return r;
  };
  EXPECT_EQ(TipBoxMismatches(pane_, u"This is a Sample of the music wnd, haha"), 0);
  const int ht = pane_.m_tbMusic.CalcFixedLayout(FALSE, TRUE).cy;
  const int hd = place(pane_.m_dlgMusic).Height();
  EXPECT_EQ(place(pane_.m_tbMusic), CRect(0, 60, client.Width(), 60 + ht));
  EXPECT_EQ(place(pane_.m_dlgMusic), CRect(0, client.Height() - hd, client.Width(), client.Height()));
  EXPECT_EQ(place(pane_.m_list), CRect(0, 60 + ht, client.Width(), client.Height() - hd));
  CRect list;
  pane_.m_list.GetClientRect(&list);
  EXPECT_EQ(pane_.m_list.GetColumnWidth(0), list.Width());
  // The player's three controls keep their sizes and sit in the middle of its width.
  CDlgMusic& player = pane_.m_dlgMusic;
  auto inPlayer = [&](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    player.ScreenToClient(&r);
    return r;
  };
  const CRect loop = inPlayer(*player.GetDlgItem(IDC_MUSIC_LOOP));
  const CRect play = inPlayer(player.m_btnPlay);
  const CRect slider = inPlayer(player.m_sldVolume);
  CRect panel;
  player.GetClientRect(&panel);
  // The three controls' widths plus 10 px. The loop box starts where half of the remaining width
  // lies to its left.
  const int b = loop.Width() + play.Width() + slider.Width() + 10;
  ASSERT_LT(b, panel.Width());
  EXPECT_EQ(loop.left, (panel.Width() - b) / 2);
  // Their distances stay those of the template (4, 36 and 84 dialog units from the left).
  CRect toPlay(4, 0, 36, 0);
  CRect toSlider(4, 0, 84, 0);
  // MapDialogRect turns dialog units into pixels. Each width is the distance between the mapped
  // left edges, 4 and 36 or 4 and 84.
  player.MapDialogRect(&toPlay);
  player.MapDialogRect(&toSlider);
  EXPECT_EQ(play.left - loop.left, toPlay.Width());
  EXPECT_EQ(slider.left - loop.left, toSlider.Width());
}

// A mono 16-bit WAV of `ms` milliseconds of a quiet square wave at 8000 samples a second.
void WriteWav(const std::string& path, DWORD ms) {
  // 8000 samples a second is 8 per millisecond. For example, 400 ms gives 3200 samples and 6400
  // data bytes.
  const DWORD samples = 8 * ms;
  std::string bytes;
  auto u32 = [&](DWORD v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&](WORD v) { for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>(v >> (8 * i))); };
  bytes += "RIFF";
  // The RIFF size counts everything after this field: 4 bytes of "WAVE", the 24-byte fmt chunk and
  // the 8-byte data header, which is 36, plus the data.
  u32(36 + samples * 2);
  bytes += "WAVEfmt ";
  u32(16);
  // PCM format, one channel, 8000 samples a second, 16000 bytes a second (8000 × 2), 2-byte blocks
  // and 16 bits per sample.
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  bytes += "data";
  u32(samples * 2);
  // The sample flips sign every 20 samples, so one period of the square wave is 40 samples.
  for (DWORD i = 0; i < samples; ++i) u16((i / 20) % 2 ? 0x0400 : 0xFC00);
  std::ofstream(path, std::ios::binary) << bytes;
}

// The real audio library plays two 400 ms WAV files. With Loop on, the end of the first must start
// the second row. The pane's own clock ticks a second at a time, while the audio runs in real
// time.
TEST_F(MusicPane, RealFilesPlayToTheirEndAndTheNextRowStarts) {
  fake::UseRealServices(true);
  fake::SetMediaAudioSink("fakesink");
  for (const char* name : {"first.wav", "second.wav"}) {
    WriteWav(Folder() + "/" + name, 400);
    auto* item = new CTRItemData;
    item->m_strPath = Wide(Folder() + "/" + name);
    doc_->m_music.m_items.Add(item);
  }
  Create();
  pane_.vUpdateData();
  GetAppContext()->m_option.m_bMusicLoop = TRUE;
  PressPlay();
  EXPECT_TRUE(pane_.m_bPlaying);
  EXPECT_NE(pane_.m_wDeviceID, 0u);
  EXPECT_EQ(pane_.m_dwLength, 400u);
  auto* second = reinterpret_cast<CTRItemData*>(pane_.m_list.GetItemData(1));
  // The pane looks once a second (on the test's clock) while the audio library plays in real time.
  for (int i = 0; i < 1000 && pane_.m_pCurrent != second; ++i) {
    int none = -1;
    MsgWaitForDescriptors(&none, 0, 10, 0);
    zurerer::Clock::Advance(1000);
    wt::PumpMessages();
  }
  EXPECT_EQ(pane_.m_pCurrent, second);
  EXPECT_TRUE(pane_.m_bPlaying);
  EXPECT_NE(pane_.m_wDeviceID, 0u);
  // Stops the real playback before the fake services are restored.
  pane_.vStop();
  fake::UseRealServices(false);
}

}  // namespace
