/*
 * Tests CDialog and CPropertySheet on dialogs built from in-memory templates instead of resources.
 * FormTemplate supplies the bytes and FormDialog binds its members to the controls through
 * DoDataExchange. Each modal test queues DoModal with RunLater and drives the dialog with a
 * StepRunner chain of key presses and waits. It checks the results only after Run returns. The
 * modeless exchange test instead creates the form with CreateIndirect and calls UpdateData
 * directly. DialogTest resets the test controls and the recorded message boxes before each test
 * and drains the queue after it.
 */
#include <gtest/gtest.h>

#include "framework/ui/CDataExchange.h"
#include "framework/ui/CDialog.h"
#include "framework/ui/CPropertyPage.h"
#include "framework/ui/CPropertySheet.h"
#include "platform/base/WideString.h"
#include "platform/window/WindowTesting.h"
#include "tests/framework/ui/UiTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// Control ids shared by FormTemplate and FormDialog's DoDataExchange, so that each DDX call finds
// the control built for it.
constexpr WORD kNameId = 101;
constexpr WORD kCountId = 102;
constexpr WORD kCheckId = 103;

// Builds a captioned popup template of 200 by 100 dialog units holding two edits, a check box and
// OK and Cancel buttons, in the tab order listed here. InitModalIndirect and CreateIndirect both
// take these bytes directly.
std::vector<BYTE> FormTemplate() {
  return uitest::DialogTemplateBytes(
      WS_POPUP | WS_CAPTION | DS_MODALFRAME, 200, 100, u"Form",
      {{u"TestEdit", u"", WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 14, kNameId},
       {u"TestEdit", u"", WS_VISIBLE | WS_TABSTOP, 10, 30, 40, 14, kCountId},
       {u"TestButton", u"Check", WS_VISIBLE | WS_TABSTOP | uitest::kTestCheckBox, 10, 50, 60, 10, kCheckId},
       {u"TestButton", u"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 80, 50, 14, IDOK},
       {u"TestButton", u"Cancel", WS_VISIBLE | WS_TABSTOP, 145, 80, 50, 14, IDCANCEL}});
}

// Dialog bound to the form. DoDataExchange maps m_name and m_count to the two edits and m_checked
// to the check box. The initial values are what the tests expect to see shown, and what stays when
// a load from the controls fails.
class FormDialog : public CDialog {
 public:
  CString m_name = u"start";
  int m_count = 7;
  int m_checked = 1;
  // Counts OnOK calls, so a test can tell that Enter reached the default button's handler exactly
  // once.
  int okCalls = 0;

  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kNameId, m_name);
    DDX_Text(pDX, kCountId, m_count);
    DDX_Check(pDX, kCheckId, m_checked);
  }
  void OnOK() override {
    ++okCalls;
    // The tests observe that, after a failed exchange, the dialog stays open through this base
    // call.
    CDialog::OnOK();
  }
};

// Sends one full key stroke, press then release, through the test input layer.
void Press(int vk) {
  wt::KeyDown(vk);
  wt::KeyUp(vk);
}

class DialogTest : public ::testing::Test {
 protected:
  // Registers the TestEdit and TestButton classes that the template names. It also clears the
  // recorded message boxes and their canned answer, so each test starts with none.
  void SetUp() override {
    uitest::RegisterTestControls();
    wt::ClearMessageBoxes();
    wt::SetMessageBoxAnswer(0);
  }
  // Drains the queue so that nothing left over from one test reaches the next.
  void TearDown() override { uitest::DrainQueue(); }
};

