/*
 * Checks that a tooltip subclass with its own 24 x 24 icon and a label picked per tool shows the
 * right label, description, frame colour and icon pixels for each of two tools on a host window.
 * The host forwards every mouse message to the tooltip through RelayEvent, and that is how the
 * tooltip sees the hover. Each case moves the real cursor away until the tip hides, then over one
 * tool until the tip shows that tool's id. The host's tip pointer is set only after the tools are
 * added and is cleared before the tip is destroyed, so relaying never reaches a destroyed control.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/CDC.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPToolTipCtrl.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/window/WindowTesting.h"
#include "tests/kit/KitTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// A panel's tooltip: a 24 x 24 green icon and a label chosen by the tool, the tool's text as
// the description.
class LabelledTip : public CBCGPToolTipCtrl {
 public:
  CSize GetIconSize() override { return CSize(24, 24); }
  BOOL OnDrawIcon(CDC* pDC, CRect rect) override {
    pDC->FillSolidRect(&rect, RGB(0, 128, 0));
    return TRUE;
  }

 protected:
  // Runs on the reflected TTN_SHOW and sets the label before handing on to OnShow. Only tool 509
  // gets a label; every other tool gets an empty one, so a label from one hover never carries into
  // the next.
  void OnShowTip(NMHDR* pNMHDR, LRESULT* pResult) {
    SetLabel(pNMHDR->idFrom == 509 ? CString(u"Timer") : CString());
    OnShow(pNMHDR, pResult);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LabelledTip, CBCGPToolTipCtrl)
ON_NOTIFY_REFLECT(TTN_SHOW, OnShowTip)
END_MESSAGE_MAP()

// A window that relays its mouse messages to a tooltip control, as the panel does.
class RelayingHost : public kittest::CommandHost {
 public:
  RelayingHost() : CommandHost(100, 100, 300, 100) {}
  CToolTipCtrl* tip = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only messages in the mouse range are relayed; the MSG's time and point are left at zero.
    if (tip && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
      MSG msg{m_hWnd, message, wParam, lParam, 0, {0, 0}};
      tip->RelayEvent(&msg);
    }
    return CommandHost::WindowProc(message, wParam, lParam);
  }
};

TEST(BCGPToolTipCtrl, TipShowsTheIconTheChosenLabelAndTheToolTextAsDescription) {
  CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
  RelayingHost host;
  LabelledTip tip;
  ASSERT_TRUE(tip.Create(&host));
  // The two tool rectangles are in host client coordinates: 509 covers x 0 to 49 and 510 covers x
  // 60 to 109. A hover at x 20 lands on 509 and one at x 80 lands on 510.
  ASSERT_TRUE(tip.AddTool(&host, u"Count down to the start of the talk", CRect(0, 0, 50, 50), 509));
  ASSERT_TRUE(tip.AddTool(&host, u"Boards", CRect(60, 0, 110, 50), 510));
  tip.Activate(TRUE);
  host.tip = &tip;
  struct Case {
    int x;
    UINT_PTR id;
    const char16_t* label;
    const char16_t* description;
  } cases[] = {{20, 509, u"Timer", u"Count down to the start of the talk"}, {80, 510, u"Boards", u""}};
  for (const Case& c : cases) {
    wt::StepRunner steps;
    // Leaving both tools and waiting for the tip to hide starts each case from a hidden tip, so
    // the shown check cannot pass on the previous case's tip.
    steps.Do("away", [&] { wt::MouseMove(100 + 200, 100 + 80); })
        .WaitUntil("hidden", [&] { return !tip.IsWindowVisible(); }, 1000)
        .Do("hover", [&] { wt::MouseMove(100 + c.x, 100 + 20); })
        .WaitUntil("shown", [&] { return tip.IsWindowVisible() && tip.GetCurrentToolId() == c.id; }, 3000);
    ASSERT_TRUE(steps.Run()) << c.id << " " << steps.Failures()[0];
    EXPECT_EQ(tip.GetLabel(), CString(c.label));
    EXPECT_EQ(tip.GetDescription(), CString(c.description));
    // Both windows are painted and allowed to settle before screen pixels are read, so the colour
    // checks see the drawn tip rather than a stale screen.
    host.UpdateWindow();
    ::UpdateWindow(tip.GetSafeHwnd());
    kittest::Settle();
    CRect rect;
    tip.GetWindowRect(&rect);
    // (left + 16, top + 16) is the centre of a 24 x 24 icon set 4 pixels in from the frame, and 4
    // + 24 + 4 = 32 is the smallest height that holds it.
    EXPECT_EQ(kittest::ScreenColor(rect.left, rect.top), GetGlobalData().clrInfoText);  // the frame
    EXPECT_EQ(kittest::ScreenColor(rect.left + 4 + 12, rect.top + 4 + 12), RGB(0, 128, 0));  // the icon
    EXPECT_GE(rect.Height(), 4 + 24 + 4);
  }
  host.tip = nullptr;
  tip.DestroyWindow();
}

}  // namespace
