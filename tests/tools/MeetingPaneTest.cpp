// The panel's meeting pane: the lecture's meeting settings into the pane and back (also through a
// saved lecture), which controls its choices enable, the time "At: " proposes, Start and Stop with
// the Start caption, and the Advanced dialog's OK and Cancel.
#include <cstdio>
#include <memory>

#include "app/CBeginMeetingData.h"
#include "app/CZurererDoc.h"
#include "app/CZurererView.h"
#include "app/ProgramClasses.h"
#include "framework/core/COleDateTime.h"
#include "framework/core/CTime.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CWinApp.h"
#include "platform/base/Clock.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "platform/window/controls/Trackbar.h"
#include "platform/window/dialogs/CommonDialogs.h"
#include "res/resource.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CClockWnd.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

// A plain application object. The fixture points its m_pMainWnd at the test frame, so the frame's
// active view leads to the lecture.
class MeetingApp : public CWinApp {
 public:
  MeetingApp() : CWinApp(u"MeetingPaneTest") {}
};

// The panel with its meeting pane over the active lecture of a main frame.
class MeetingPane : public ToolsTest {
 protected:
  // The lecture is attached to the frame's active view before the panel is made. The panel is
  // registered through ControlPanel(), and the pump lets the pane handle its creation messages
  // before any test reads it.
  void SetUp() override {
    ToolsTest::SetUp();
    frame_ = new CFrameWnd;
    ASSERT_TRUE(frame_->Create(nullptr, u"Lecture"));
    doc_ = NewLecture();
    doc_->AddView(&view_);
    frame_->SetActiveView(&view_, FALSE);
    app_.m_pMainWnd = frame_;
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    ControlPanel() = panel_;
    wt::PumpMessages();
  }
  // ControlPanel() is cleared first. The view is removed from view_.GetDocument() rather than
  // doc_, because a test may have moved it to other_. Both documents outlive ToolsTest::TearDown.
  void TearDown() override {
    ControlPanel() = nullptr;
    app_.m_pMainWnd = nullptr;
    frame_->SetActiveView(nullptr, FALSE);
    view_.GetDocument()->RemoveView(&view_);
    ToolsTest::TearDown();
    doc_.reset();
    other_.reset();
  }
  // OnNewDocument gives the lecture its new-document settings. With m_bAutoDelete FALSE, the
  // returned unique_ptr stays its owner.
  static std::unique_ptr<CZurererDoc> NewLecture() {
    auto doc = std::make_unique<CZurererDoc>();
    doc->m_bAutoDelete = FALSE;
    doc->OnNewDocument();
    return doc;
  }
  CBeginMeetingData& Meeting() { return doc_->m_meeting; }
  CBeginMeeting& Pane() { return panel_->m_dlgMeeting; }
  HWND Item(int id) { return GetDlgItem(Pane().m_hWnd, id); }
  // BM_CLICK acts as a user click. The pump then lets the pane handle the notifications that
  // follow.
  void Click(int id) {
    SendMessageW(Item(id), BM_CLICK, 0, 0);
    wt::PumpMessages();
  }
  // Reads up to 127 characters; longer text is cut.
  std::string Text(int id) {
    WCHAR text[128] = {};
    GetWindowTextW(Item(id), text, 128);
    return Utf8(CString(text));
  }
  // Only BST_CHECKED counts; an indeterminate box reads as unchecked.
  bool Checked(int id) { return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // The full date and time are shown, so a wrong date is caught as well as a wrong hour.
  std::string TimeShown() {
    const COleDateTime t = Pane().m_ctrlStartTime.GetDate();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(),
                  t.GetHour(), t.GetMinute(), t.GetSecond());
    return text;
  }
  // Local calendar fields converted by CTime to seconds since the epoch, the form m_dwTargetTime
  // holds.
  static DWORD LocalTime(int y, int mo, int d, int h, int mi, int s) {
    return static_cast<DWORD>(CTime(y, mo, d, h, mi, s).GetTime());
  }

  MeetingApp app_;
  CFrameWnd* frame_ = nullptr;  // deletes itself with its window
  CZurererView view_;
  std::unique_ptr<CZurererDoc> doc_;
  std::unique_ptr<CZurererDoc> other_;
  CDlgControl* panel_ = nullptr;  // deletes itself with its window
};

