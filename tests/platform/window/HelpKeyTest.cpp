// F1 asks for help: the focus window gets WM_HELP, and help nobody answers climbs to the parent
// and then to the owner.
#include "platform/window/DialogConstants.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// One WM_HELP delivery: the window that received it and a by-value copy of the HELPINFO, so the
// record does not depend on lParam after the handler returns.
struct HelpSeen {
  HWND at;
  HELPINFO info;
};
// Every WM_HELP seen, in delivery order; SetUp clears it so each test starts from an empty path.
std::vector<HelpSeen> g_help;
HWND g_answers = nullptr;  // the window that answers WM_HELP itself

// Records WM_HELP, then returns TRUE only from g_answers; unanswered help and every other message
// fall through to RecorderProc, and the tests expect unanswered help to move on to the parent and
// then the owner.
LRESULT HelpProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HELP) {
    g_help.push_back(HelpSeen{hwnd, *reinterpret_cast<const HELPINFO*>(lParam)});
    if (hwnd == g_answers) return TRUE;
  }
  return RecorderProc(hwnd, message, wParam, lParam);
}

// The procedure is swapped after MakeWindow returns, so messages sent while the window is being
// created never reach HelpProc or g_help.
HWND MakeHelpWindow(DWORD style, RECT r, HWND parent, int id = 0) {
  HWND h = MakeWindow(style, r, RGB(200, 200, 200), parent, 0, id);
  SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HelpProc));
  return h;
}

// A full press and release, then a pump so the queued key messages are dispatched before the
// caller inspects g_help.
void Press(int vk) {
  wt::KeyDown(vk);
  wt::KeyUp(vk);
  wt::PumpMessages();
}

class HelpKey : public WindowTest {
 protected:
  // Builds owner, then pane as a popup owned by it, then control as pane's child with id 1145;
  // pane is activated and control focused so F1 starts at control, and the pointer is left at
  // (250, 260), the position the first test expects in MousePos.
  void SetUp() override {
    WindowTest::SetUp();
    g_help.clear();
    g_answers = nullptr;
    owner = MakeHelpWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr);
    pane = MakeHelpWindow(WS_POPUP | WS_VISIBLE, RECT{200, 200, 400, 400}, owner);
    control = MakeHelpWindow(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 30}, pane, 1145);
    SetActiveWindow(pane);
    SetFocus(control);
    wt::MouseMove(250, 260);
    wt::PumpMessages();
  }
  HWND owner = nullptr;
  HWND pane = nullptr;
  HWND control = nullptr;
};

std::vector<HWND> Path() {
  std::vector<HWND> at;
  for (const HelpSeen& h : g_help) at.push_back(h.at);
  return at;
}

}  // namespace

// Every HELPINFO describes the control, whichever window receives it: its id 1145, its handle and
// the pointer position from SetUp.
TEST_F(HelpKey, F1ReachesTheFocusWindowThenItsParentThenTheOwner) {
  Press(VK_F1);
  EXPECT_EQ(Path(), (std::vector<HWND>{control, pane, owner}));
  for (const HelpSeen& h : g_help) {
    EXPECT_EQ(h.info.cbSize, sizeof(HELPINFO));
    EXPECT_EQ(h.info.iContextType, HELPINFO_WINDOW);
    EXPECT_EQ(h.info.iCtrlId, 1145);
    EXPECT_EQ(h.info.hItemHandle, static_cast<HANDLE>(control));
    EXPECT_EQ(h.info.dwContextId, 0u);
    EXPECT_EQ(h.info.MousePos.x, 250);
    EXPECT_EQ(h.info.MousePos.y, 260);
  }
}

TEST_F(HelpKey, AWindowThatAnswersHelpKeepsItFromThoseAbove) {
  g_answers = pane;
  Press(VK_F1);
  EXPECT_EQ(Path(), (std::vector<HWND>{control, pane}));
  // Clearing between the presses keeps the first round's deliveries out of the second path.
  g_help.clear();
  g_answers = control;
  Press(VK_F1);
  EXPECT_EQ(Path(), (std::vector<HWND>{control}));
}

TEST_F(HelpKey, OtherKeysAndAltF1AskForNoHelp) {
  for (int vk : {VK_F2, VK_F10, VK_RETURN, static_cast<int>('H')}) Press(vk);
  // With Alt held, F1 arrives as a system key and must not produce WM_HELP either.
  wt::KeyDown(VK_MENU);
  Press(VK_F1);
  wt::KeyUp(VK_MENU);
  wt::PumpMessages();
  EXPECT_TRUE(g_help.empty());
}
