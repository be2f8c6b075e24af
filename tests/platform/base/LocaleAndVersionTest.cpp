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

TEST(VersionInfo, ProgramBlockAnswersTheQueriesOfTheVersionStrings) {
  WCHAR module[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
  DWORD handle = 7;
  DWORD size = GetFileVersionInfoSizeW(module, &handle);
  ASSERT_GT(size, 0u);
  EXPECT_EQ(handle, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(module, 0, size, block.data()));

  LPVOID value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(length, 4u);
  WORD* translation = static_cast<WORD*>(value);
  char16_t table[16];
  char ascii[16];
  std::snprintf(ascii, sizeof ascii, "%04x%04x", translation[0], translation[1]);
  EXPECT_STREQ(ascii, "080404b0");
  for (int i = 0; i < 9; ++i) table[i] = static_cast<char16_t>(ascii[i]);

  struct Case {
    const char16_t* name;
    const char16_t* value;
  } cases[] = {{u"ProductName", u"Zurerer"}, {u"InternalName", u"Zurerer"}, {u"ProductVersion", u"1, 5, 25, 0"},
               {u"FileVersion", u"1, 5, 25, 0"}, {u"productname", u"Zurerer"}};
  for (const Case& c : cases) {
    std::u16string query = u"\\StringFileInfo\\" + std::u16string(table) + u"\\" + c.name;
    ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), &value, &length)) << zurerer::ToUtf8(c.name);
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(value)), c.value);
    EXPECT_EQ(length, _tcslen(c.value) + 1);
  }
  EXPECT_FALSE(VerQueryValueW(block.data(), u"\\StringFileInfo\\040904b0\\ProductName", &value, &length));
  EXPECT_FALSE(VerQueryValueW(block.data(), u"\\StringFileInfo\\080404b0\\Comments", &value, &length));
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
  EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(static_cast<VS_FIXEDFILEINFO*>(value)->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(static_cast<VS_FIXEDFILEINFO*>(value)->dwProductVersionMS, 0x00010005u);

  // A damaged block (a child that claims to run past its parent) is refused, not read.
  std::vector<BYTE> damaged = block;
  damaged[0] = 0x40;
  damaged[1] = 0x00;
  EXPECT_FALSE(VerQueryValueW(damaged.data(), u"\\StringFileInfo\\080404b0\\ProductName", &value, &length));

  // Other files have no version block.
  std::u16string other = zurerer::FromUtf8(zurerer::test::TestRoot() + "/fonts.conf");
  EXPECT_EQ(GetFileVersionInfoSizeW(other.c_str(), &handle), 0u);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
  EXPECT_EQ(GetFileVersionInfoSizeW(u"/no/such/file", &handle), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}
