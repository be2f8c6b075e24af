// The control centre's operations on (mode, tool, pane, paused, magnifier flag, effect windows) and
// the calls they make into the drawing view and the panes.
#include <functional>

#include "app/CAppContext.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CClockWnd.h"
#include "tools/CControlCenter.h"
#include "tools/CCurtainWnd.h"
#include "tools/CFullZoomWnd.h"
#include "tools/CLightWnd.h"
#include "tools/CSpotLightWnd.h"
#include "tools/CZoomWnd.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

// None covers both a null pointer and a window that has no live handle. Hidden and Shown require a
// live window.
enum Win { None, Hidden, Shown };

// The defaulted comparison lets one assertion compare all six effect windows at once.
struct Windows {
  Win spot = None, curtain = None, full = None, zoom = None, clock = None, light = None;
  bool operator==(const Windows&) const = default;
};

// Snapshot of the control-centre fields the table checks. The defaults are the state a fresh
// fixture shows, which is what State{} rows rely on.
struct State {
  int mode = 0;
  int tool = 15;
  int pane = 1000;
  bool paused = false;
  bool zoomOn = false;
  Windows windows;
  bool operator==(const State&) const = default;
};

// Printing lets a failed state comparison show every field. The window names are indexed by the
// Win value.
std::ostream& operator<<(std::ostream& os, const State& s) {
  const char* names[] = {"none", "hidden", "shown"};
  return os << "mode " << s.mode << " tool " << s.tool << " pane " << s.pane << " paused " << s.paused << " zoomOn "
            << s.zoomOn << " spot " << names[s.windows.spot] << " curtain " << names[s.windows.curtain] << " full "
            << names[s.windows.full] << " zoom " << names[s.windows.zoom] << " clock " << names[s.windows.clock]
            << " light " << names[s.windows.light];
}

// A window object whose handle has been destroyed counts as None, just like a null pointer.
Win StateOf(CWnd* w) {
  if (!w || !::IsWindow(w->GetSafeHwnd())) return None;
  return w->IsWindowVisible() ? Shown : Hidden;
}

// Reads the control centre's fields and window pointers directly, without going through its
// operations.
State Observe() {
  CControlCenter& c = ControlCenter();
  State s;
  s.mode = c.m_nMode;
  s.tool = c.m_nTool;
  s.pane = c.m_nPane;
  s.paused = c.m_bPaused;
  s.zoomOn = c.m_bZoomOn;
  s.windows = Windows{StateOf(c.m_pSpotLightWnd), StateOf(c.m_pCurtainWnd), StateOf(c.m_pFullZoomWnd),
                      StateOf(c.m_pZoomWnd),      StateOf(c.m_pClockWnd),   StateOf(c.m_pLightWnd)};
  return s;
}

// Calls create only when a window is wanted, then sets its visibility with ShowWindow.
void Make(CWnd* w, Win want, const std::function<void()>& create) {
  if (want == None) return;
  create();
  if (want == Hidden) w->ShowWindow(SW_HIDE);
  else w->ShowWindow(SW_SHOW);
}

// Puts the control centre and its windows into the state without going through its operations.
void Arrange(const State& s) {
  CControlCenter& c = ControlCenter();
  Make(c.m_pSpotLightWnd, s.windows.spot, [&] { c.m_pSpotLightWnd->Create(); });
  Make(c.m_pCurtainWnd, s.windows.curtain, [&] { c.m_pCurtainWnd->Create(); });
  Make(c.m_pFullZoomWnd, s.windows.full, [&] { c.m_pFullZoomWnd->Create(); });
  // The zoom window is made active, given parameters and shown or hidden through its own call
  // before Make sets its visibility.
  Make(c.m_pZoomWnd, s.windows.zoom, [&] {
    c.m_pZoomWnd->Create();
    c.m_pZoomWnd->vSetActive(TRUE);
    c.m_pZoomWnd->vSetParams(200, 60, 100, 2);
    c.m_pZoomWnd->vShow(s.windows.zoom == Shown);
  });
  Make(c.m_pClockWnd, s.windows.clock, [&] {
    c.m_pClockWnd->Create();
    c.m_pClockWnd->vRestart();
  });
  Make(c.m_pLightWnd, s.windows.light, [&] { c.m_pLightWnd->Create(); });
  c.m_nMode = s.mode;
  c.m_nTool = s.tool;
  c.m_nPane = s.pane;
  c.m_bPaused = s.paused;
  c.m_bZoomOn = s.zoomOn;
  // Pumps messages so show and hide have taken effect before the snapshot is compared.
  wt::PumpMessages();
}

