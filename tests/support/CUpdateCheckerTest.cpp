/*
 * Drives the update checker against a local HTTP server that serves a version file, then checks
 * the boolean it returns, the fields it stores and the WM_NEW_VERSION messages it posts to a
 * hidden popup window. Each test builds its own server from a handler lambda, points the checker
 * at the server's URL and drains the window's queue to count notifications. A check with FALSE as
 * first argument returns its result directly. A check with TRUE returns FALSE at once and its
 * worker posts later, so that test polls with a deadline. Every check here is expected to leave
 * the TMPDIR folder empty.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/window/WinUser.h"
#include "support/CUpdateChecker.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using zurerer::test::HttpAnswer;
using zurerer::test::LocalHttpServer;
using zurerer::test::MakeHttpAnswer;

class UpdateCheckerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The proxy variables are cleared so the download goes straight to the loopback server, not
    // through a proxy set in the environment.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
      ::unsetenv(name);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"UpdateCheckerTestWindow";
    // SetUp registers the class again for every test and does not check the result; only the
    // window creation is asserted.
    RegisterClassW(&wc);
    window = CreateWindowExW(0, u"UpdateCheckerTestWindow", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override { DestroyWindow(window); }

  // Removes every pending WM_NEW_VERSION for the test window and counts them, so a second
  // notification for one check shows up as a count of 2. Each message must carry zero wParam and
  // lParam.
  int NewVersionMessages() {
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, window, WM_NEW_VERSION, WM_NEW_VERSION, PM_REMOVE)) {
      EXPECT_EQ(msg.wParam, 0u);
      EXPECT_EQ(msg.lParam, 0);
      ++count;
    }
    return count;
  }

  static bool TempFolderIsEmpty() {
    // Confirms that the checker left no temporary copy of the download in TMPDIR.
    const char* tmp = std::getenv("TMPDIR");
    return std::filesystem::is_empty(tmp);
  }

  HWND window = nullptr;
};

struct UpdateCase {
  const char* name;
  std::string ini;
  bool differs;
  const char* latest;
  const char* newVerFile;
  const char* newInfo;
};

TEST_F(UpdateCheckerTest, OneMessageOnlyWhenTheVersionDiffers) {
  // The local version is V1.5.25 in every case. Any difference counts as new, even an older
  // version, but a difference only in letter case does not. A file without the product's section,
  // or with an empty Version, leaves all three strings empty.
  const UpdateCase cases[] = {
      {"newer", "[Zurerer]\r\nVersion=V1.6.0\r\nNewVerFile=https://example.org/setup\r\nNewInfo=Faster boards\r\n",
       true, "V1.6.0", "https://example.org/setup", "Faster boards"},
      {"older counts as new", "[Zurerer]\r\nVersion=V1.0.0\r\n", true, "V1.0.0", "", ""},
      {"same but for case", "[Zurerer]\r\nVersion=v1.5.25\r\nNewInfo=x\r\n", false, "v1.5.25", "", ""},
      {"other section", "[Other]\r\nVersion=V2.0.0\r\n", false, "", "", ""},
      {"empty version", "[Zurerer]\r\nVersion=\r\nNewInfo=x\r\n", false, "", "", ""},
  };
  for (const UpdateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The lambda captures the current case by reference, and the server lives only for this
    // iteration, so each case gets a fresh server.
    LocalHttpServer server([&c](const std::string&) { return MakeHttpAnswer(200, "OK", c.ini); });
    CUpdateChecker checker(window);

    EXPECT_EQ(checker.bCheckNewVersion(FALSE, CString("Zurerer"), CString((server.BaseUrl() + "/product/updatecn.ini").c_str()),
                                       CString("V1.5.25")),
              c.differs ? TRUE : FALSE);

    EXPECT_EQ(NewVersionMessages(), c.differs ? 1 : 0);
    EXPECT_EQ(checker.m_bResult, c.differs ? TRUE : FALSE);
    EXPECT_EQ(checker.m_strLatestVersion.ToUtf8(), c.latest);
    EXPECT_EQ(checker.m_strNewVerFile.ToUtf8(), c.newVerFile);
    EXPECT_EQ(checker.m_strNewInfo.ToUtf8(), c.newInfo);
    EXPECT_TRUE(TempFolderIsEmpty());
  }
}

TEST_F(UpdateCheckerTest, FailedDownloadChangesNothing) {
  LocalHttpServer server([](const std::string&) { return MakeHttpAnswer(401, "Unauthorized", ""); });
  CUpdateChecker checker(window);
  // A value set before the check shows that a 401 answer leaves the earlier fields unchanged.
  checker.m_strNewVerFile = u"kept";

  EXPECT_FALSE(checker.bCheckNewVersion(FALSE, CString("Zurerer"), CString(server.BaseUrl().c_str()), CString("V1")));

  EXPECT_EQ(NewVersionMessages(), 0);
  EXPECT_EQ(checker.m_strNewVerFile.ToUtf8(), "kept");
  EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_F(UpdateCheckerTest, WithoutNotifyWindowTheResultIsKeptButNothingPosted) {
  LocalHttpServer server(
      [](const std::string&) { return MakeHttpAnswer(200, "OK", "[Zurerer]\r\nVersion=V2\r\nNewInfo=i\r\n"); });
  // Built without a window, the checker still stores the result. The peek below uses a null
  // window, so it searches the whole thread queue and shows that no message was posted anywhere.
  CUpdateChecker checker;

  EXPECT_TRUE(checker.bCheckNewVersion(FALSE, CString("Zurerer"), CString(server.BaseUrl().c_str()), CString("V1")));

  EXPECT_EQ(checker.m_strNewInfo.ToUtf8(), "i");
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_NEW_VERSION, WM_NEW_VERSION, PM_REMOVE));
}

TEST_F(UpdateCheckerTest, WorkerThreadPostsTheMessage) {
  LocalHttpServer server(
      [](const std::string&) { return MakeHttpAnswer(200, "OK", "[Zurerer]\r\nVersion=V9\r\n"); });
  CUpdateChecker checker(window);
  // With TRUE the call returns FALSE before any download is done; the result arrives only through
  // the message.
  EXPECT_FALSE(checker.bCheckNewVersion(TRUE, CString("Zurerer"), CString(server.BaseUrl().c_str()), CString("V1")));

  int messages = 0;
  // Polls for up to 10 seconds and stops at the first message found.
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       messages == 0 && std::chrono::steady_clock::now() < until;)
    messages += NewVersionMessages();
  EXPECT_EQ(messages, 1);
  // The fields were stored before the message was posted.
  EXPECT_TRUE(checker.m_bResult);
  EXPECT_EQ(checker.m_strLatestVersion.ToUtf8(), "V9");
}

TEST_F(UpdateCheckerTest, DestroyingTheCheckerEndsAStalledCheckPromptly) {
  // The stall answer keeps the connection open without ever replying, so the check cannot finish
  // on its own.
  LocalHttpServer server([](const std::string&) { return HttpAnswer{"", true}; });
  auto checker = std::make_unique<CUpdateChecker>(window);
  checker->bCheckNewVersion(TRUE, CString("Zurerer"), CString(server.BaseUrl().c_str()), CString("V1"));
  while (server.Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));

  // The loop above waits until the server has recorded a request, so the check is under way before
  // timing starts.
  auto start = std::chrono::steady_clock::now();
  // Destroying the checker must end the stalled check within 3 seconds and must not post a
  // notification for it.
  checker.reset();

  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(NewVersionMessages(), 0);
}

}  // namespace
