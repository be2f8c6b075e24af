/*
 * Checks that CDateTimeCtrl round-trips a COleDateTime. The time 7:45:10 is read back equal, and
 * the H:mm format shows 7:45. An invalid time is refused, and the control keeps the earlier time.
 */
#include <gtest/gtest.h>

#include "framework/ui/controls/CDateTimeCtrl.h"

namespace {

TEST(DateTimeCtrl, TimeRoundTripsAsOleDateTime) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CDateTimeCtrl picker;
  ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT, CRect(10, 10, 130, 32), &parent, 1170));
  COleDateTime at;
  at.SetTime(7, 45, 10);
  EXPECT_TRUE(picker.SetTime(at));
  COleDateTime back;
  EXPECT_TRUE(picker.GetTime(back));
  EXPECT_EQ(back, at);
  // H shows the hour without a leading zero.
  EXPECT_TRUE(picker.SetFormat(u"H:mm"));
  CString text;
  picker.GetWindowText(text);
  EXPECT_EQ(text, CString(u"7:45"));
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  EXPECT_FALSE(picker.SetTime(invalid));
  EXPECT_TRUE(picker.GetTime(back));
  EXPECT_EQ(back, at);
  picker.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
