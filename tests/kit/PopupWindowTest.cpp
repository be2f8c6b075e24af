/*
 * Tests the kit's popup notice with a CommandHost as owner, on the fake clock. The fixture creates
 * the host and reads the work area, and Make configures a sliding, semi-transparent notice,
 * creates it and keeps its window handle. Each test then drives the notice through a StepRunner
 * chain of actions, checks and bounded waits. The tests cover the slide into the work-area corner,
 * closing after the auto-close time, staying open with no time set or under the pointer, link
 * clicks handled by an override or sent to the owner, and the painting of an unanimated notice.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/ui/CBitmap.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPPopupWindow.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/base/Clock.h"
#include "platform/services/ServicesTesting.h"
#include "platform/services/Shell.h"
#include "platform/window/WindowTesting.h"
#include "tests/kit/KitTestSupport.h"

namespace wt = zurerer::window::testing;
namespace st = zurerer::services::testing;

namespace {

// This is the command ID the notice's link sends to its owner when no override handles the click.
constexpr UINT kLinkCommand = 101;

// A notice whose link opens an address and closes it, as a program's own notice does.
class OpeningPopup : public CBCGPPopupWindow {
 public:
  // Posting WM_CLOSE lets the close run from the queue after this handler returns. Returning TRUE
  // marks the click handled, and the link test expects no command at the host.
  BOOL OnClickLinkButton(UINT) override {
    ::ShellExecuteW(nullptr, u"open", u"https://example.org/new", nullptr, nullptr, SW_SHOWNORMAL);
    PostMessage(WM_CLOSE);
    return TRUE;
  }
};

class PopupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
    host = std::make_unique<kittest::CommandHost>(50, 50, 200, 100);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Clearing the record of launched programs lets the link test see only its own launch.
    st::ClearSpawnedPrograms();
  }
  void TearDown() override {
    // The window is checked by handle, since a notice may already have closed itself during the
    // test.
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    host.reset();
    // Moving the pointer away keeps hover from carrying into the next test.
    wt::MouseMove(0, 0);
    kittest::Settle();
  }
  // A notice as a program shows one: sliding, 49 ms a step, transparency 200, a full caption.
  CBCGPPopupWindow* Make(CBCGPPopupWindow* popup, int autoCloseMs, const CString& link) {
    popup->SetAnimationType(CBCGPPopupWindow::SLIDE);
    popup->SetAnimationSpeed(49);
    popup->SetTransparency(200);
    popup->SetSmallCaption(FALSE);
    popup->SetAutoCloseTime(autoCloseMs);
    CBCGPPopupWndParams params;
    params.m_strText = u"Zurerer docked to the screen's edge.\nMove the pointer there to show it.";
    params.m_strURL = link;
    params.m_nURLCmdID = kLinkCommand;
    // A failed Create yields nullptr, which each test asserts against.
    if (!popup->Create(host.get(), params)) return nullptr;
    popup->SetWindowText(u"Notice");
    // Tests check the window through this handle after the notice may have closed, instead of
    // through the popup's members.
    hwnd = popup->GetSafeHwnd();
    return popup;
  }
  CRect WindowRect() const {
    CRect r;
    ::GetWindowRect(hwnd, &r);
    return r;
  }

  std::unique_ptr<kittest::CommandHost> host;
  RECT work{};
  HWND hwnd = nullptr;
};

TEST_F(PopupFixture, SlidesUpIntoTheWorkAreaCornerAndClosesAfterItsTime) {
  CBCGPPopupWindow* popup = Make(new CBCGPPopupWindow, 3000, CString());
  ASSERT_NE(popup, nullptr);
  // The final rectangle is the notice's resting place in the bottom-right corner of the work area
  // read in SetUp.
  CRect final = popup->GetFinalRect();
  EXPECT_EQ(final.right, work.right);
  EXPECT_EQ(final.bottom, work.bottom);
  EXPECT_EQ(final.Width(), CBCGPPopupWindow::kWidth);
  std::vector<int> tops;
  // Each stage has a bound: the first move within 100 ms, the whole slide within kAnimationSteps
  // steps of 49 ms plus 100, and closing within 300 ms once the clock is 2.9 s past the slide.
  wt::StepRunner steps;
  steps.Check("starts below its place", [&] { return WindowRect().top == final.bottom && popup->IsAnimating(); })
      .WaitUntil("moving", [&] { return WindowRect().top < final.bottom; }, 100)
      .Do("note", [&] { tops.push_back(WindowRect().top); })
      .WaitUntil("in place", [&] { return !popup->IsAnimating(); }, CBCGPPopupWindow::kAnimationSteps * 49 + 100)
      .Check("final rectangle", [&] { return WindowRect().EqualRect(&final) != FALSE; })
      .Do("2.9 s later", [&] { zurerer::Clock::Advance(2900); })
      .Check("still open", [&] { return ::IsWindow(hwnd) && ::IsWindowVisible(hwnd); })
      .WaitUntil("closed by itself", [&] { return !::IsWindow(hwnd); }, 300);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  // The first step shows a tenth of the height.
  ASSERT_EQ(tops.size(), 1u);
  // For example, a notice 100 pixels high first shows with its top 10 pixels above its final
  // bottom.
  EXPECT_EQ(tops[0], final.bottom - final.Height() / 10);
}

TEST_F(PopupFixture, WithoutAutoCloseItStaysAndThePointerKeepsItOpen) {
  CBCGPPopupWindow* popup = Make(new CBCGPPopupWindow, 0, CString());
  ASSERT_NE(popup, nullptr);
  // With an auto-close time of 0 the notice is still open after the clock moves a minute. The
  // close box, converted from client to screen coordinates, closes it.
  wt::StepRunner steps;
  steps.WaitUntil("shown", [&] { return !popup->IsAnimating(); }, 1000)
      .Do("a minute later", [&] { zurerer::Clock::Advance(60000); })
      .Check("still open", [&] { return ::IsWindow(hwnd); })
      .Do("close box", [&] {
        CRect r = popup->GetCloseButtonRect();
        popup->ClientToScreen(&r);
        wt::Click(r.CenterPoint().x, r.CenterPoint().y);
      })
      .WaitUntil("closed", [&] { return !::IsWindow(hwnd); }, 200);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];

  // Make replaces hwnd, so the second notice is tracked from here on.
  popup = Make(new CBCGPPopupWindow, 1000, CString());
  ASSERT_NE(popup, nullptr);
  // The pointer over the notice holds it open past its 1000 ms, and once the pointer leaves, the
  // notice must close within 1200 ms.
  wt::StepRunner hover;
  hover.WaitUntil("shown", [&] { return !popup->IsAnimating(); }, 1000)
      .Do("pointer on it", [&] {
        CRect r = popup->GetFinalRect();
        wt::MouseMove(r.CenterPoint().x, r.CenterPoint().y);
      })
      .Do("3 s later", [&] { zurerer::Clock::Advance(3000); })
      .Check("kept open", [&] { return ::IsWindow(hwnd); })
      .Do("pointer away", [&] { wt::MouseMove(0, 0); })
      .WaitUntil("closed", [&] { return !::IsWindow(hwnd); }, 1200);
  ASSERT_TRUE(hover.Run()) << hover.Failures()[0];
}

TEST_F(PopupFixture, LinkOpensThroughTheOpenerAndClosesTheNotice) {
  CBCGPPopupWindow* popup = Make(new OpeningPopup, 60000, CString(u"click here for more information."));
  ASSERT_NE(popup, nullptr);
  // The link's rectangle is in client coordinates, hence the ClientToScreen before clicking.
  CRect link = popup->GetLinkRect();
  ASSERT_FALSE(link.IsRectEmpty());
  wt::StepRunner steps;
  steps.WaitUntil("shown", [&] { return !popup->IsAnimating(); }, 1000)
      .Do("click the link", [&] {
        CRect r = link;
        popup->ClientToScreen(&r);
        wt::Click(r.left + 3, r.CenterPoint().y);
      })
      .WaitUntil("closed", [&] { return !::IsWindow(hwnd); }, 200);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  // ShellExecuteW with the open verb shows up in the services test layer as one spawned opener
  // program given the address.
  EXPECT_EQ(st::SpawnedPrograms(), (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/new"}}));
  EXPECT_TRUE(host->commands.empty());
}

TEST_F(PopupFixture, LinkWithoutAnOverrideSendsItsCommandToTheOwner) {
  // Without an override, the base class sends m_nURLCmdID to the owner as a command, and the
  // notice stays open.
  CBCGPPopupWindow* popup = Make(new CBCGPPopupWindow, 0, CString(u"more"));
  ASSERT_NE(popup, nullptr);
  wt::StepRunner steps;
  steps.WaitUntil("shown", [&] { return !popup->IsAnimating(); }, 1000).Do("click the link", [&] {
    CRect r = popup->GetLinkRect();
    popup->ClientToScreen(&r);
    wt::Click(r.left + 2, r.CenterPoint().y);
  });
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(host->commands, std::vector<UINT>{kLinkCommand});
  EXPECT_TRUE(::IsWindow(hwnd));
}

TEST_F(PopupFixture, OpaqueNoticeWithoutAnimationShowsCaptionIconAndTextAtOnce) {
  // A 32 x 32 icon: red where its mask is black, the left half only.
  std::vector<std::uint32_t> red(32 * 32, 0x00FF0000u);
  // The 1-bit mask has 4 bytes per 32-pixel row, and a set bit makes that pixel show the
  // background. Setting x 16..31 leaves only the left half red; for x = 18, bit 0x80 >> 2 = 0x20
  // of byte y * 4 + 2 is set.
  std::vector<BYTE> mask(32 * 4 * 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 16; x < 32; ++x) mask[static_cast<size_t>(y) * 4 + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
  CBitmap color, bits;
  color.CreateBitmap(32, 32, 1, 32, red.data());
  bits.CreateBitmap(32, 32, 1, 1, mask.data());
  ICONINFO info{TRUE, 0, 0, bits, color};
  HICON icon = ::CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  auto* popup = new CBCGPPopupWindow;
  popup->SetAnimationType(CBCGPPopupWindow::NO_ANIMATION);
  popup->SetSmallCaption(FALSE);
  popup->SetAutoCloseTime(0);
  CBCGPPopupWndParams params;
  params.m_hIcon = icon;
  params.m_strText = u"Text";
  // An explicit point places the notice there instead of in the work-area corner.
  ASSERT_TRUE(popup->Create(host.get(), params, nullptr, CPoint(300, 200)));
  hwnd = popup->GetSafeHwnd();
  EXPECT_FALSE(popup->IsAnimating());
  ::UpdateWindow(hwnd);
  kittest::Settle();
  const BCGPGLOBAL_DATA& g = GetGlobalData();
  EXPECT_EQ(popup->GetFinalRect().TopLeft(), CPoint(300, 200));
  // The checked points are the caption band, the icon's red left half, its masked right half
  // showing the face colour, and the border corner.
  EXPECT_EQ(kittest::ScreenColor(300 + 50, 200 + 10), g.clrActiveCaption);
  EXPECT_EQ(kittest::ScreenColor(300 + 8 + 2, 200 + 20 + 8 + 2), RGB(255, 0, 0));
  EXPECT_EQ(kittest::ScreenColor(300 + 8 + 20, 200 + 20 + 8 + 2), g.clrBarFace);
  EXPECT_EQ(kittest::ScreenColor(300, 200), g.clrBarLight);  // the border
  ::DestroyIcon(icon);
}

}  // namespace