// The fake clock's today is 2026-12-14, 09:00:00.
TEST_F(MeetingPane, TheLecturesSettingsFillThePaneAndComeBackUntouched) {
  Meeting().m_bShowBackground = TRUE;
  Meeting().m_nBackgroundKind = 1;
  Meeting().m_strImagePath = u"/pictures/clock face.bmp";
  Meeting().m_bCountDown = TRUE;
  Meeting().m_nStartMode = 0;
  Meeting().m_nMinutes = 25;
  // The seconds (37) and the date are both different from what the pane will show, so the check
  // below sees which parts the pane keeps.
  Meeting().m_dwTargetTime = LocalTime(2020, 3, 1, 14, 0, 37);
  panel_->vUpdateData();

  EXPECT_TRUE(Checked(IDC_MEETING_SHOW_BACKGROUND));
  EXPECT_EQ(Text(IDC_MEETING_IMAGE_PATH), "/pictures/clock face.bmp");
  EXPECT_EQ(Text(IDC_MEETING_MINUTES), "25");
  EXPECT_TRUE(Checked(IDC_MEETING_AT));
  EXPECT_FALSE(Checked(IDC_MEETING_AFTER));
  EXPECT_TRUE(Checked(IDC_MEETING_COUNT_DOWN));
  EXPECT_FALSE(Checked(IDC_MEETING_COUNT_UP));
  EXPECT_TRUE(Checked(IDC_MEETING_IMAGE_BACKGROUND));
  EXPECT_EQ(TimeShown(), "2026-12-14 14:00:00") << "the target's hour and minute on today's date";

  // Saving writes back the time the pane shows. The stored target therefore moves from 2020-03-01
  // 14:00:37 to today's 14:00:00, while every other field returns as it was loaded.
  panel_->SaveData();
  EXPECT_EQ(Meeting().m_dwTargetTime, LocalTime(2026, 12, 14, 14, 0, 0));
  EXPECT_EQ(Meeting().m_bShowBackground, TRUE);
  EXPECT_EQ(Meeting().m_nBackgroundKind, 1);
  EXPECT_EQ(Utf8(Meeting().m_strImagePath), "/pictures/clock face.bmp");
  EXPECT_EQ(Meeting().m_bCountDown, TRUE);
  EXPECT_EQ(Meeting().m_nStartMode, 0);
  EXPECT_EQ(Meeting().m_nMinutes, 25);
}

// The settings are changed through the pane's controls, saved into the lecture and written to a
// file. A second document opened from that file must hold them, and the pane must show them once
// its view belongs to that document.
TEST_F(MeetingPane, WhatTheUserSetsIsSavedInTheLectureFileAndShownAgainWhenOpened) {
  Meeting().m_bShowBackground = FALSE;
  Meeting().m_nBackgroundKind = 0;
  Meeting().m_bCountDown = TRUE;
  Meeting().m_nStartMode = 0;
  panel_->vUpdateData();
  Click(IDC_MEETING_AFTER);
  Click(IDC_MEETING_COUNT_UP);
  SetWindowTextW(Item(IDC_MEETING_MINUTES), u"42");
  Click(IDC_MEETING_SHOW_BACKGROUND);
  Click(IDC_MEETING_IMAGE_BACKGROUND);
  SetWindowTextW(Item(IDC_MEETING_IMAGE_PATH), u"/pictures/face.jpg");
  // The pane's own SaveData moves the controls into the lecture before the file is written.
  ASSERT_TRUE(Pane().SaveData());
  const std::string path = TempPath("meeting-pane.trv");
  ASSERT_TRUE(doc_->OnSaveDocument(Wide(path)));

  // Called before OnOpenDocument reads the saved lecture back.
  RegisterProgramClasses();
  other_ = std::make_unique<CZurererDoc>();
  other_->m_bAutoDelete = FALSE;
  ASSERT_TRUE(other_->OnOpenDocument(Wide(path)));
  const CBeginMeetingData& opened = other_->m_meeting;
  // Clicking After gives start mode 1, and Count up gives m_bCountDown FALSE.
  EXPECT_EQ(opened.m_nStartMode, 1);
  EXPECT_EQ(opened.m_bCountDown, FALSE);
  EXPECT_EQ(opened.m_nMinutes, 42);
  EXPECT_EQ(opened.m_bShowBackground, TRUE);
  EXPECT_EQ(opened.m_nBackgroundKind, 1);
  EXPECT_EQ(Utf8(opened.m_strImagePath), "/pictures/face.jpg");

  // The pane shows the opened lecture after the panel refills it.
  Meeting().m_nMinutes = 7;
  panel_->vUpdateData();
  EXPECT_EQ(Text(IDC_MEETING_MINUTES), "7");
  doc_->RemoveView(&view_);
  other_->AddView(&view_);
  panel_->vUpdateData();
  EXPECT_TRUE(Checked(IDC_MEETING_AFTER));
  EXPECT_TRUE(Checked(IDC_MEETING_COUNT_UP));
  EXPECT_EQ(Text(IDC_MEETING_MINUTES), "42");
  EXPECT_TRUE(Checked(IDC_MEETING_SHOW_BACKGROUND));
  EXPECT_TRUE(Checked(IDC_MEETING_IMAGE_BACKGROUND));
  EXPECT_EQ(Text(IDC_MEETING_IMAGE_PATH), "/pictures/face.jpg");
  std::remove(path.c_str());
}

