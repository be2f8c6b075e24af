/*
 * Tests the file dialog wrapper by driving a real modal dialog from a step runner. The open step
 * calls DoModal, and the later steps run while that call has not yet returned: they wait for the
 * dialog window, then work its controls by sending messages. Results recorded on the object are
 * checked only after Run returns. RecordingFileDialog logs each notification it receives as a
 * virtual call, and the fixture gives every test a fresh temporary folder holding three files.
 * Further tests cover a caller-supplied hook, walking a multiple selection, and
 * CWinApp::DoPromptFileName building its filter from a document template.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/ui/CDocument.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CSingleDocTemplate.h"
#include "framework/ui/CView.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/dialogs/CFileDialog.h"
#include "platform/base/WideString.h"
#include "platform/window/WindowTesting.h"
#include "platform/window/controls/ComboBox.h"
#include "platform/window/controls/CommonControls.h"

namespace wt = zurerer::window::testing;
namespace fs = std::filesystem;

namespace {

// Answers the dialog only while it is visible, so WaitUntil treats a created but hidden window as
// not shown yet, and the "still open" check fails once the dialog has closed.
HWND FileDialogWindow() {
  HWND dlg = FindWindowW(u"ZurererCommonDialog", nullptr);
  return dlg && IsWindowVisible(dlg) ? dlg : nullptr;
}

// Looks the dialog up again for each call, puts the name into its edt1 edit, and sends IDOK as if
// OK were pressed.
void TypeNameAndConfirm(const char16_t* name) {
  SetWindowTextW(GetDlgItem(FileDialogWindow(), edt1), name);
  SendMessageW(FileDialogWindow(), WM_COMMAND, IDOK, 0);
}

class FileDialogWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, so the writable buffer of base becomes the
    // real folder name.
    std::string base = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/fwXXXXXX";
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    root_ = base;
    // Each temporary ofstream writes one byte and closes at the end of its statement, so all three
    // files exist before any dialog lists the folder.
    for (const char* name : {"one.trv", "two.trv", "note.txt"}) std::ofstream(fs::path(root_) / name) << "x";
    // The dialog works in UTF-16, so tests build their paths from this copy.
    wroot_ = zurerer::FromUtf8(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string root_;
  std::u16string wroot_;
};

// Records the dialog's notifications as the virtual calls they become.
class RecordingFileDialog : public CFileDialog {
 public:
  using CFileDialog::CFileDialog;
  std::vector<std::u16string> calls;
  // OnFileNameOK answers refuse-- > 0, so the first confirm returns TRUE and is refused (refuse
  // drops to 0), and every later confirm returns FALSE and is accepted.
  int refuse = 1;

 protected:
  void OnInitDone() override { calls.push_back(u"init"); }
  void OnFileNameChange() override { calls.push_back(u"change " + std::u16string(GetFileName())); }
  void OnTypeChange() override {
    // nFilterIndex counts filters from 1, so moving from the first filter to the second logs "type
    // 2".
    calls.push_back(u"type " + zurerer::FromUtf8(std::to_string(m_ofn.nFilterIndex)));
  }
  BOOL OnFileNameOK() override {
    // GetFileExt gives the extension without its dot, so note.txt logs as "ok note txt".
    calls.push_back(u"ok " + std::u16string(GetFileTitle()) + u" " + std::u16string(GetFileExt()));
    return refuse-- > 0;
  }
};

TEST_F(FileDialogWrapperTest, NotificationsBecomeVirtualCallsOnTheAttachedObject) {
  // TRUE asks for an open dialog. The filter string holds two "name|pattern" pairs and ends with
  // "||".
  RecordingFileDialog dlg(TRUE, nullptr, (wroot_ + u"/one.trv").c_str(), OFN_FILEMUSTEXIST,
                          u"Lectures (*.trv)|*.trv|Text|*.txt||");
  HWND attached = nullptr;
  INT_PTR result = 0;
  wt::StepRunner steps;
  // result is set only when the last step closes the dialog and DoModal returns.
  steps.Do("open", [&] { result = dlg.DoModal(); })
      .WaitUntil("shown", [] { return FileDialogWindow() != nullptr; }, 1000)
      .Do("attached", [&] { attached = dlg.m_hWnd; })
      .Do("select", [] {
        // Under the *.trv filter, list item 1 is two.trv, which produces the "change two.trv"
        // notification.
        HWND list = GetDlgItem(FileDialogWindow(), lst1);
        LVITEMW item{};
        item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&item));
      })
      .Do("type", [] {
        HWND combo = GetDlgItem(FileDialogWindow(), cmb1);
        // One Down arrow in the file-type combo moves it from filter 1 to filter 2 (Text).
        SetFocus(combo);
        wt::KeyDown(VK_DOWN);
        wt::KeyUp(VK_DOWN);
      })
      .Do("refused", [] { TypeNameAndConfirm(u"note.txt"); })
      .Check("still open", [] { return FileDialogWindow() != nullptr; })
      .Do("accepted", [] { SendMessageW(FileDialogWindow(), WM_COMMAND, IDOK, 0); });
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(result, IDOK);
  // A non-null handle proves m_hWnd was set while the dialog was running.
  ASSERT_NE(attached, nullptr);
  EXPECT_EQ(GetParent(attached), nullptr);  // the template window went with the dialog
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  // Typing a name logs nothing of its own. Only the list selection produced a change entry, and
  // each of the two confirms logged one ok entry.
  EXPECT_EQ(dlg.calls, (std::vector<std::u16string>{u"init", u"change two.trv", u"type 2", u"ok note txt",
                                                    u"ok note txt"}));
  EXPECT_EQ(dlg.GetPathName(), CString((wroot_ + u"/note.txt").c_str()));
  EXPECT_EQ(dlg.GetFileName(), CString(u"note.txt"));
  // The folder path is expected without a trailing separator.
  EXPECT_EQ(dlg.GetFolderPath(), CString(wroot_.c_str()));
  EXPECT_EQ(dlg.m_ofn.nFilterIndex, 2u);
}

// A plain hook function cannot capture state, so it logs into a function-local static that each
// test clears first.
std::vector<std::u16string>& CallerHookLog() {
  static std::vector<std::u16string> log;
  return log;
}
// Returning 0 lets the dialog carry on with its default handling for every message.
UINT_PTR CallerHook(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) CallerHookLog().push_back(u"init");
  // For WM_NOTIFY, lParam points at an NMHDR, and its code tells CDN_INITDONE apart from other
  // notifications.
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE)
    CallerHookLog().push_back(u"initdone");
  return 0;
}

// The caller's hook and the wrapper's virtual calls must both receive the dialog's messages.
TEST_F(FileDialogWrapperTest, CallersHookSeesTheTemplateWindowsMessagesToo) {
  CallerHookLog().clear();
  RecordingFileDialog dlg(TRUE, nullptr, nullptr, 0, nullptr);
  // The hook only takes effect together with OFN_ENABLEHOOK.
  dlg.m_ofn.Flags |= OFN_ENABLEHOOK;
  dlg.m_ofn.lpfnHook = CallerHook;
  dlg.m_ofn.lpstrInitialDir = wroot_.c_str();
  wt::StepRunner steps;
  steps.Do("open", [&] { dlg.DoModal(); })
      .WaitUntil("shown", [] { return FileDialogWindow() != nullptr; }, 1000)
      .Do("cancel", [] { SendMessageW(FileDialogWindow(), WM_COMMAND, IDCANCEL, 0); });
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(CallerHookLog(), (std::vector<std::u16string>{u"init", u"initdone"}));
  // Cancelling produces no file-name or type notification, so the wrapper records only its init.
  EXPECT_EQ(dlg.calls, (std::vector<std::u16string>{u"init"}));
  // After DoModal returns, m_ofn again holds the caller's hook rather than the wrapper's.
  EXPECT_EQ(dlg.m_ofn.lpfnHook, CallerHook);
}

TEST_F(FileDialogWrapperTest, MultipleSelectionWalkGivesEveryPath) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, u"All (*.*)|*.*||");
  dlg.m_ofn.lpstrInitialDir = wroot_.c_str();
  wt::StepRunner steps;
  steps.Do("open", [&] { dlg.DoModal(); })
      .WaitUntil("shown", [] { return FileDialogWindow() != nullptr; }, 1000)
      .Do("names", [] { TypeNameAndConfirm(u"\"one.trv\" \"note.txt\""); });
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  std::vector<std::u16string> paths;
  // GetNextPathName returns the path at pos and advances pos, which becomes null after the last
  // path. Paths come back in the order they were typed.
  for (POSITION pos = dlg.GetStartPosition(); pos;) paths.push_back(std::u16string(dlg.GetNextPathName(pos)));
  EXPECT_EQ(paths, (std::vector<std::u16string>{wroot_ + u"/one.trv", wroot_ + u"/note.txt"}));
  // A single choice walks once.
  CFileDialog single(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, nullptr);
  single.m_ofn.lpstrInitialDir = wroot_.c_str();
  wt::StepRunner again;
  again.Do("open", [&] { single.DoModal(); })
      .WaitUntil("shown", [] { return FileDialogWindow() != nullptr; }, 1000)
      .Do("name", [] { TypeNameAndConfirm(u"two.trv"); });
  ASSERT_TRUE(again.Run());
  paths.clear();
  for (POSITION pos = single.GetStartPosition(); pos;) paths.push_back(std::u16string(single.GetNextPathName(pos)));
  EXPECT_EQ(paths, (std::vector<std::u16string>{wroot_ + u"/two.trv"}));
}

// Answers only the filterName and filterExt strings and FALSE for any other index.
class LectureTemplate : public CSingleDocTemplate {
 public:
  LectureTemplate()
      : CSingleDocTemplate(1, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CView)) {}
  BOOL GetDocString(CString& rString, DocStringIndex index) const override {
    if (index == filterName) rString = u"Lectures (*.trv)";
    else if (index == filterExt) rString = u".trv";
    else return FALSE;
    return TRUE;
  }
};

TEST_F(FileDialogWrapperTest, PromptFileNameOffersTheTemplatesTypesAndAddsTheExtension) {
  CWinApp app(u"PromptTest");
  app.AddDocTemplate(new LectureTemplate);
  CString name((wroot_ + u"/one.trv").c_str());
  std::vector<std::u16string> types;
  BOOL chosen = FALSE;
  wt::StepRunner steps;
  // chosen is set only after the dialog closes.
  steps.Do("open", [&] { chosen = app.DoPromptFileName(name, 0, 0, FALSE, nullptr); })
      .WaitUntil("shown", [] { return FileDialogWindow() != nullptr; }, 1000)
      .Do("types", [&] {
        HWND combo = GetDlgItem(FileDialogWindow(), cmb1);
        // CB_GETCOUNT is asked again on every pass. A 64-character buffer is enough for these
        // filter names.
        for (int i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
          char16_t text[64] = {};
          SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
          types.push_back(text);
        }
      })
      .Do("name", [] { TypeNameAndConfirm(u"talk"); });
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(chosen, TRUE);
  // The template's filter comes first, followed by an All Files entry.
  EXPECT_EQ(types, (std::vector<std::u16string>{u"Lectures (*.trv)", u"All Files (*.*)"}));
  // The typed name "talk" has no extension, so filterExt supplies ".trv", and it lands in the
  // folder of the starting name.
  EXPECT_EQ(name, CString((wroot_ + u"/talk.trv").c_str()));
  // Cancel answers FALSE and leaves the name alone.
  wt::StepRunner cancel;
  cancel.Do("open", [&] { chosen = app.DoPromptFileName(name, 0, 0, TRUE, nullptr); })
      .WaitUntil("shown", [] { return FileDialogWindow() != nullptr; }, 1000)
      .Do("cancel", [] { SendMessageW(FileDialogWindow(), WM_COMMAND, IDCANCEL, 0); });
  ASSERT_TRUE(cancel.Run());
  EXPECT_EQ(chosen, FALSE);
  EXPECT_EQ(name, CString((wroot_ + u"/talk.trv").c_str()));
}

}  // namespace
