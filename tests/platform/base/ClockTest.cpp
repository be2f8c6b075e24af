/*
 * Tests the fake clock that replaces the system time and tick calls, plus the debug output sink.
 * The fixture installs a fake start half a second before a leap day in SetUp and restores the real
 * clock in TearDown. Tick reads and sleeps on the installing thread move the fake time, while
 * worker threads sleep in scaled real time.
 */
#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/base/DebugOutput.h"

namespace {

class FakeClock : public testing::Test {
 protected:
  void SetUp() override {
    SYSTEMTIME start{};
    start.wYear = 2024;
    start.wMonth = 2;
    start.wDay = 28;
    start.wHour = 23;
    start.wMinute = 59;
    start.wSecond = 59;
    start.wMilliseconds = 500;
    zurerer::Clock::UseFakeClock(start);
  }
  void TearDown() override { zurerer::Clock::UseRealClock(); }
};

}  // namespace

TEST_F(FakeClock, LocalTimeMovesOnlyWhenAdvancedAcrossALeapDay) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  EXPECT_EQ(t.wYear, 2024);
  EXPECT_EQ(t.wMonth, 2);
  EXPECT_EQ(t.wDay, 28);
  EXPECT_EQ(t.wDayOfWeek, 3);  // a Wednesday
  EXPECT_EQ(t.wMilliseconds, 500);
  // Half a second crosses midnight into the leap day.
  zurerer::Clock::Advance(500);
  GetLocalTime(&t);
  EXPECT_EQ(t.wMonth, 2);
  EXPECT_EQ(t.wDay, 29);
  EXPECT_EQ(t.wDayOfWeek, 4);
  EXPECT_EQ(t.wHour, 0);
  EXPECT_EQ(t.wMinute, 0);
  EXPECT_EQ(t.wSecond, 0);
  zurerer::Clock::Advance(86400000);
  GetSystemTime(&t);
  EXPECT_EQ(t.wMonth, 3);
  EXPECT_EQ(t.wDay, 1);
  EXPECT_EQ(zurerer::Clock::UnixTime(), 1709251200);  // 2024-03-01 00:00:00
}

TEST_F(FakeClock, TickReadsAdvanceSoBusyWaitsEnd) {
  ULONGLONG before = zurerer::Clock::Milliseconds();
  EXPECT_EQ(zurerer::Clock::Milliseconds(), before);  // reading for timers does not move the clock
  DWORD start = GetTickCount();
  int reads = 0;
  while (GetTickCount() - start < 400) ++reads;
  EXPECT_LE(reads, 400);  // each read moved the clock by 1 ms
  DWORD t = timeGetTime();
  Sleep(250);  // on the installing thread: advances instead of waiting
  // Sleep adds 250 ms, and the read that set t added 1 more.
  EXPECT_EQ(timeGetTime() - t, 251u);
  zurerer::Clock::Advance(1000);
  // The total covers the advance, the milliseconds moved by the reads during the busy wait, and
  // the sleep.
  EXPECT_GE(zurerer::Clock::Milliseconds() - before, 1000u + 402u + 250u);

  // A worker sleeps in (scaled) real time and leaves the fake clock alone.
  zurerer::Clock::SetWorkerSleepScale(0);
  ULONGLONG fake = zurerer::Clock::Milliseconds();
  // A scale of 0 makes the worker's 60-second sleep return at once, without touching the fake
  // time.
  std::thread([] { Sleep(60000); }).join();
  EXPECT_EQ(zurerer::Clock::Milliseconds(), fake);
  zurerer::Clock::SetWorkerSleepScale(1);
}

TEST(Clock, RealClockIsMonotonic) {
  EXPECT_FALSE(zurerer::Clock::IsFake());
  DWORD a = GetTickCount();
  Sleep(20);
  DWORD b = GetTickCount();
  // Allows 1 ms for tick rounding below the 20 ms slept.
  EXPECT_GE(b - a, 19u);
  EXPECT_LT(b - a, 5000u);
}

TEST(DebugOutput, SinkKeepsTheTextSent) {
  zurerer::ClearDebugOutput();
  OutputDebugStringW(u"first\r\n");
  OutputDebugStringW(nullptr);
  OutputDebugStringW(u"\u4E2D\r\n");
  EXPECT_EQ(zurerer::DebugOutputText(), u"first\r\n\u4E2D\r\n");
  zurerer::ClearDebugOutput();
  EXPECT_EQ(zurerer::DebugOutputText(), u"");
}
