// The tasks pane: its layout, the rows it shows for the lecture's tasks, adding by the file dialog,
// the address dialog and a drop, removing, and opening a task with the desktop's opener.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "app/CAppContext.h"
#include "app/CTaskData.h"
#include "platform/base/WideString.h"
#include "platform/services/ServicesTesting.h"
#include "platform/services/Shell.h"
#include "platform/window/dialogs/CommonDialogs.h"
#include "platform/base/Clock.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "res/resource.h"
#include "tests/tools/PaneTestSupport.h"
#include "tools/CTasksWnd.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;
namespace fake = zurerer::services::testing;

namespace {

// Fixture that hosts a CTasksWnd directly in the PaneTest host, puts tasks into the lecture doc_
// and reads back what the list shows.
class TasksPane : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    // Registered with CS_DBLCLKS so the pane's window receives double-click messages.
    // IDC_TASKS_PANE is its control id within the host.
    ASSERT_TRUE(pane_.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE,
                               CRect(0, 0, kPaneWidth, kPaneHeight), &host_, IDC_TASKS_PANE));
    wt::PumpMessages();
  }
  // Adds to the document only; the list changes when vUpdateList runs. vUpdateType is called after
  // the path is set, and a given title then replaces the display name.
  CTaskData* AddTask(const std::string& path, const char16_t* title = nullptr) {
    auto* task = new CTaskData;
    task->m_strPath = Wide(path);
    task->vUpdateType();
    if (title) task->m_strDisplayName = title;
    doc_->m_tasks.Add(task);
    return task;
  }
  // Each row reads as "name|type" from columns 0 and 1, for example "missing.pdf|" when no type is
  // known.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int i = 0; i < pane_.m_wndList.GetItemCount(); ++i)
      rows.push_back(Utf8(pane_.m_wndList.GetItemText(i, 0)) + "|" + Utf8(pane_.m_wndList.GetItemText(i, 1)));
    return rows;
  }
  // Paths in the document's array order, which is the order the tests expect a save to keep.
  std::vector<std::string> LecturePaths(CZurererDoc& doc) {
    std::vector<std::string> paths;
    for (INT_PTR i = 0; i < doc.m_tasks.GetSize(); ++i)
      paths.push_back(Utf8(static_cast<CTaskData*>(doc.m_tasks[i])->m_strPath));
    return paths;
  }
  // The dialog the pane opened (the active window with the given control), or NULL.
  static HWND DialogWith(int id) {
    HWND active = GetActiveWindow();
    return active && GetDlgItem(active, id) ? active : nullptr;
  }
  // The buffer is sized to the text's length. Passing size+1 lets GetWindowTextW put its
  // terminating null in the string's own terminator slot.
  static std::u16string TextOf(HWND h) {
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(h)), u'\0');
    GetWindowTextW(h, text.data(), static_cast<int>(text.size() + 1));
    return text;
  }
  // Gives an empty string when getcwd fails, for example on a path longer than the 4096-byte
  // buffer.
  static std::string Cwd() {
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? cwd : "";
  }

  CTasksWnd pane_;
};

// The toolbar runs from y 60 to 60+t, with t as its fixed height, and the list fills the rest. The
// list's columns take 2/3 and 1/3 of its client width, so a 300-pixel list gives 200 and 100.
TEST_F(TasksPane, ToolbarUnderTheTipAndTheListBelowItWithTwoThirdsForTheName) {
  const int t = pane_.m_wndToolBar.CalcFixedLayout(FALSE, TRUE).cy;
  CRect client;
  pane_.GetClientRect(&client);
  // Moves the child's screen rectangle into the pane's client coordinates, the frame that the
  // expected rectangles use.
  auto place = [&](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    pane_.ScreenToClient(&r);
    return r;
  };
  EXPECT_EQ(place(pane_.m_wndToolBar), CRect(0, 60, client.Width(), 60 + t));
  EXPECT_EQ(place(pane_.m_wndList), CRect(0, 60 + t, client.Width(), client.Height()));
  CRect list;
  pane_.m_wndList.GetClientRect(&list);
  EXPECT_EQ(pane_.m_wndList.GetColumnWidth(0), 2 * list.Width() / 3);
  EXPECT_EQ(pane_.m_wndList.GetColumnWidth(1), list.Width() / 3);
  EXPECT_EQ(TipBoxMismatches(pane_, u"Tasks Tip"), 0);
  EXPECT_EQ(pane_.m_wndToolBar.GetCount(), 3);
  EXPECT_EQ(pane_.m_wndToolBar.GetItemID(2), static_cast<UINT>(ID_TASKS_URL));
}

