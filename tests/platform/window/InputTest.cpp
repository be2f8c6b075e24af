/*
 * Tests how simulated input reaches windows through the WindowTest fixture: the wt:: helpers
 * inject clicks, keys, wheel turns, file drops and drags, a pump dispatches them, and the recorded
 * message log is then filtered by window and message kind. The cases cover hit testing through
 * colour-keyed and click-through layered windows, mouse capture, double-click pairing driven by
 * the fake clock, key translation and per-message key state, activation on click, mouse-leave
 * tracking, file drops through WM_DROPFILES and through a registered drop target, and the routing
 * of context-menu requests and the wheel.
 */
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// Keeps the log's order and drops every other window and kind; a window that logged DOWN,
// MOUSEMOVE, UP gives {DOWN, UP} when asked for {DOWN, UP}.
std::vector<UINT> MessagesTo(HWND h, std::initializer_list<UINT> kinds) {
  std::vector<UINT> out;
  for (const Logged& l : Log())
    if (l.hwnd == h && std::find(kinds.begin(), kinds.end(), l.message) != kinds.end()) out.push_back(l.message);
  return out;
}

}  // namespace

TEST_F(WindowTest, ClickOnColourKeyedPixelGoesToTheWindowBelow) {
  HWND below = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, RGB(0, 0, 255));
  HWND keyed = MakeWindow(WS_POPUP, RECT{0, 0, 200, 100}, RGB(255, 255, 255), nullptr, WS_EX_LAYERED | WS_EX_TOPMOST);
  // Only LWA_COLORKEY is passed, so the alpha of 0 plays no part; the white fill is the key
  // colour, which makes every unpainted pixel see-through.
  SetLayeredWindowAttributes(keyed, RGB(255, 255, 255), 0, LWA_COLORKEY);
  // SW_SHOWNA shows the topmost window without activating it.
  ShowWindow(keyed, SW_SHOWNA);
  wt::PumpMessages();
  // Paint the right half of the keyed window black: only those pixels are solid.
  HDC dc = GetDC(keyed);
  RECT right{100, 0, 200, 100};
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  FillRect(dc, &right, black);
  DeleteObject(black);
  ReleaseDC(keyed, dc);
  // Clearing the log drops the creation and painting messages, so only the two clicks are counted.
  Log().clear();
  wt::Click(50, 50);
  // The click at x 50 lands on a keyed white pixel and goes to below; the one at x 150 lands on
  // black, which is solid, and goes to keyed.
  wt::Click(150, 50);
  wt::PumpMessages();
  EXPECT_EQ(MessagesTo(below, {WM_LBUTTONDOWN, WM_LBUTTONUP}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_EQ(MessagesTo(keyed, {WM_LBUTTONDOWN, WM_LBUTTONUP}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_EQ(wt::ScreenPixel(50, 50), 0x0000FFu);
  EXPECT_EQ(wt::ScreenPixel(150, 50), 0x000000u);
}

TEST_F(WindowTest, LayeredClickThroughWindowNeverTakesInput) {
  HWND below = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, RGB(0, 0, 255));
  HWND glass = MakeWindow(WS_POPUP, RECT{0, 0, 100, 100}, RGB(9, 9, 9), nullptr,
                          WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST);
  // Layered and transparent together: the hit test at (50, 50) passes through glass to the blue
  // window beneath.
  SetLayeredWindowAttributes(glass, 0, 100, LWA_ALPHA);
  ShowWindow(glass, SW_SHOWNA);
  HWND plainTransparent = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{200, 0, 300, 100}, 0, nullptr, WS_EX_TRANSPARENT);
  wt::PumpMessages();
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), below);
  // Without the layered style the transparent style changes only the painting order.
  EXPECT_EQ(WindowFromPoint(POINT{250, 50}), plainTransparent);
}

