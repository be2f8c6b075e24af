/*
 * Unit tests for small support helpers: string splitting, path splitting, exception names,
 * exception codes for fatal signals, system error texts, the program's version strings, and the
 * message pump timed by a fake clock. Most tests are tables of inputs and expected outputs run
 * under SCOPED_TRACE, so a failure names its case. The pump test counts one user message in its
 * own window procedure, posts five of them per case and drains the rest afterwards.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "support/CPathSplitter.h"
#include "support/CStringUtil.h"
#include "support/ExceptionCodes.h"
#include "support/SystemHelpers.h"
#include "tests/harness/TestEnvironment.h"

namespace {

// Converts the array to UTF-8 strings in order, so whole lists can be compared with EXPECT_EQ.
std::vector<std::string> Pieces(const CStringArray& list) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(list[i].ToUtf8());
  return out;
}

TEST(CStringUtil, SplitKeepsEmptyMiddlePiecesButNoEmptyLastPiece) {
  struct Case {
    const char* text;
    const char* delimiter;
    std::vector<std::string> pieces;
  };
  // Per the table, an empty piece between two delimiters is kept and a trailing empty piece is
  // dropped. An empty text yields no pieces, and a delimiter that never occurs, or an empty
  // delimiter, gives the whole text back as one piece.
  const Case cases[] = {
      {"1, 5, 25, 0", ", ", {"1", "5", "25", "0"}},
      {"a, , b", ", ", {"a", "", "b"}},
      {"a, b, ", ", ", {"a", "b"}},
      {", a", ", ", {"", "a"}},
      {"", ", ", {}},
      {"abc", "|", {"abc"}},
      {"abc", "", {"abc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CStringArray list;
    CStringUtil().vSplit(CString(c.text), CString(c.delimiter), list);
    EXPECT_EQ(Pieces(list), c.pieces);
  }
}

TEST(CStringUtil, SplitAppendsToTheList) {
  // The list is not cleared first, so the new pieces go after "old".
  CStringArray list;
  list.Add(CString("old"));
  CStringUtil().vSplit(CString("x;y"), CString(";"), list);
  EXPECT_EQ(Pieces(list), (std::vector<std::string>{"old", "x", "y"}));
}

TEST(CPathSplitter, JoinsTheChosenParts) {
  struct Case {
    const char* path;
    UINT flags;
    const char* result;
  };
  // By the table, flag 1 selects the drive (empty for a POSIX path), 2 the folder with its
  // trailing separator, 4 the name without extension and 8 the extension with its dot. So 3 is
  // drive plus folder and 12 is name plus extension. "/a.b/c" shows that a dot inside a folder
  // name is not taken as the extension.
  const Case cases[] = {
      {"/opt/zurerer/app.exe", 3, "/opt/zurerer/"},
      {"/opt/zurerer/app.exe", 12, "app.exe"},
      {"/opt/zurerer/app.exe", 4, "app"},
      {"/opt/zurerer/app.exe", 8, ".exe"},
      {"C:\\Program Files\\Zurerer\\app.exe", 1, "C:"},
      {"C:\\Program Files\\Zurerer\\app.exe", 3, "C:\\Program Files\\Zurerer\\"},
      {"/a.b/c", 12, "c"},
      {"noext", 15, "noext"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(CPathSplitter().Split(CString(c.path), c.flags).ToUtf8(), c.result);
  }
}

TEST(CPathSplitter, LongPartsAreNeverCut) {
  // A 900-character folder and a 1000-character name make a path over 1900 characters long; both
  // parts must come back whole.
  std::string folder = "/" + std::string(900, 'f') + "/";
  std::string name = std::string(1000, 'n');
  CString path((folder + name + ".lng").c_str());
  EXPECT_EQ(CPathSplitter().Split(path, 3).ToUtf8(), folder);
  EXPECT_EQ(CPathSplitter().Split(path, 12).ToUtf8(), name + ".lng");
}

TEST(ExceptionCodes, NamesOfTheTableAndOthers) {
  // Named codes come from the helper's table; an unlisted code and zero both fall back to "Other
  // Exception".
  EXPECT_STREQ(GetExceptionName(0xC0000005), "EXCEPTION_ACCESS_VIOLATION");
  EXPECT_STREQ(GetExceptionName(0x80000001), "EXCEPTION_GUARD_PAGE");
  EXPECT_STREQ(GetExceptionName(0xC00000FD), "EXCEPTION_STACK_OVERFLOW");
  EXPECT_STREQ(GetExceptionName(0xC0000094), "EXCEPTION_INT_DIVIDE_BY_ZERO");
  EXPECT_STREQ(GetExceptionName(0xC0000097), "Other Exception");
  EXPECT_STREQ(GetExceptionName(0), "Other Exception");
}

TEST(ExceptionCodes, FatalSignalsStandForTheirCodes) {
  // Each fatal signal, together with its si_code, maps to the matching exception code; a signal
  // with no mapping, such as SIGTERM, gives 0.
  EXPECT_EQ(zurerer::ExceptionCodeFromSignal(SIGSEGV, SEGV_MAPERR), EXCEPTION_ACCESS_VIOLATION);
  EXPECT_EQ(zurerer::ExceptionCodeFromSignal(SIGFPE, FPE_INTDIV), EXCEPTION_INT_DIVIDE_BY_ZERO);
  EXPECT_EQ(zurerer::ExceptionCodeFromSignal(SIGFPE, FPE_FLTDIV), EXCEPTION_FLT_DIVIDE_BY_ZERO);
  EXPECT_EQ(zurerer::ExceptionCodeFromSignal(SIGILL, ILL_ILLOPC), EXCEPTION_ILLEGAL_INSTRUCTION);
  EXPECT_EQ(zurerer::ExceptionCodeFromSignal(SIGBUS, BUS_OBJERR), EXCEPTION_IN_PAGE_ERROR);
  EXPECT_EQ(zurerer::ExceptionCodeFromSignal(SIGTERM, 0), 0u);
}

TEST(SystemHelpers, LastErrorTextOfKnownAndUnknownCodes) {
  // GetLastErrorText returns the system message for the thread's last error, including its line
  // end, and stores that code in its out parameter. An unknown code gives an empty text, but the
  // code is still reported.
  DWORD code = 0;
  SetLastError(2);
  EXPECT_EQ(GetLastErrorText(code).ToUtf8(), "The system cannot find the file specified.\r\n");
  EXPECT_EQ(code, 2u);
  SetLastError(0x12345);
  EXPECT_EQ(GetLastErrorText(code).ToUtf8(), "");
  EXPECT_EQ(code, 0x12345u);
}

}  // namespace

namespace {

TEST(SystemHelpers, VersionStringsOfTheProgram) {
  CString product(u"p"), internal(u"i"), version(u"v");
  // With a null path the call reads the running program's own version data. The preset values
  // prove that all three strings were overwritten; the version comes back in its comma-separated
  // form.
  ASSERT_TRUE(bGetVersionStrings(nullptr, nullptr, product, internal, version));
  EXPECT_EQ(product.ToUtf8(), "Zurerer");
  EXPECT_EQ(version.ToUtf8(), "1, 5, 25, 0");
  EXPECT_FALSE(internal.IsEmpty());
}

TEST(SystemHelpers, FileWithoutVersionInformationLeavesTheStrings) {
  // A file that exists but has no version data, and a path that does not exist, must both make the
  // call fail without touching the preset "p", "i" and "v".
  std::string other = zurerer::test::ProgramFolder() + "/notes.txt";
  { std::ofstream(other) << "x"; }
  for (const std::string& path : {other, zurerer::test::ProgramFolder() + "/missing.exe"}) {
    CString product(u"p"), internal(u"i"), version(u"v");
    EXPECT_FALSE(bGetVersionStrings(CString(path.c_str()), nullptr, product, internal, version));
    EXPECT_EQ(product.ToUtf8() + internal.ToUtf8() + version.ToUtf8(), "piv");
  }
}

}  // namespace

#include "platform/base/Clock.h"
#include "platform/window/WinUser.h"

namespace {

// Counts the WM_USER + 1 messages that reach PumpTestProc; it is reset before each case.
int g_pumpDispatched = 0;

LRESULT CALLBACK PumpTestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 1) ++g_pumpDispatched;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(SystemHelpers, PumpDispatchesOneMessagePerPass) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = PumpTestProc;
  wc.lpszClassName = u"PumpTestWindow";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, u"PumpTestWindow", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // The fake clock makes the time spent in vPumpMessages exact, so the table can pin the
  // milliseconds it advances.
  zurerer::Clock::UseFakeClock(SYSTEMTIME{2026, 12, 6, 12, 10, 0, 0, 0});
  struct Case {
    int wait;
    int passes;
    ULONGLONG slept;
  };
  // Each case gives a wait, how many of the five posted messages get dispatched, and how far the
  // fake clock moves. For example, a wait of 0 still does one pass and 5 ms, a wait of 6 moves 10
  // ms, and a wait of 25 dispatches three messages over 30 ms.
  for (const Case& c : {Case{25, 3, 30}, Case{5, 1, 5}, Case{0, 1, 5}, Case{6, 1, 10}}) {
    SCOPED_TRACE(c.wait);
    for (int i = 0; i < 5; ++i) PostMessageW(window, WM_USER + 1, 0, 0);
    g_pumpDispatched = 0;
    ULONGLONG start = zurerer::Clock::Milliseconds();
    vPumpMessages(c.wait);
    EXPECT_EQ(g_pumpDispatched, c.passes);
    EXPECT_EQ(zurerer::Clock::Milliseconds() - start, c.slept);
    MSG msg;
    // Leftover messages are removed so the next case starts with exactly five.
    while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) {
    }
  }
  // Switches back to the real clock so later tests do not run on fake time.
  zurerer::Clock::UseRealClock();
  DestroyWindow(window);
}

}  // namespace
