// The owners of window state (activation and focus, capture, timers, click tracking) under random
// operations: the focus stays inside the active window, and no owner keeps a destroyed window.
#include <algorithm>
#include <random>

#include "platform/base/Clock.h"
#include "platform/window/WindowSystem.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

namespace zw = zurerer::window;

// Every owner's view of the window state, checked against the live windows.
void CheckOwners(const std::vector<HWND>& destroyed) {
  // Reads the window system's own records for activation, focus, capture, timers and click
  // tracking, so a stale handle kept by any of them is caught even when the Win32 queries hide it.
  zw::WindowSystem& sys = zw::Sys();
  const HWND active = sys.activation.Active();
  const HWND focus = sys.activation.Focus();
  if (active) {
    ASSERT_TRUE(IsWindow(active));
    // The active window must be its own root, so a child can never be the active window.
    ASSERT_EQ(GetAncestor(active, GA_ROOT), active) << "the active window is a top-level one";
  }
  if (focus) {
    ASSERT_TRUE(IsWindow(focus));
    ASSERT_EQ(GetAncestor(focus, GA_ROOT), active) << "the focus is inside the active window";
  }
  if (HWND capture = sys.capture.Window()) ASSERT_TRUE(IsWindow(capture));
  // Timers with a null hwnd are not tied to a window and are skipped.
  for (const zw::Timer& t : sys.timers.All())
    if (t.hwnd) ASSERT_TRUE(IsWindow(t.hwnd)) << "timer " << t.id << " of a destroyed window";
  if (HWND clicked = sys.clicks.LastClickWindow()) ASSERT_TRUE(IsWindow(clicked));
  if (HWND under = sys.clicks.MouseWindow()) ASSERT_TRUE(IsWindow(under));
  // A freed handle is never handed out again (its slot has a new generation): a destroyed one stays
  // unknown to every owner.
  for (HWND gone : destroyed) {
    ASSERT_NE(active, gone);
    ASSERT_NE(focus, gone);
    ASSERT_NE(sys.capture.Window(), gone);
    ASSERT_NE(sys.clicks.LastClickWindow(), gone);
    ASSERT_NE(sys.clicks.MouseWindow(), gone);
  }
}

}  // namespace

// Four seeds of 250 steps each, pumping after every step. The destroyed list grows over a seed, so
// each check compares every owner against all windows destroyed so far.
TEST_F(WindowTest, WindowStateOwnersForgetDestroyedWindowsUnderRandomOperations) {
  RegisterRecorder();
  for (unsigned seed : {11u, 12u, 13u, 14u}) {
    std::mt19937 rng(seed);
    std::vector<HWND> made;
    std::vector<HWND> destroyed;
    auto live = [&] {
      std::vector<HWND> out;
      for (HWND h : made)
        if (IsWindow(h)) out.push_back(h);
      return out;
    };
    auto pick = [&](const std::vector<HWND>& from) { return from[rng() % from.size()]; };
    for (int step = 0; step < 250; ++step) {
      std::vector<HWND> alive = live();
      const int op = alive.empty() ? 0 : static_cast<int>(rng() % 11);
      const int x = static_cast<int>(rng() % 900), y = static_cast<int>(rng() % 700);
      const RECT r{x, y, x + 30 + static_cast<int>(rng() % 100), y + 30 + static_cast<int>(rng() % 100)};
      switch (op) {
        case 0: {
          // The owner is always the root of a live window, so owned popups are only ever owned by
          // top-level windows.
          HWND owner = (!alive.empty() && rng() % 3 == 0) ? GetAncestor(pick(alive), GA_ROOT) : nullptr;
          made.push_back(MakeWindow(WS_POPUP | ((rng() % 3) ? WS_VISIBLE : 0), r, 0, owner));
          break;
        }
        case 1: made.push_back(MakeWindow(WS_CHILD | WS_VISIBLE, r, 0, pick(alive))); break;
        case 2: {
          // A window and what it holds go: its children, and the windows it owns.
          HWND victim = pick(alive);
          ASSERT_TRUE(DestroyWindow(victim));
          // Destroying the victim also removes its children and owned windows, so every made
          // window is rescanned. The find keeps each dead handle in the list once.
          for (HWND h : made)
            if (!IsWindow(h) && std::find(destroyed.begin(), destroyed.end(), h) == destroyed.end())
              destroyed.push_back(h);
          break;
        }
        case 3: ShowWindow(pick(alive), (rng() % 2) ? SW_SHOW : SW_HIDE); break;
        case 4: SetFocus(pick(alive)); break;
        case 5: SetActiveWindow(pick(alive)); break;
        case 6:
          if (rng() % 2) SetCapture(pick(alive));
          else ReleaseCapture();
          break;
        case 7:
          // Two times in three a timer is set, with an id from 1 to 3 and a period from 10 to 49;
          // otherwise one of those ids is killed on a possibly different window.
          if (rng() % 3) SetTimer(pick(alive), 1 + rng() % 3, 10 + rng() % 40, nullptr);
          else KillTimer(pick(alive), 1 + rng() % 3);
          break;
        case 8: EnableWindow(pick(alive), (rng() % 3) ? TRUE : FALSE); break;
        case 9:
          switch (rng() % 3) {
            case 0: wt::Click(x, y, (rng() % 2) ? 1 : 3); break;
            case 1: wt::MouseMove(x, y); break;
            // Desktop activation targets the root of a live window.
            default: wt::ActivateByDesktop(GetAncestor(pick(alive), GA_ROOT));
          }
          break;
        case 10:
          // Time passes: due timers fire.
          zurerer::Clock::Advance(20 + rng() % 40);
          break;
      }
      wt::PumpMessages();
      ASSERT_NO_FATAL_FAILURE(CheckOwners(destroyed)) << "seed " << seed << " step " << step << " op " << op;
    }
    for (HWND h : live())
      if (IsWindow(h)) DestroyWindow(h);
    wt::PumpMessages();
    // With every made window gone, no activation or capture may remain, and no timer may still
    // name a window.
    EXPECT_EQ(zw::Sys().activation.Active(), nullptr);
    EXPECT_EQ(zw::Sys().capture.Window(), nullptr);
    for (const zw::Timer& t : zw::Sys().timers.All()) EXPECT_EQ(t.hwnd, nullptr) << "seed " << seed;
    Log().clear();
  }
}