TEST_F(WindowTest, CaptureChangedArrivesWhenCaptureIsTakenAway) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, 0);
  HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{100, 0, 150, 50}, 0);
  HWND c = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{200, 0, 250, 50}, 0);
  // SetCapture answers the previous capture window: none at first, then a.
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(SetCapture(b), a);
  std::vector<Logged> changed = LogOf(WM_CAPTURECHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].hwnd, a);
  // The window losing capture is told which window took it, through lParam.
  EXPECT_EQ(changed[0].lParam, reinterpret_cast<LPARAM>(b));
  // Captured input goes to b in b's client coordinates, negative outside it.
  Log().clear();
  wt::MouseMove(10, 20);
  wt::PumpMessages();
  std::vector<Logged> moves = LogOf(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, b);
  // b's client area starts at screen x 100, so screen x 10 becomes 10 - 100 = -90.
  EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), -90);
  // Destroying the capture window releases the capture and tells it.
  Log().clear();
  DestroyWindow(b);
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(LogOf(WM_CAPTURECHANGED).size(), 1u);
  // With no window taking over the capture, lParam is 0.
  EXPECT_EQ(LogOf(WM_CAPTURECHANGED)[0].lParam, 0);
  SetCapture(c);
  Log().clear();
  ReleaseCapture();
  ASSERT_EQ(LogOf(WM_CAPTURECHANGED).size(), 1u);
  EXPECT_EQ(LogOf(WM_CAPTURECHANGED)[0].hwnd, c);
}

TEST_F(WindowTest, SecondPressBecomesDoubleClickOnlyForDoubleClickClasses) {
  // The class gets no style bits, so it lacks CS_DBLCLKS; MakeWindow's class is the one expected
  // to turn a second press into WM_LBUTTONDBLCLK.
  WNDCLASSEXW plain{};
  plain.cbSize = sizeof(plain);
  plain.lpfnWndProc = RecorderProc;
  plain.lpszClassName = u"RecorderNoDouble";
  RegisterClassExW(&plain);
  HWND dbl = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, 0);
  HWND single = CreateWindowExW(0, u"RecorderNoDouble", u"", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
  struct Case {
    HWND target;
    int x;
    DWORD pause;
    int secondDx;
    std::vector<UINT> expected;
  };
  const std::vector<UINT> downUpDblUp{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
  const std::vector<UINT> twoClicks{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
  // Only the first case pairs: a 100 ms pause at the same spot. A 501 ms pause, a 3-pixel move, or
  // a class without double clicks each leave two plain clicks.
  for (const Case& c : {Case{dbl, 50, 100, 0, downUpDblUp}, Case{dbl, 50, 501, 0, twoClicks},
                        Case{dbl, 50, 100, 3, twoClicks}, Case{single, 250, 100, 0, twoClicks}}) {
    // Advancing 1000 ms first keeps the previous case's last click from pairing with this case's
    // first one.
    zurerer::Clock::Advance(1000);
    Log().clear();
    wt::Click(c.x, 50);
    wt::PumpMessages();
    zurerer::Clock::Advance(c.pause);
    wt::Click(c.x + c.secondDx, 50);
    wt::PumpMessages();
    EXPECT_EQ(MessagesTo(c.target, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), c.expected)
        << "pause " << c.pause << " dx " << c.secondDx;
  }
  DestroyWindow(single);
  UnregisterClassW(u"RecorderNoDouble", nullptr);
}

TEST_F(WindowTest, KeysGoToTheFocusWithAltAndF10AsSystemKeys) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, 0);
  SetFocus(w);
  EXPECT_EQ(GetActiveWindow(), w);
  EXPECT_EQ(GetFocus(), w);
  Log().clear();
  // TranslateMessage is what turns key-downs into WM_CHAR and WM_SYSCHAR, so wt::PumpMessages is
  // not used here.
  auto pump = [] {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  };
  wt::KeyDown(VK_SHIFT);
  wt::KeyDown('A');
  wt::KeyUp('A');
  wt::KeyUp(VK_SHIFT);
  wt::KeyDown(VK_MENU);
  wt::KeyDown(VK_BACK);
  wt::KeyUp(VK_BACK);
  wt::KeyUp(VK_MENU);
  wt::KeyDown(VK_F10);
  wt::KeyUp(VK_F10);
  pump();
  std::vector<std::pair<UINT, WPARAM>> seen;
  for (const Logged& l : Log())
    if (l.hwnd == w && l.message >= WM_KEYFIRST && l.message <= WM_KEYLAST) seen.emplace_back(l.message, l.wParam);
  // Shift+A gives the character 'A'; with Alt held, every key is a system key and Backspace gives
  // WM_SYSCHAR 8; F10 alone is also a system key and gives no character.
  std::vector<std::pair<UINT, WPARAM>> expected{
      {WM_KEYDOWN, VK_SHIFT},   {WM_KEYDOWN, 'A'},         {WM_CHAR, 'A'},          {WM_KEYUP, 'A'},
      {WM_KEYUP, VK_SHIFT},     {WM_SYSKEYDOWN, VK_MENU},  {WM_SYSKEYDOWN, VK_BACK}, {WM_SYSCHAR, 8},
      {WM_SYSKEYUP, VK_BACK},   {WM_SYSKEYUP, VK_MENU},    {WM_SYSKEYDOWN, VK_F10},  {WM_SYSKEYUP, VK_F10}};
  EXPECT_EQ(seen, expected);
}

