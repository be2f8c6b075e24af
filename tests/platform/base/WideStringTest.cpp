#include "platform/base/WideString.h"

#include <gtest/gtest.h>

using zurerer::FromUtf8;
using zurerer::ToUtf8;

TEST(WideString, Utf8RoundTripsTextAndRawBytesOfFileNames) {
  struct Case {
    std::string bytes;
    std::u16string wide;
  } cases[] = {
      {"abc", u"abc"},
      {"\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"bad\xFFname", u"bad\xDCFFname"},          // a byte that is not UTF-8
      {"\xC0\xAF", u"\xDCC0\xDCAF"},              // an overlong slash stays two raw bytes
      {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},    // an encoded surrogate is not text
      {"trunc\xE4\xB8", u"trunc\xDCE4\xDCB8"},    // cut in the middle of a sequence
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FromUtf8(c.bytes), c.wide) << c.bytes;
    EXPECT_EQ(ToUtf8(c.wide), c.bytes) << c.bytes;
  }
  EXPECT_EQ(ToUtf8(std::u16string(u"\xD800x")), "\xEF\xBF\xBDx");  // a lone high surrogate
}

TEST(WideString, CaseInsensitiveCompareFoldsBeyondAscii) {
  EXPECT_EQ(_tcsicmp(u"Language", u"LANGUAGE"), 0);
  EXPECT_EQ(_tcsicmp(u"\u00C4pfel", u"\u00E4PFEL"), 0);
  EXPECT_EQ(_tcsicmp(u"\u0416", u"\u0436"), 0);
  EXPECT_LT(_tcsicmp(u"abc", u"ABD"), 0);
  EXPECT_EQ(_tcsnicmp(u"EditBox", u"editor", 4), 0);
  EXPECT_EQ(_tcsicmp(nullptr, u""), 0);
}

TEST(WideString, CopyFunctionsStayInsideTheBuffer) {
  WCHAR buf[4] = {u'x', u'x', u'x', u'x'};
  lstrcpynW(buf, u"abcdef", 4);
  EXPECT_EQ(std::u16string(buf), u"abc");
  LPCWSTR path = u"a/b/c";
  EXPECT_EQ(_tcsrchr(path, u'/'), path + 3);
  EXPECT_EQ(_tcschr(path, u'/'), path + 1);
  EXPECT_EQ(_tcschr(path, u'\0'), path + 5);
}
