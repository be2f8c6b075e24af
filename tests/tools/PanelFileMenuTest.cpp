// The panel's File menu over a lecture: the commands the panel leaves to the lecture and the
// program reach them (New, Open, Save As, Exit, the recent files), the frame stays hidden, and the
// language items retitle the panel's menu.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CExtDataManager.h"
#include "app/CMainFrame.h"
#include "app/CZurererApp.h"
#include "app/CZurererDoc.h"
#include "app/CZurererView.h"
#include "app/ProgramClasses.h"
#include "framework/ui/AfxRes.h"
#include "framework/ui/CRecentFileList.h"
#include "framework/ui/CSingleDocTemplate.h"
#include "kit/CBCGPPopupMenu.h"
#include "platform/base/WideString.h"
#include "platform/window/dialogs/CommonDialogs.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "res/resource.h"
#include "support/Localisation.h"
#include "tests/harness/TestEnvironment.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CDlgControl.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;
namespace fs = std::filesystem;

namespace {

// The function-local static runs the class registration once per process, even though every
// fixture's SetUp calls this.
void KnowTheProgramsClasses() {
  static const bool known = [] {
    RegisterProgramClasses();
    return true;
  }();
  (void)known;
}

// One visible menu item: its command id, its text with the & markers kept, and whether it is
// enabled; the defaulted == lets whole menus be compared as vectors.
struct ShownItem {
  UINT id;
  std::string text;
  bool enabled;
  bool operator==(const ShownItem&) const = default;
};

// Lets gtest print items readably when a menu comparison fails.
std::ostream& operator<<(std::ostream& out, const ShownItem& item) {
  return out << "{" << item.id << ", \"" << item.text << "\", " << item.enabled << "}";
}

// A dialog that exists but is hidden counts as none, so waits for the dialog to close end once it
// is hidden.
HWND FileDialogWindow() {
  HWND dialog = FindWindowW(u"ZurererCommonDialog", nullptr);
  return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
}

class PanelFileMenu : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    KnowTheProgramsClasses();
    app_.SetRegistryKey(u"Zurerer");
    app_.LoadStdProfileSettings(4);
    // Index 0 is removed once per entry, which empties whatever recent files the stored profile
    // brought in, so each test starts with none.
    for (int i = app_.m_pRecentFileList->GetCount(); i > 0; --i) app_.m_pRecentFileList->Remove(0);
    app_.AddDocTemplate(new CSingleDocTemplate(IDR_ZURERER_DOCUMENT, RUNTIME_CLASS(CZurererDoc),
                                               RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CZurererView)));
    // Opening with no path creates an untitled lecture through the single-document template, which
    // the commands then act on.
    ASSERT_NE(app_.OpenDocumentFile(nullptr), nullptr);
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    ::ControlPanel() = panel_;
    wt::PumpMessages();
  }
  void TearDown() override {
    // A menu left open by a failed test is closed before the panel is cleared.
    if (CBCGPPopupMenu* menu = CBCGPPopupMenu::GetActiveMenu()) menu->DestroyWindow();
    ::ControlPanel() = nullptr;
    // Clearing the modified flag keeps CloseAllDocuments from asking to save.
    if (CZurererDoc* doc = app_.GetDocument()) doc->SetModifiedFlag(FALSE);
    app_.CloseAllDocuments(TRUE);
    ToolsTest::TearDown();
  }
  // The File menu as the Menu button opens it: every item but the separators.
  std::vector<ShownItem> OpenFileMenu() {
    panel_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_MENU, BN_CLICKED));
    std::vector<ShownItem> shown;
    CBCGPPopupMenu* menu = CBCGPPopupMenu::GetActiveMenu();
    if (menu == nullptr) return shown;
    // Separators carry id 0 and are skipped.
    for (int i = 0; i < menu->GetItemCount(); ++i)
      if (menu->GetItemID(i) != 0)
        shown.push_back({menu->GetItemID(i), Utf8(menu->GetItemText(i)), menu->IsItemEnabled(i) != FALSE});
    // The menu is closed so the next call opens a fresh one.
    menu->DestroyWindow();
    return shown;
  }
  // A command as a menu item sends it.
  void Command(UINT id) { panel_->SendMessage(WM_COMMAND, id); }
  static std::string LecturePath(const std::string& name) {
    fs::create_directories(TempPath("lectures"));
    return TempPath("lectures/" + name);
  }
  // Sends the command as a menu item does and answers the file dialog it opens with the path.
  void CommandWithFile(UINT id, const std::string& path) {
    const std::u16string name = zurerer::FromUtf8(path);
    wt::StepRunner steps;
    // Each wait gives up after 2000 ms, and then Run reports failure.
    steps.Do("command", [&] { Command(id); })
        .WaitUntil("the file dialog", [] { return FileDialogWindow() != nullptr; }, 2000)
        .Do("the file's name", [&] {
          // The file name goes into the dialog's edt1 edit box, and IDOK accepts it.
          SetWindowTextW(GetDlgItem(FileDialogWindow(), edt1), name.c_str());
          SendMessageW(FileDialogWindow(), WM_COMMAND, IDOK, 0);
        })
        .WaitUntil("the dialog closed", [] { return FileDialogWindow() == nullptr; }, 2000);
    // Only the first failure is shown, and an empty string when there is none.
    EXPECT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures().front());
  }
  static bool FrameShown() { return AfxGetMainWnd() != nullptr && AfxGetMainWnd()->IsWindowVisible(); }

  // The program's application object of this test, the one the commands reach.
  CZurererApp app_;
  CDlgControl* panel_ = nullptr;  // deletes itself with its window
};