// Each enabled string has one character per control in the order of ids: 1 means enabled. Start
// mode 0 (At) enables only the time, and mode 1 (After) enables the count radios, the minutes and
// the spin. A shown background enables both kind radios. With start mode -1, neither start mode's
// controls are on.
TEST_F(MeetingPane, TheChoicesEnableOnlyTheControlsTheyUse) {
  // Enabled: count radios, minutes, its arrows, time, faded, image, path.
  struct Row {
    int startMode;
    BOOL showBackground;
    int backgroundKind;
    const char* enabled;
  };
  const Row rows[] = {
      {0, FALSE, 0, "0000100"}, {1, FALSE, 1, "1111000"}, {1, TRUE, 0, "1111011"},
      {0, TRUE, 1, "0000111"},  {-1, TRUE, -1, "0000011"},
  };
  const int ids[] = {IDC_MEETING_COUNT_UP, IDC_MEETING_COUNT_DOWN, IDC_MEETING_MINUTES, IDC_MEETING_MINUTES_SPIN,
                     IDC_MEETING_START_TIME, IDC_MEETING_FADED_BACKGROUND, IDC_MEETING_IMAGE_BACKGROUND};
  for (const Row& r : rows) {
    Meeting().m_nStartMode = r.startMode;
    Meeting().m_bShowBackground = r.showBackground;
    Meeting().m_nBackgroundKind = r.backgroundKind;
    panel_->vUpdateData();
    std::string enabled;
    // Appends one character per control, in the order of ids, to compare with the row's string.
    for (int id : ids) enabled += IsWindowEnabled(Item(id)) ? '1' : '0';
    enabled += IsWindowEnabled(Item(IDC_MEETING_IMAGE_PATH)) ? '1' : '0';
    // The path needs both the background and the picture kind: its own column after the seven.
    const std::string expected = std::string(r.enabled) + (r.showBackground && r.backgroundKind == 1 ? "1" : "0");
    EXPECT_EQ(enabled, expected) << r.startMode << " " << r.showBackground << " " << r.backgroundKind;
  }

  // Clicks follow the same rules at once.
  Meeting().m_nStartMode = 1;
  Meeting().m_bShowBackground = TRUE;
  Meeting().m_nBackgroundKind = 1;
  panel_->vUpdateData();
  // Unchecking the background disables both kind radios and the path at once.
  Click(IDC_MEETING_SHOW_BACKGROUND);
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_MEETING_FADED_BACKGROUND)));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_MEETING_IMAGE_BACKGROUND)));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_MEETING_IMAGE_PATH)));
  Click(IDC_MEETING_SHOW_BACKGROUND);
  // Faded is kind 0: the image radio stays usable, but the path needs kind 1 and goes grey.
  Click(IDC_MEETING_FADED_BACKGROUND);
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_MEETING_IMAGE_BACKGROUND)));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_MEETING_IMAGE_PATH)));
  Click(IDC_MEETING_AT);
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_MEETING_MINUTES)));
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_MEETING_START_TIME)));
}