// Three kinds of task. An address shows its title, the type "Internet Shortcut" and no icon. An
// existing file shows the shell's type name and icon 0. A missing file shows an empty type and no
// icon. Each row's item data is its task pointer, and the first row is left selected with focus on
// the list.
TEST_F(TasksPane, RowsShowTheLecturesTasksInOrderWithTheirRecords) {
  const std::string notes = WriteFile("notes.txt");
  CTaskData* web = AddTask("https://example.org/talk", u"The talk");
  CTaskData* file = AddTask(notes);
  CTaskData* gone = AddTask(Folder() + "/missing.pdf");
  pane_.vUpdateList();

  // The expected type name comes from the same shell query instead of a fixed string, so the test
  // does not depend on how the desktop names .txt files.
  SHFILEINFOW info{};
  ASSERT_NE(SHGetFileInfoW(Wide(notes), 0, &info, sizeof info, SHGFI_TYPENAME), 0u);
  const std::string noteType = Utf8(info.szTypeName);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"The talk|Internet Shortcut", "notes.txt|" + noteType, "missing.pdf|"}));
  EXPECT_EQ(pane_.m_wndList.GetItemData(0), reinterpret_cast<DWORD_PTR>(web));
  EXPECT_EQ(pane_.m_wndList.GetItemData(1), reinterpret_cast<DWORD_PTR>(file));
  EXPECT_EQ(pane_.m_wndList.GetItemData(2), reinterpret_cast<DWORD_PTR>(gone));
  EXPECT_EQ(Utf8(file->m_strListName), "notes.txt");
  EXPECT_EQ(Utf8(file->m_strListType), noteType);
  EXPECT_EQ(Utf8(web->m_strListType), "Internet Shortcut");
  EXPECT_EQ(pane_.m_wndList.GetItemImage(0, 0), -1) << "an address has no icon";
  EXPECT_EQ(pane_.m_wndList.GetItemImage(1, 0), 0) << "the shell's file icon";
  EXPECT_EQ(pane_.m_wndList.GetItemImage(2, 0), -1) << "a missing file has none";
  EXPECT_EQ(pane_.m_wndList.GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(pane_.m_wndList.GetSelectedCount(), 1u);
  EXPECT_EQ(GetFocus(), pane_.m_wndList.m_hWnd);
}

// Row 0, which vUpdateList selects, is deselected first. Rows 4, 1 and 3 are then selected out of
// order, and one Remove must drop all three. The save and reopen prove that the document, not just
// the list, keeps only rows 0 and 2.
TEST_F(TasksPane, RemovingRowsOneThreeAndFourKeepsRowsZeroAndTwoInTheSavedLecture) {
  for (int i = 0; i < 5; ++i) AddTask(WriteFile("task" + std::to_string(i) + ".txt"));
  pane_.vUpdateList();
  pane_.m_wndList.SetItemState(0, 0, LVIS_SELECTED);
  for (int row : {4, 1, 3}) pane_.m_wndList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  pane_.SendMessage(WM_COMMAND, ID_TASKS_REMOVE);
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Utf8(pane_.m_wndList.GetItemText(0, 0)), "task0.txt");
  EXPECT_EQ(Utf8(pane_.m_wndList.GetItemText(1, 0)), "task2.txt");
  auto reopened = SavedAndReopened();
  EXPECT_EQ(LecturePaths(*reopened), (std::vector<std::string>{Folder() + "/task0.txt", Folder() + "/task2.txt"}));

  pane_.SendMessage(WM_COMMAND, ID_TASKS_REMOVE);
  EXPECT_EQ(Rows().size(), 2u) << "nothing selected, nothing removed";
}

// WM_IDLEUPDATECMDUI makes the toolbar run its update handlers now instead of waiting for idle, so
// the Remove button's state follows the selection at once.
TEST_F(TasksPane, TheDeleteKeyRemovesAndCtrlASelectsEveryRow) {
  for (int i = 0; i < 3; ++i) AddTask(WriteFile("k" + std::to_string(i) + ".txt"));
  pane_.vUpdateList();
  auto removeEnabled = [&] {
    pane_.m_wndToolBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    return !pane_.m_wndToolBar.GetButton(pane_.m_wndToolBar.CommandToIndex(ID_TASKS_REMOVE))->IsDisabled();
  };
  EXPECT_TRUE(removeEnabled()) << "the first row is selected";
  // Item index -1 applies the state to every row, so this clears the whole selection.
  pane_.m_wndList.SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_FALSE(removeEnabled()) << "Remove needs a selected row";
  wt::KeyDown(VK_CONTROL);
  Press('A');
  wt::KeyUp(VK_CONTROL);
  wt::PumpMessages();
  EXPECT_EQ(pane_.m_wndList.GetSelectedCount(), 3u);
  Press(VK_DELETE);
  wt::PumpMessages();
  EXPECT_EQ(pane_.m_wndList.GetItemCount(), 0);
  EXPECT_EQ(doc_->m_tasks.GetSize(), 0);
}

