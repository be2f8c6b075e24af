// The control panel's layout, its pane switch, the keys it swallows, the second start's search and
// its closing.
#include <functional>

#include "app/CAppContext.h"
#include "app/CTRVisualManager.h"
#include "platform/base/Clock.h"
#include "app/CZurererApp.h"
#include "res/resource.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

// Formats a rectangle as "left,top widthxheight", so CRect(3, 3, 25, 25) becomes "3,3 22x22".
std::string SizeText(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
         std::to_string(r.Height());
}

// Each test starts with a freshly created panel, and queued messages are pumped so that its layout
// has run before any checks.
class ControlPanel : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    wt::PumpMessages();
  }
  // The control's rectangle in the panel's client area as "left,top widthxheight".
  std::string RectOf(CWnd& w) const {
    // GetWindowRect gives screen coordinates, and ScreenToClient then shifts both corners into the
    // panel's client area, so the result does not depend on where the panel stands.
    CRect r;
    w.GetWindowRect(&r);
    panel_->ScreenToClient(&r);
    return SizeText(r);
  }
  // Gives the indices of the visible panes in ascending order, so comparing with a vector checks
  // that exactly those panes show.
  std::vector<int> ShownPanes() {
    std::vector<int> shown;
    for (int i = 0; i < CDlgControl::kPaneCount; ++i)
      if (panel_->Pane(i)->IsWindowVisible()) shown.push_back(i);
    return shown;
  }
  CDlgControl* panel_ = nullptr;  // deletes itself with its window
};

TEST_F(ControlPanel, ControlsSitWhereTheLayoutPutsThemAtTheSmallestSize) {
  CRect client;
  panel_->GetClientRect(&client);
  // The panel is created at its smallest size, which matches the minimum tracking size checked in
  // the next test.
  ASSERT_EQ(SizeText(client), "0,0 270x454");
  struct Row {
    const char* name;
    CWnd* control;
    std::string rect;
  };
  const Row rows[] = {
      {"program image", &panel_->m_btnIcon, "3,3 22x22"},
      {"caption", &panel_->m_stCaption, "28,3 100x16"},
      {"close", &panel_->m_btnClose, "243,3 22x22"},
      {"minimise", &panel_->m_btnMinimize, "216,5 22x22"},
      {"dock right", &panel_->m_btnDockRight, "189,5 22x22"},
      {"dock top", &panel_->m_btnDockTop, "165,3 22x22"},
      {"dock bottom", &panel_->m_btnDockBottom, "165,27 22x22"},
      {"dock left", &panel_->m_btnDockLeft, "141,5 22x22"},
      {"menu", &panel_->m_btnMenu, "3,429 22x22"},
      {"switch", &panel_->m_btnSwitch, "246,429 22x22"},
      {"tab strip", &panel_->m_tab, "3,26 27x170"},
      {"pane area", &panel_->m_stPaneArea, "30,26 237x400"},
      {"introduce", &panel_->m_btnIntroduce, "0,200 22x22"},
  };
  for (const Row& r : rows) EXPECT_EQ(RectOf(*r.control), r.rect) << r.name;
  for (int i = 0; i < CDlgControl::kPaneCount; ++i) EXPECT_EQ(RectOf(*panel_->Pane(i)), "30,26 237x400") << i;
}

TEST_F(ControlPanel, GrowingThePanelKeepsTheEdgesAnchored) {
  // SWP_NOMOVE keeps the position while the panel grows by 30 x 46. The close button therefore
  // moves from 243 to 273, the menu from 429 to 475, and the pane area grows from 237x400 to
  // 267x446, while the tab strip stays put.
  panel_->SetWindowPos(nullptr, 0, 0, 300, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  wt::PumpMessages();
  EXPECT_EQ(RectOf(panel_->m_btnClose), "273,3 22x22");
  EXPECT_EQ(RectOf(panel_->m_btnMenu), "3,475 22x22");
  EXPECT_EQ(RectOf(panel_->m_tab), "3,26 27x170");
  EXPECT_EQ(RectOf(panel_->m_stPaneArea), "30,26 267x446");
  EXPECT_EQ(RectOf(*panel_->Pane(CDlgControl::kMusic)), "30,26 267x446");

  MINMAXINFO info{};
  // The message is sent with a zeroed MINMAXINFO, so the two minimum values can only come from the
  // panel's handler.
  panel_->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 270);
  EXPECT_EQ(info.ptMinTrackSize.y, 454);
}