TEST_F(DialogTest, ModalTemplateLaysOutControlsInDialogUnits) {
  FormDialog dlg;
  auto bytes = FormTemplate();
  ASSERT_TRUE(dlg.InitModalIndirect(bytes.data(), bytes.size()));
  RECT client{}, name{}, ok{};
  wt::StepRunner steps;
  INT_PTR result = 0;
  // DoModal does not return until the dialog closes, so it is queued through RunLater and the step
  // itself returns first. The later steps then act on the open dialog, and result receives
  // DoModal's return value.
  steps.Do("run", [&] { uitest::RunLater([&] { result = dlg.DoModal(); }); })
      .WaitUntil("shown", [&] { return dlg.m_hWnd && ::IsWindowVisible(dlg.m_hWnd); }, 500)
      .Do("measure",
          [&] {
            ::GetClientRect(dlg.m_hWnd, &client);
            // A RECT's left/top and right/bottom fields lie in memory as two POINTs. The two
            // ScreenToClient calls below therefore convert both corners of each control's
            // rectangle.
            HWND h = ::GetDlgItem(dlg.m_hWnd, kNameId);
            ::GetWindowRect(h, &name);
            ::ScreenToClient(dlg.m_hWnd, reinterpret_cast<POINT*>(&name.left));
            ::ScreenToClient(dlg.m_hWnd, reinterpret_cast<POINT*>(&name.right));
            ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, IDOK), &ok);
            ::ScreenToClient(dlg.m_hWnd, reinterpret_cast<POINT*>(&ok.left));
            ::ScreenToClient(dlg.m_hWnd, reinterpret_cast<POINT*>(&ok.right));
          })
      .Do("escape", [] { Press(VK_ESCAPE); })
      .WaitUntil("closed", [&] { return dlg.m_hWnd == nullptr; }, 500);
  ASSERT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_EQ(result, IDCANCEL);
  // 8-point dialog units: 6 pixels per 4 horizontal units, 13 per 8 vertical ones.
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 163);  // 162.5 rounds up
  // The name edit sits at (10,10) with size 100x14. Left is 10*6/4=15, top is 10*13/8=16.25,
  // giving 16. Right is 110*6/4=165 and bottom is 24*13/8=39.
  EXPECT_EQ(name.left, 15);
  EXPECT_EQ(name.top, 16);
  EXPECT_EQ(name.right, 165);
  EXPECT_EQ(name.bottom, 39);
  // OK sits at (90,80), so left is 90*6/4=135 and top is 80*13/8=130.
  EXPECT_EQ(ok.left, 135);
  EXPECT_EQ(ok.top, 130);
}