TEST_F(PanelFileMenu, EveryItemReachesItsHandlerAndTheRecentFilesTakeThePlaceholdersPlace) {
  // With no recent files the list shows a single disabled placeholder under id 57616.
  const std::vector<ShownItem> empty = {
      {57665, "Exit", true},          {57664, "&About Zurerer...", true}, {57670, "&Help Contents...", true},
      {33789, "O&ptions Set...", true}, {57616, "<Recently Files>", false}, {57604, "Save As", true},
      {57601, "&Open a Lecture", true}, {57600, "&New a Lecture...", true}};
  EXPECT_EQ(OpenFileMenu(), empty);

  app_.AddToRecentFileList(u"/lectures/physics.trv");
  app_.AddToRecentFileList(u"/lectures/R&D.trv");
  // The newest file gets &1, and the & in R&D is doubled so the menu shows it literally.
  const std::vector<ShownItem> two = {
      {57665, "Exit", true},
      {57664, "&About Zurerer...", true},
      {57670, "&Help Contents...", true},
      {33789, "O&ptions Set...", true},
      {57616, "&1 /lectures/R&&D.trv", true},
      {57617, "&2 /lectures/physics.trv", true},
      {57604, "Save As", true},
      {57601, "&Open a Lecture", true},
      {57600, "&New a Lecture...", true}};
  EXPECT_EQ(OpenFileMenu(), two);
  // The second opening must match, so filling in the recent files does not remove the placeholder
  // the panel keeps for later.
  EXPECT_EQ(OpenFileMenu(), two) << "the panel's own menu keeps its placeholder for the next time";
}

TEST_F(PanelFileMenu, NewSavesTheNamedLectureFirstAndKeepsTheFrameHidden) {
  const std::string path = LecturePath("new-first.trv");
  CZurererDoc* before = app_.GetDocument();
  // The lecture gets a name, is then changed by an extra page, and its file is deleted, so the
  // file can only reappear if New saves first.
  ASSERT_TRUE(before->DoSave(Wide(path)));
  before->m_pDataManager->InsertPage(u"Extra");
  fs::remove(path);

  Command(ID_FILE_NEW);
  EXPECT_TRUE(fs::exists(path)) << "the named lecture was saved before it was replaced";
  CZurererDoc* after = app_.GetDocument();
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(after->GetPathName().IsEmpty());
  // Three pages are what a new lecture has in this setup, so the extra page is gone.
  EXPECT_EQ(after->m_pDataManager->GetPageCount(), 3);
  EXPECT_FALSE(FrameShown());
}

TEST_F(PanelFileMenu, OpenSavesTheNamedLectureThenOpensTheChosenOne) {
  const std::string chosen = LecturePath("chosen.trv");
  const std::string current = LecturePath("open-current.trv");
  CZurererDoc* doc = app_.GetDocument();
  // The chosen file holds the default three pages plus this one, which is why four are expected
  // after opening it.
  doc->m_pDataManager->InsertPage(u"Fourth");
  ASSERT_TRUE(doc->DoSave(Wide(chosen)));
  ASSERT_TRUE(doc->DoSave(Wide(current)));
  fs::remove(current);

  CommandWithFile(ID_FILE_OPEN, chosen);
  EXPECT_TRUE(fs::exists(current)) << "the named lecture was saved before the chosen one replaced it";
  EXPECT_EQ(Utf8(app_.GetDocument()->GetPathName()), chosen);
  EXPECT_EQ(app_.GetDocument()->m_pDataManager->GetPageCount(), 4);
  EXPECT_FALSE(FrameShown());
}