TEST_F(ControlPanel, ThePaneSwitchShowsExactlyTheChosenPane) {
  EXPECT_EQ(ShownPanes(), std::vector<int>{CDlgControl::kMeeting}) << "the meeting pane shows first";
  const struct {
    LPARAM pane;
    std::vector<int> shown;
  } rows[] = {{1, {1}}, {0, {0}}, {4, {4}}, {2, {2}}, {3, {3}}, {5, {}}, {-1, {}}};
  for (const auto& r : rows) {
    // The pane index travels in lParam, and wParam is unused here.
    panel_->SendMessage(WM_USER + 100, 0, r.pane);
    EXPECT_EQ(ShownPanes(), r.shown) << r.pane;
  }
}

TEST_F(ControlPanel, EscAndEnterAreSwallowedOtherKeysPass) {
  const struct {
    UINT message;
    WPARAM key;
    BOOL swallowed;
  } rows[] = {{WM_KEYDOWN, VK_ESCAPE, TRUE}, {WM_KEYDOWN, VK_RETURN, TRUE}, {WM_KEYDOWN, 'A', FALSE},
              {WM_KEYUP, VK_ESCAPE, FALSE}};
  for (const auto& r : rows) {
    MSG msg{};
    msg.hwnd = panel_->m_hWnd;
    msg.message = r.message;
    msg.wParam = r.key;
    EXPECT_EQ(panel_->PreTranslateMessage(&msg), r.swallowed) << r.key;
  }
  EXPECT_TRUE(panel_->IsWindowVisible());
}

TEST_F(ControlPanel, AnswersTheSecondStartsSearchWithTheMessageId) {
  // RegisterWindowMessageW returns the same id for the same string in every process, which lets a
  // second start recognise the panel's answer.
  const UINT find = RegisterWindowMessageW(kFindInstanceMessage);
  EXPECT_EQ(panel_->SendMessage(find), static_cast<LRESULT>(find));
}

TEST_F(ControlPanel, MinimiseHidesTheSwitchPausesAndAutoHideIsAllowed) {
  EXPECT_TRUE(GetAppContext()->m_bAutoHideAllowed);
  // This imitates a real click: a BN_CLICKED notification with the button's handle as lParam.
  panel_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_MINIMIZE, BN_CLICKED),
                      reinterpret_cast<LPARAM>(panel_->m_btnMinimize.m_hWnd));
  EXPECT_FALSE(panel_->IsWindowVisible());

  // Asserted rather than expected, because the toggle below only means something if it starts from
  // the running state.
  ASSERT_FALSE(ControlCenter().m_bPaused);
  // The idle update pass is what sets the switch's check state, so it has to be sent again after
  // each change before the check is read.
  panel_->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(panel_->m_btnSwitch.GetCheck(), BST_CHECKED) << "checked while running";
  panel_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_SWITCH, BN_CLICKED),
                      reinterpret_cast<LPARAM>(panel_->m_btnSwitch.m_hWnd));
  EXPECT_TRUE(ControlCenter().m_bPaused);
  panel_->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_TRUE(panel_->m_btnSwitch.IsCheckButton());
  EXPECT_EQ(panel_->m_btnSwitch.GetCheck(), BST_UNCHECKED) << "unchecked while paused";
  EXPECT_EQ(Utf8([&] { CString t; panel_->m_btnSwitch.GetWindowText(t); return t; }()), "Click to Show");
}

TEST_F(ControlPanel, TheCloseButtonEndsTheLoopAndLeavesTheWindow) {
  panel_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_CLOSE, BN_CLICKED),
                      reinterpret_cast<LPARAM>(panel_->m_btnClose.m_hWnd));
  MSG msg{};
  // The close button posts WM_QUIT. PM_REMOVE takes it off the queue, so it cannot end a later
  // message loop.
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // Closing ends the loop but leaves the window existing.
  EXPECT_TRUE(::IsWindow(panel_->m_hWnd));
  EXPECT_FALSE(GetAppContext()->m_bAutoHideAllowed);
}

