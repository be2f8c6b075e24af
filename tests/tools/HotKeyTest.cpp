// Global key presses reach the control centre through the panel and run the hot keys' actions.
#include "app/CAppContext.h"
#include "app/CHotKey.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CClockWnd.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"
#include "tools/CFullZoomWnd.h"
#include "tools/CSpotLightWnd.h"
#include "tools/CCurtainWnd.h"
#include "tools/CZoomWnd.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

bool IsShown(CWnd* w) { return ::IsWindow(w->GetSafeHwnd()) && w->IsWindowVisible(); }

// Another program has the focus; the keys are pressed there and released in reverse order.
void PressGlobally(std::initializer_list<int> keys) {
  for (int k : keys) wt::GlobalKeyDown(k);
  for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) wt::GlobalKeyUp(*it);
  wt::PumpMessages();
}

class HotKeys : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    wt::ActivateOtherProgram();
  }
  CDlgControl* panel_ = nullptr;  // deletes itself with its window
};

TEST_F(HotKeys, DefaultKeysRunTheirActions) {
  struct Row {
    int key;
    const char* action;
    std::function<bool()> done;
    std::vector<std::string> calls;
  };
  CControlCenter& c = ControlCenter();
  const std::vector<Row> rows = {
      {'H', "0 pause", [&] { return c.m_bPaused == TRUE; }, {"pause", "state 1"}},
      {'D', "1 line tool", [&] { return c.m_nTool == 3 && c.m_nMode == 2; }, {"pen", "state 3", "tool 3"}},
      {'P', "2 pointer", [&] { return c.m_bPointerOn == TRUE; }, {}},
      {'M', "3 music", [&] { return c.m_nMode == 0; }, {"play"}},
      {'S', "4 spotlight", [&] { return c.m_nTool == 0 && IsShown(c.m_pSpotLightWnd); }, {}},
      {'C', "5 curtain", [&] { return c.m_nTool == 1 && IsShown(c.m_pCurtainWnd); }, {}},
      {'F', "6 full-screen zoom", [&] { return c.m_nTool == 2 && IsShown(c.m_pFullZoomWnd); }, {}},
      {'Z', "7 magnifier", [&] { return c.m_bZoomOn && IsShown(c.m_pZoomWnd); }, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action);
    neighbours_.calls.clear();
    PressGlobally({VK_CONTROL, VK_SHIFT, r.key});
    EXPECT_TRUE(r.done());
    EXPECT_EQ(neighbours_.calls, r.calls);
    TearDown();
    SetUp();
  }
}

TEST_F(HotKeys, OnlyTheExactCombinationOfAnEnabledKeyFires) {
  struct Row {
    const char* name;
    std::initializer_list<int> keys;
  };
  const Row rows[] = {{"without Shift", {VK_CONTROL, 'S'}},
                      {"with Alt besides", {VK_CONTROL, VK_SHIFT, VK_MENU, 'S'}},
                      {"the letter alone", {'S'}},
                      {"another letter", {VK_CONTROL, VK_SHIFT, 'Q'}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PressGlobally(r.keys);
    EXPECT_EQ(ControlCenter().m_nTool, 15);
    EXPECT_FALSE(::IsWindow(ControlCenter().m_pSpotLightWnd->GetSafeHwnd()));
  }
  // A key switched off on the options page does not fire; switched on again it does.
  CHotKey* spotlight = GetAppContext()->m_option.GetHotKey(4);
  spotlight->m_bEnabled = FALSE;
  PressGlobally({VK_CONTROL, VK_SHIFT, 'S'});
  EXPECT_EQ(ControlCenter().m_nTool, 15);
  spotlight->m_bEnabled = TRUE;
  PressGlobally({VK_CONTROL, VK_SHIFT, 'S'});
  EXPECT_EQ(ControlCenter().m_nTool, 0);
}

TEST_F(HotKeys, SharedCombinationRunsTheLowerActionAndUnknownActionsDoNothing) {
  CZurererOption& options = GetAppContext()->m_option;
  options.GetHotKey(5)->vSet(TRUE, TRUE, FALSE, TRUE, 'S');  // the curtain on the spotlight's keys
  auto* extra = new CHotKey;
  extra->vSet(TRUE, FALSE, TRUE, TRUE, 'Q');
  options.m_hotKeys.SetAt(8, extra);
  PressGlobally({VK_CONTROL, 'S'});  // no Shift: matches nothing
  PressGlobally({VK_CONTROL, VK_SHIFT, 'S'});
  EXPECT_EQ(ControlCenter().m_nTool, 0);
  PressGlobally({VK_CONTROL, VK_MENU, 'Q'});
  EXPECT_EQ(ControlCenter().m_nTool, 0);
  EXPECT_TRUE(neighbours_.calls.empty());
  options.m_hotKeys.RemoveKey(8);
  delete extra;
  options.GetHotKey(5)->vSet(TRUE, TRUE, FALSE, TRUE, 'C');
}

TEST_F(HotKeys, AltTabEndsTheMeetingClockOnly) {
  ControlCenter().bStartCountDown();
  ASSERT_EQ(ControlCenter().m_nMode, 1);
  PressGlobally({VK_TAB});
  EXPECT_EQ(ControlCenter().m_nMode, 1);
  PressGlobally({VK_CONTROL, VK_TAB});
  EXPECT_EQ(ControlCenter().m_nMode, 1);
  PressGlobally({VK_MENU, VK_TAB});
  EXPECT_EQ(ControlCenter().m_nMode, 0);
  EXPECT_FALSE(::IsWindow(ControlCenter().m_pClockWnd->GetSafeHwnd()));
  // Outside the clock Alt+Tab does nothing.
  ControlCenter().bDraw(5);
  PressGlobally({VK_MENU, VK_TAB});
  EXPECT_EQ(ControlCenter().m_nMode, 2);
  EXPECT_EQ(ControlCenter().m_nTool, 5);
}

// The full-screen zoom pumps messages while it captures the screen: a second press arriving then
// is ignored, so the first one's window stays and is not toggled off again.
TEST_F(HotKeys, SecondFullZoomRequestDuringTheCaptureIsIgnored) {
  wt::GlobalKeyDown(VK_CONTROL);
  wt::GlobalKeyDown(VK_SHIFT);
  wt::GlobalKeyDown('F');
  wt::GlobalKeyUp('F');
  wt::GlobalKeyDown('F');
  wt::GlobalKeyUp('F');
  wt::GlobalKeyDown('F');
  wt::GlobalKeyUp('F');
  wt::GlobalKeyUp(VK_SHIFT);
  wt::GlobalKeyUp(VK_CONTROL);
  wt::PumpMessages();
  // All three presses arrive while the first capture pumps: only the first one counts.
  EXPECT_TRUE(IsShown(ControlCenter().m_pFullZoomWnd));
  EXPECT_EQ(ControlCenter().m_nTool, 2);
  EXPECT_EQ(ControlCenter().m_nMode, 3);
}

}  // namespace
