/*
 * Checks the kit's date-time control. The flags and mask given to SetState before Create decide
 * the display format and whether DTS_UPDOWN is set. The date part follows the locale named by
 * LANG. Keyboard editing of a time-only control changes the hour and minute and leaves the date
 * alone.
 */
#include <gtest/gtest.h>

#include "kit/CBCGPDateTimeCtrl.h"
#include "platform/base/Clock.h"
#include "platform/window/WindowTesting.h"
#include "tests/harness/TestLocales.h"
#include "tests/kit/KitTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

TEST(BCGPDateTimeCtrl, StateChoosesTheFieldsAndTheUpDownButton) {
  struct Case {
    UINT flags, mask;
    const char16_t* format;
    bool spin;
  } cases[] = {
      {0x29, 0xFB, u"HH:mm", true},  // time only, 24 hours, up-down: the meeting start time
      {0x21, 0xFF, u"hh:mm tt", true},
      {0x02, 0xFF, u"yyyy-MM-dd", false},
      {0x2A, 0xFF, u"yyyy-MM-dd HH:mm", false},
      {0x00, 0xFF, u"yyyy-MM-dd", false},
  };
  kittest::CommandHost host(100, 100, 300, 100);
  for (const Case& c : cases) {
    CBCGPDateTimeCtrl ctrl;
    // The state is given before the window exists, and the resulting format and style are read
    // after Create.
    ctrl.SetState(c.flags, c.mask);
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 34), &host, 1115));
    EXPECT_EQ(ctrl.GetFormat(), CString(c.format)) << c.flags;
    EXPECT_EQ((ctrl.GetStyle() & DTS_UPDOWN) != 0, c.spin) << c.flags;
    ctrl.DestroyWindow();
  }
}

TEST(BCGPDateTimeCtrl, DatePartFollowsTheUsersShortDate) {
  // Builds de_DE into the private locale folder. LANG is set back to C.UTF-8 at the end for later
  // tests.
  ASSERT_TRUE(zurerer::test::UseTestLocale("de_DE.UTF-8")) << zurerer::test::kTestLocaleHint;
  ::setenv("LANG", "de_DE.UTF-8", 1);
  kittest::CommandHost host(100, 100, 300, 100);
  CBCGPDateTimeCtrl ctrl;
  ctrl.SetState(0x2A, 0xFF);
  {
    // Create looks the locale up, so it runs under the guard that hides the C library's lookup
    // bytes from the leak checker.
    zurerer::test::LocaleLookupGuard guard;
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 34), &host, 1115));
    EXPECT_EQ(ctrl.GetFormat(), CString(u"dd.MM.yyyy HH:mm"));
  }
  ASSERT_TRUE(ctrl.SetDate(COleDateTime(2024, 3, 4, 9, 30, 0)));
  CString text;
  ctrl.GetWindowText(text);
  // The German short date uses dots, so 4 March 2024 9:30 shows as 04.03.2024 09:30.
  EXPECT_EQ(text, CString(u"04.03.2024 09:30"));
  ctrl.DestroyWindow();
  ::setenv("LANG", "C.UTF-8", 1);
}

TEST(BCGPDateTimeCtrl, TimeOnlyControlEditsHoursAndMinutesAndKeepsTheDate) {
  kittest::CommandHost host(100, 100, 300, 100);
  CBCGPDateTimeCtrl ctrl;
  ctrl.SetState(0x29, 0xFB);
  ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 20, 20), &host, 1115));
  CSize size = ctrl.SizeToContent();
  CRect rect;
  ctrl.GetWindowRect(&rect);
  // SizeToContent resizes the window itself and also returns the size.
  EXPECT_EQ(rect.Size(), size);
  EXPECT_GT(size.cx, 18 + 12);
  ASSERT_TRUE(ctrl.SetDate(COleDateTime(2024, 3, 4, 9, 30, 0)));
  wt::StepRunner steps;
  steps.Do("focus the hours", [&] {
         host.SetForegroundWindow();
         ctrl.SetFocus();
       })
      .Do("type 14, which moves on to the minutes", [&] { wt::TypeText(u"14"); })
      .Do("minutes up", [&] {
        wt::KeyDown(VK_UP);
        wt::KeyUp(VK_UP);
      })
      .WaitUntil("edited", [&] { return ctrl.GetDate().GetMinute() == 31; }, 200);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  COleDateTime date = ctrl.GetDate();
  EXPECT_EQ(date.GetHour(), 14);
  EXPECT_EQ(date.GetMinute(), 31);
  // The time edit leaves the 4 March 2024 date untouched.
  EXPECT_EQ(date.GetYear(), 2024);
  EXPECT_EQ(date.GetMonth(), 3);
  EXPECT_EQ(date.GetDay(), 4);
  ctrl.DestroyWindow();
}

}  // namespace