TEST_F(PanelFileMenu, SaveAsReachesTheLecture) {
  const std::string path = LecturePath("saved-as.trv");
  fs::remove(path);
  CommandWithFile(ID_FILE_SAVE_AS, path);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(Utf8(app_.GetDocument()->GetPathName()), path);
}

// An unnamed changed lecture is offered for saving once: the answer "No" lets it go.
TEST_F(PanelFileMenu, NewAndExitAskOnceAboutAnUnnamedChangedLecture) {
  // Both commands run against the same fixture, and Exit comes last because it ends the program.
  for (UINT command : {ID_FILE_NEW, ID_APP_EXIT}) {
    SCOPED_TRACE(command);
    app_.GetDocument()->m_pDataManager->InsertPage(u"Extra");
    app_.GetDocument()->SetModifiedFlag(TRUE);
    wt::ClearMessageBoxes();
    // The answer is reset to 0 right after the command so later boxes are not answered by it.
    wt::SetMessageBoxAnswer(IDNO);
    Command(command);
    wt::SetMessageBoxAnswer(0);
    EXPECT_EQ(wt::MessageBoxesShown().size(), 1u);
  }
  EXPECT_EQ(::ControlPanel(), nullptr) << "Exit went on after the answer";
}

TEST_F(PanelFileMenu, OpenAsksAboutTheChangedLectureOnlyOnceAFileIsChosen) {
  const std::string chosen = LecturePath("chosen-later.trv");
  CZurererDoc* doc = app_.GetDocument();
  ASSERT_TRUE(doc->DoSave(Wide(chosen)));
  // Clearing the path makes the lecture unnamed, so opening must ask instead of saving silently.
  doc->SetPathName(u"", FALSE);
  doc->m_pDataManager->InsertPage(u"Extra");
  doc->SetModifiedFlag(TRUE);
  wt::ClearMessageBoxes();
  wt::SetMessageBoxAnswer(IDNO);

  wt::StepRunner cancelled;
  cancelled.Do("command", [&] { Command(ID_FILE_OPEN); })
      .WaitUntil("the file dialog", [] { return FileDialogWindow() != nullptr; }, 2000)
      .Do("cancel", [] { SendMessageW(FileDialogWindow(), WM_COMMAND, IDCANCEL, 0); })
      .WaitUntil("the dialog closed", [] { return FileDialogWindow() == nullptr; }, 2000);
  EXPECT_TRUE(cancelled.Run());
  // A cancelled dialog must ask nothing and leave the lecture modified.
  EXPECT_TRUE(wt::MessageBoxesShown().empty());
  EXPECT_TRUE(app_.GetDocument()->IsModified()) << "the changes stay for a later question";

  CommandWithFile(ID_FILE_OPEN, chosen);
  wt::SetMessageBoxAnswer(0);
  EXPECT_EQ(wt::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(Utf8(app_.GetDocument()->GetPathName()), chosen);
}

TEST_F(PanelFileMenu, ARecentFileOpensWithoutSavingTheCurrentLectureAndWithTheFrameHidden) {
  const std::string recent = LecturePath("recent.trv");
  const std::string current = LecturePath("current.trv");
  CZurererDoc* doc = app_.GetDocument();
  ASSERT_TRUE(doc->DoSave(Wide(recent)));
  ASSERT_TRUE(doc->DoSave(Wide(current)));
  fs::remove(current);
  // The save to current.trv came last and took entry 0, so recent.trv is entry 1, which
  // ID_FILE_MRU_FILE1 + 1 opens.
  ASSERT_EQ(Utf8((*app_.m_pRecentFileList)[1]), recent);

  Command(ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(Utf8(app_.GetDocument()->GetPathName()), recent);
  EXPECT_FALSE(fs::exists(current)) << "only Exit, New, Open and the panel's closing save first";
  EXPECT_FALSE(FrameShown());
}

TEST_F(PanelFileMenu, AMissingRecentFileLeavesTheListAndTheLectureStaysOpen) {
  const std::string current = LecturePath("kept.trv");
  ASSERT_TRUE(app_.GetDocument()->DoSave(Wide(current)));
  // The missing file becomes entry 0 and kept.trv moves to entry 1.
  app_.AddToRecentFileList(Wide(LecturePath("gone.trv")));

  Command(ID_FILE_MRU_FILE1);
  // Opening the missing entry drops it, leaving only the current lecture, which is still open with
  // its three pages.
  ASSERT_EQ(app_.m_pRecentFileList->GetCount(), 1);
  EXPECT_EQ(Utf8((*app_.m_pRecentFileList)[0]), current);
  ASSERT_NE(app_.GetDocument(), nullptr);
  EXPECT_EQ(Utf8(app_.GetDocument()->GetPathName()), current);
  EXPECT_EQ(app_.GetDocument()->m_pDataManager->GetPageCount(), 3);
}

TEST_F(PanelFileMenu, ExitSavesTheLectureTakesThePanelAndEndsTheProgram) {
  const std::string path = LecturePath("exit.trv");
  ASSERT_TRUE(app_.GetDocument()->DoSave(Wide(path)));
  fs::remove(path);
  // The handle is taken first because panel_ is deleted along with its window.
  const HWND panel = panel_->m_hWnd;

  Command(ID_APP_EXIT);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(::ControlPanel(), nullptr);
  EXPECT_FALSE(IsWindow(panel));
  EXPECT_EQ(AfxGetMainWnd(), nullptr) << "the frame closed";
  MSG quit{};
  // Ending the program shows up as a WM_QUIT message in this thread's queue.
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(PanelFileMenu, ALanguageItemRetitlesThePanelsMenuOnceAndTheFirstItemBringsTheBuiltInTexts) {
  const std::string folder = zurerer::test::ProgramFolder() + "/Language";
  fs::create_directories(folder);
  // The language file gives command 57600, ID_FILE_NEW, a German text, and the config starts at
  // language 0.
  std::ofstream(folder + "/Deutsch.lng", std::ios::binary)
      << "[Language]\r\nLanguage=1031\r\n[1]\r\n57600=&Neue Vorlesung...\r\n|0=&Datei\r\n";
  std::ofstream(folder + "/Config.ini", std::ios::binary) << "[Main]\r\nLanguage=0\r\n";
  // Two language commands are set up, matching the two items appended below.
  LangInit(CDlgControl::kFirstLanguageCommand, CDlgControl::kFirstLanguageCommand + 2, u"Language", nullptr);
  CMenu* file = panel_->m_menu.GetSubMenu(0);
  file->AppendMenu(MF_STRING, CDlgControl::kFirstLanguageCommand, u"English");
  file->AppendMenu(MF_STRING, CDlgControl::kFirstLanguageCommand + 1, u"Deutsch");
  const auto text = [&](UINT id) {
    WCHAR buffer[64] = {};
    file->GetMenuString(id, buffer, 64, MF_BYCOMMAND);
    return zurerer::ToUtf8(buffer);
  };
  const auto checked = [&](UINT id) { return (file->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
  const auto config = [&] {
    std::ifstream in(folder + "/Config.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  Command(CDlgControl::kFirstLanguageCommand + 1);
  EXPECT_EQ(text(ID_FILE_NEW), "&Neue Vorlesung...");
  EXPECT_TRUE(checked(CDlgControl::kFirstLanguageCommand + 1));
  EXPECT_NE(config().find("Language=1031"), std::string::npos);

  fs::remove(folder + "/Config.ini");
  Command(CDlgControl::kFirstLanguageCommand + 1);
  // Choosing the already checked item does nothing, so the deleted config is not written again.
  EXPECT_FALSE(fs::exists(folder + "/Config.ini")) << "a checked item selects nothing again";

  Command(CDlgControl::kFirstLanguageCommand);
  // The first language item brings back the built-in text, not one read from a file.
  EXPECT_EQ(text(ID_FILE_NEW), "&New a Lecture...");
  EXPECT_TRUE(checked(CDlgControl::kFirstLanguageCommand));
  EXPECT_FALSE(checked(CDlgControl::kFirstLanguageCommand + 1));
  EXPECT_NE(config().find("Language=0"), std::string::npos);
  // LangInit runs again with a single-command range after the checks.
  LangInit(CDlgControl::kFirstLanguageCommand, CDlgControl::kFirstLanguageCommand, u"Language", nullptr);
}

}  // namespace
