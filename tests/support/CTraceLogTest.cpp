/*
 * Tests CTraceLog through a subclass whose settings turn on every level. The tests check the exact
 * bytes of each entry and what the mask and the enabled flag suppress. They also check the switch
 * to a new file at midnight, the global g_pTraceLog pointer and the CatchProtocol wrapper
 * RunGuarded. The fixture removes the Log folder, starts a fake clock two seconds before midnight
 * and clears the captured debug output. The file names are then fixed by the log name and the fake
 * clock's day.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/base/Clock.h"
#include "platform/base/DebugOutput.h"
#include "support/CTraceLog.h"
#include "support/CatchProtocol.h"
#include "tests/harness/TestEnvironment.h"

namespace {

class TestLog : public CTraceLog {
 public:
  LPCWSTR GetLogName() override { return u"Zurerer"; }
  // These settings replace whatever bLoadSettings would otherwise read: run mode 1, every mask bit
  // set and logging enabled.
  BOOL bLoadSettings() override {
    m_nRunMode = 1;
    m_dwTraceMask = 0xFFFFFFFF;
    m_bEnabled = 1;
    return TRUE;
  }
};

class TraceLogTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(LogFolder());
    SYSTEMTIME start = {2026, 12, 6, 12, 23, 59, 58, 0};
    zurerer::Clock::UseFakeClock(start);
    zurerer::ClearDebugOutput();
  }
  void TearDown() override { zurerer::Clock::UseRealClock(); }

  static std::string LogFolder() { return zurerer::test::ProgramFolder() + "/Log"; }
  static std::string Read(const std::string& name) {
    std::ifstream in(LogFolder() + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The file for the fake clock's starting day, named from GetLogName and the date.
  static constexpr const char* kToday = "Zurerer_2026-12-12.log";
};

TEST_F(TraceLogTest, EntriesAreWrittenByteForByte) {
  TestLog log;
  ASSERT_TRUE(log.bInitialize());
  struct Case {
    DWORD level;
    LPCWSTR text, cls, method, file;
    int line;
    LPCWSTR extra;
    const char* bytes;
  };
  // Each entry begins with the fake time. A file name adds "FileName: ... Line: n" and a CRLF, and
  // a line of -1 leaves the Line part out. Format specifiers in the text are written literally.
  // With a null text the "=" part is dropped. Text is narrowed to single bytes: é becomes 0xE9,
  // each CJK character becomes '?', and the surrogate pair of U+1F600 becomes a single '?'.
  const Case cases[] = {
      {TRACE_CALL_FAIL, u"open failed", nullptr, nullptr, u"Board.cpp", 12, nullptr,
       "23:59:58 FileName: Board.cpp Line: 12\r\n[Call Fail]=open failed\r\n"},
      {TRACE_PROMPT, u"x", nullptr, nullptr, u"Board.cpp", -1, nullptr, "23:59:58 FileName: Board.cpp\r\n[Prompt]=x\r\n"},
      {0x40, u"t", u"CView", u"OnDraw", nullptr, -1, u"more", "23:59:58 [OtherCView::OnDraw::more=t\r\n"},
      {TRACE_FUNC_ENTRY, nullptr, u"", u"vPumpMessages", nullptr, -1, nullptr, "23:59:58 [Func Entry]::vPumpMessages\r\n"},
      {TRACE_OTHER_ERROR, u"100%s %d done", nullptr, nullptr, nullptr, -1, nullptr,
       "23:59:58 [Other Error]=100%s %d done\r\n"},
      {TRACE_FATAL, u"caf\u00e9 \u4e2d\u6587 end", nullptr, nullptr, nullptr, -1, nullptr,
       "23:59:58 [Fatal]=caf\xe9 ?? end\r\n"},
      {TRACE_FATAL, u"smile \U0001F600!", nullptr, nullptr, nullptr, -1, nullptr, "23:59:58 [Fatal]=smile ?!\r\n"},
  };
  std::string expected;
  for (const Case& c : cases) {
    EXPECT_TRUE(log.bWriteLog(c.level, c.text, c.cls, c.method, c.file, c.line, c.extra));
    expected += c.bytes;
  }
  EXPECT_EQ(Read(kToday), expected);
}

TEST_F(TraceLogTest, NothingIsWrittenOutsideTheMaskOrWhileDisabled) {
  TestLog log;
  // Before bInitialize, bWriteLog still returns TRUE but writes nothing.
  EXPECT_TRUE(log.bWriteLog(TRACE_EXCEPTION, u"off", nullptr, nullptr, nullptr, -1, nullptr));
  ASSERT_TRUE(log.bInitialize());
  log.m_dwTraceMask = 0;
  for (DWORD level : {TRACE_FUNC_ENTRY, TRACE_EXCEPTION, TRACE_FATAL, DWORD{0x40}})
    EXPECT_TRUE(log.bWriteLog(level, u"masked", nullptr, nullptr, nullptr, -1, nullptr));
  log.m_dwTraceMask = TRACE_FATAL;
  EXPECT_TRUE(log.bWriteLog(TRACE_EXCEPTION, u"masked", nullptr, nullptr, nullptr, -1, nullptr));
  // No suppressed entry creates the Log folder, even though every call above returned TRUE.
  EXPECT_FALSE(std::filesystem::exists(LogFolder()));
}

TEST_F(TraceLogTest, FirstEntryAfterMidnightGoesToTheNewDaysFile) {
  TestLog log;
  ASSERT_TRUE(log.bInitialize());
  log.bWriteLog(TRACE_PROMPT, u"before", nullptr, nullptr, nullptr, -1, nullptr);
  // 2000 ms take the clock from 23:59:58 to 00:00:00 of the next day, so the second entry opens
  // that day's file.
  zurerer::Clock::Advance(2000);
  log.bWriteLog(TRACE_PROMPT, u"after", nullptr, nullptr, nullptr, -1, nullptr);

  EXPECT_EQ(Read(kToday), "23:59:58 [Prompt]=before\r\n");
  EXPECT_EQ(Read("Zurerer_2026-12-13.log"), "00:00:00 [Prompt]=after\r\n");
}

TEST_F(TraceLogTest, EntryWhoseFileCannotBeOpenedIsLost) {
  TestLog log;
  ASSERT_TRUE(log.bInitialize());
  { std::ofstream blocker(LogFolder()); }  // a file where the folder should be
  EXPECT_TRUE(log.bWriteLog(TRACE_PROMPT, u"lost", nullptr, nullptr, nullptr, -1, nullptr));
  EXPECT_TRUE(std::filesystem::is_regular_file(LogFolder()));
  EXPECT_EQ(std::filesystem::file_size(LogFolder()), 0u);
  std::filesystem::remove(LogFolder());
}

TEST_F(TraceLogTest, LogPointerFollowsTheLogObject) {
  EXPECT_EQ(g_pTraceLog, nullptr);
  {
    TestLog log;
    EXPECT_EQ(g_pTraceLog, &log);
    // These are the values before bInitialize, which show that the constructor registers
    // g_pTraceLog without calling bLoadSettings. The destructor clears the pointer again.
    EXPECT_EQ(log.m_nRunMode, 0);
    EXPECT_EQ(log.m_dwTraceMask, 0xFFFFFFFFu);
    EXPECT_EQ(log.m_bPopupMsgbox, 1);
    EXPECT_EQ(log.m_bEnabled, 0);
  }
  EXPECT_EQ(g_pTraceLog, nullptr);
}

class TestSehException : public seh_exception_base {
 public:
  const char* get_reason() const override { return "bad access"; }
  DWORD get_code() const override { return 0xC0000005; }
  const EXCEPTION_RECORD* get_record() const override { return &record_; }

 private:
  EXCEPTION_RECORD record_ = {0xC0000005, 0, nullptr, reinterpret_cast<PVOID>(0x1234abcd), 0, {}};
};

TEST_F(TraceLogTest, CatchProtocolReportsEachKindOfException) {
  TestLog log;
  ASSERT_TRUE(log.bInitialize());

  // RunGuarded returns the fallback value when the callable throws. An int and a thrown
  // CUserException pointer both log only "Exception At: class::method". A std::exception adds its
  // reason, and an empty class name leaves "::vSplit". The SEH object adds its reason, its code in
  // hex and the record's address. The call that returns 7 writes nothing.
  EXPECT_EQ(zurerer::RunGuarded(u"CDlgItemResizer", u"Resize", -1, []() -> int { throw 42; }), -1);
  EXPECT_EQ(zurerer::RunGuarded(u"", u"vSplit", FALSE, []() -> BOOL { throw std::runtime_error("bad split"); }),
            FALSE);
  zurerer::RunGuarded(u"CSharedMemory", u"Write", []() { throw TestSehException(); });
  EXPECT_EQ(zurerer::RunGuarded(u"CFoo", u"Bar", 0, []() -> int { throw new CUserException; }), 0);
  EXPECT_EQ(zurerer::RunGuarded(u"CFoo", u"Bar", 0, [] { return 7; }), 7);

  EXPECT_EQ(Read(kToday),
            "23:59:58 [Exception]=Exception At: CDlgItemResizer::Resize\r\n\r\n"
            "23:59:58 [Exception]=Exception Reason: bad split; At: ::vSplit\r\n\r\n"
            "23:59:58 [Exception]CSharedMemory::Write=Caught SEH_Exception. Reason: bad access; Erro Code: "
            "c0000005\r\n; Address: 1234abcd\r\n"
            "23:59:58 [Exception]=Exception At: CFoo::Bar\r\n\r\n");
  // The same messages go to the debug output with plain line feeds. After the SEH address no line
  // feed follows, so the next message runs straight on.
  EXPECT_EQ(zurerer::DebugOutputText(),
            u"Exception At: CDlgItemResizer::Resize\n"
            u"Exception Reason: bad split; At: ::vSplit\n"
            u"Caught SEH_Exception. Reason: bad access; Erro Code: c0000005\n; Address: 1234abcd"
            u"Exception At: CFoo::Bar\n");
}

TEST_F(TraceLogTest, CatchProtocolIsSilentWithoutALogObject) {
  // Without a log object, RunGuarded still returns the fallback. It writes no debug output and
  // creates no folder.
  EXPECT_EQ(zurerer::RunGuarded(u"CFoo", u"Bar", 3, []() -> int { throw 1; }), 3);
  EXPECT_EQ(zurerer::DebugOutputText(), u"");
  EXPECT_FALSE(std::filesystem::exists(LogFolder()));
}

}  // namespace