TEST_F(WindowTest, KeyStateFollowsTheMessageBeingProcessed) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, 0);
  SetFocus(w);
  wt::KeyDown(VK_CONTROL);
  wt::KeyUp(VK_CONTROL);
  MSG msg;
  // Both key messages are already queued, yet the key state follows the message just removed: down
  // after the WM_KEYDOWN, up after the WM_KEYUP.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  EXPECT_EQ(static_cast<unsigned short>(GetKeyState(VK_CONTROL)) & 0xFFFE, 0xFF80u);
  EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x4000);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_KEYUP);
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
}

TEST_F(WindowTest, ClickActivatesTheTopLevelWindowAndFocusFollows) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, 0);
  HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{200, 0, 300, 100}, 0);
  SetActiveWindow(a);
  Log().clear();
  // Clicking b deactivates a, telling it which window is taking over, then activates b as a click
  // activation, with one WM_MOUSEACTIVATE along the way.
  wt::Click(250, 50);
  wt::PumpMessages();
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
  std::vector<Logged> activates = LogOf(WM_ACTIVATE);
  ASSERT_EQ(activates.size(), 2u);
  EXPECT_EQ(activates[0].hwnd, a);
  EXPECT_EQ(activates[0].wParam, WA_INACTIVE);
  EXPECT_EQ(activates[0].lParam, reinterpret_cast<LPARAM>(b));
  EXPECT_EQ(activates[1].hwnd, b);
  EXPECT_EQ(LOWORD(activates[1].wParam), WA_CLICKACTIVE);
  EXPECT_EQ(LogOf(WM_MOUSEACTIVATE).size(), 1u);
}

TEST_F(WindowTest, MouseLeaveArrivesOnceAfterTracking) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, 0);
  // The pointer is moved into w first so tracking begins while it is over the window; the two
  // moves outside then yield a single WM_MOUSELEAVE.
  wt::MouseMove(50, 50);
  wt::PumpMessages();
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, w, 0};
  EXPECT_TRUE(TrackMouseEvent(&track));
  wt::MouseMove(60, 60);
  wt::MouseMove(500, 500);
  wt::MouseMove(600, 600);
  wt::PumpMessages();
  EXPECT_EQ(LogOf(WM_MOUSELEAVE).size(), 1u);
}

TEST_F(WindowTest, DroppedFilesReachTheAcceptingWindowWithLongNames) {
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200}, 0);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 60}, 0, parent);
  // Only the parent accepts files, so a drop at (30, 40) over the child still reaches the parent.
  DragAcceptFiles(parent, TRUE);
  std::u16string longName = u"/tmp/" + std::u16string(400, u'x') + u".trv";
  wt::DropFiles({u"/tmp/a.mp3", longName}, 30, 40);
  wt::PumpMessages();
  std::vector<Logged> drops = LogOf(WM_DROPFILES);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].hwnd, parent);
  HDROP drop = reinterpret_cast<HDROP>(drops[0].wParam);
  // An index of 0xFFFFFFFF asks for the number of files.
  EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  // With no buffer, the length without its terminator is answered; 400 x's plus the path and
  // extension still fit.
  EXPECT_EQ(DragQueryFileW(drop, 1, nullptr, 0), longName.size());
  std::u16string got(longName.size() + 1, u'\0');
  EXPECT_EQ(DragQueryFileW(drop, 1, got.data(), static_cast<UINT>(got.size())), longName.size());
  got.resize(longName.size());
  EXPECT_EQ(got, longName);
  char16_t small[4];
  // A 4-character buffer holds 3 characters and the terminator, so "/tmp/a.mp3" comes back as
  // "/tm" with a count of 3.
  EXPECT_EQ(DragQueryFileW(drop, 0, small, 4), 3u);
  EXPECT_EQ(std::u16string(small), u"/tm");
  // An index past the last file yields 0.
  EXPECT_EQ(DragQueryFileW(drop, 2, small, 4), 0u);
  POINT pt;
  EXPECT_TRUE(DragQueryPoint(drop, &pt));
  EXPECT_EQ(pt.x, 30);
  EXPECT_EQ(pt.y, 40);
  DragFinish(drop);
  (void)child;
}

