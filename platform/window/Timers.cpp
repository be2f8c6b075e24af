// Window timers, run off the window system's clock.
#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;

namespace {

constexpr UINT kTimerMinimum = 10;

bool TimerDue(DWORD due, DWORD now) { return static_cast<std::int32_t>(now - due) >= 0; }

}  // namespace

namespace zurerer::window {

// The process clock without the advance that a GetTickCount read makes under the fake clock.
DWORD WindowTime() { return static_cast<DWORD>(Clock::Milliseconds()); }

UINT_PTR TimerTable::Set(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  elapse = std::clamp<UINT>(elapse, kTimerMinimum, 0x7FFFFFFF);
  if (!hwnd) {
    // Timers without a window get an id of their own.
    static UINT_PTR nextId = 0x7FF0;
    id = ++nextId;
  }
  DWORD due = WindowTime() + elapse;
  for (Timer& t : timers_)
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapse;
      t.proc = proc;
      t.due = due;
      return id ? id : 1;
    }
  timers_.push_back(Timer{hwnd, id, elapse, proc, due});
  return id ? id : 1;
}

bool TimerTable::Kill(HWND hwnd, UINT_PTR id) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

void TimerTable::Forget(HWND hwnd) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                timers_.end());
}

bool TimerTable::TakeDue(HWND filter, MSG& msg) {
  DWORD now = WindowTime();
  Timer* best = nullptr;
  for (Timer& t : timers_) {
    if (!TimerDue(t.due, now)) continue;
    if (filter && filter != t.hwnd && !IsChild(filter, t.hwnd)) continue;
    if (!best || static_cast<std::int32_t>(t.due - best->due) < 0) best = &t;
  }
  if (!best) return false;
  msg = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), now,
            Sys().backend->PointerPosition()};
  best->due = now + best->elapse;
  return true;
}

DWORD TimerTable::NextDelay() const {
  DWORD now = WindowTime();
  // Under the fake clock time moves only when a test moves it, so there is nothing to wait for.
  bool fake = Clock::IsFake();
  DWORD best = INFINITE;
  for (const Timer& t : timers_) {
    if (TimerDue(t.due, now)) return 0;
    if (!fake) best = std::min(best, t.due - now);
  }
  return best;
}

}  // namespace zurerer::window

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !GetWnd(hwnd)) return 0;
  return Sys().timers.Set(hwnd, id, elapse, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  // A WM_TIMER already taken from the queue is not recalled; none is queued ahead of time here.
  return Sys().timers.Kill(hwnd, id) ? TRUE : FALSE;
}
