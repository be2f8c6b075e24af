// The About box: its version line from the program's version resource, and link targets that open
// only web and mail addresses.
#include <gtest/gtest.h>

#include "app/CAboutZurerer.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "res/resource.h"

namespace wt = zurerer::window::testing;

// Each case gives the raw ProductVersion text, with parts separated by commas. Only the first
// three parts are kept, joined by dots; fewer parts are kept as they are, and an empty text leaves
// just the prefix.
TEST(AboutBox, TheVersionLineTakesTheFirstThreePartsOfTheProductVersion) {
  struct Case {
    const char16_t* version;
    const char16_t* line;
  };
  const Case cases[] = {
      {u"1, 5, 25, 0", u"Zurerer V1.5.25"},
      {u"2, 0, 1", u"Zurerer V2.0.1"},
      {u"3, 1", u"Zurerer V3.1"},
      {u"7", u"Zurerer V7"},
      {u"", u"Zurerer V"},
  };
  for (const Case& c : cases) EXPECT_EQ(CAboutZurerer::GetVersionLine(c.version), CString(c.line));
}

// Web addresses pass in either letter case, and so does mailto with something after the colon.
// File paths, other schemes, a bare mailto and the empty text all get the fallback target.
TEST(AboutBox, LinksOpenOnlyWebAndMailAddresses) {
  struct Case {
    const char16_t* candidate;
    const char16_t* target;
  };
  const Case cases[] = {
      {u"https://lectures.example/zurerer", u"https://lectures.example/zurerer"},
      {u"HTTP://lectures.example/", u"HTTP://lectures.example/"},
      {u"mailto:help@lectures.example", u"mailto:help@lectures.example"},
      {u"file:///etc/passwd", u"mailto:built-in@example"},
      {u"/usr/bin/xterm", u"mailto:built-in@example"},
      {u"javascript:alert(1)", u"mailto:built-in@example"},
      {u"mailto:", u"mailto:built-in@example"},
      {u"", u"mailto:built-in@example"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CAboutZurerer::SafeLinkTarget(c.candidate, u"mailto:built-in@example"), CString(c.target)) << CString(c.candidate).ToUtf8();
}

// The steps run in order: show the modal dialog, wait up to 1000 ms until it is visible, read the
// version control and both link targets, close with OK, then wait up to 1000 ms for the handle to
// clear.
TEST(AboutBox, ShowsTheVersionAndTheBuiltInLinks) {
  CAboutZurerer about;
  std::u16string version;
  CString web;
  CString mail;
  wt::StepRunner steps;
  steps.Do("show", [&] { about.DoModal(); })
      .WaitUntil("shown", [&] { return about.m_hWnd && IsWindowVisible(about.m_hWnd); }, 1000)
      .Do("read",
          [&] {
            WCHAR text[64] = {};
            GetWindowTextW(GetDlgItem(about.m_hWnd, IDC_ABOUT_VERSION), text, 64);
            version = text;
            web = about.m_btnWeb.GetTarget();
            mail = about.m_btnMail.GetTarget();
          })
      .Do("OK", [&] { about.EndDialog(IDOK); })
      .WaitUntil("closed", [&] { return about.m_hWnd == nullptr; }, 1000);
  // When Run fails, Failures()[0] reports the first step that failed.
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  // The expected line comes from the program's own version resource.
  EXPECT_EQ(version, u"Zurerer V1.5.25");
  EXPECT_EQ(web, CString(u"https://zurerer.example/"));
  EXPECT_EQ(mail, CString(u"mailto:service@zurerer.example"));
}
