// The new-version check of the panel against a local web server, the notice it shows for a
// different version, and where the notice's link leads.
#include <unistd.h>

#include <string>
#include <vector>

#include "app/CAppContext.h"
#include "platform/base/Clock.h"
#include "platform/base/Errors.h"
#include "platform/base/Registry.h"
#include "platform/base/WideString.h"
#include "platform/services/ServicesTesting.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "support/CUpdateChecker.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CDlgControl.h"
#include "tools/CNotifyPopupWnd.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;
namespace st = zurerer::services::testing;
using zurerer::test::LocalHttpServer;
using zurerer::test::MakeHttpAnswer;

namespace {

// The address the notice falls back to whenever the given link is refused.
constexpr char16_t kProductPage[] = u"https://zurerer.example/";
constexpr char16_t kNoticeText[] =
    u"New version of Zurerer is available,\n \t\t\t\t\t\t\t\t\tclick here for more information.";

TEST(UpdateNotice, TheVersionTextUsesOnlyThePiecesThereAre) {
  const struct {
    const char16_t* productVersion;
    const char16_t* text;
  } rows[] = {{u"1, 5, 25, 0", u"V1.5.25"}, {u"1, 5, 25", u"V1.5.25"}, {u"1, 5", u"V1.5"}, {u"2", u"V2"}, {u"", u"V"}};
  // At most the first three comma-separated pieces are joined with dots after a "V". "1, 5, 25, 0"
  // and "1, 5, 25" both give V1.5.25, and an empty version gives just "V".
  for (const auto& r : rows) EXPECT_EQ(CDlgControl::VersionText(r.productVersion), CString(r.text)) << Utf8(r.productVersion);
}

TEST(UpdateNotice, TheLinkIsTakenOnlyAsAnAbsoluteWebAddress) {
  const struct {
    const char16_t* newVerFile;
    const char16_t* opened;
  } rows[] = {
      {u"https://zurerer.example/v1.6", u"https://zurerer.example/v1.6"},
      {u"http://downloads.example/zurerer?v=1.6", u"http://downloads.example/zurerer?v=1.6"},
      {u"HTTPS://Zurerer.Example/", u"HTTPS://Zurerer.Example/"},
      {u"", kProductPage},
      {u"/usr/bin/xterm", kProductPage},
      {u"file:///etc/passwd", kProductPage},
      {u"https:///no-host", kProductPage},
      {u"https://", kProductPage},
      {u"smb://server/share/setup", kProductPage},
      {u"https://zurerer.example/\nx", kProductPage},
      {u"https://zurerer.example/\x7f", kProductPage},
      {u"www.zurerer.example", kProductPage},
  };
  // Only http or https, in either case, with a non-empty host and no control characters, is kept
  // as given. An empty value, a plain path, file, smb, a missing host, a newline, DEL or a bare
  // host name each fall back to the product page.
  for (const auto& r : rows) EXPECT_EQ(CNotifyPopupWnd::LinkTarget(r.newVerFile), CString(r.opened)) << Utf8(r.newVerFile);
}

class UpdateCheck : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    // The handler reads answer_ when each request arrives, so a test can set its answer after
    // SetUp.
    server_ = std::make_unique<LocalHttpServer>([this](const std::string&) { return MakeHttpAnswer(200, "OK", answer_); });
    SetUpdateUrl(zurerer::FromUtf8(server_->BaseUrl()));
  }
  // The stored address and the checker's link are cleared before the base TearDown destroys the
  // windows. The server stops last.
  void TearDown() override {
    SetUpdateUrl(u"");
    theUpdateChecker().m_strNewVerFile.Empty();
    ToolsTest::TearDown();
    server_.reset();
  }
  // An empty URL deletes the value. Otherwise the REG_SZ size counts the terminating char16_t: an
  // 8-character address takes 18 bytes.
  static void SetUpdateUrl(const std::u16string& url) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Zurerer", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (url.empty())
      RegDeleteValueW(key, u"UpdateUrl");
    else
      RegSetValueExW(key, u"UpdateUrl", 0, REG_SZ, reinterpret_cast<const BYTE*>(url.c_str()),
                     static_cast<DWORD>((url.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
  }
  // The option is written before the panel is created, and the pump lets the new panel settle.
  void Make(bool check) {
    GetAppContext()->m_option.m_bCheckNewVersion = check ? TRUE : FALSE;
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    wt::PumpMessages();
  }
  // Advances the fake clock one second at a time with a pump after each, so every timer due in the
  // span fires in order.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) {
      zurerer::Clock::Advance(1000);
      wt::PumpMessages();
    }
  }
  // The check's thread posts its message when it is done; waits a generous while for the request.
  bool WaitForRequests(std::size_t n) {
    // Polls for up to 2000 x 5 ms of real time, because the request comes from another thread. It
    // succeeds only with exactly n requests.
    for (int i = 0; i < 2000 && server_->Requests().size() < n; ++i) usleep(5000);
    return server_->Requests().size() == n;
  }
  // Waits for the check under way to end: a second check (on this thread) waits for it first.
  void FinishTheCheck() {
    // The second check asks "/again" on the same server, giving V1.5.25 as the version.
    theUpdateChecker().bCheckNewVersion(FALSE, u"Zurerer", zurerer::FromUtf8(server_->BaseUrl() + "/again").c_str(),
                                        u"V1.5.25");
    wt::PumpMessages();
  }
  static CNotifyPopupWnd* Notice() {
    // Finds the notice by its title and maps it to its permanent object. It gives nullptr when
    // there is no window or the window is not a CNotifyPopupWnd.
    HWND found = FindWindowW(nullptr, u"Zurerer Update");
    return found ? dynamic_cast<CNotifyPopupWnd*>(CWnd::FromHandlePermanent(found)) : nullptr;
  }

  std::unique_ptr<LocalHttpServer> server_;
  std::string answer_;
  CDlgControl* panel_ = nullptr;  // deletes itself with its window
};

