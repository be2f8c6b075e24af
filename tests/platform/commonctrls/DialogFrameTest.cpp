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

}  // namespace
}  // namespace cctest
