/*
 * Checks that pressing a kit slider sends WM_HSCROLL codes to its parent right away, and that
 * releasing sends exactly one NM_RELEASEDCAPTURE, the last notification recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/CBCGPSliderCtrl.h"
#include "platform/window/WindowTesting.h"
#include "tests/kit/KitTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

TEST(BCGPSliderCtrl, ReleasingTheMouseSendsReleasedCaptureAfterTheScrolls) {
  kittest::CommandHost host(100, 100, 300, 100);
  CBCGPSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(10, 10, 210, 40), &host, 1119));
  slider.SetRange(0, 100);
  slider.SetTicFreq(10);
  slider.SetPos(0);
  // Screen (280, 125) is client (180, 25) of the host, inside the slider spanning x 10..210 and
  // well to the right of position 0.
  wt::MouseMove(100 + 180, 100 + 25);
  wt::MouseDown(1);
  kittest::Settle();
  EXPECT_TRUE(host.notifications.empty());
  EXPECT_FALSE(host.scrolls.empty());
  wt::MouseUp(1);
  kittest::Settle();
  EXPECT_GT(slider.GetPos(), 0);
  ASSERT_FALSE(host.notifications.empty());
  EXPECT_EQ(host.notifications.back(), NM_RELEASEDCAPTURE);
  EXPECT_EQ(std::count(host.notifications.begin(), host.notifications.end(), NM_RELEASEDCAPTURE), 1);
}

}  // namespace
