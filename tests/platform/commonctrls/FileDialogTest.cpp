/*
 * Tests the file open and save dialogs against a temporary folder built in SetUp and removed in
 * TearDown. RunDialog queues a step that calls GetOpenFileNameW or GetSaveFileNameW and waits for
 * the dialog to show. Each test then adds steps that act on the dialog with synthesized input
 * while the dialog's own loop runs. Afterwards the captured values, buffer_ and the fields the
 * dialog wrote back into the request are checked. Message boxes are found through their owner
 * chain, and wt::MessageBoxesShown, cleared in SetUp, gives their text and type. Two hooks log or
 * answer the dialog's messages through function-local statics.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/WideString.h"
#include "platform/window/controls/ComboBox.h"
#include "platform/window/dialogs/CommonDialogs.h"
#include "tests/platform/commonctrls/CommonControlTestSupport.h"

namespace cctest {
namespace {

namespace fs = std::filesystem;

// A folder of A.txt, b.txt, c.bmp, a hidden .h.txt, a file whose name is not UTF-8 and a folder
// "sub" holding inner.txt.
class FileDialogTest : public CommonControlTest {
 protected:
  void SetUp() override {
    CommonControlTest::SetUp();
    // mkdtemp replaces the trailing XXXXXX in place through the writable data() of the string, so
    // each run gets a fresh folder.
    std::string base = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/fdXXXXXX";
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    root_ = base;
    // create_directories makes sub for sub/inner.txt. For the plain names the parent is the root,
    // which already exists, so nothing happens. Each file holds one byte.
    for (const char* name : {"A.txt", "b.txt", "c.bmp", ".h.txt", "caf\xE9.txt", "sub/inner.txt"}) {
      fs::create_directories(fs::path(root_) / fs::path(name).parent_path());
      std::ofstream(fs::path(root_) / name) << "x";
    }
    // The wide root carries any byte of TMPDIR that is not UTF-8 in the form FromUtf8 gives it, so
    // it compares equal to the paths the dialog returns.
    wroot_ = zurerer::FromUtf8(root_);
    wt::ClearMessageBoxes();
    wt::SetMessageBoxAnswer(0);
  }
  void TearDown() override {
    fs::remove_all(root_);
    CommonControlTest::TearDown();
  }

  OPENFILENAMEW Request(DWORD flags) {
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = parent_;
    // Pairs of display text and pattern, each ended by a null, with an extra null closing the
    // list. nFilterIndex 1 selects the first pair.
    ofn.lpstrFilter = u"Text (*.txt)\0*.txt\0Pictures\0*.bmp;*.jpg\0All files\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer_;
    // Matches the 512 characters of buffer_.
    ofn.nMaxFile = 512;
    ofn.lpstrInitialDir = wroot_.c_str();
    ofn.Flags = OFN_EXPLORER | flags;
    return ofn;
  }

  static HWND Dialog() {
    HWND dlg = FindWindowW(u"ZurererCommonDialog", nullptr);
    return dlg && IsWindowVisible(dlg) ? dlg : nullptr;
  }
  static HWND Item(int id) { return GetDlgItem(Dialog(), id); }
  // A message box over the dialog: the active window, owned by the dialog.
  static HWND Box() {
    HWND active = GetActiveWindow();
    HWND owner = active ? GetWindow(active, GW_OWNER) : nullptr;
    // Counts the active window only when its owner has an owner too, as in the chain box, dialog,
    // parent_.
    return owner && GetWindow(owner, GW_OWNER) ? active : nullptr;
  }
  static std::vector<std::u16string> Listed() {
    std::vector<std::u16string> out;
    HWND list = Item(lst1);
    int n = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char16_t text[260] = {};
      LVITEMW item{};
      item.pszText = text;
      item.cchTextMax = 260;
      SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      out.push_back(text);
    }
    return out;
  }
  static int IndexOf(const std::u16string& name) {
    std::vector<std::u16string> names = Listed();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  }
  // Clicks a listed entry, double-clicks it, or clicks it with a key held; no pumping, so the
  // dialog's own loop handles the input.
  static void ClickEntry(const std::u16string& name, bool twice = false, int modifier = 0) {
    HWND list = Item(lst1);
    // LVIR_LABEL goes in left to ask for the label part of the entry's rectangle.
    RECT r{LVIR_LABEL, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(IndexOf(name)), reinterpret_cast<LPARAM>(&r));
    // 5 pixels into the label at mid-height lands on the name itself.
    POINT p{r.left + 5, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    if (modifier) wt::KeyDown(modifier);
    wt::Click(p.x, p.y);
    if (twice) wt::Click(p.x, p.y);
    if (modifier) wt::KeyUp(modifier);
    // Moving the clock past the double-click time makes the next click on the same spot a single
    // click.
    zurerer::Clock::Advance(GetDoubleClickTime() + 1);
  }
  static void ClickButton(int id) {
    RECT r;
    GetWindowRect(Item(id), &r);
    wt::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static void Press(int vk) {
    wt::KeyDown(vk);
    wt::KeyUp(vk);
  }
  // Reads up to the first null, which for a multiple selection is only the folder.
  static std::u16string Result(const OPENFILENAMEW& ofn) { return ofn.lpstrFile; }

  // Runs a dialog through the steps the test adds after it is shown.
  template <typename Steps>
  BOOL RunDialog(OPENFILENAMEW& ofn, bool save, Steps add) {
    // Stays -1 if the open step never assigned a result.
    BOOL result = -1;
    wt::StepRunner steps;
    steps.Do("open", [&] { result = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn); })
        .WaitUntil("shown", [] { return Dialog() != nullptr; }, 1000);
    add(steps);
    EXPECT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
    return result;
  }

  std::string root_;
  std::u16string wroot_;
  char16_t buffer_[512] = {};
};

TEST_F(FileDialogTest, ListsFoldersFirstThenTheFilesOfTheChosenType) {
  OPENFILENAMEW ofn = Request(OFN_FILEMUSTEXIST);
  std::vector<std::vector<std::u16string>> seen;
  std::u16string folderShown;
  BOOL result = RunDialog(ofn, false, [&](wt::StepRunner& s) {
    s.Do("read", [&] {
       seen.push_back(Listed());
       // The text of control 0x0440 is compared with the starting folder.
       folderShown = Text(Item(0x0440));
     })
        .Do("type", [] {
          SetFocus(Item(cmb1));
          // Down in the type box moves to the second filter, Pictures.
          Press(VK_DOWN);
        })
        .Do("read", [&] { seen.push_back(Listed()); })
        .Do("pattern", [] {
          SetWindowTextW(Item(edt1), u"*.bmp;A*");
          // A pattern typed into the name box and entered refilters the list instead of returning.
          // *.bmp;A* keeps A.txt and c.bmp.
          Press(VK_RETURN);
        })
        .Do("read", [&] { seen.push_back(Listed()); })
        .Do("cancel", [] { ClickButton(IDCANCEL); });
  });
  EXPECT_EQ(result, FALSE);
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(folderShown, wroot_);
  std::u16string odd = u"caf\xDCE9.txt";  // the byte 0xE9 is not UTF-8: it maps to U+DCE9
  ASSERT_EQ(seen.size(), 3u);
  // Folders come first and pass every filter; .h.txt is left out as hidden.
  EXPECT_EQ(seen[0], (std::vector<std::u16string>{u"sub", u"A.txt", u"b.txt", odd}));
  EXPECT_EQ(seen[1], (std::vector<std::u16string>{u"sub", u"c.bmp"}));
  EXPECT_EQ(seen[2], (std::vector<std::u16string>{u"sub", u"A.txt", u"c.bmp"}));
  // Hidden entries only on request.
  OPENFILENAMEW hidden = Request(OFN_FORCESHOWHIDDEN);
  std::vector<std::u16string> all;
  RunDialog(hidden, false, [&](wt::StepRunner& s) {
    s.Do("read", [&] { all = Listed(); }).Do("cancel", [] { Press(VK_ESCAPE); });
  });
  EXPECT_EQ(all, (std::vector<std::u16string>{u"sub", u".h.txt", u"A.txt", u"b.txt", odd}));
}

TEST_F(FileDialogTest, ReturnsATypedOrChosenPath) {
  struct Case {
    const char* name;
    std::function<void(wt::StepRunner&)> steps;
    std::u16string path;
  } cases[] = {
      {"typed name", [](wt::StepRunner& s) {
         s.Do("type", [] { SetWindowTextW(Item(edt1), u"b.txt"); }).Do("ok", [] { Press(VK_RETURN); });
       }, u"/b.txt"},
      {"typed path into a folder", [](wt::StepRunner& s) {
         // The dialog resolves sub/../sub before it returns the path.
         s.Do("type", [] { SetWindowTextW(Item(edt1), u"sub/../sub/inner.txt"); }).Do("ok", [] { ClickButton(IDOK); });
       }, u"/sub/inner.txt"},
      {"double click", [](wt::StepRunner& s) { s.Do("pick", [] { ClickEntry(u"A.txt", true); }); }, u"/A.txt"},
      {"folder then keys", [](wt::StepRunner& s) {
         s.Do("enter sub", [] { ClickEntry(u"sub", true); })
             .Check("in sub", [] { return Listed() == std::vector<std::u16string>{u"inner.txt"}; })
             .Do("keys", [] {
               SetFocus(Item(lst1));
               Press(VK_DOWN);
             })
             .Check("name follows the selection", [] { return Text(Item(edt1)) == u"inner.txt"; })
             .Do("ok", [] { Press(VK_RETURN); });
       }, u"/sub/inner.txt"},
      {"up again", [](wt::StepRunner& s) {
         s.Do("enter sub", [] { ClickEntry(u"sub", true); })
             .Do("up", [] { ClickButton(0x04A0); })
             .Do("pick", [] { ClickEntry(u"b.txt"); })
             .Do("ok", [] { ClickButton(IDOK); });
       }, u"/b.txt"},
      {"not UTF-8", [](wt::StepRunner& s) {
         s.Do("pick", [] { ClickEntry(u"caf\xDCE9.txt"); }).Do("ok", [] { ClickButton(IDOK); });
       }, u"/caf\xDCE9.txt"},
  };
  for (const Case& c : cases) {
    // Cleared for each case because the buffer's text is the dialog's starting name.
    std::fill(std::begin(buffer_), std::end(buffer_), 0);
    OPENFILENAMEW ofn = Request(OFN_FILEMUSTEXIST);
    EXPECT_EQ(RunDialog(ofn, false, c.steps), TRUE) << c.name;
    EXPECT_EQ(Result(ofn), wroot_ + c.path) << c.name;
    std::u16string path = Result(ofn);
    // Worked: for root + /b.txt, nFileOffset is the root length + 1 and nFileExtension is the root
    // length + 3, just past the last slash and the last dot.
    EXPECT_EQ(ofn.nFileOffset, path.rfind(u'/') + 1) << c.name;
    EXPECT_EQ(ofn.nFileExtension, path.rfind(u'.') + 1) << c.name;
    EXPECT_TRUE(wt::MessageBoxesShown().empty()) << c.name;
  }
  // The name that is not UTF-8 opens again as the same bytes.
  EXPECT_EQ(zurerer::ToUtf8(std::u16string(buffer_)), root_ + "/caf\xE9.txt");
}

TEST_F(FileDialogTest, MultipleSelectionReturnsEveryName) {
  OPENFILENAMEW ofn = Request(OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT);
  std::u16string field;
  BOOL result = RunDialog(ofn, false, [&](wt::StepRunner& s) {
    s.Do("first", [] { ClickEntry(u"A.txt"); })
        .Do("second", [] { ClickEntry(u"b.txt", false, VK_CONTROL); })
        .Do("read", [&] { field = Text(Item(edt1)); })
        .Do("ok", [] { ClickButton(IDOK); });
  });
  EXPECT_EQ(result, TRUE);
  // The name box lists the selection as quoted names separated by a space.
  EXPECT_EQ(field, u"\"A.txt\" \"b.txt\"");
  // The folder comes first, then each name, each ended by a null, with one more null closing the
  // list. nFileOffset points at the first name, just past the folder's null.
  std::u16string expected = wroot_ + u'\0' + u"A.txt" + u'\0' + u"b.txt" + u'\0' + u'\0';
  EXPECT_EQ(std::u16string(buffer_, expected.size()), expected);
  EXPECT_EQ(ofn.nFileOffset, wroot_.size() + 1);
}

TEST_F(FileDialogTest, RefusedNamesKeepTheDialogOpen) {
  // A missing file with OFN_FILEMUSTEXIST, then an existing one on save answered "No", then "Yes".
  OPENFILENAMEW open = Request(OFN_FILEMUSTEXIST);
  BOOL opened = RunDialog(open, false, [&](wt::StepRunner& s) {
    s.Do("type", [] { SetWindowTextW(Item(edt1), u"missing.txt"); })
        .Do("ok", [] { ClickButton(IDOK); })
        .WaitUntil("box", [] { return Box() != nullptr; }, 500)
        .Do("OK", [] { Press(VK_RETURN); })
        .WaitUntil("box gone", [] { return Box() == nullptr; }, 500)
        .Check("still open", [] { return Dialog() != nullptr; })
        .Do("cancel", [] { Press(VK_ESCAPE); });
  });
  EXPECT_EQ(opened, FALSE);
  ASSERT_EQ(wt::MessageBoxesShown().size(), 1u);
  // The one box of the open case reports the missing name. The log is then cleared so the save
  // case counts only its own boxes.
  EXPECT_EQ(wt::MessageBoxesShown()[0].text, u"missing.txt\nFile not found.\nCheck the file name and try again.");
  wt::ClearMessageBoxes();
  OPENFILENAMEW save = Request(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
  // lpstrDefExt turns the typed b into b.txt, an existing file, so OFN_OVERWRITEPROMPT asks first.
  save.lpstrDefExt = u"txt";
  BOOL saved = RunDialog(save, true, [&](wt::StepRunner& s) {
    // The question waits for the user: No keeps the dialog, Yes (its default button) replaces.
    s.Do("type", [] { SetWindowTextW(Item(edt1), u"b"); })
        .Do("ok", [] { ClickButton(IDOK); })
        .WaitUntil("question", [] { return Box() != nullptr; }, 500)
        .Check("dialog waits", [] { return !IsWindowEnabled(GetWindow(Box(), GW_OWNER)); })
        .Do("no", [] {
          // Alt+N answers No. The dialog stays open and a second OK asks again.
          wt::KeyDown(VK_MENU);
          Press('N');
          wt::KeyUp(VK_MENU);
        })
        .WaitUntil("question gone", [] { return Box() == nullptr; }, 500)
        .Check("still open", [] { return Dialog() != nullptr; })
        .Do("ok again", [] { ClickButton(IDOK); })
        .WaitUntil("question again", [] { return Box() != nullptr; }, 500)
        .Do("yes", [] { Press(VK_RETURN); });
  });
  EXPECT_EQ(saved, TRUE);
  EXPECT_EQ(Result(save), wroot_ + u"/b.txt");
  // Both questions are logged, with the same text and a Yes/No warning type.
  ASSERT_EQ(wt::MessageBoxesShown().size(), 2u);
  EXPECT_EQ(wt::MessageBoxesShown()[0].text, u"b.txt already exists.\nDo you want to replace it?");
  EXPECT_EQ(wt::MessageBoxesShown()[0].type, MB_YESNO | MB_ICONWARNING);
  // A new name on save needs no question.
  wt::ClearMessageBoxes();
  OPENFILENAMEW fresh = Request(OFN_OVERWRITEPROMPT);
  EXPECT_EQ(RunDialog(fresh, true, [](wt::StepRunner& s) {
              s.Do("type", [] { SetWindowTextW(Item(edt1), u"new.txt"); }).Do("ok", [] { Press(VK_RETURN); });
            }),
            TRUE);
  EXPECT_EQ(Result(fresh), wroot_ + u"/new.txt");
  EXPECT_TRUE(wt::MessageBoxesShown().empty());
}

TEST_F(FileDialogTest, FolderWithoutPermissionIsReported) {
  // The superuser can read the locked folder, so no error would show.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  fs::create_directories(fs::path(root_) / "locked");
  // With no permissions at all, entering the folder fails.
  fs::permissions(fs::path(root_) / "locked", fs::perms::none);
  OPENFILENAMEW ofn = Request(0);
  std::vector<std::u16string> after;
  RunDialog(ofn, false, [&](wt::StepRunner& s) {
    s.Do("enter", [] { ClickEntry(u"locked", true); })
        .WaitUntil("box", [] { return Box() != nullptr; }, 500)
        .Do("OK", [] { Press(VK_RETURN); })
        .WaitUntil("box gone", [] { return Box() == nullptr; }, 500)
        .Do("read", [&] { after = Listed(); })
        .Do("cancel", [] { Press(VK_ESCAPE); });
  });
  // Permissions come back before the asserts, so a failing assert cannot leave a folder that
  // TearDown's remove_all cannot read.
  fs::permissions(fs::path(root_) / "locked", fs::perms::owner_all);
  ASSERT_EQ(wt::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(wt::MessageBoxesShown()[0].text, wroot_ + u"/locked\nAccess is denied.");
  // After the error the dialog stays in the root, where locked is the first folder listed.
  EXPECT_EQ(after.front(), u"locked");
}

TEST_F(FileDialogTest, TooSmallBufferFailsWithItsSize) {
  OPENFILENAMEW ofn = Request(0);
  // 5 characters cannot hold the chosen path.
  ofn.nMaxFile = 5;
  BOOL result = RunDialog(ofn, false, [](wt::StepRunner& s) {
    s.Do("type", [] { SetWindowTextW(Item(edt1), u"b.txt"); }).Do("ok", [] { Press(VK_RETURN); });
  });
  EXPECT_EQ(result, FALSE);
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  // For a root of n characters: n + 6 for /b.txt + 2 terminators = n + 8.
  EXPECT_EQ(buffer_[0], wroot_.size() + 8);  // the path, its terminator and the list's
}

// The template's check box, wherever it sits below the dialog.
HWND FindWindowExForTest(HWND dlg, int id) {
  // Looks one level down: the first child of the dialog that holds a control with this id gives
  // that control.
  for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (HWND inner = GetDlgItem(h, id)) return inner;
  return nullptr;
}
// Checks control 9106 through BM_SETCHECK.
void CheckDlgButtonForTest(HWND child) { SendMessageW(GetDlgItem(child, 9106), BM_SETCHECK, 1, 0); }

// The hook sees the template window's messages: WM_INITDIALOG, then the notifications.
std::vector<std::u16string>& HookLog() {
  static std::vector<std::u16string> log;
  return log;
}
int& RefuseFileOk() {
  static int refuse = 0;
  return refuse;
}

// Init is logged as ofn only when lParam carries lCustData 77, that is, when it is the caller's
// request. Each notification logs its code, the file name part of the dialog's current path and
// the filter index.
UINT_PTR RecordingHook(HWND child, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* ofn = reinterpret_cast<OPENFILENAMEW*>(lParam);
    HookLog().push_back(u"init " + std::u16string(ofn->lCustData == 77 ? u"ofn" : u"?"));
  } else if (message == WM_NOTIFY) {
    auto* nm = reinterpret_cast<OFNOTIFYW*>(lParam);
    char16_t path[1024] = {};
    // CDM_GETFILEPATH goes to the parent of the hook's window, the dialog, with a 1024-character
    // buffer.
    SendMessageW(GetParent(child), CDM_GETFILEPATH, 1024, reinterpret_cast<LPARAM>(path));
    std::u16string name = zurerer::FromUtf8(std::to_string(static_cast<int>(nm->hdr.code)));
    std::u16string file = path;
    HookLog().push_back(name + u" " + file.substr(file.rfind(u'/') + 1) + u" " +
                        zurerer::FromUtf8(std::to_string(nm->lpOFN->nFilterIndex)));
    // Returning nonzero for CDN_FILEOK refuses it. The counter lets a test refuse a set number of
    // times.
    if (nm->hdr.code == CDN_FILEOK && RefuseFileOk() > 0) {
      --RefuseFileOk();
      return 1;
    }
  }
  return 0;
}

TEST_F(FileDialogTest, HookGetsInitAndNotificationsAndAsksForThePath) {
  HookLog().clear();
  // One refusal: the first OK leaves the dialog open and the second is accepted.
  RefuseFileOk() = 1;
  OPENFILENAMEW ofn = Request(OFN_ENABLEHOOK | OFN_FILEMUSTEXIST);
  ofn.lpfnHook = RecordingHook;
  ofn.lCustData = 77;
  BOOL result = RunDialog(ofn, false, [](wt::StepRunner& s) {
    s.Do("pick", [] { ClickEntry(u"b.txt"); })
        .Do("type", [] {
          SetFocus(Item(cmb1));
          Press(VK_DOWN);
        })
        .Do("ok refused", [] { SetWindowTextW(Item(edt1), u"c.bmp"); })
        .Do("ok", [] { ClickButton(IDOK); })
        .Check("still open", [] { return Dialog() != nullptr; })
        .Do("ok accepted", [] { ClickButton(IDOK); });
  });
  EXPECT_EQ(result, TRUE);
  auto code = [](UINT c) { return zurerer::FromUtf8(std::to_string(static_cast<int>(c))); };
  std::u16string root = wroot_.substr(wroot_.rfind(u'/') + 1);
  // At CDN_INITDONE the path is the folder, so its last part is the root's name. The type change
  // to filter 2 still reports b.txt, and both the refused and the accepted OK report c.bmp.
  EXPECT_EQ(HookLog(), (std::vector<std::u16string>{
                           u"init ofn",
                           code(CDN_INITDONE) + u" " + root + u" 1",
                           code(CDN_SELCHANGE) + u" b.txt 1",
                           code(CDN_TYPECHANGE) + u" b.txt 2",
                           code(CDN_FILEOK) + u" c.bmp 2",
                           code(CDN_FILEOK) + u" c.bmp 2",
                       }));
  EXPECT_EQ(Result(ofn), wroot_ + u"/c.bmp");
  // The filter the user chose is written back into the request.
  EXPECT_EQ(ofn.nFilterIndex, 2u);
}

std::vector<int>& TemplateCommands() {
  static std::vector<int> ids;
  return ids;
}

UINT_PTR TemplateHook(HWND child, UINT message, WPARAM wParam, LPARAM) {
  // Checks 9106 at WM_INITDIALOG, so it starts checked; commands from the template's controls are
  // logged.
  if (message == WM_INITDIALOG) CheckDlgButtonForTest(child);
  if (message == WM_COMMAND) TemplateCommands().push_back(LOWORD(static_cast<DWORD>(wParam)));
  return 0;
}

TEST_F(FileDialogTest, TemplateSitsBelowTheStandardControlsAndItsControlsReachTheHook) {
  TemplateCommands().clear();
  OPENFILENAMEW ofn = Request(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
  ofn.lpfnHook = TemplateHook;
  // 9100 is the template's resource id.
  ofn.lpTemplateName = MAKEINTRESOURCEW(9100);
  RECT check{};
  RECT cancel{};
  RECT client{};
  LRESULT initial = -1;
  LRESULT clicked = -1;
  int focusAfterTab = 0;
  BOOL result = RunDialog(ofn, false, [&](wt::StepRunner& s) {
    s.Do("measure", [&] {
       HWND box = FindWindowExForTest(Dialog(), 9106);
       GetWindowRect(box, &check);
       GetWindowRect(Item(IDCANCEL), &cancel);
       GetClientRect(Dialog(), &client);
       initial = SendMessageW(box, BM_GETCHECK, 0, 0);
     })
        .Do("click", [&] {
          // Clicking the check box clears its check and sends its command to the hook.
          wt::Click((check.left + check.right) / 2, (check.top + check.bottom) / 2);
        })
        .Do("read", [&] { clicked = SendMessageW(FindWindowExForTest(Dialog(), 9106), BM_GETCHECK, 0, 0); })
        .Do("tab from cancel", [&] {
          SetFocus(Item(IDCANCEL));
          Press(VK_TAB);
        })
        .Do("read focus", [&] { focusAfterTab = GetDlgCtrlID(GetFocus()); })
        .Do("cancel", [] { Press(VK_ESCAPE); });
  });
  EXPECT_EQ(result, FALSE);
  // The check box sits at or below the bottom edge of Cancel.
  EXPECT_GE(check.top, cancel.bottom);
  // 40 dialog units of the template's font below the standard part of 304 pixels.
  EXPECT_GT(client.bottom, 304);
  EXPECT_EQ(initial, 1);  // the hook set it at WM_INITDIALOG
  EXPECT_EQ(clicked, 0);
  // Only the click sends a command; Tab and Escape add none here.
  EXPECT_EQ(TemplateCommands(), (std::vector<int>{9106}));
  // Tab from Cancel moves into the template, to its check box.
  EXPECT_EQ(focusAfterTab, 9106);
}

}  // namespace
}  // namespace cctest
