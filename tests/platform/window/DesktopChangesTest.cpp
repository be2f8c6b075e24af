// What the desktop changes (another program activated, our windows activated, moved, minimised and
// restored by a window manager, the work area) arrives as the same messages as the user's own change.
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// A message with its wParam, in the order windows received them.
struct Heard {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  // lParam is left out, so expectations compare only the window, the message and the wParam.
  bool operator==(const Heard& o) const { return hwnd == o.hwnd && message == o.message && wParam == o.wParam; }
};

// Lets gtest print Heard values in failure messages, with the message number in hex.
void PrintTo(const Heard& h, std::ostream* os) {
  *os << "{" << h.hwnd << ", 0x" << std::hex << h.message << ", " << std::dec << h.wParam << "}";
}

// Keeps the log's order and drops every message not in kinds.
std::vector<Heard> HeardOf(std::initializer_list<UINT> kinds) {
  std::vector<Heard> out;
  for (const Logged& l : Log())
    if (std::find(kinds.begin(), kinds.end(), l.message) != kinds.end()) out.push_back(Heard{l.hwnd, l.message, l.wParam});
  return out;
}

// The activation and focus messages that the activation tests compare in full.
const std::initializer_list<UINT> kActivation = {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS, WM_KILLFOCUS};

class DesktopChangeTest : public WindowTest {
 protected:
  // Tests share the window system: the program ends each one active again.
  void TearDown() override {
    HWND last = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, 0);
    // Activation comes through the desktop, the way a window manager gives it.
    wt::ActivateByDesktop(last);
    wt::PumpMessages();
    WindowTest::TearDown();
  }
};

}  // namespace

TEST_F(DesktopChangeTest, AnotherProgramActivatedEndsOurMouseCaptureFirst) {
  HWND main = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 100}, 0);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 30}, 0, main);
  SetForegroundWindow(main);
  SetFocus(child);
  SetCapture(child);
  wt::PumpMessages();
  // Clearing the log here leaves only the messages caused by the program switch.
  Log().clear();

  wt::ActivateOtherProgram();
  wt::PumpMessages();
  EXPECT_EQ(GetCapture(), nullptr);
  std::vector<Heard> heard = HeardOf({WM_CAPTURECHANGED, WM_ACTIVATE});
  // The capture is ended before the window hears that it is inactive.
  EXPECT_EQ(heard, (std::vector<Heard>{{child, WM_CAPTURECHANGED, 0}, {main, WM_ACTIVATE, WA_INACTIVE}}));
}

TEST_F(DesktopChangeTest, AnotherProgramActivatedTakesActivationAndFocusFromUs) {
  // other is also one of our windows, so it hears WM_ACTIVATEAPP along with main.
  HWND other = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{300, 0, 400, 100}, 0);
  HWND main = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 100}, 0);
  HWND edit = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 30}, 0, main);
  SetForegroundWindow(main);
  SetFocus(edit);
  wt::PumpMessages();
  Log().clear();

  wt::ActivateOtherProgram();
  wt::PumpMessages();
  // The active window first loses its frame and its activation. Then every top-level window of
  // ours, main and then other, hears that the program is inactive, and only then does the focused
  // child lose focus.
  EXPECT_EQ(HeardOf(kActivation),
            (std::vector<Heard>{{main, WM_NCACTIVATE, FALSE}, {main, WM_ACTIVATE, WA_INACTIVE},
                                {main, WM_ACTIVATEAPP, FALSE}, {other, WM_ACTIVATEAPP, FALSE},
                                {edit, WM_KILLFOCUS, 0}}));
  // The active window now belongs to another program, so all three queries come back null.
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);

  // Once the program is inactive, a further program switch says nothing to it.
  Log().clear();
  wt::ActivateOtherProgram();
  wt::PumpMessages();
  EXPECT_TRUE(HeardOf(kActivation).empty());

  // Our own code taking the activation back makes the whole program active first.
  SetForegroundWindow(main);
  wt::PumpMessages();
  std::vector<Heard> back = HeardOf(kActivation);
  // Only the first four messages are checked; any that follow are not.
  ASSERT_GE(back.size(), 4u);
  EXPECT_EQ(back[0], (Heard{main, WM_ACTIVATEAPP, TRUE}));
  // WM_ACTIVATEAPP TRUE reaches both top-level windows before main's own activation messages.
  EXPECT_EQ(back[1], (Heard{other, WM_ACTIVATEAPP, TRUE}));
  EXPECT_EQ(back[2], (Heard{main, WM_NCACTIVATE, TRUE}));
  EXPECT_EQ(back[3], (Heard{main, WM_ACTIVATE, WA_ACTIVE}));
  EXPECT_EQ(GetForegroundWindow(), main);
}

