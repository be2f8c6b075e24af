/*
 * Shows that a StepRunner step which blocks in CDialog::DoModal runs once, and that the steps
 * after it run inside that modal loop. The blocked step's remaining code runs only after EndDialog
 * ends the loop, which the logged order "open", "inside modal", "closed" proves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/CDialog.h"
#include "platform/window/WindowTesting.h"
#include "tests/framework/ui/UiTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

TEST(StepRunner, StepOpeningAModalLoopRunsOnceAndLaterStepsRunInsideIt) {
  auto bytes = uitest::DialogTemplateBytes(WS_POPUP | WS_CAPTION, 100, 50, u"Modal", {});
  CDialog dlg;
  // A captioned template with no controls.
  ASSERT_TRUE(dlg.InitModalIndirect(bytes.data(), bytes.size()));
  std::vector<std::string> log;
  INT_PTR result = 0;
  wt::StepRunner steps;
  steps.Do("open", [&] {
         log.push_back("open");
         result = dlg.DoModal();
         log.push_back("closed");
       })
      .WaitUntil("shown", [&] { return dlg.m_hWnd && ::IsWindowVisible(dlg.m_hWnd); }, 500)
      .Do("inside", [&] { log.push_back(dlg.m_hWnd && ::IsWindowVisible(dlg.m_hWnd) ? "inside modal" : "outside"); })
      .Do("end", [&] { dlg.EndDialog(IDOK); });
  ASSERT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_EQ(log, (std::vector<std::string>{"open", "inside modal", "closed"}));
  EXPECT_EQ(result, IDOK);
  uitest::DrainQueue();
}

}  // namespace