// One table row: a name, the state to arrange, the operation, the expected state afterwards, and
// the exact neighbour calls in order.
struct Case {
  const char* name;
  State before;
  std::function<void(CControlCenter&)> op;
  State after;
  std::vector<std::string> calls;
};

// Starts from the default State and applies only the fields the lambda changes. The rows' comma
// expressions set several fields in one statement.
State With(std::function<void(State&)> change) {
  State s;
  change(s);
  return s;
}

class ControlCenterTable : public ToolsTest {};

TEST_F(ControlCenterTable, EveryOperationMovesModeToolPaneAndWindowsAsExpected) {
  const std::vector<Case> cases = {
      // Effect tools toggle their windows.
      {"spotlight from nothing", State{}, [](CControlCenter& c) { c.bDraw(0); },
       With([](State& s) { s.mode = 3, s.tool = 0, s.windows.spot = Shown; }), {}},
      {"spotlight chosen while shown ends it", With([](State& s) { s.mode = 3, s.tool = 0, s.windows.spot = Shown; }),
       [](CControlCenter& c) { c.bDraw(0); }, State{}, {"style 15"}},
      {"spotlight chosen while paused shows it and ends the pause",
       With([](State& s) { s.mode = 3, s.tool = 0, s.paused = true, s.windows.spot = Hidden; }),
       [](CControlCenter& c) { c.bDraw(0); }, With([](State& s) { s.mode = 3, s.tool = 0, s.windows.spot = Shown; }),
       {}},
      {"curtain replaces the spotlight", With([](State& s) { s.mode = 3, s.tool = 0, s.windows.spot = Shown; }),
       [](CControlCenter& c) { c.bDraw(1); }, With([](State& s) { s.mode = 3, s.tool = 1, s.windows.curtain = Shown; }),
       {}},
      {"full-screen zoom from nothing", State{}, [](CControlCenter& c) { c.bDraw(2); },
       With([](State& s) { s.mode = 3, s.tool = 2, s.windows.full = Shown; }), {}},
      {"spotlight after Esc closed it makes a new window", With([](State& s) { s.mode = 3, s.tool = 0; }),
       [](CControlCenter& c) { c.bDraw(0); }, With([](State& s) { s.mode = 3, s.tool = 0, s.windows.spot = Shown; }),
       {}},
      // Drawing tools drive the view.
      {"drawing tool on the desktop destroys the spotlight and shows the view opaque",
       With([](State& s) { s.mode = 3, s.tool = 0, s.windows.spot = Shown; }), [](CControlCenter& c) { c.bDraw(5); },
       With([](State& s) { s.mode = 2, s.tool = 5; }), {"pen", "state 3", "tool 5"}},
      {"drawing tool on a board", With([](State& s) { s.pane = 1003; }), [](CControlCenter& c) { c.bDraw(9); },
       With([](State& s) { s.mode = 4, s.tool = 9, s.pane = 1003; }), {"pen", "state 3", "tool 9"}},
      {"Clear All on the desktop hides the view and clears the layer", State{},
       [](CControlCenter& c) { c.bDraw(12); }, With([](State& s) { s.mode = 2, s.tool = 12; }),
       {"pen", "state 1", "clear"}},
      {"Clear All on a board shows it opaque and clears it", With([](State& s) { s.pane = 1004; }),
       [](CControlCenter& c) { c.bDraw(12); }, With([](State& s) { s.mode = 4, s.tool = 12, s.pane = 1004; }),
       {"pen", "state 3", "clear"}},
      {"Move groups the shapes", State{}, [](CControlCenter& c) { c.bDraw(14); },
       With([](State& s) { s.mode = 2, s.tool = 14; }), {"pen", "state 3", "group"}},
      {"the same drawing tool again leaves the effect windows", With([](State& s) {
         s.mode = 2, s.tool = 5, s.windows.light = Shown;
       }),
       [](CControlCenter& c) { c.bDraw(5); }, With([](State& s) { s.mode = 2, s.tool = 5, s.windows.light = Shown; }),
       {"pen", "state 3", "tool 5"}},
      {"no tool (15) is an effect mode that touches nothing", With([](State& s) { s.mode = 2, s.tool = 5; }),
       [](CControlCenter& c) { c.bDraw(15); }, With([](State& s) { s.mode = 3, s.tool = 15; }), {}},
      {"a drawing tool while the clock runs stops the clock first",
       With([](State& s) { s.mode = 1, s.windows.clock = Shown; }), [](CControlCenter& c) { c.bDraw(3); },
       With([](State& s) { s.mode = 2, s.tool = 3; }),
       {"style 15", "caption Start", "caption Start", "pen", "state 3", "tool 3"}},
      // Ending a tool.
      {"end on the desktop goes back to see-through", With([](State& s) { s.mode = 2, s.tool = 5; }),
       [](CControlCenter& c) { c.bEndTool(); }, State{}, {"state 2", "style 15"}},
      {"end on a board leaves the view", With([](State& s) { s.mode = 4, s.tool = 5, s.pane = 1003; }),
       [](CControlCenter& c) { c.bEndTool(); }, With([](State& s) { s.pane = 1003; }), {"style 15"}},
      // Panes.
      {"Return to Win", With([](State& s) { s.mode = 4, s.tool = 5, s.pane = 1003, s.windows.curtain = Shown; }),
       [](CControlCenter& c) { c.vChangePane(1000); }, With([](State& s) { s.mode = 2, s.tool = 5; }),
       {"caption Start", "state 2"}},
      {"a board closes the magnifier but keeps its flag",
       With([](State& s) { s.mode = 2, s.tool = 5, s.zoomOn = true, s.windows.zoom = Shown; }),
       [](CControlCenter& c) { c.vChangePane(1003); },
       With([](State& s) { s.mode = 4, s.tool = 5, s.pane = 1003, s.zoomOn = true; }), {"caption Start", "state 3"}},
      {"the zoom toggle after that only clears the flag", With([](State& s) { s.mode = 4, s.pane = 1003, s.zoomOn = true; }),
       [](CControlCenter& c) { c.bOnZoom(); }, With([](State& s) { s.mode = 4, s.pane = 1003; }), {}},
      {"and the one after that makes the magnifier", With([](State& s) { s.mode = 4, s.pane = 1003, s.paused = true; }),
       [](CControlCenter& c) { c.bOnZoom(); },
       With([](State& s) { s.mode = 4, s.pane = 1003, s.zoomOn = true, s.windows.zoom = Shown; }), {}},
      // Pause and resume.
      {"pause hides the effect windows, not lights-off",
       With([](State& s) { s.mode = 3, s.tool = 0, s.zoomOn = true, s.windows = Windows{Shown, None, None, Shown, None, Shown}; }),
       [](CControlCenter& c) { c.bSwitchMode(); },
       With([](State& s) {
         s.mode = 3, s.tool = 0, s.paused = true, s.zoomOn = true, s.windows = Windows{Hidden, None, None, Hidden, None, Shown};
       }),
       {"pause", "state 1"}},
      {"resume shows them again",
       With([](State& s) {
         s.mode = 3, s.tool = 0, s.paused = true, s.zoomOn = true, s.windows = Windows{Hidden, None, None, Hidden, None, Shown};
       }),
       [](CControlCenter& c) { c.bSwitchMode(); },
       With([](State& s) { s.mode = 3, s.tool = 0, s.zoomOn = true, s.windows = Windows{Shown, None, None, Shown, None, Shown}; }),
       {"resume"}},
      {"pause destroys the full-screen zoom and resume does not bring it back",
       With([](State& s) { s.mode = 3, s.tool = 2, s.windows.full = Shown; }),
       [](CControlCenter& c) {
         c.bSwitchMode();
         c.bSwitchMode();
       },
       With([](State& s) { s.mode = 3, s.tool = 2; }), {"pause", "state 1", "resume"}},
      {"resume while drawing on the desktop takes a fresh capture", With([](State& s) { s.mode = 2, s.tool = 5; }),
       [](CControlCenter& c) {
         c.vChangePane(1000);
         c.bSwitchMode();
         c.bSwitchMode();
       },
       With([](State& s) { s.mode = 2, s.tool = 5; }), {"caption Start", "state 2", "pause", "state 1", "resume", "state 3"}},
      {"pause hides the clock and resume shows it", With([](State& s) { s.mode = 1, s.windows.clock = Shown; }),
       [](CControlCenter& c) {
         c.bSwitchMode();
         EXPECT_FALSE(c.m_pClockWnd->IsWindowVisible());
         c.bSwitchMode();
       },
       With([](State& s) { s.mode = 1, s.windows.clock = Shown; }), {"pause", "state 1", "resume"}},
      // Lights-off is not a tool.
      {"lights-off on", With([](State& s) { s.mode = 2, s.tool = 5; }), [](CControlCenter& c) { c.bOnLight(); },
       With([](State& s) { s.mode = 2, s.tool = 5, s.windows.light = Shown; }), {}},
      {"lights-off off", With([](State& s) { s.windows.light = Shown; }), [](CControlCenter& c) { c.bOnLight(); },
       State{}, {}},
      {"lights-off hidden is shown", With([](State& s) { s.windows.light = Hidden; }),
       [](CControlCenter& c) { c.bOnLight(); }, With([](State& s) { s.windows.light = Shown; }), {}},
      // The meeting clock.
      {"clock start ends the tools and the magnifier",
       With([](State& s) { s.mode = 3, s.tool = 0, s.paused = true, s.zoomOn = true, s.windows.spot = Shown, s.windows.zoom = Shown; }),
       [](CControlCenter& c) { c.bStartCountDown(); }, With([](State& s) { s.mode = 1, s.windows.clock = Shown; }),
       {"state 1"}},
      {"clock start while hidden only shows it", With([](State& s) { s.mode = 0, s.tool = 5, s.windows.clock = Hidden; }),
       [](CControlCenter& c) { c.bStartCountDown(); },
       With([](State& s) { s.mode = 1, s.tool = 5, s.windows.clock = Shown; }), {}},
      {"clock stop", With([](State& s) { s.mode = 1, s.windows.clock = Shown; }),
       [](CControlCenter& c) { c.bStopCountDown(); }, State{}, {"style 15", "caption Start", "caption Start"}},
      {"clock stop without a clock still resets the caption", With([](State& s) { s.mode = 1; }),
       [](CControlCenter& c) { c.bStopCountDown(); }, State{}, {"caption Start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Arranges the row's starting state and asserts it reads back unchanged, so a row that cannot
    // be arranged fails here rather than later.
    Arrange(c.before);
    ASSERT_EQ(Observe(), c.before);
    // Clears the recorded calls, so only the operation's own calls are compared.
    neighbours_.calls.clear();
    c.op(ControlCenter());
    wt::PumpMessages();
    EXPECT_EQ(Observe(), c.after);
    EXPECT_EQ(neighbours_.calls, c.calls);
    // Rebuilds the fixture between rows, so each row starts from a fresh control centre. The last
    // SetUp is balanced by the framework's TearDown after the test.
    TearDown();
    SetUp();
  }
}

TEST_F(ControlCenterTable, ToolModeFollowsToolAndPane) {
  struct Row {
    int tool;
    int pane;
    int mode;
  };
  // Tools 0 to 2 give mode 3 on any pane. Tools 3 and 14 give 2 on pane 1000 and 4 on a board
  // pane. Tools 15, -1 and 99 give 3.
  const Row rows[] = {{0, 1000, 3}, {1, 1000, 3}, {2, 1003, 3}, {3, 1000, 2}, {14, 1000, 2},
                      {3, 1003, 4}, {14, 1005, 4}, {15, 1000, 3}, {-1, 1000, 3}, {99, 1003, 3}};
  for (const Row& r : rows) {
    // The mode depends on the pane, so the pane is set before the query.
    ControlCenter().m_nPane = r.pane;
    EXPECT_EQ(ControlCenter().nGetToolMode(r.tool), r.mode) << "tool " << r.tool << " pane " << r.pane;
  }
}

TEST_F(ControlCenterTable, PictureToolHandsTheOptionsPictureToTheView) {
  // Tool 7 hands the option's picture path to the view, after the pen and view-state calls.
  GetAppContext()->m_option.m_strPictureFile = u"/pictures/Smile.bmp";
  ControlCenter().bDraw(7);
  EXPECT_EQ(neighbours_.calls, (std::vector<std::string>{"pen", "state 3", "picture /pictures/Smile.bmp"}));
  EXPECT_EQ(ControlCenter().m_nTool, 7);
}

// The spotlight must be gone before the view covers the screen, or it would be captured under it.
TEST_F(ControlCenterTable, DrawingToolDestroysTheSpotlightBeforeTheViewIsShown) {
  struct Watcher : RecordingNeighbours {
    bool spotAliveAtSwitch = true;
    // Records whether the spotlight window is still alive when the view state changes, then
    // records the call as usual.
    void vSwitchViewState(int nState) override {
      spotAliveAtSwitch = ::IsWindow(ControlCenter().m_pSpotLightWnd->GetSafeHwnd());
      RecordingNeighbours::vSwitchViewState(nState);
    }
  } watcher;
  ControlCenter().bDraw(0);
  ASSERT_TRUE(::IsWindow(ControlCenter().m_pSpotLightWnd->GetSafeHwnd()));
  // Installs the watcher only after the spotlight is shown, so the calls it records belong to the
  // drawing tool alone.
  SetToolNeighbours(&watcher);
  ControlCenter().bDraw(4);
  EXPECT_FALSE(watcher.spotAliveAtSwitch);
  EXPECT_EQ(watcher.calls, (std::vector<std::string>{"pen", "state 3", "tool 4"}));
}

// Esc closes the window itself; the control centre still counts the tool until another is chosen.
TEST_F(ControlCenterTable, EscOnTheSpotlightAndCurtainKeepsTheirTool) {
  for (int tool : {0, 1}) {
    SCOPED_TRACE(tool);
    ControlCenter().bDraw(tool);
    CWnd* w = tool == 0 ? static_cast<CWnd*>(ControlCenter().m_pSpotLightWnd) : ControlCenter().m_pCurtainWnd;
    ASSERT_TRUE(::IsWindow(w->GetSafeHwnd()));
    // The effect window holds keyboard focus, so the simulated Esc reaches it.
    EXPECT_EQ(::GetFocus(), w->GetSafeHwnd());
    wt::KeyDown(VK_ESCAPE);
    wt::KeyUp(VK_ESCAPE);
    wt::PumpMessages();
    EXPECT_FALSE(::IsWindow(w->GetSafeHwnd()));
    EXPECT_EQ(ControlCenter().m_nMode, 3);
    EXPECT_EQ(ControlCenter().m_nTool, tool);
  }
}

TEST_F(ControlCenterTable, ExitRemovesEveryWindowAndObject) {
  CControlCenter& c = ControlCenter();
  c.bDraw(0);
  c.bOnLight();
  c.bOnZoom();
  // vEnd must destroy every window and clear the window pointers, including the magnifier and
  // clock pointers.
  c.vEnd();
  EXPECT_EQ(c.m_pSpotLightWnd, nullptr);
  EXPECT_EQ(c.m_pLightWnd, nullptr);
  EXPECT_EQ(c.m_pZoomWnd, nullptr);
  EXPECT_EQ(c.m_pClockWnd, nullptr);
  wt::PumpMessages();
  // FindWindowW with a null class and a null title matches any top-level window, so null means no
  // top-level window is left.
  EXPECT_EQ(::FindWindowW(nullptr, nullptr), nullptr);
  // Brings the control centre back up, so the fixture's teardown finds it initialised.
  c.bInit();
}

}  // namespace
