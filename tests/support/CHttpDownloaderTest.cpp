/*
 * Tests CHttpDownloader against LocalHttpServer, which records the head of each request it
 * receives and answers with a canned HttpAnswer. The fixture opens an online session and passes
 * its own URL string, byte array and size to Download. Download rewrites the URL string (it adds
 * the scheme and takes on the redirect target), so the tests read the URL back afterwards. They
 * check the result codes: 0 success, 2 unparsable URL, 5 redirect not followed, 6 failure, 8 and 9
 * for some statuses. They also check the status and error fields, and how many requests each retry
 * path costs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/base/WideString.h"
#include "support/CHttpDownloader.h"
#include "support/InternetSession.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using zurerer::test::HttpAnswer;
using zurerer::test::LocalHttpServer;
using zurerer::test::MakeHttpAnswer;

// Takes the text between the first two spaces of a request line, so "GET /a HTTP/1.0" gives "/a".
// It returns an empty string if either space is missing.
std::string RequestPath(const std::string& head) {
  size_t start = head.find(' ');
  size_t end = head.find(' ', start + 1);
  return start == std::string::npos || end == std::string::npos ? std::string() : head.substr(start + 1, end - start - 1);
}

std::string Body(const CByteArray& data) {
  return std::string(reinterpret_cast<const char*>(data.GetData()), static_cast<size_t>(data.GetSize()));
}

class HttpDownloaderTest : public testing::Test {
 protected:
  void SetUp() override {
    // Requests to the local server never go through a proxy of the machine running the tests.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
      ::unsetenv(name);
    downloader.m_nPause = 0;
    ASSERT_EQ(downloader.Open(FALSE), 0);
  }

  int Fetch(const std::string& url, BOOL follow = TRUE) {
    // The URL goes through the member strUrl because Download writes the final or redirected URL
    // back into it.
    strUrl = CString(url.c_str());
    return downloader.Download(strUrl, data, size, follow);
  }

  CHttpDownloader downloader;
  CString strUrl;
  CByteArray data;
  DWORD size = 0;
};

TEST_F(HttpDownloaderTest, RequestLineAndHeadersOfAUrlWithoutScheme) {
  LocalHttpServer server([](const std::string&) { return MakeHttpAnswer(200, "OK", "[P]\r\nVersion=V1\r\n"); });
  std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());

  // The fragment "#part" is kept in strUrl but left out of the request line. The 17 bytes are
  // "[P]" (3), CRLF (2), "Version=V1" (10) and CRLF (2).
  EXPECT_EQ(Fetch(hostPort + "/dir/update.ini?x=1#part"), 0);

  EXPECT_EQ(Body(data), "[P]\r\nVersion=V1\r\n");
  EXPECT_EQ(size, 17u);
  EXPECT_EQ(downloader.m_nStatus, 200);
  EXPECT_EQ(strUrl.ToUtf8(), "http://" + hostPort + "/dir/update.ini?x=1#part");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0], "GET /dir/update.ini?x=1 HTTP/1.0\r\nHost: " + hostPort +
                                      "\r\nUser-Agent: Davider Izidudi\r\n\r\n");
}

TEST_F(HttpDownloaderTest, RedirectsAreFollowedOnTheSameServerAndPort) {
  // The handler needs the server's own base URL for the absolute redirect. It reaches the server
  // through this pointer, which is set after construction and before the first request.
  LocalHttpServer* self = nullptr;
  LocalHttpServer server([&self](const std::string& head) {
    std::string path = RequestPath(head);
    if (path == "/a") return MakeHttpAnswer(302, "Found", "", {"Location: b/c.ini"});
    if (path == "/b/c.ini") return MakeHttpAnswer(301, "Moved", "", {"Location: " + self->BaseUrl() + "/d.ini"});
    if (path == "/d.ini") return MakeHttpAnswer(303, "See Other", "", {"Location: /e.ini"});
    return MakeHttpAnswer(200, "OK", "done");
  });
  self = &server;

  // The chain covers three kinds of target. The relative "b/c.ini" from "/a" resolves to
  // "/b/c.ini", then comes a full URL, then the root-relative "/e.ini". Each of 302, 301 and 303
  // is followed.
  EXPECT_EQ(Fetch(server.BaseUrl() + "/a"), 0);

  EXPECT_EQ(Body(data), "done");
  EXPECT_EQ(strUrl.ToUtf8(), server.BaseUrl() + "/e.ini");
  std::vector<std::string> paths;
  for (const std::string& head : server.Requests()) paths.push_back(RequestPath(head));
  EXPECT_EQ(paths, (std::vector<std::string>{"/a", "/b/c.ini", "/d.ini", "/e.ini"}));
}

TEST_F(HttpDownloaderTest, RedirectNotFollowedHandsTheTargetBack) {
  LocalHttpServer server([](const std::string&) { return MakeHttpAnswer(302, "Found", "", {"Location: /new.ini"}); });

  EXPECT_EQ(Fetch(server.BaseUrl() + "/old.ini", FALSE), 5);

  EXPECT_EQ(strUrl.ToUtf8(), server.BaseUrl() + "/new.ini");
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(HttpDownloaderTest, RedirectToALocalFileIsRefused) {
  LocalHttpServer server(
      [](const std::string&) { return MakeHttpAnswer(302, "Found", "", {"Location: file:///etc/passwd"}); });
  downloader.m_nTries = 2;

  // The file: target is refused, so no data arrives and strUrl keeps the URL that was asked for.
  EXPECT_EQ(Fetch(server.BaseUrl() + "/a"), 6);

  EXPECT_EQ(data.GetSize(), 0);
  EXPECT_EQ(strUrl.ToUtf8(), server.BaseUrl() + "/a");
  EXPECT_EQ(downloader.m_dwError, ERROR_HTTP_REDIRECT_FAILED);
  // Two HTTP attempts, then the direct opening, which refuses the redirect as well.
  EXPECT_EQ(server.Requests().size(), 3u);
}

struct StatusCase {
  int status;
  std::string body;
  int tries;
  int result;
  size_t requests;
  const char* error;  // expected error text, or null
};

class HttpDownloaderStatusTest : public HttpDownloaderTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(HttpDownloaderStatusTest, ResultCodeAndAttempts) {
  const StatusCase& c = GetParam();
  LocalHttpServer server([&c](const std::string&) { return MakeHttpAnswer(c.status, "Status", c.body); });
  downloader.m_nTries = c.tries;

  EXPECT_EQ(Fetch(server.BaseUrl() + "/u.ini"), c.result);

  EXPECT_EQ(server.Requests().size(), c.requests);
  if (c.error) EXPECT_EQ(downloader.m_strError.ToUtf8(), c.error);
}

// An attempt that fails with 6 is repeated leniently (any status is read), and when that fails as
// well the URL is opened directly: with 10 tries an empty 200 answer costs 15 requests.
INSTANTIATE_TEST_SUITE_P(
    Statuses, HttpDownloaderStatusTest,
    testing::Values(StatusCase{404, "gone", 10, 8, 10, nullptr}, StatusCase{504, "", 2, 8, 2, nullptr},
                    StatusCase{401, "", 10, 9, 1, "Proxy authentication required."},
                    StatusCase{407, "", 10, 9, 1, "Proxy authentication required."},
                    StatusCase{200, "", 10, 6, 15, nullptr}, StatusCase{500, "", 2, 6, 3, nullptr},
                    StatusCase{500, "error page", 2, 0, 2, nullptr}));

TEST_F(HttpDownloaderTest, UrlThatCannotBeTakenApartGivesTwo) {
  // The three URLs are an empty one, one with a port above 65535 and one with an unknown scheme.
  // Each is rejected with 2 and the same message.
  for (const char* url : {"", "http://127.0.0.1:99999/x", "unknown://host/x"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(Fetch(url), 2);
    EXPECT_EQ(downloader.m_strError.ToUtf8(), "The URL is empty or does not contain a known Internet service type.");
  }
}

TEST_F(HttpDownloaderTest, FtpUrlIsOpenedDirectlyWithoutAnHttpRequest) {
  LocalHttpServer server([](const std::string&) { return MakeHttpAnswer(200, "OK", "x"); });
  downloader.m_nTries = 1;

  EXPECT_EQ(Fetch("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/u.ini"), 6);

  ASSERT_EQ(server.Requests().size(), 1u);
  // The server gets one connection, but its head holds no HTTP GET, and no HTTP status is
  // recorded.
  EXPECT_EQ(server.Requests()[0].find("GET"), std::string::npos);
  EXPECT_EQ(downloader.m_nStatus, 0);
}

TEST_F(HttpDownloaderTest, HttpsUrlIsNeverFetchedAsPlainHttp) {
  LocalHttpServer server([](const std::string&) { return MakeHttpAnswer(200, "OK", "plain"); });
  downloader.m_nTries = 1;

  EXPECT_EQ(Fetch("https://127.0.0.1:" + std::to_string(server.Port()) + "/u.ini"), 6);

  ASSERT_FALSE(server.Requests().empty());
  // Whatever reaches the plain server never begins as a GET, and none of its plain answer ends up
  // in data.
  for (const std::string& head : server.Requests()) EXPECT_NE(head.rfind("GET ", 0), 0u);
  EXPECT_EQ(data.GetSize(), 0);
}

TEST_F(HttpDownloaderTest, CancelEndsAStalledDownloadPromptly) {
  // The second field of HttpAnswer makes the server hold the connection without answering, so the
  // download stalls until Cancel.
  LocalHttpServer server([](const std::string&) { return HttpAnswer{"", true}; });
  int result = -1;
  auto start = std::chrono::steady_clock::now();
  // result is written on the worker thread and read only after join, which orders the two
  // accesses.
  std::thread worker([&] { result = Fetch(server.BaseUrl() + "/u.ini"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  downloader.Cancel();
  worker.join();

  EXPECT_EQ(result, 6);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(downloader.m_dwError, ERROR_INTERNET_OPERATION_CANCELLED);
}

TEST_F(HttpDownloaderTest, OfflineSessionIsReopenedOnline) {
  LocalHttpServer server([](const std::string&) { return MakeHttpAnswer(200, "OK", "online"); });
  // Passing TRUE opens the session offline, in place of the online one from SetUp.
  ASSERT_EQ(downloader.Open(TRUE), 0);

  // The offline session has nothing to answer from (error 2): everything is closed, the session
  // opened again online, and the next attempt fetches the file.
  EXPECT_EQ(Fetch(server.BaseUrl() + "/u.ini"), 0);

  EXPECT_EQ(Body(data), "online");
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(HttpDownloaderTest, DownloadWithoutSessionFailsAtOnce) {
  downloader.CloseAll();
  // With every handle closed first, the download fails with 6, which is checked without starting
  // any server.
  EXPECT_EQ(Fetch("http://127.0.0.1:1/x"), 6);
}

}  // namespace
