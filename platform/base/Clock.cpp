/*
 * Provides the Windows-style time calls on top of a single process-wide ClockState guarded by a
 * mutex. On the real clock, ticks come from CLOCK_MONOTONIC and dates from CLOCK_REALTIME. On the
 * fake clock, both are counted in milliseconds from a start given as a civil date, converted with
 * day-count arithmetic in both directions. Tick reads and Sleep on the installing thread move the
 * fake clock forward. UseFakeClock must therefore be called on the thread whose sleeps should
 * advance the clock.
 */
#include "platform/base/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace {

struct ClockState {
  std::mutex mutex;
  bool fake = false;
  ULONGLONG fakeMs = 0;          // milliseconds since the fake start
  long long fakeStartEpochMs = 0;  // the start as milliseconds since 1970 in the fake local time
  // The thread that called UseFakeClock; only its Sleep calls advance the fake clock.
  std::thread::id owner;
  double workerSleepScale = 1.0;
};

ClockState& TheClock() {
  // A function-local static is built on first use, with thread-safe initialisation.
  static ClockState state;
  return state;
}

// The fake tick count does not start at 0, so code that treats 0 as "never" still works.
constexpr ULONGLONG kFakeTickBase = 1000000;

ULONGLONG ClockRealMonotonicMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000 + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian), and back.
long long ClockDaysFromCivil(long long y, unsigned m, unsigned d) {
  // Moves January and February to the end of the previous year, so a leap day falls last. For
  // example, 1970-01-01 gives y 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 -
  // 719468 = 0.
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = static_cast<unsigned>(y - era * 400);
  unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

SYSTEMTIME ClockFromEpochMs(long long ms) {
  // Division rounds toward minus infinity here, so dayMs always stays in 0 to 86399999. For
  // example, ms -1 gives days -1 and dayMs 86399999, which is 23:59:59.999 on the day before
  // 1970-01-01.
  long long days = ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000;
  long long dayMs = ms - days * 86400000;
  long long z = days + 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = static_cast<unsigned>(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = static_cast<long long>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  unsigned d = doy - (153 * mp + 2) / 5 + 1;
  unsigned m = mp < 10 ? mp + 3 : mp - 9;
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y + (m <= 2));
  t.wMonth = static_cast<WORD>(m);
  t.wDay = static_cast<WORD>(d);
  // With Sunday as 0, day 0 gives 11 % 7 = 4, Thursday. The +11 keeps negative remainders
  // positive: day -1 gives 3, Wednesday.
  t.wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  t.wHour = static_cast<WORD>(dayMs / 3600000);
  t.wMinute = static_cast<WORD>(dayMs / 60000 % 60);
  t.wSecond = static_cast<WORD>(dayMs / 1000 % 60);
  t.wMilliseconds = static_cast<WORD>(dayMs % 1000);
  return t;
}

SYSTEMTIME ClockRealTime(bool local) {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm parts{};
  if (local) localtime_r(&ts.tv_sec, &parts);
  else gmtime_r(&ts.tv_sec, &parts);
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(parts.tm_year + 1900);
  t.wMonth = static_cast<WORD>(parts.tm_mon + 1);
  t.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  t.wDay = static_cast<WORD>(parts.tm_mday);
  t.wHour = static_cast<WORD>(parts.tm_hour);
  t.wMinute = static_cast<WORD>(parts.tm_min);
  // A leap second's tm_sec of 60 is shown as 59.
  t.wSecond = static_cast<WORD>(parts.tm_sec < 60 ? parts.tm_sec : 59);
  t.wMilliseconds = static_cast<WORD>(ts.tv_nsec / 1000000);
  return t;
}

ULONGLONG ClockReadTicks() {
  ClockState& c = TheClock();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!c.fake) return ClockRealMonotonicMs();
  // Each read returns the current value and then adds 1 ms, so two reads in a row give 1000000 and
  // 1000001.
  return kFakeTickBase + c.fakeMs++;
}

SYSTEMTIME ClockNow(bool local) {
  ClockState& c = TheClock();
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    // The fake time is the same whether local or system time is asked for.
    if (c.fake) return ClockFromEpochMs(c.fakeStartEpochMs + static_cast<long long>(c.fakeMs));
  }
  return ClockRealTime(local);
}

}  // namespace

// The DWORD value keeps only the low 32 bits of the tick count and so wraps around.
DWORD GetTickCount() { return static_cast<DWORD>(ClockReadTicks()); }
ULONGLONG GetTickCount64() { return ClockReadTicks(); }
DWORD timeGetTime() { return static_cast<DWORD>(ClockReadTicks()); }
void GetLocalTime(LPSYSTEMTIME time) { *time = ClockNow(true); }
void GetSystemTime(LPSYSTEMTIME time) { *time = ClockNow(false); }

void Sleep(DWORD milliseconds) {
  ClockState& c = TheClock();
  double scale = 1.0;
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    // On the installing thread, Sleep only moves the fake clock and returns at once.
    if (c.fake && c.owner == std::this_thread::get_id()) {
      c.fakeMs += milliseconds;
      return;
    }
    if (c.fake) scale = c.workerSleepScale;
  }
  if (milliseconds == INFINITE) {
    // An infinite sleep never returns; it waits in day-long steps.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
  }
  // The scale applies only to other threads under the fake clock. For example, 100 ms at scale 0.5
  // sleeps for 50000 µs, and a scale of 0 sleeps for nothing.
  std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(milliseconds * 1000.0 * scale)));
}

namespace zurerer {

void Clock::UseFakeClock(const SYSTEMTIME& localStart) {
  ClockState& c = TheClock();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.fake = true;
  c.fakeMs = 0;
  c.owner = std::this_thread::get_id();
  // The start fields are turned into milliseconds since 1970 in the fake local time, with no
  // time-zone offset.
  c.fakeStartEpochMs = ClockDaysFromCivil(localStart.wYear, localStart.wMonth, localStart.wDay) * 86400000 +
                       localStart.wHour * 3600000LL + localStart.wMinute * 60000LL + localStart.wSecond * 1000LL +
                       localStart.wMilliseconds;
}

void Clock::UseRealClock() {
  ClockState& c = TheClock();
  std::lock_guard<std::mutex> lock(c.mutex);
  // fakeMs and owner are kept; the next UseFakeClock resets them.
  c.fake = false;
}

bool Clock::IsFake() {
  ClockState& c = TheClock();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.fake;
}

void Clock::Advance(DWORD milliseconds) {
  ClockState& c = TheClock();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (c.fake) c.fakeMs += milliseconds;
}

ULONGLONG Clock::Milliseconds() {
  ClockState& c = TheClock();
  std::lock_guard<std::mutex> lock(c.mutex);
  // Unlike ClockReadTicks, this read does not add 1 ms.
  return c.fake ? kFakeTickBase + c.fakeMs : ClockRealMonotonicMs();
}

LONGLONG Clock::UnixTime() {
  ClockState& c = TheClock();
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    // Integer division truncates toward zero, so partial seconds are dropped.
    if (c.fake) return (c.fakeStartEpochMs + static_cast<long long>(c.fakeMs)) / 1000;
  }
  return static_cast<LONGLONG>(std::time(nullptr));
}

void Clock::SetWorkerSleepScale(double factor) {
  ClockState& c = TheClock();
  std::lock_guard<std::mutex> lock(c.mutex);
  // Negative factors become 0.
  c.workerSleepScale = factor < 0 ? 0 : factor;
}

}  // namespace zurerer