// Now is 09:00:37 after the 37 s advance. At proposes now plus ten minutes, 09:10:37, with the
// seconds dropped, giving 09:10:00. It also replaces the earlier 17:45 target and sets the pane's
// start mode to 0 before anything is saved.
TEST_F(MeetingPane, AtProposesTenMinutesFromNowWithoutSeconds) {
  Meeting().m_nStartMode = 1;
  Meeting().m_dwTargetTime = LocalTime(2026, 12, 14, 17, 45, 0);
  panel_->vUpdateData();
  EXPECT_EQ(TimeShown(), "2026-12-14 17:45:00");
  zurerer::Clock::Advance(37 * 1000);
  Click(IDC_MEETING_AT);
  EXPECT_EQ(TimeShown(), "2026-12-14 09:10:00");
  EXPECT_EQ(Pane().m_nStartMode, 0);
  panel_->SaveData();
  EXPECT_EQ(Meeting().m_dwTargetTime, LocalTime(2026, 12, 14, 9, 10, 0));
}

// Start first saves the pane into the lecture (After, 3 minutes, Count down) and then opens a
// clock showing "03:00", with the control centre in mode 1. The Start caption then tracks the
// clock's hide, show and stop.
TEST_F(MeetingPane, StartSavesAndCountsStopEndsAndTheCaptionFollowsTheClock) {
  Meeting().m_bShowBackground = FALSE;
  panel_->vUpdateData();
  EXPECT_EQ(Text(IDC_MEETING_START), "Start");
  Click(IDC_MEETING_AFTER);
  SetWindowTextW(Item(IDC_MEETING_MINUTES), u"3");
  Click(IDC_MEETING_COUNT_DOWN);
  Click(IDC_MEETING_START);
  EXPECT_EQ(Meeting().m_nStartMode, 1) << "Start saves the pane first";
  EXPECT_EQ(Meeting().m_nMinutes, 3);
  CClockWnd* clock = ControlCenter().m_pClockWnd;
  ASSERT_TRUE(IsWindow(clock->GetSafeHwnd()));
  EXPECT_EQ(Utf8(clock->GetDigits()), "03:00");
  EXPECT_EQ(ControlCenter().m_nMode, 1);

  // The program's neighbours carry the clock's caption changes to the pane.
  SetToolNeighbours(nullptr);
  // A right button release on the clock hides it and changes the caption to Continue.
  clock->SendMessage(WM_RBUTTONUP);
  wt::PumpMessages();
  EXPECT_EQ(Text(IDC_MEETING_START), "Continue");
  Click(IDC_MEETING_START);
  EXPECT_TRUE(clock->IsWindowVisible());
  EXPECT_EQ(Text(IDC_MEETING_START), "Continue") << "showing the hidden clock again keeps the caption";
  // Stop destroys the clock window, restores the Start caption and returns the control centre to
  // mode 0.
  Click(IDC_MEETING_STOP);
  EXPECT_FALSE(IsWindow(clock->GetSafeHwnd()));
  EXPECT_EQ(Text(IDC_MEETING_START), "Start");
  EXPECT_EQ(ControlCenter().m_nMode, 0);
}

// PreTranslateMessage returning TRUE means the key is consumed, so it never becomes the dialog's
// IDCANCEL or IDOK. Sending those two commands directly must not close or hide the pane either.
TEST_F(MeetingPane, EscAndEnterNeverCloseThePane) {
  for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
    MSG msg{};
    msg.hwnd = Item(IDC_MEETING_MINUTES);
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    EXPECT_TRUE(Pane().PreTranslateMessage(&msg)) << key;
  }
  SendMessageW(Pane().m_hWnd, WM_COMMAND, IDCANCEL, 0);
  SendMessageW(Pane().m_hWnd, WM_COMMAND, IDOK, 0);
  wt::PumpMessages();
  EXPECT_TRUE(IsWindow(Pane().m_hWnd));
  EXPECT_TRUE(Pane().IsWindowVisible());
}

