/*
 * Checks that CColorDialog adds CC_RGBINIT to the flags it is given and runs modally over a
 * parent. Each pass types 10 into the red field and ends with IDOK or IDCANCEL. OK yields red 10
 * over the initial blue 200, while Cancel keeps the initial colour.
 */
#include <gtest/gtest.h>

#include "framework/ui/dialogs/CColorDialog.h"
#include "platform/window/WindowTesting.h"

namespace wt = zurerer::window::testing;

namespace {

TEST(ColorDialogWrapper, DoModalAnswersTheChosenColour) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  for (bool ok : {true, false}) {
    CColorDialog dlg(RGB(0, 0, 200), CC_FULLOPEN, &parent);
    EXPECT_EQ(dlg.m_cc.Flags, CC_FULLOPEN | CC_RGBINIT);
    INT_PTR result = 0;
    wt::StepRunner steps;
    steps.Do("open", [&] { result = dlg.DoModal(); })
        .WaitUntil("shown", [] { return FindWindowW(u"ZurererCommonDialog", nullptr) != nullptr; }, 1000)
        .Do("red", [] { SetWindowTextW(GetDlgItem(FindWindowW(u"ZurererCommonDialog", nullptr), COLOR_RED), u"10"); })
        .Do("end", [ok] {
          SendMessageW(FindWindowW(u"ZurererCommonDialog", nullptr), WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        });
    ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
    EXPECT_EQ(result, ok ? IDOK : IDCANCEL);
    EXPECT_EQ(dlg.GetColor(), ok ? RGB(10, 0, 200) : RGB(0, 0, 200));
  }
  parent.DestroyWindow();
}

}  // namespace