TEST_F(UpdateCheck, OneRequestAMinuteAfterTheStartAndANoticeForADifferentVersion) {
  answer_ = "[Zurerer]\r\nVersion=V1.6.0\r\nNewVerFile=https://zurerer.example/v1.6\r\n";
  Make(true);
  // No request is made at 59 seconds; the 60th second starts exactly one.
  Seconds(59);
  EXPECT_TRUE(server_->Requests().empty());
  Seconds(1);
  ASSERT_TRUE(WaitForRequests(1));
  EXPECT_EQ(server_->Requests()[0].rfind("GET /product/updatecn.ini HTTP/1.0\r\n", 0), 0u) << server_->Requests()[0];
  CNotifyPopupWnd* notice = nullptr;
  // Sleeps for the checker's thread and pumps so that its posted message is handled and the notice
  // created.
  for (int i = 0; i < 2000 && (notice = Notice()) == nullptr; ++i) {
    usleep(5000);
    wt::PumpMessages();
  }
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Params().m_strText, CString(kNoticeText));
  EXPECT_EQ(notice->Params().m_strURL, CString(u"https://zurerer.example/v1.6"));
  EXPECT_EQ(notice->GetOwner(), panel_);

  const HWND shown = notice->m_hWnd;
  // Still open after 50 seconds and gone by 75, with no second request made in the following
  // minute.
  Seconds(50);
  EXPECT_TRUE(IsWindow(shown));
  Seconds(25);
  EXPECT_FALSE(IsWindow(shown)) << "the notice closes itself a minute after it is shown";
  Seconds(60);
  EXPECT_EQ(server_->Requests().size(), 1u) << "the check runs once per start";
}

TEST_F(UpdateCheck, TheSameVersionInOtherLettersShowsNothing) {
  // "v1.5.25" differs only in case from the running version. No notice appears and no
  // WM_NEW_VERSION is left queued for the panel.
  answer_ = "[Zurerer]\r\nVersion=v1.5.25\r\nNewVerFile=https://zurerer.example/v1.6\r\n";
  Make(true);
  Seconds(60);
  ASSERT_TRUE(WaitForRequests(1));
  FinishTheCheck();
  EXPECT_EQ(Notice(), nullptr);
  MSG posted{};
  EXPECT_FALSE(PeekMessageW(&posted, panel_->m_hWnd, WM_NEW_VERSION, WM_NEW_VERSION, PM_NOREMOVE));
}

TEST_F(UpdateCheck, ANoticeWithoutAWebAddressLinksToTheProductPage) {
  // The link is set directly and WM_NEW_VERSION is sent without any check. A Windows file path is
  // not a web address, so the product page is used.
  theUpdateChecker().m_strNewVerFile = u"C:\\setup.exe";
  Make(false);
  panel_->SendMessage(WM_NEW_VERSION);
  CNotifyPopupWnd* notice = Notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Params().m_strURL, CString(kProductPage));

  // The link opens the page with the system's opener and closes the notice.
  st::ClearSpawnedPrograms();
  const CPoint link = notice->GetLinkRect().CenterPoint();
  const HWND shown = notice->m_hWnd;
  notice->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(link.x, link.y));
  wt::PumpMessages();
  EXPECT_EQ(st::SpawnedPrograms(), (std::vector<std::vector<std::string>>{{"xdg-open", "https://zurerer.example/"}}));
  EXPECT_FALSE(IsWindow(shown));
}

TEST_F(UpdateCheck, ANoticeWithoutAutoCloseStaysUntilItIsClosed) {
  Make(false);
  // With auto close off the notice has the warning icon, stays open through 600 fake seconds, and
  // closes only when its close button is clicked.
  panel_->ShowPopupMsg(u"Zurerer Update", u"stays", FALSE, 60, 2, u"");
  CNotifyPopupWnd* notice = Notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Params().m_hIcon, LoadIconW(nullptr, IDI_WARNING));
  EXPECT_NE(notice->SendMessage(WM_GETICON, ICON_SMALL), 0);
  const HWND shown = notice->m_hWnd;
  Seconds(600);
  EXPECT_TRUE(IsWindow(shown));
  const CPoint close = notice->GetCloseButtonRect().CenterPoint();
  notice->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(close.x, close.y));
  wt::PumpMessages();
  EXPECT_FALSE(IsWindow(shown));
}

TEST_F(UpdateCheck, WithTheOptionOffOrNoAddressNothingIsAsked) {
  // With the option off, 61 seconds pass with no request. With the option on but no stored
  // address, nothing is asked either.
  Make(false);
  Seconds(61);
  panel_->DestroyWindow();
  SetUpdateUrl(u"");
  Make(true);
  Seconds(61);
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_EQ(Notice(), nullptr);
}

}  // namespace