TEST_F(DesktopChangeTest, WindowManagerActivatingOurWindowMakesItActive) {
  HWND a = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 100}, 0);
  HWND b = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{300, 0, 500, 100}, 0);
  SetForegroundWindow(a);
  wt::PumpMessages();

  // Between two windows of ours the program stays active.
  Log().clear();
  wt::ActivateByDesktop(b);
  wt::PumpMessages();
  // Between two windows of our own program, no WM_ACTIVATEAPP is sent, and focus moves to b itself
  // because it has no child.
  EXPECT_EQ(HeardOf(kActivation),
            (std::vector<Heard>{{a, WM_NCACTIVATE, FALSE}, {a, WM_ACTIVATE, WA_INACTIVE}, {a, WM_KILLFOCUS, 0},
                                {b, WM_NCACTIVATE, TRUE}, {b, WM_ACTIVATE, WA_ACTIVE}, {b, WM_SETFOCUS, 0}}));
  EXPECT_EQ(GetForegroundWindow(), b);

  // From another program the program becomes active first.
  wt::ActivateOtherProgram();
  wt::PumpMessages();
  Log().clear();
  wt::ActivateByDesktop(a);
  wt::PumpMessages();
  // Coming from another program, both windows hear WM_ACTIVATEAPP TRUE, b first here, before a's
  // activation messages.
  EXPECT_EQ(HeardOf(kActivation),
            (std::vector<Heard>{{b, WM_ACTIVATEAPP, TRUE}, {a, WM_ACTIVATEAPP, TRUE}, {a, WM_NCACTIVATE, TRUE},
                                {a, WM_ACTIVATE, WA_ACTIVE}, {a, WM_SETFOCUS, 0}}));
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
}

TEST_F(DesktopChangeTest, ActivatingTheDisabledOwnerOfADialogActivatesTheDialog) {
  HWND owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}, 0);
  HWND dialog = CreateWindowExW(0, u"Recorder", u"", WS_POPUP | WS_CAPTION, 50, 50, 100, 80, owner, nullptr,
                                nullptr, nullptr);
  // The owner is disabled while its owned popup is shown, the way a modal dialog shows.
  EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  wt::ActivateOtherProgram();
  wt::PumpMessages();
  Log().clear();

  wt::ActivateByDesktop(owner);
  wt::PumpMessages();
  // The desktop asked for the owner, but the enabled dialog gets the activation, and the owner
  // never hears WM_ACTIVATE.
  EXPECT_EQ(GetActiveWindow(), dialog);
  for (const Heard& h : HeardOf({WM_ACTIVATE})) EXPECT_NE(h.hwnd, owner);
  // The owner is enabled again before the test ends.
  EnableWindow(owner, TRUE);
}

TEST_F(DesktopChangeTest, WindowManagerMoveAndSizeLandInTheWindowState) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{10, 10, 110, 60}, RGB(255, 0, 0));
  wt::PumpMessages();
  Log().clear();

  wt::MoveByDesktop(h, RECT{200, 150, 360, 250});
  wt::PumpMessages();
  RECT r{};
  GetWindowRect(h, &r);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{200, 150, 360, 250}));
  std::vector<Logged> moves = LogOf(WM_MOVE);
  std::vector<Logged> sizes = LogOf(WM_SIZE);
  ASSERT_EQ(moves.size(), 1u);
  // A frameless popup's client origin is its window origin, so WM_MOVE carries (200,150) and
  // WM_SIZE carries 360 − 200 = 160 by 250 − 150 = 100.
  EXPECT_EQ(moves[0].lParam, MAKELPARAM(200, 150));
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, SIZE_RESTORED);
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(160, 100));
  EXPECT_TRUE(LogOf(WM_ACTIVATE).empty());
  // (355,245) is inside the new rectangle and (20,20) was inside the old one, so the window was
  // repainted at its new place and its old place shows wallpaper again.
  EXPECT_EQ(wt::ScreenPixel(355, 245), 0xFF0000u);
  EXPECT_EQ(wt::ScreenPixel(20, 20), kWallpaper);

  // The same geometry again is no change.
  Log().clear();
  wt::MoveByDesktop(h, RECT{200, 150, 360, 250});
  wt::PumpMessages();
  // An unchanged rectangle sends not even WM_WINDOWPOSCHANGED.
  EXPECT_TRUE(LogOf(WM_WINDOWPOSCHANGED).empty());
}

