/*
 * Checks the UI thread's message queue: posts and sends from a worker thread, and the order in
 * which posted, input, quit, paint and timer messages are retrieved. It also covers timers driven
 * by zurerer::Clock instead of real time, registered message numbers, and a StepRunner reaching
 * into a nested message loop. Timer tests advance the clock by exact amounts and then pump, so
 * each expiry happens at a known step.
 */
#include <atomic>
#include <thread>

#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {
int g_payload = 0;
}

TEST_F(WindowTest, MessagePostedFromAnotherThreadArrivesOnceWithItsData) {
  HWND w = MakeWindow(WS_POPUP, RECT{0, 0, 10, 10}, 0);
  const UINT newVersion = WM_USER + 2000;
  std::thread worker([w] {
    // The worker writes before PostMessageW, and the UI thread reads only after retrieving the
    // message.
    g_payload = 42;  // written before the post; read by the UI thread after receiving it
    PostMessageW(w, newVersion, 0, 0);
  });
  MSG msg;
  int seen = 0;
  int payload = 0;
  // Other messages are dispatched; the custom one is taken out undispatched and ends the loop.
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    if (msg.message == newVersion) {
      ++seen;
      payload = g_payload;
      break;
    }
    DispatchMessageW(&msg);
  }
  worker.join();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(payload, 42);
  // Nothing with that number remains, so the post arrived exactly once.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, newVersion, newVersion, PM_REMOVE));
}

TEST_F(WindowTest, SendFromAnotherThreadRunsOnTheUiThread) {
  HWND w = MakeWindow(WS_POPUP, RECT{0, 0, 10, 10}, 0);
  SetWindowTextW(w, u"panel");
  // Atomic because the worker writes it while the UI thread polls it; -1 means no answer yet.
  std::atomic<LRESULT> length{-1};
  std::thread worker([&] { length = SendMessageW(w, WM_GETTEXTLENGTH, 0, 0); });
  // SendMessageW blocks the worker until this thread handles the message while pumping; "panel"
  // has 5 characters.
  while (length == -1) {
    MsgWaitForDescriptors(nullptr, 0, 50, QS_ALLINPUT);
    wt::PumpMessages();
  }
  worker.join();
  EXPECT_EQ(length, 5);
}

TEST_F(WindowTest, QueueOrderIsPostedThenInputThenQuitThenPaintThenTimer) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, 0);
  wt::PumpMessages();
  SetFocus(w);
  ULONGLONG start = zurerer::Clock::Milliseconds();
  SetTimer(w, 7, 10, nullptr);
  // Advancing by the full 10 ms interval makes the timer due before anything is read.
  zurerer::Clock::Advance(10);
  InvalidateRect(w, nullptr, FALSE);
  PostQuitMessage(3);
  // The calls come in exactly the reverse of the expected order, so retrieval order comes from the
  // kind of message, not from arrival time.
  wt::KeyDown('A');
  PostMessageW(w, WM_USER, 1, 2);
  std::vector<UINT> order;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    order.push_back(msg.message);
    // WM_QUIT is recorded but not dispatched, and the loop goes on, so later messages are still
    // retrieved.
    if (msg.message == WM_QUIT) continue;
    DispatchMessageW(&msg);
  }
  KillTimer(w, 7);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_KEYDOWN, WM_QUIT, WM_PAINT, WM_TIMER}));
  // The last message read was WM_TIMER, stamped with the clock time at which it became due, start
  // + 10.
  EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), static_cast<DWORD>(start + 10));
  // Releases 'A' so the key is not left held down.
  wt::KeyUp('A');
  wt::PumpMessages();
}

