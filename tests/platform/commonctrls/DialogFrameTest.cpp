#include "platform/window/dialogs/DialogFrame.h"
#include "tests/platform/commonctrls/CommonControlTestSupport.h"

namespace cctest {
namespace {

// A dialog whose handler only ends it on OK or Cancel.
class EndingHandler : public zurerer::dialogs::DialogHandler {
 public:
  bool done = false;
  int ended = 0;
  bool Handle(HWND dlg, UINT message, WPARAM wParam, LPARAM, LRESULT*) override {
    if (message != WM_COMMAND || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)) return false;
    ended = LOWORD(wParam);
    zurerer::dialogs::EndDialogFrame(dlg, &done);
    return true;
  }
};

class DialogFrameTest : public CommonControlTest {};

// The dialog frame takes the focus when it is activated; the first control must get it from there,
// or typed text goes nowhere.
TEST_F(DialogFrameTest, FirstControlHasTheFocusWhenTheHandlerLeavesItAlone) {
  EndingHandler handler;
  HWND dlg = zurerer::dialogs::CreateDialogFrame(parent_, u"Frame", 200, 80, &handler);
  ASSERT_NE(dlg, nullptr);
  HWND edit = zurerer::dialogs::AddControl(dlg, u"EDIT", u"", WS_TABSTOP | WS_BORDER, 10, 10, 120, 22, 100);
  zurerer::dialogs::AddControl(dlg, u"BUTTON", u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 10, 50, 22, IDOK);
  std::u16string typed;
  wt::StepRunner steps;
  steps.Do("run", [&] { zurerer::dialogs::RunDialogFrame(dlg, parent_, &handler.done); })
      .Do("type", [] { wt::TypeText(u"ab"); })
      .Do("read", [&] { typed = Text(edit); })
      .Do("cancel", [] {
        wt::KeyDown(VK_ESCAPE);
        wt::KeyUp(VK_ESCAPE);
      });
  EXPECT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_EQ(typed, u"ab");
  EXPECT_EQ(handler.ended, IDCANCEL);
  EXPECT_FALSE(IsWindow(dlg));
}

// Alt with an underlined letter: a label hands the focus to the control after it, a button is
// pressed; a text shown without prefixes ("Save &quit" as it stands) underlines nothing.
TEST_F(DialogFrameTest, AltWithAnUnderlinedLetterActsOnItsControl) {
  EndingHandler handler;
  HWND dlg = zurerer::dialogs::CreateDialogFrame(parent_, u"Frame", 260, 80, &handler);
  ASSERT_NE(dlg, nullptr);
  zurerer::dialogs::AddControl(dlg, u"STATIC", u"Save &quit", SS_NOPREFIX, 10, 50, 100, 16, -1);
  zurerer::dialogs::AddControl(dlg, u"STATIC", u"&Name:", 0, 10, 12, 40, 16, -1);
  HWND name = zurerer::dialogs::AddControl(dlg, u"EDIT", u"", WS_TABSTOP | WS_BORDER, 50, 10, 100, 22, 100);
  HWND other = zurerer::dialogs::AddControl(dlg, u"EDIT", u"", WS_TABSTOP | WS_BORDER, 50, 40, 100, 22, 101);
  zurerer::dialogs::AddControl(dlg, u"BUTTON", u"&Quit", WS_TABSTOP, 160, 10, 80, 22, IDCANCEL);
  auto alt = [](int vk) {
    wt::KeyDown(VK_MENU);
    wt::KeyDown(vk);
    wt::KeyUp(vk);
    wt::KeyUp(VK_MENU);
  };
  std::vector<HWND> focus;
  wt::StepRunner steps;
  steps.Do("run", [&] { zurerer::dialogs::RunDialogFrame(dlg, parent_, &handler.done); })
      .Do("to the other field", [&] { SetFocus(other); })
      .Do("Alt+N", [&] { alt('N'); })
      .Do("read", [&] { focus.push_back(GetFocus()); })
      .Do("Alt+Q", [&] { alt('Q'); });
  EXPECT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_EQ(focus, std::vector<HWND>{name});
  EXPECT_EQ(handler.ended, IDCANCEL);
  EXPECT_FALSE(IsWindow(dlg));
}

}  // namespace
}  // namespace cctest
