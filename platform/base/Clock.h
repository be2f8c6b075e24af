// The one clock of the process. Real by default; tests switch to a fake clock that only moves when
// they advance it, and that also moves 1 ms on every GetTickCount/timeGetTime read so loops waiting
// on the tick count end. Under the fake clock, Sleep on the thread that installed it advances the
// clock instead of waiting; other threads sleep in real time scaled by SetWorkerSleepScale.
#pragma once

#include "platform/base/WinTypes.h"

DWORD GetTickCount();
ULONGLONG GetTickCount64();
DWORD timeGetTime();
void GetLocalTime(LPSYSTEMTIME time);
// Under the fake clock, system time equals local time (the fake world has no time zone).
void GetSystemTime(LPSYSTEMTIME time);
void Sleep(DWORD milliseconds);

namespace zurerer {

class Clock {
 public:
  // The fake clock starts at `localStart` (its tick count at an arbitrary base) on the calling thread.
  static void UseFakeClock(const SYSTEMTIME& localStart);
  static void UseRealClock();
  static bool IsFake();
  // Moves the fake clock forward (ignored on the real clock).
  static void Advance(DWORD milliseconds);
  // Milliseconds on a monotonic scale, without the read-advance of GetTickCount: for timers.
  static ULONGLONG Milliseconds();
  // Seconds since 1970 (UTC), for the C runtime's time().
  static LONGLONG UnixTime();
  // Factor for real sleeps on worker threads under the fake clock (1 by default).
  static void SetWorkerSleepScale(double factor);
};

}  // namespace zurerer