TEST_F(WindowTest, TimerFiresAtTheDrivenClockTimes) {
  HWND w = MakeWindow(WS_POPUP, RECT{0, 0, 10, 10}, 0);
  EXPECT_EQ(SetTimer(w, 3092, 80, nullptr), 3092u);
  struct Case {
    DWORD advance;
    std::size_t timersSoFar;
  };
  // With an 80 ms interval: 79 gives nothing, 80 fires once, 120 nothing, 160 fires the second.
  // The jump to 660 fires only one more, and the next expiry counts from that firing, so 739 gives
  // nothing and 740 fires the fourth.
  for (Case c : {Case{79, 0}, Case{1, 1}, Case{40, 1}, Case{40, 2}, Case{500, 3}, Case{79, 3}, Case{1, 4}}) {
    zurerer::Clock::Advance(c.advance);
    wt::PumpMessages();
    EXPECT_EQ(LogOf(WM_TIMER).size(), c.timersSoFar) << "after advancing " << c.advance;
  }
  EXPECT_EQ(LogOf(WM_TIMER).back().wParam, 3092u);
  EXPECT_TRUE(KillTimer(w, 3092));
  // A second kill finds no timer and returns FALSE; the 1000 ms advance then adds no WM_TIMER.
  EXPECT_FALSE(KillTimer(w, 3092));
  zurerer::Clock::Advance(1000);
  wt::PumpMessages();
  EXPECT_EQ(LogOf(WM_TIMER).size(), 4u);
}

TEST_F(WindowTest, TimerCallbackRunsWithItsId) {
  // Static because the callback is a captureless lambda converted to a TIMERPROC.
  static std::vector<UINT_PTR> fired;
  fired.clear();
  HWND w = MakeWindow(WS_POPUP, RECT{0, 0, 10, 10}, 0);
  SetTimer(w, 5, 100, [](HWND, UINT, UINT_PTR id, DWORD) { fired.push_back(id); });
  zurerer::Clock::Advance(100);
  wt::PumpMessages();
  EXPECT_EQ(fired, (std::vector<UINT_PTR>{5}));
  // With a callback given, the logged window procedure receives no WM_TIMER.
  EXPECT_TRUE(LogOf(WM_TIMER).empty());
}

TEST_F(WindowTest, RegisteredMessageIsOneNumberPerNameInAnyCase) {
  UINT a = RegisterWindowMessageW(u"ZurererMessageHook-MOUSEMOVE");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  // Names are compared without regard to case, and window messages share one numbering with
  // clipboard formats; an empty name gives 0.
  EXPECT_EQ(RegisterWindowMessageW(u"zurerermessagehook-mousemove"), a);
  EXPECT_NE(RegisterWindowMessageW(u"ZurererMessageHook-WM_KEYDOWN"), a);
  EXPECT_EQ(RegisterClipboardFormatW(u"ZurererMessageHook-MOUSEMOVE"), a);
  EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
}

TEST_F(WindowTest, StepRunnerReachesIntoANestedModalLoop) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, 0);
  bool inside = false;
  wt::StepRunner runner;
  runner.Do("open a modal loop", [&] {
         PostMessageW(w, WM_USER + 5, 0, 0);
       })
      .WaitUntil("the loop runs", [&] { return inside; }, 100)
      .Do("end it", [&] { PostMessageW(w, WM_USER + 6, 0, 0); })
      .WaitUntil("the loop ended", [&] { return !inside; }, 100);
  // The window runs a loop of its own on WM_USER+5 until WM_USER+6 arrives.
  SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                      if (m == WM_USER + 5) {
                        auto* flag = reinterpret_cast<bool*>(GetPropW(h, u"inside"));
                        *flag = true;
                        MSG msg;
                        while (GetMessageW(&msg, nullptr, 0, 0) && msg.message != WM_USER + 6) DispatchMessageW(&msg);
                        *flag = false;
                        return 0;
                      }
                      return DefWindowProcW(h, m, wp, lp);
                    }));
  SetPropW(w, u"inside", reinterpret_cast<HANDLE>(&inside));
  // The runner's first wait can only succeed while the window procedure's own loop is running.
  EXPECT_TRUE(runner.Run()) << (runner.Failures().empty() ? "" : runner.Failures().front());
  RemovePropW(w, u"inside");
}