// F2 opens an in-place editor. After typing and Enter, both the row and the task's display name
// still hold the file name, and nothing was opened.
TEST_F(TasksPane, ALabelCanBeEditedInPlaceButTheEditIsNotKept) {
  AddTask(WriteFile("label.txt"));
  pane_.vUpdateList();
  pane_.m_wndList.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
  pane_.m_wndList.SetFocus();
  Press(VK_F2);
  wt::PumpMessages();
  HWND edit = GetFocus();
  ASSERT_NE(edit, pane_.m_wndList.m_hWnd) << "an editor opened";
  wt::TypeText(u"renamed");
  Press(VK_RETURN);
  wt::PumpMessages();
  // Column 1 is read back from the list itself, so only the name column is checked.
  EXPECT_EQ(Rows(), std::vector<std::string>{"label.txt|" + Utf8(pane_.m_wndList.GetItemText(0, 1))});
  EXPECT_EQ(Utf8(static_cast<CTaskData*>(doc_->m_tasks[0])->m_strDisplayName), "label.txt");
  EXPECT_EQ(fake::SpawnedPrograms(), (std::vector<std::vector<std::string>>{})) << "Enter ended the edit only";
}

TEST_F(TasksPane, TheAddressDialogAddsAnAddressWithItsTitleOrNothingWhenCleared) {
  const struct {
    const char16_t* address;  // NULL: left as the dialog opens
    const char16_t* title;
    std::vector<std::string> rows;
    std::vector<std::string> paths;
  } cases[] = {
      {u"https://example.org/a", u"Slides", {"Slides|Internet Shortcut"}, {"https://example.org/a"}},
      {u"HTTP://example.org/b", u"", {"HTTP://example.org/b|Internet Shortcut"}, {"HTTP://example.org/b"}},
      {nullptr, u"", {"http://|Internet Shortcut"}, {"http://"}},
      {u"", u"Nothing", {}, {}},
      {u"ftp-notes", u"", {"ftp-notes|"}, {"ftp-notes"}},  // not an address: a file task
  };
  for (const auto& c : cases) {
    // Starts each case from an empty list and document; each task object is deleted before its
    // pointer is removed.
    pane_.m_wndList.DeleteAllItems();
    while (doc_->m_tasks.GetSize() > 0) {
      delete doc_->m_tasks[0];
      doc_->m_tasks.RemoveAt(0);
    }
    std::u16string opened;
    // Each wait allows up to 2000 ms, so the dialog opened by the command can be found, filled and
    // seen to close.
    wt::StepRunner steps;
    steps.Do("open", [&] { pane_.SendMessage(WM_COMMAND, ID_TASKS_URL); })
        .WaitUntil("shown", [] { return DialogWith(IDC_ADDRESS) != nullptr; }, 2000)
        .Do("fill", [&] {
          HWND dialog = DialogWith(IDC_ADDRESS);
          opened = TextOf(GetDlgItem(dialog, IDC_ADDRESS));
          if (c.address) SetWindowTextW(GetDlgItem(dialog, IDC_ADDRESS), c.address);
          SetWindowTextW(GetDlgItem(dialog, IDC_ADDRESS_TITLE), c.title);
          SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        })
        .WaitUntil("closed", [] { return DialogWith(IDC_ADDRESS) == nullptr; }, 2000);
    ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
    EXPECT_EQ(opened, u"http://");
    EXPECT_EQ(Rows(), c.rows) << Utf8(c.title);
    EXPECT_EQ(LecturePaths(*doc_), c.paths) << Utf8(c.title);
  }
}