// A field the dialog cannot take is reported in a box owned by the dialog, which waits disabled
// until the user has read it, and the field has the focus again.
TEST_F(DialogTest, BadFieldIsReportedInABoxOverTheDialog) {
  FormDialog dlg;
  auto bytes = FormTemplate();
  ASSERT_TRUE(dlg.InitModalIndirect(bytes.data(), bytes.size()));
  // Treats the active window as the message box only when its owner is the dialog. It yields null
  // while the dialog itself is active, or while nothing is.
  auto box = [&] {
    HWND active = ::GetActiveWindow();
    return active && dlg.m_hWnd && ::GetWindow(active, GW_OWNER) == dlg.m_hWnd ? active : nullptr;
  };
  // dialogWaited is read while the box is up; the owner dialog is expected to be disabled for that
  // whole time.
  bool dialogWaited = false;
  HWND focusAfter = nullptr;  // the count field when it has the focus again
  wt::StepRunner steps;
  steps.Do("run", [&] { uitest::RunLater([&] { dlg.DoModal(); }); })
      .WaitUntil("shown", [&] { return dlg.m_hWnd && ::IsWindowVisible(dlg.m_hWnd); }, 500)
      .Do("bad count and OK", [&] {
        ::SetWindowTextW(::GetDlgItem(dlg.m_hWnd, kCountId), u"12x");
        // "12x" cannot convert to an int, so the OK that Enter triggers runs an exchange that
        // fails.
        Press(VK_RETURN);
      })
      .WaitUntil("box", [&] { return box() != nullptr; }, 500)
      .Do("look", [&] { dialogWaited = !::IsWindowEnabled(dlg.m_hWnd); })
      .Do("OK", [] { Press(VK_RETURN); })
      .WaitUntil("box gone", [&] { return box() == nullptr; }, 500)
      .Do("read", [&] { focusAfter = ::GetFocus() == ::GetDlgItem(dlg.m_hWnd, kCountId) ? ::GetFocus() : nullptr; })
      .Do("escape", [] { Press(VK_ESCAPE); })
      .WaitUntil("closed", [&] { return dlg.m_hWnd == nullptr; }, 500);
  ASSERT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_TRUE(dialogWaited);
  ASSERT_EQ(wt::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(wt::MessageBoxesShown()[0].text, u"Please enter an integer.");
  EXPECT_NE(focusAfter, nullptr) << "the count field has the focus again";
}

TEST_F(DialogTest, TabMovesFocusInOrderEnterPressesDefaultAndDataComesBack) {
  FormDialog dlg;
  auto bytes = FormTemplate();
  ASSERT_TRUE(dlg.InitModalIndirect(bytes.data(), bytes.size()));
  std::vector<int> focusOrder;
  // Returns the control id of the window that has the focus, or 0 when no window has it.
  auto focusId = [] { return ::GetDlgCtrlID(::GetFocus()); };
  CString shownName, shownCount;
  wt::StepRunner steps;
  INT_PTR result = 0;
  steps.Do("run", [&] { uitest::RunLater([&] { result = dlg.DoModal(); }); })
      .WaitUntil("shown", [&] { return dlg.m_hWnd && ::IsWindowVisible(dlg.m_hWnd); }, 500)
      .Do("values shown",
          [&] {
            dlg.GetDlgItemText(kNameId, shownName);
            dlg.GetDlgItemText(kCountId, shownCount);
            // The first entry is where the dialog puts the focus when it is shown: its first tab
            // stop, the name edit.
            focusOrder.push_back(focusId());
          });
  // Five tabs walk Name, Count, Check, OK and Cancel and then wrap back to Name, giving six
  // recorded ids.
  for (int i = 0; i < 5; ++i) {
    // Before the i-th tab's note runs, focusOrder holds i+1 entries. The wait ends once the focus
    // differs from the last noted id, so each note records a new control.
    steps.Do("tab", [] { Press(VK_TAB); })
        .WaitUntil("moved", [&, i] { return focusOrder.size() == static_cast<size_t>(i + 1) && focusId() != focusOrder.back(); }, 200)
        .Do("note", [&] { focusOrder.push_back(focusId()); });
  }
  // Emptying the count field makes the typed 4 and 2 yield exactly 42. The Enter that follows
  // presses the default button, OK, so OnOK saves every field.
  steps.Do("back to count", [&] { ::SetFocus(::GetDlgItem(dlg.m_hWnd, kCountId)); ::SetWindowTextW(::GetDlgItem(dlg.m_hWnd, kCountId), u""); })
      .Do("type 42", [] { Press('4'); Press('2'); })
      .Do("enter", [] { Press(VK_RETURN); })
      .WaitUntil("closed", [&] { return dlg.m_hWnd == nullptr; }, 500);
  ASSERT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_EQ(shownName, CString(u"start"));
  EXPECT_EQ(shownCount, CString(u"7"));
  EXPECT_EQ(focusOrder, (std::vector<int>{kNameId, kCountId, kCheckId, IDOK, IDCANCEL, kNameId}));
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.okCalls, 1);
  EXPECT_EQ(dlg.m_count, 42);
  // The check box was loaded from m_checked = 1 and never clicked, so saving writes back 1.
  EXPECT_EQ(dlg.m_checked, 1);
}

// Modeless form used for the data exchange cases.
struct ExchangeCase {
  // typed is put into the count edit. expected is m_count after UpdateData(TRUE), ok is that
  // call's result, and boxes is how many message boxes the exchange shows.
  const char16_t* typed;
  int expected;
  BOOL ok;
  size_t boxes;
};