TEST_F(DesktopChangeTest, MinimiseAndRestoreFromTheTaskBar) {
  HWND h = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 300, 200}, RGB(0, 255, 0));
  SetForegroundWindow(h);
  wt::PumpMessages();
  Log().clear();

  wt::MinimizeByDesktop(h);
  wt::PumpMessages();
  EXPECT_TRUE(IsIconic(h));
  // Minimised through the desktop, the window stays visible, but it is no longer drawn, so
  // (150,150) shows wallpaper.
  EXPECT_TRUE(IsWindowVisible(h));
  // Which window is active next is the desktop's to say.
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(HeardOf({WM_ACTIVATE, WM_SIZE}),
            (std::vector<Heard>{{h, WM_ACTIVATE, WA_INACTIVE}, {h, WM_SIZE, SIZE_MINIMIZED}}));
  EXPECT_EQ(wt::ScreenPixel(150, 150), kWallpaper);

  Log().clear();
  wt::RestoreByDesktop(h);
  wt::PumpMessages();
  EXPECT_FALSE(IsIconic(h));
  RECT r{};
  GetWindowRect(h, &r);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{100, 100, 300, 200}));
  // Restoring gives back the old rectangle with only WM_SIZE SIZE_RESTORED; the window is not
  // activated again.
  EXPECT_EQ(HeardOf({WM_ACTIVATE, WM_SIZE}), (std::vector<Heard>{{h, WM_SIZE, SIZE_RESTORED}}));
  EXPECT_EQ(wt::ScreenPixel(150, 150), Pixel(RGB(0, 255, 0)));
}

TEST_F(DesktopChangeTest, ReportsAboutHiddenMinimisedOrDestroyedWindowsChangeNothing) {
  HWND hidden = MakeWindow(WS_POPUP, RECT{0, 0, 50, 50}, 0);
  HWND minimised = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 0, 200, 50}, 0);
  ShowWindow(minimised, SW_MINIMIZE);
  HWND gone = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 100, 50, 150}, 0);
  // gone is a destroyed handle, used on purpose as a report about a window that no longer exists.
  DestroyWindow(gone);
  wt::PumpMessages();
  Log().clear();

  for (HWND h : {hidden, minimised, gone}) {
    wt::MoveByDesktop(h, RECT{500, 500, 520, 520});
    wt::MinimizeByDesktop(h);
    wt::ActivateByDesktop(h);
  }
  wt::RestoreByDesktop(hidden);
  wt::PumpMessages();
  // None of the nine reports, nor the restore of a window that is not minimised, produces a
  // message.
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(IsIconic(minimised));
  RECT r{};
  GetWindowRect(hidden, &r);
  // The hidden window was not moved to 500.
  EXPECT_EQ(r.left, 0);
}

TEST_F(DesktopChangeTest, WorkAreaChangeIsToldToEveryTopLevelWindow) {
  HWND a = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 100}, 0);
  HWND hidden = MakeWindow(WS_POPUP, RECT{0, 0, 50, 50}, 0);
  Log().clear();

  RECT panel{0, 0, 1024, 30};
  wt::SetDesktopPanel(&panel);
  wt::PumpMessages();
  // The hidden window hears it too, before a.
  EXPECT_EQ(HeardOf({WM_SETTINGCHANGE}),
            (std::vector<Heard>{{hidden, WM_SETTINGCHANGE, SPI_SETWORKAREA}, {a, WM_SETTINGCHANGE, SPI_SETWORKAREA}}));
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The panel (0,0)-(1024,30) spans the whole top edge, so the work area starts at 30.
  EXPECT_EQ(work.top, 30);

  wt::SetDesktopPanel(nullptr);
  wt::PumpMessages();
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.top, 0);
}
