/*
 * Tests how environment locale settings become language ids, date pictures and the user's short
 * date, and how the ANSI code page converts text. Language ids depend on which of LC_ALL,
 * LC_MESSAGES and LANG is set. Date pictures are built from strftime-style formats, and the short
 * date uses the format of the effective time locale. Tests that change the environment finish by
 * unsetting the other variables and setting LANG to C.UTF-8, so later tests start from the same
 * state.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/Errors.h"
#include "platform/base/Locale.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/VersionInfo.h"
#include "platform/base/WideString.h"
#include "tests/harness/TestEnvironment.h"
#include "tests/harness/TestLocales.h"

TEST(Locale, LanguageIdComesFromTheLocaleName) {
  struct Case {
    const char* locale;
    LANGID id;
  } cases[] = {
      {"zh_CN.UTF-8", 2052}, {"zh_TW.UTF-8", 1028}, {"en_US", 1033}, {"en_GB.ISO-8859-1", 2057},
      {"de_DE@euro", 1031},  {"zh", 2052},          {"fr_LU", 1036}, {"C.UTF-8", 1033},
      {"POSIX", 1033},       {"", 1033},            {nullptr, 1033},
  };
  // Encoding and modifier suffixes are ignored, and a bare language or an unlisted region such as
  // fr_LU still yields an id. C, POSIX, an empty name and null all give 1033, the same id as
  // en_US.
  for (const Case& c : cases) EXPECT_EQ(zurerer::LangIdFromLocaleName(c.locale), c.id) << (c.locale ? c.locale : "null");

  ::setenv("LANG", "en_US.UTF-8", 1);
  ::setenv("LC_MESSAGES", "zh_CN.UTF-8", 1);
  // LC_MESSAGES outranks LANG for the user language, and LC_ALL outranks both for the UI language.
  EXPECT_EQ(GetUserDefaultLangID(), 2052);
  ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultUILanguage(), 1028);
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  // With only LANG left, set to en_US.UTF-8, the system language reads 1033.
  EXPECT_EQ(GetSystemDefaultLangID(), 1033);
  ::setenv("LANG", "C.UTF-8", 1);
}

TEST(Locale, DatePicturesComeFromDateFormats) {
  struct Case {
    const char* format;
    std::u16string picture;  // empty: the format cannot be shown as a picture
  } cases[] = {
      {"%d.%m.%Y", u"dd.MM.yyyy"},
      {"%m/%d/%Y", u"MM/dd/yyyy"},
      {"%d/%m/%y", u"dd/MM/yy"},
      {"%F", u"yyyy-MM-dd"},
      {"%D", u"MM/dd/yy"},
      {"%-d.%-m.%Y", u"d.M.yyyy"},
      {"%e-%m-%Y", u"d-MM-yyyy"},
      {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", u"yyyy\u5E74MM\u6708dd\u65E5"},
      {"100%% %d", u"100% dd"},
      {"%a %d %b %Y", u""},  // day and month names
      {"%Ey", u""},          // another era
      {"%d de %m", u"dd' de 'MM"},  // letters are quoted, else they would read as fields
      {"%d'%m", u"dd''''MM"},
      {"%Y. %m. %d.", u"yyyy. MM. dd."},
      {"%d.%m.%", u""},
      {"%d\xE5\xB9", u""},  // a cut UTF-8 sequence
      {"", u""},
      {nullptr, u""},
  };
  // Field codes become picture letters. %- and %e give an unpadded day or month, and %% becomes a
  // literal percent sign. Literal text containing letters is wrapped in single quotes, and a quote
  // character is doubled inside quotes. Day or month names, eras, a trailing lone % or a cut UTF-8
  // sequence make the whole picture empty.
  for (const Case& c : cases)
    EXPECT_EQ(zurerer::DatePictureFromFormat(c.format), c.picture) << (c.format ? c.format : "null");
}

TEST(Locale, ShortDateFollowsTheUsersTimeLocale) {
  // Both locales must be installed for the rows below; otherwise the test stops and prints the
  // hint.
  ASSERT_TRUE(zurerer::test::UseTestLocale("de_DE.UTF-8")) << zurerer::test::kTestLocaleHint;
  ASSERT_TRUE(zurerer::test::UseTestLocale("en_US.UTF-8")) << zurerer::test::kTestLocaleHint;
  struct Case {
    const char* all;
    const char* time;
    const char* lang;
    std::u16string picture;
  } cases[] = {
      {nullptr, nullptr, "C.UTF-8", u"yyyy-MM-dd"},
      {nullptr, nullptr, "POSIX", u"yyyy-MM-dd"},
      {nullptr, nullptr, nullptr, u"yyyy-MM-dd"},
      {nullptr, nullptr, "de_DE.UTF-8", u"dd.MM.yyyy"},
      {nullptr, nullptr, "en_US.UTF-8", u"MM/dd/yyyy"},
      {nullptr, "de_DE.UTF-8", "en_US.UTF-8", u"dd.MM.yyyy"},
      {"C", "de_DE.UTF-8", "en_US.UTF-8", u"yyyy-MM-dd"},
      {"en_US.UTF-8", "de_DE.UTF-8", "C.UTF-8", u"MM/dd/yyyy"},
      {nullptr, nullptr, "xx_YY.UTF-8", u"yyyy-MM-dd"},  // not installed
  };
  // A null value unsets the variable, so each row fully defines LC_ALL, LC_TIME and LANG on its
  // own.
  auto set = [](const char* variable, const char* value) {
    if (value) ::setenv(variable, value, 1);
    else ::unsetenv(variable);
  };
  for (const Case& c : cases) {
    set("LC_ALL", c.all);
    set("LC_TIME", c.time);
    set("LANG", c.lang);
    zurerer::test::LocaleLookupGuard guard;
    // The rows show the precedence LC_ALL over LC_TIME over LANG. A C, POSIX, unset or uninstalled
    // locale falls back to yyyy-MM-dd.
    EXPECT_EQ(zurerer::UserShortDatePicture(), c.picture)
        << (c.all ? c.all : "-") << " " << (c.time ? c.time : "-") << " " << (c.lang ? c.lang : "-");
  }
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_TIME");
  ::setenv("LANG", "C.UTF-8", 1);
}

TEST(CodePage, AnsiIsUtf8AndSizesFollowThePlatform) {
  // The text is valid UTF-8 followed by a lone 0xFF byte, which is not valid UTF-8.
  const char* text = "caf\xC3\xA9 \xFF";
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 7);  // with the terminating zero
  WCHAR wide[8];
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 8), 7);
  // The invalid byte becomes the single unit 0xDCFF. That makes seven units: c, a, f, the accented
  // e, a space, 0xDCFF and the terminator.
  EXPECT_EQ(std::u16string(wide), u"caf\u00E9 \xDCFF");
  // An explicit length of 3 converts without adding a terminator, so the count is 3.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 3, wide, 8), 3);
  // Six units cannot hold the seven needed.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 6), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // Only the ANSI and UTF-8 pages are accepted; any other code page is a parameter error.
  EXPECT_EQ(MultiByteToWideChar(936, 0, text, -1, wide, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  char narrow[16];
  // Back in narrow form the accented e takes two bytes and 0xDCFF one, giving 8 with the
  // terminator.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr), 8);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, 16, nullptr, nullptr), 8);
  EXPECT_STREQ(narrow, text);  // the raw byte comes back
  // One CJK character needs three UTF-8 bytes, more than the two given.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u4E2D", 1, narrow, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