// The Advanced dialog, found on the desktop by its caption.
HWND AdvancedDialog() {
  // EnumWindows visits each top-level window, and the callback returns TRUE to keep going. If
  // several visible windows have the caption, the last one visited wins.
  HWND found = nullptr;
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        if (IsWindowVisible(h) && wt::SurfaceTitle(h) == u"Advanced") *reinterpret_cast<HWND*>(p) = h;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// An opaque black face (opacity 0) over a known wallpaper lets one screen pixel show which opacity
// the running clock uses after OK and after Cancel.
TEST_F(MeetingPane, AdvancedOkWritesTheLookAndCancelWritesNothingYetBothReapplyIt) {
  wt::SetWallpaper(1, 1, {0x336699});
  Meeting().m_bScaleToScreen = FALSE;
  Meeting().m_bShowElapsed = FALSE;
  Meeting().m_bStopMusic = FALSE;
  Meeting().m_bShowBackground = TRUE;
  Meeting().m_nBackgroundKind = 0;
  Meeting().m_nOpacity = 0;
  Meeting().m_nTimerPosition = 4;
  Meeting().m_nStartMode = 1;
  Meeting().m_nMinutes = 5;
  panel_->vUpdateData();
  Click(IDC_MEETING_START);
  wt::PumpMessages();
  // A point of the screen away from the panel.
  CRect panel;
  panel_->GetWindowRect(&panel);
  // Uses (5, 5) when the panel starts more than 100 px from the left, or (1000, 5) otherwise.
  const CPoint at(panel.left > 100 ? 5 : 1000, 5);
  ASSERT_EQ(wt::ScreenPixel(at.x, at.y), 0x000000u) << "an opaque black face";

  HWND dialog = nullptr;
  auto item = [&](int id) { return GetDlgItem(dialog, id); };
  // The steps run in order, and each wait gives up after 2000 ms. When Run returns false, the
  // first message in Failures() is reported.
  wt::StepRunner ok;
  ok.Do("open", [&] { Click(IDC_MEETING_ADVANCED); })
      .WaitUntil("shown", [&] { return (dialog = AdvancedDialog()) != nullptr; }, 2000)
      .Check("it shows the lecture's values",
             [&] {
               // The position radios have consecutive ids, so IDC_ADVANCED_POSITION + 4 is the
               // radio for m_nTimerPosition 4.
               return SendMessageW(item(IDC_ADVANCED_OPACITY), TBM_GETPOS, 0, 0) == 0 &&
                      SendMessageW(item(IDC_ADVANCED_POSITION + 4), BM_GETCHECK, 0, 0) == BST_CHECKED &&
                      SendMessageW(item(IDC_ADVANCED_SCALE), BM_GETCHECK, 0, 0) == BST_UNCHECKED;
             })
      .Do("change everything",
          [&] {
            SendMessageW(item(IDC_ADVANCED_SCALE), BM_CLICK, 0, 0);
            SendMessageW(item(IDC_ADVANCED_SHOW_ELAPSED), BM_CLICK, 0, 0);
            SendMessageW(item(IDC_ADVANCED_STOP_MUSIC), BM_CLICK, 0, 0);
            SendMessageW(item(IDC_ADVANCED_POSITION + 8), BM_CLICK, 0, 0);
            // The trackbar's TRUE redraws it at 100, the opacity that makes the face invisible.
            SendMessageW(item(IDC_ADVANCED_OPACITY), TBM_SETPOS, TRUE, 100);
          })
      .Do("OK", [&] { SendMessageW(item(IDOK), BM_CLICK, 0, 0); })
      .WaitUntil("closed", [&] { return AdvancedDialog() == nullptr; }, 2000);
  ASSERT_TRUE(ok.Run()) << ok.Failures()[0];
  EXPECT_EQ(Meeting().m_bScaleToScreen, TRUE);
  EXPECT_EQ(Meeting().m_bShowElapsed, TRUE);
  EXPECT_EQ(Meeting().m_bStopMusic, TRUE);
  EXPECT_EQ(Meeting().m_nTimerPosition, 8);
  EXPECT_EQ(Meeting().m_nOpacity, 100);
  wt::PumpMessages();
  // At opacity 100 the wallpaper shows through where the black face was.
  EXPECT_EQ(wt::ScreenPixel(at.x, at.y), 0x336699u) << "the clock took the new opacity at once";

  // Cancel after changes writes nothing, yet the clock takes the lecture's look again.
  Meeting().m_nOpacity = 0;
  wt::StepRunner cancel;
  cancel.Do("open", [&] { Click(IDC_MEETING_ADVANCED); })
      .WaitUntil("shown", [&] { return (dialog = AdvancedDialog()) != nullptr; }, 2000)
      .Do("change and cancel",
          [&] {
            SendMessageW(item(IDC_ADVANCED_SCALE), BM_CLICK, 0, 0);
            SendMessageW(item(IDC_ADVANCED_POSITION + 2), BM_CLICK, 0, 0);
            SendMessageW(item(IDC_ADVANCED_OPACITY), TBM_SETPOS, TRUE, 60);
            SendMessageW(item(IDCANCEL), BM_CLICK, 0, 0);
          })
      .WaitUntil("closed", [&] { return AdvancedDialog() == nullptr; }, 2000);
  ASSERT_TRUE(cancel.Run()) << cancel.Failures()[0];
  EXPECT_EQ(Meeting().m_bScaleToScreen, TRUE);
  EXPECT_EQ(Meeting().m_nTimerPosition, 8);
  EXPECT_EQ(Meeting().m_nOpacity, 0);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(at.x, at.y), 0x000000u);
}