namespace {

// Logs each callback as text, with the x position, " files" when CF_HDROP is offered and " copy"
// when exactly copy is allowed, then answers with the `answer` field, which the test changes
// between steps.
class RecordingTarget : public zurerer::window::DropTarget {
 public:
  DWORD answer = DROPEFFECT_COPY;
  std::vector<std::string> calls;
  DWORD DragEnter(HWND, const zurerer::window::DropData& data, DWORD, POINT p, DWORD allowed) override {
    calls.push_back("enter " + std::to_string(p.x) + (data.Has(CF_HDROP) ? " files" : "") +
                    (allowed == DROPEFFECT_COPY ? " copy" : ""));
    return answer;
  }
  DWORD DragOver(HWND, DWORD, POINT p, DWORD) override {
    calls.push_back("over " + std::to_string(p.x));
    return answer;
  }
  void DragLeave(HWND) override { calls.push_back("leave"); }
  DWORD Drop(HWND, const zurerer::window::DropData& data, DWORD, POINT p, DWORD) override {
    calls.push_back("drop " + std::to_string(p.x) + (data.Has(CF_HDROP) ? " files" : ""));
    return answer;
  }
};

}  // namespace

TEST_F(WindowTest, DragFromOutsideEntersMovesLeavesAndDropsWithCopyOnly) {
  HWND frame = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100}, 0);
  HWND view = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, 0, frame);
  RecordingTarget target;
  ASSERT_TRUE(zurerer::window::RegisterDropTarget(view, &target));
  auto files = zurerer::window::DropData::FromFiles({u"/tmp/a.trv"});
  wt::DragTo(files, 10, 10);
  wt::DragTo(files, 20, 10);
  // The frame has no target, so moving over it makes the view's target leave, and the move back to
  // x 30 enters it again.
  wt::DragTo(files, 200, 10);  // over the frame, which takes nothing
  wt::DragTo(files, 30, 10);
  wt::PumpMessages();
  EXPECT_EQ(zurerer::window::LastDropEffect(), DROPEFFECT_COPY);
  // Only copy is allowed, so answering move at the drop leaves the final effect at
  // DROPEFFECT_NONE.
  target.answer = DROPEFFECT_MOVE;  // asking for more than copy gets nothing
  wt::DropAt(40, 10);
  wt::PumpMessages();
  EXPECT_EQ(zurerer::window::LastDropEffect(), DROPEFFECT_NONE);
  wt::DragTo(files, 50, 10);
  wt::DragLeave();
  wt::PumpMessages();
  EXPECT_EQ(target.calls, (std::vector<std::string>{"enter 10 files copy", "over 20", "leave", "enter 30 files copy",
                                                    "drop 40 files", "enter 50 files copy", "leave"}));
  // The target handles the drop itself, so no WM_DROPFILES is expected.
  EXPECT_TRUE(LogOf(WM_DROPFILES).empty());
  DestroyWindow(view);
  // The test expects revoking a destroyed window's target to fail.
  EXPECT_FALSE(zurerer::window::RevokeDropTarget(view));
}

TEST_F(WindowTest, KeyboardContextMenuAndWheelReachTheRightWindow) {
  HWND frame = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200}, 0);
  HWND view = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, 0, frame);
  SetFocus(view);
  Log().clear();
  // Shift+F10 and the Apps key are two keyboard requests; each goes to the view and then to its
  // parent, giving four WM_CONTEXTMENU.
  wt::KeyDown(VK_SHIFT);
  wt::KeyDown(VK_F10);
  wt::KeyUp(VK_F10);
  wt::KeyUp(VK_SHIFT);
  wt::KeyDown(VK_APPS);
  wt::KeyUp(VK_APPS);
  wt::MouseMove(150, 150);
  // The pointer at (150, 150) is over the frame, outside the view, yet the wheel goes to the
  // focused view first and then to the frame.
  wt::Wheel(-120);
  wt::PumpMessages();
  std::vector<Logged> menus = LogOf(WM_CONTEXTMENU);
  // Each request reaches the view and, unanswered, its parent.
  ASSERT_EQ(menus.size(), 4u);
  EXPECT_EQ(menus[0].hwnd, view);
  // An lParam of -1 marks a request made from the keyboard rather than at a pointer position.
  EXPECT_EQ(menus[0].lParam, -1);
  EXPECT_EQ(menus[1].hwnd, frame);
  std::vector<Logged> wheels = LogOf(WM_MOUSEWHEEL);
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[0].hwnd, view);  // the focus window first, though the pointer is elsewhere
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -120);
  EXPECT_EQ(wheels[1].hwnd, frame);
}