TEST_F(DialogTest, IntegerFieldExchange) {
  // Spaces around a number are accepted. An empty field keeps the member as it is. Letters, or a
  // value beyond the range of int, fail with one box and leave m_count at its initial 7.
  const ExchangeCase cases[] = {
      {u"  -12 ", -12, TRUE, 0},
      {u"", 7, TRUE, 0},  // being typed: no error, the value stays
      {u"12x", 7, FALSE, 1},
      {u"99999999999", 7, FALSE, 1},
  };
  wt::SetMessageBoxAnswer(IDOK);  // the warning's only button
  for (const ExchangeCase& c : cases) {
    // Cleared for each case, so the count check sees only the boxes of this exchange.
    wt::ClearMessageBoxes();
    FormDialog dlg;
    auto bytes = FormTemplate();
    // CreateIndirect makes the form modeless, so UpdateData can be called directly while the
    // window exists.
    ASSERT_TRUE(dlg.CreateIndirect(bytes.data(), bytes.size()));
    ::SetWindowTextW(::GetDlgItem(dlg.m_hWnd, kCountId), c.typed);
    EXPECT_EQ(dlg.UpdateData(TRUE), c.ok) << zurerer::ToUtf8(c.typed);
    EXPECT_EQ(dlg.m_count, c.expected);
    ASSERT_EQ(wt::MessageBoxesShown().size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(wt::MessageBoxesShown()[0].text, u"Please enter an integer.");
      // After a failed exchange, the focus is put on the field that failed.
      EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, kCountId));
    }
    // Destroyed before the next case builds a new FormDialog with the same control ids.
    dlg.DestroyWindow();
  }
}

constexpr WORD kPageValueId = 201;

// Child template for the property pages: one edit that the page exchanges with its value member.
std::vector<BYTE> PageTemplate() {
  return uitest::DialogTemplateBytes(WS_CHILD | DS_CONTROL, 120, 60, u"Page",
                                     {{u"TestEdit", u"", WS_VISIBLE | WS_TABSTOP, 5, 5, 60, 14, kPageValueId}});
}

class ValuePage : public CPropertyPage {
 public:
  // The page is built from the bytes placed in m_templateBytes, not from a resource id.
  explicit ValuePage(const std::vector<BYTE>& bytes) : CPropertyPage(UINT(0)) {
    m_templateBytes = bytes;
  }
  int value = 1;
  int applied = 0;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kPageValueId, value); }
  // Counts each apply before handing on to the base OnApply.
  BOOL OnApply() override {
    ++applied;
    return CPropertyPage::OnApply();
  }
};

TEST_F(DialogTest, PropertySheetAppliesShownPagesOnlyOnOkOrApply) {
  auto bytes = PageTemplate();
  struct Ending {
    std::function<void(CPropertySheet&)> end;
    INT_PTR result;
    int applied;
  };
  // Escape cancels without applying. Enter is OK and applies the edited first page. Apply followed
  // by Cancel applies once and still ends with IDCANCEL.
  const Ending endings[] = {
      {[](CPropertySheet&) { Press(VK_ESCAPE); }, IDCANCEL, 0},
      {[](CPropertySheet&) { Press(VK_RETURN); }, IDOK, 1},
      {[](CPropertySheet& s) { s.PressButton(PSBTN_APPLYNOW); s.PressButton(PSBTN_CANCEL); }, IDCANCEL, 1},
  };
  for (const Ending& ending : endings) {
    ValuePage first(bytes), second(bytes);
    CPropertySheet sheet(u"Options");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    wt::StepRunner steps;
    INT_PTR result = 0;
    // The shown wait also needs the first page's window, because the edit step writes into its
    // field and then marks the page modified.
    steps.Do("run", [&] { uitest::RunLater([&] { result = sheet.DoModal(); }); })
        .WaitUntil("shown", [&] { return sheet.m_hWnd && first.m_hWnd && ::IsWindowVisible(sheet.m_hWnd); }, 500)
        .Do("edit", [&] { ::SetWindowTextW(::GetDlgItem(first.m_hWnd, kPageValueId), u"5"); first.SetModified(); })
        .Do("end", [&] { ending.end(sheet); })
        .WaitUntil("closed", [&] { return sheet.m_hWnd == nullptr; }, 500);
    ASSERT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
    EXPECT_EQ(result, ending.result);
    EXPECT_EQ(first.applied, ending.applied);
    // value changes only when the page applies, since DDX then reads 5 from the edit; otherwise it
    // keeps 1.
    EXPECT_EQ(first.value, ending.applied ? 5 : 1);
    EXPECT_EQ(second.applied, 0);  // never shown
  }
}

}  // namespace