// The open-file dialog, found on the desktop by its file name box.
HWND FileDialog() {
  // Recognises the file dialog as any visible top-level window that has the edt1 file-name box.
  // The last one enumerated wins.
  HWND found = nullptr;
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        if (IsWindowVisible(h) && GetDlgItem(h, edt1) != nullptr) *reinterpret_cast<HWND*>(p) = h;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Browse opens the file dialog from the path box. A chosen file replaces the box's text, marks it
// modified and gives it the focus. Cancel leaves both the text and the modified flag as they were.
// The dialog proposes the file name of the box's current path, or nothing for a blank one.
TEST_F(MeetingPane, TheBrowseButtonPutsAChosenPictureInThePathBoxAndCancelKeepsIt) {
  const std::string picture = TempPath("meeting-face.bmp");
  WriteBmp(picture, 4, 4, std::vector<std::uint32_t>(16, 0x00FF00u));
  Meeting().m_bShowBackground = TRUE;
  Meeting().m_nBackgroundKind = 1;
  Meeting().m_strImagePath = u"   ";
  panel_->vUpdateData();
  CBmpPathEdit& box = Pane().m_editImagePath;
  // Cleared so that GetModify afterwards reflects only what browsing did.
  box.SetModify(FALSE);
  CRect window;
  box.GetWindowRect(&window);
  // The browse button's rectangle is relative to the box. Adding the box's top-left corner on
  // screen gives screen coordinates for wt::Click.
  const CRect button = box.GetBrowseButtonRect() + window.TopLeft();
  ASSERT_FALSE(button.IsRectEmpty());

  HWND dialog = nullptr;
  std::u16string proposed;
  wt::StepRunner choose;
  choose.Do("browse", [&] { wt::Click(button.CenterPoint().x, button.CenterPoint().y); })
      .WaitUntil("the picture dialog", [&] { return (dialog = FileDialog()) != nullptr; }, 2000)
      .Do("its name box",
          [&] {
            WCHAR name[260] = {};
            GetWindowTextW(GetDlgItem(dialog, edt1), name, 260);
            proposed = name;
            SetWindowTextW(GetDlgItem(dialog, edt1), Wide(picture));
            SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
          })
      .WaitUntil("closed", [&] { return FileDialog() == nullptr; }, 2000);
  ASSERT_TRUE(choose.Run()) << choose.Failures()[0];
  EXPECT_EQ(proposed, u"") << "a blank path proposes no file";
  EXPECT_EQ(Text(IDC_MEETING_IMAGE_PATH), picture);
  EXPECT_TRUE(box.GetModify());
  EXPECT_EQ(GetFocus(), box.m_hWnd);

  box.SetModify(FALSE);
  wt::StepRunner cancel;
  cancel.Do("browse", [&] { wt::Click(button.CenterPoint().x, button.CenterPoint().y); })
      .WaitUntil("the picture dialog", [&] { return (dialog = FileDialog()) != nullptr; }, 2000)
      .Do("cancel",
          [&] {
            WCHAR name[260] = {};
            GetWindowTextW(GetDlgItem(dialog, edt1), name, 260);
            proposed = name;
            SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
          })
      .WaitUntil("closed", [&] { return FileDialog() == nullptr; }, 2000);
  ASSERT_TRUE(cancel.Run()) << cancel.Failures()[0];
  // Only the file-name part of the full path in the box is proposed.
  EXPECT_EQ(Utf8(CString(proposed.c_str())), "meeting-face.bmp") << "the box's file is proposed";
  EXPECT_EQ(Text(IDC_MEETING_IMAGE_PATH), picture);
  EXPECT_FALSE(box.GetModify());
  std::remove(picture.c_str());
}

}  // namespace
