/*
 * Drives two board dialogs: the page-rename dialog in a live modal session, and the export file
 * dialog both through its helper functions and in a live session. The live tests queue steps on a
 * wt::StepRunner. The first step calls DoModal; later steps find the window by title or class, act
 * on its controls with messages or synthetic input, then cancel. Results are gathered into locals
 * and checked only after Run returns. The table tests feed token strings, filter descriptions and
 * default names to the helpers, or to a dialog that is constructed but never shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/view/CFOFileExportDialog.h"
#include "canvas/view/CFORenamePageDlg.h"
#include "platform/window/WindowTesting.h"
#include "platform/window/controls/ComboBox.h"
#include "platform/window/dialogs/CommonDialogs.h"
#include "tests/canvas/popups/PopupTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// Finds the common dialog by its window class and treats a hidden one as absent, so the closing
// waits succeed once it is hidden.
HWND FileDialogWindow() {
  HWND dlg = ::FindWindowW(u"ZurererCommonDialog", nullptr);
  return dlg && ::IsWindowVisible(dlg) ? dlg : nullptr;
}

// Reads at most 511 characters plus the terminator; longer titles are cut.
std::u16string WindowText(HWND hwnd) {
  WCHAR text[512] = {};
  ::GetWindowTextW(hwnd, text, 512);
  return text;
}

TEST(CFORenamePageDlg, OkIsEnabledOnlyForANonEmptyName) {
  CFORenamePageDlg dlg;
  dlg.m_strName = u"Board";
  std::vector<BOOL> okEnabled;
  INT_PTR result = 0;
  // Looks the dialog up by title on each call, because the window exists only while DoModal runs
  // in the first step.
  auto ok = [] { return ::IsWindowEnabled(::GetDlgItem(::FindWindowW(nullptr, u"Rename"), IDOK)); };
  wt::StepRunner steps;
  steps.Do("open", [&] { result = dlg.DoModal(); })
      .WaitUntil("shown", [] { return ::FindWindowW(nullptr, u"Rename") != nullptr; }, 500)
      .Do("initial", [&] { okEnabled.push_back(ok()); })
      .Do("empty", [&] {
        ::SetWindowTextW(::GetDlgItem(::FindWindowW(nullptr, u"Rename"), IDC_FO_PAGE_NAME), u"");
        // Clearing the name edit must disable OK.
        okEnabled.push_back(ok());
      })
      .Do("type", [&] {
        ::SetFocus(::GetDlgItem(::FindWindowW(nullptr, u"Rename"), IDC_FO_PAGE_NAME));
        // Types one character with focus in the name edit, so the name becomes "x" and OK should
        // be enabled again.
        wt::TypeText(u"x");
      })
      .Do("typed", [&] { okEnabled.push_back(ok()); })
      .Do("cancel", [] { ::SendMessageW(::FindWindowW(nullptr, u"Rename"), WM_COMMAND, IDCANCEL, 0); })
      .WaitUntil("closed", [] { return ::FindWindowW(nullptr, u"Rename") == nullptr; }, 500);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  // TRUE, FALSE, TRUE: enabled for the preset name, disabled for the empty text, enabled after
  // typing.
  EXPECT_EQ(okEnabled, (std::vector<BOOL>{TRUE, FALSE, TRUE}));
  EXPECT_EQ(result, IDCANCEL);
  // Cancel must not write the edited text back into m_strName.
  EXPECT_EQ(dlg.m_strName, CString(u"Board")) << "Cancel keeps the old name";
}

TEST(CFOFileExportDialog, TokensSkipLeadingSeparatorsHonourQuotesAndTheLastKeepsTheRest) {
  struct Case {
    const char16_t* text;
    int max;
    std::vector<std::u16string> tokens;
  } cases[] = {
      {u"a|b|c", 20, {u"a", u"b", u"c"}},
      {u"||a||b|", 20, {u"a", u"b"}},
      {u"\"x|y\"|'p|q'|z", 20, {u"x|y", u"p|q", u"z"}},
      {u"a|b|c|d", 2, {u"a", u"b|c|d"}},
      {u"", 20, {}},
  };
  // Each case splits on '|' with a maximum token count. Runs of separators yield no empty tokens.
  // Double or single quotes keep a separator inside a token and are themselves dropped. With max
  // 2, once one token is taken, the rest of the text, separators included, becomes the last token.
  // An empty input gives no tokens.
  for (const Case& c : cases) {
    std::vector<std::u16string> got;
    for (const CString& t : FOSplitTokens(c.text, u'|', c.max)) got.emplace_back(t.GetString());
    EXPECT_EQ(got, c.tokens) << CString(c.text).ToUtf8();
  }
}

TEST(CFOFileExportDialog, FilterFileNameAndTypeIndexFromTheDescriptions) {
  struct Case {
    const char16_t* descriptions;
    const char16_t* name;
    std::u16string filter;
    const char16_t* file;
    int index;
  } cases[] = {
      {u"Bitmap File (*.bmp)", u"*.bmp", std::u16string(u"Bitmap File (*.bmp)\0*.bmp\0\0", 27), u"*.bmp", 1},
      {u"Bitmap File (*.bmp)|Picture (*.png)", u"a.png",
       std::u16string(u"Bitmap File (*.bmp)\0*.bmp\0Picture (*.png)\0*.png\0\0", 49), u"a.png", 2},
      {u"Bitmap File (*.bmp)|Picture (*.png)", u"a.PNG",
       std::u16string(u"Bitmap File (*.bmp)\0*.bmp\0Picture (*.png)\0*.png\0\0", 49), u"a.PNG", 1},
      {u"Bitmap File (*.bmp)|Picture (*.png)", u"",
       std::u16string(u"Bitmap File (*.bmp)\0*.bmp\0Picture (*.png)\0*.png\0\0", 49), u"*.bmp", 1},
      {u"Bitmap File (*.bmp)", u"x.y.bmp", std::u16string(u"Bitmap File (*.bmp)\0*.bmp\0\0", 27), u"x.y.bmp", 1},
  };
  // Each filter pair is the description and the pattern from its parentheses, NUL-separated and
  // ended by a double NUL. For example, 19 + 1 + 5 + 1 + 1 gives the explicit length 27 that keeps
  // the NULs in the string. The index comes from the default name's extension, matched
  // case-sensitively: "a.png" selects 2, while "a.PNG" and an empty name fall back to 1, and an
  // empty name becomes "*.bmp".
  for (const Case& c : cases) {
    CFOFileExportDialog dlg(u"Export", c.descriptions, c.name);
    EXPECT_EQ(dlg.GetFilter(), c.filter) << CString(c.name).ToUtf8();
    // m_ofn must point at the same filter text; the comparison uses the explicit length because
    // the text holds NULs.
    EXPECT_EQ(std::u16string(dlg.m_ofn.lpstrFilter, c.filter.size()), c.filter);
    EXPECT_EQ(std::u16string(dlg.m_ofn.lpstrFile), c.file);
    EXPECT_EQ(dlg.GetFilterIndex(), c.index) << CString(c.name).ToUtf8();
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, static_cast<DWORD>(c.index));
    // An export dialog is a save dialog: the read-only box is hidden and overwriting prompts.
    EXPECT_EQ(dlg.m_ofn.Flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_FALSE(dlg.m_bOpenFileDialog);
  }
}

TEST(CFOFileExportDialog, ALongDefaultNameIsCutToTheBuffer) {
  // 6000 characters exceeds the file buffer, which only has to hold at least 4096.
  const std::u16string longName(6000, u'n');
  CFOFileExportDialog dlg(u"Export", u"Bitmap File (*.bmp)", longName.c_str());
  EXPECT_GE(dlg.GetFileBufferSize(), 4096u);
  EXPECT_EQ(dlg.m_ofn.nMaxFile, dlg.GetFileBufferSize());
  // The name is cut to the buffer size minus one, leaving room for the terminator.
  EXPECT_EQ(std::u16string(dlg.m_ofn.lpstrFile), longName.substr(0, dlg.GetFileBufferSize() - 1));
}

TEST(CFOFileExportDialog, ExtensionSwap) {
  struct Case {
    const char16_t* name;
    const char16_t* expected;
  } cases[] = {{u"", u"*.bmp"}, {u"report", u"report.bmp"}, {u"x.y.z", u"x.bmp"}, {u"a.b.txt", u"a.bmp"}};
  // The name is cut at its first dot and the new extension appended, so "x.y.z" becomes "x.bmp".
  // An empty name becomes a wildcard pattern.
  for (const Case& c : cases)
    EXPECT_EQ(CFOFileExportDialog::SwapExtension(c.name, u".bmp"), CString(c.expected)) << CString(c.name).ToUtf8();
}

TEST(CFOFileExportDialog, ChoosingAnotherTypeSwapsTheNamesExtension) {
  CFOFileExportDialog dlg(u"Export", u"Bitmap File (*.bmp)|Picture (*.png)", u"*.bmp");
  std::u16string title, nameAfter;
  int indexAfter = 0;
  INT_PTR result = 0;
  wt::StepRunner steps;
  steps.Do("open", [&] { result = dlg.DoModal(); })
      .WaitUntil("shown", [] { return FileDialogWindow() != nullptr; }, 1000)
      .Do("name", [&] {
        title = WindowText(FileDialogWindow());
        ::SetWindowTextW(::GetDlgItem(FileDialogWindow(), edt1), u"report");
      })
      .Do("type", [] {
        ::SetFocus(::GetDlgItem(FileDialogWindow(), cmb1));
        // Down arrow in the type combo moves from the first type to the second, Picture (*.png).
        wt::KeyDown(VK_DOWN);
        wt::KeyUp(VK_DOWN);
      })
      .Do("look", [&] {
        nameAfter = WindowText(::GetDlgItem(FileDialogWindow(), edt1));
        indexAfter = dlg.GetFilterIndex();
        ::SendMessageW(FileDialogWindow(), WM_COMMAND, IDCANCEL, 0);
      })
      .WaitUntil("closed", [] { return FileDialogWindow() == nullptr; }, 1000);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(title, u"Export");
  // Choosing the png type replaced the name's extension, and the dialog's filter index followed to
  // 2.
  EXPECT_EQ(nameAfter, u"report.png");
  EXPECT_EQ(indexAfter, 2);
  EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