// The program's look rounds the panel's corners: the desktop shows through them, and the
// rounding follows a new size.
TEST_F(ControlPanel, TheProgramsLookRoundsThePanelsCorners) {
  wt::SetWallpaper(1, 1, {kRed});
  CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CTRVisualManager));
  // Changing to 271x455 and back gives the panel a real size change after the new look is set, so
  // the rounding is applied at 270x454.
  panel_->SetWindowPos(nullptr, 100, 100, 271, 455, SWP_NOZORDER | SWP_NOACTIVATE);
  panel_->SetWindowPos(nullptr, 100, 100, 270, 454, SWP_NOZORDER | SWP_NOACTIVATE);
  wt::PumpMessages();
  const struct {
    int width;
    POINT at;  // in the panel's window
    bool cut;
  } rows[] = {{270, {0, 0}, true},   {270, {269, 0}, true}, {270, {0, 453}, true},
              {270, {4, 4}, false},  {270, {0, 20}, false},   {270, {135, 0}, false}, {300, {0, 499}, true},
              {300, {0, 453}, false}, {300, {299, 0}, true}, {300, {269, 0}, false}};
  for (const auto& r : rows) {
    // Each 300 row first grows the panel to 300x500. The rounding must follow the new size: (0,
    // 453) was a corner at 270x454 but is no longer cut, while (0, 499) is cut.
    if (r.width == 300) {
      panel_->SetWindowPos(nullptr, 0, 0, 300, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      wt::PumpMessages();
    }
    // The desktop is red, so a red pixel inside the panel's rectangle means the corner was cut
    // away.
    EXPECT_EQ(wt::ScreenPixel(100 + r.at.x, 100 + r.at.y) == kRed, r.cut) << r.width << ": " << r.at.x << "," << r.at.y;
  }
  // The plain look is restored so that later tests do not draw with rounded corners.
  CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
}

// Each button of the top row, the Switch, Menu and introduce buttons and each tab show their tip
// when the pointer rests on them.
TEST_F(ControlPanel, ThePointerRestingOnAControlShowsItsTip) {
  // Only the position changes, so every control's screen rectangle is its client place plus (100,
  // 100).
  panel_->SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  wt::PumpMessages();
  struct Row {
    const char* name;
    CBCGPToolTipCtrl* tip;
    CWnd* over;
    POINT at;  // in the control
    std::string label;
    std::string description;
  };
  const Row rows[] = {
      {"dock top", &panel_->m_toolTipButtons, &panel_->m_btnDockTop, {11, 11}, "Dock top", ""},
      {"dock bottom", &panel_->m_toolTipButtons, &panel_->m_btnDockBottom, {11, 11}, "Dock bottom", ""},
      {"dock left", &panel_->m_toolTipButtons, &panel_->m_btnDockLeft, {11, 11}, "Dock left", ""},
      {"dock right", &panel_->m_toolTipButtons, &panel_->m_btnDockRight, {11, 11}, "Dock right", ""},
      {"minimise", &panel_->m_toolTipButtons, &panel_->m_btnMinimize, {11, 11}, "Minimize", ""},
      {"switch", &panel_->m_toolTip, &panel_->m_btnSwitch, {11, 11}, "Switch between show or hide", "Switch"},
      {"menu", &panel_->m_toolTip, &panel_->m_btnMenu, {11, 11}, "Show Menu", "Show Menu"},
      {"first tab", &panel_->m_toolTip, &panel_->m_tab, {13, 16}, "Timer", "Timer"},
      {"last tab", &panel_->m_toolTip, &panel_->m_tab, {13, 33 * 4 + 16}, "Music", "Music"},
  };
  // The program's own loop: each message goes through the panel's translation first, which hands
  // the mouse messages to the tips.
  auto pumpUntil = [&](const std::function<bool()>& done) {
    // Time advances on the fake clock in 10 ms steps, up to 3000 ms, so tip delays pass without
    // real waiting. A false return makes the caller's ASSERT fail.
    for (int ms = 0; ms < 3000; ms += 10) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // When a window in the pre-translate chain handles a message, dispatching is skipped, just
        // as in the program's loop.
        if (CWnd::WalkPreTranslateTree(panel_->m_hWnd, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      if (done()) return true;
      zurerer::Clock::Advance(10);
    }
    return false;
  };
  for (const Row& r : rows) {
    CRect control;
    r.over->GetWindowRect(&control);
    // Before each row, the pointer moves away and both tips are allowed to disappear. Otherwise
    // the previous row's tip would already count as visible.
    wt::MouseMove(100 + 150, 100 + 440);  // a free point of the panel
    ASSERT_TRUE(pumpUntil([&] {
      return !panel_->m_toolTip.IsWindowVisible() && !panel_->m_toolTipButtons.IsWindowVisible();
    })) << r.name;
    wt::MouseMove(control.left + r.at.x, control.top + r.at.y);
    ASSERT_TRUE(pumpUntil([&] { return r.tip->IsWindowVisible() != FALSE; })) << r.name;
    // The switch and menu rows go to the general tip and carry a description, while the top-row
    // buttons go to m_toolTipButtons with an empty description.
    EXPECT_EQ(Utf8(r.tip->GetLabel()), r.label) << r.name;
    EXPECT_EQ(Utf8(r.tip->GetDescription()), r.description) << r.name;
  }
}

}  // namespace
