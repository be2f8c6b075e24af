#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/Errors.h"
#include "platform/base/Locale.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/VersionInfo.h"
#include "platform/base/WideString.h"
#include "tests/harness/TestEnvironment.h"

TEST(Locale, LanguageIdComesFromTheLocaleName) {
  struct Case {
    const char* locale;
    LANGID id;
  } cases[] = {
      {"zh_CN.UTF-8", 2052}, {"zh_TW.UTF-8", 1028}, {"en_US", 1033}, {"en_GB.ISO-8859-1", 2057},
      {"de_DE@euro", 1031},  {"zh", 2052},          {"fr_LU", 1036}, {"C.UTF-8", 1033},
      {"POSIX", 1033},       {"", 1033},            {nullptr, 1033},
  };
  for (const Case& c : cases) EXPECT_EQ(zurerer::LangIdFromLocaleName(c.locale), c.id) << (c.locale ? c.locale : "null");

  ::setenv("LANG", "en_US.UTF-8", 1);
  ::setenv("LC_MESSAGES", "zh_CN.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultLangID(), 2052);
  ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
  EXPECT_EQ(GetUserDefaultUILanguage(), 1028);
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(GetSystemDefaultLangID(), 1033);
  ::setenv("LANG", "C.UTF-8", 1);
}

TEST(CodePage, AnsiIsUtf8AndSizesFollowThePlatform) {
  const char* text = "caf\xC3\xA9 \xFF";
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 7);  // with the terminating zero
  WCHAR wide[8];
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 8), 7);
  EXPECT_EQ(std::u16string(wide), u"caf\u00E9 \xDCFF");
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 3, wide, 8), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 6), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(MultiByteToWideChar(936, 0, text, -1, wide, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  char narrow[16];
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr), 8);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, 16, nullptr, nullptr), 8);
  EXPECT_STREQ(narrow, text);  // the raw byte comes back
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u4E2D", 1, narrow, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