// The files' full paths pass 260 characters. The first OK, with the folder in edt1, moves the
// dialog into that folder, and the second picks both quoted names. Auto-hide must be off while the
// dialog is open and back on afterwards, and the tasks follow the typed order: b, then a.
TEST_F(TasksPane, TheFileDialogAddsEveryChosenFileWholeAndKeepsTheDockedPanelInView) {
  // A folder deep enough that its files' paths pass 260 characters.
  std::string deep = Folder();
  while (deep.size() < 300) deep += "/" + std::string(60, 'd');
  std::filesystem::create_directories(deep);
  for (const char* name : {"/b.txt", "/a.txt"}) std::ofstream(deep + name) << "x";
  // Starts as TRUE so the later FALSE check fails if the step that reads the flag never ran.
  BOOL autoHideDuring = TRUE;
  wt::StepRunner steps;
  steps.Do("open", [&] { pane_.SendMessage(WM_COMMAND, ID_TASKS_ADD); })
      .WaitUntil("shown", [] { return DialogWith(edt1) != nullptr; }, 2000)
      .Do("folder", [&] {
        autoHideDuring = GetAppContext()->m_bAutoHideAllowed;
        SetWindowTextW(GetDlgItem(DialogWith(edt1), edt1), Wide(deep));
        SendMessageW(DialogWith(edt1), WM_COMMAND, IDOK, 0);
      })
      .Do("names", [&] {
        SetWindowTextW(GetDlgItem(DialogWith(edt1), edt1), u"\"b.txt\" \"a.txt\"");
        SendMessageW(DialogWith(edt1), WM_COMMAND, IDOK, 0);
      })
      .WaitUntil("closed", [] { return DialogWith(edt1) == nullptr; }, 2000);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_FALSE(autoHideDuring);
  EXPECT_TRUE(GetAppContext()->m_bAutoHideAllowed);
  EXPECT_EQ(LecturePaths(*doc_), (std::vector<std::string>{deep + "/b.txt", deep + "/a.txt"}));
  ASSERT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Utf8(pane_.m_wndList.GetItemText(0, 0)), "b.txt");
}

// Dropped at the list's centre, the four items are appended after the existing address in drop
// order: a file, the folder itself, a file with a 284-character name and another file. The
// folder's row shows its last path component.
TEST_F(TasksPane, DroppedFilesAndFoldersAreAddedAtTheEndInDropOrder) {
  AddTask("https://example.org/first");
  pane_.vUpdateList();
  const std::string longName = std::string(280, 'n') + ".txt";
  const std::string c = WriteFile("c.txt");
  const std::string a = WriteFile("a.txt");
  const std::string lng = WriteFile(longName);
  CRect list;
  pane_.m_wndList.GetWindowRect(&list);
  wt::DropFiles({zurerer::FromUtf8(c), zurerer::FromUtf8(Folder()), zurerer::FromUtf8(lng), zurerer::FromUtf8(a)},
                list.CenterPoint().x, list.CenterPoint().y);
  wt::PumpMessages();
  EXPECT_EQ(LecturePaths(*doc_), (std::vector<std::string>{"https://example.org/first", c, Folder(), lng, a}));
  ASSERT_EQ(Rows().size(), 5u);
  EXPECT_EQ(Utf8(pane_.m_wndList.GetItemText(2, 0)), std::filesystem::path(Folder()).filename().string());
  EXPECT_EQ(Utf8(pane_.m_wndList.GetItemText(3, 0)), longName);
}

TEST_F(TasksPane, OpeningPassesOneTargetToTheOpenerNeverAnOptionOrAForeignAddress) {
  const std::string cwd = Cwd();
  const struct {
    std::string path;
    std::string target;
  } cases[] = {
      {"https://example.org/a b?q=1", "https://example.org/a b?q=1"},
      {"HTTP://Example.org", "HTTP://Example.org"},
      {"/srv/talks/slides.pdf", "/srv/talks/slides.pdf"},
      {"-rf.txt", cwd + "/-rf.txt"},
      {"--help", cwd + "/--help"},
      {"javascript:alert(1)", cwd + "/javascript:alert(1)"},
      {"file:///etc/passwd", cwd + "/file:///etc/passwd"},
  };
  for (const auto& c : cases) AddTask(c.path);
  pane_.vUpdateList();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    fake::ClearSpawnedPrograms();
    const POINT p = RowPoint(pane_.m_wndList.m_hWnd, static_cast<int>(i));
    if (i % 2 == 0) {
      wt::Click(p.x, p.y);
      wt::Click(p.x, p.y);
    } else {
      wt::Click(p.x, p.y);
      wt::PumpMessages();
      Press(VK_RETURN);
    }
    wt::PumpMessages();
    // Moving the clock past the double-click time keeps this row's clicks from pairing with the
    // next row's first click.
    zurerer::Clock::Advance(GetDoubleClickTime() + 1);
    EXPECT_EQ(fake::SpawnedPrograms(), (std::vector<std::vector<std::string>>{{"xdg-open", cases[i].target}}))
        << cases[i].path;
  }
}

}  // namespace
