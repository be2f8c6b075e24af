/*
 * Tests reading and writing INI-style profile files through the private-profile calls. The helpers
 * write and read raw bytes, so each test can set up a file in any encoding and compare the exact
 * bytes written back. The tests cover lookup rules, UTF-16 and UTF-8 byte order marks, in-place
 * edits that keep a file's layout and encoding, and writes refused because the result would not
 * read back as written.
 */
#include "platform/base/Profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/base/Errors.h"
#include "platform/base/WideString.h"
#include "tests/harness/TestEnvironment.h"

using zurerer::FromUtf8;

namespace {

// Profile files are placed under the test root directory.
std::u16string ProfilePath(const char* name) { return FromUtf8(zurerer::test::TestRoot() + "/" + name); }

void WriteProfileBytes(const std::u16string& path, const std::string& bytes) {
  std::ofstream(zurerer::ToUtf8(path), std::ios::binary) << bytes;
}

std::string ReadProfileBytes(const std::u16string& path) {
  std::ifstream in(zurerer::ToUtf8(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builds a UTF-16 little-endian file image: the FF FE byte order mark, then each code unit with
// its low byte first.
std::string Utf16Le(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// The default passed to every lookup has two trailing spaces, so the cases can show that they are
// trimmed. The buffer is pre-filled with '#' so a missing terminator would show up.
std::u16string Read(LPCWSTR section, LPCWSTR key, const std::u16string& path, DWORD size = 2048) {
  std::u16string buffer(size, u'#');
  DWORD n = GetPrivateProfileStringW(section, key, u"dflt  ", buffer.data(), size, path.c_str());
  // The call must place a zero right after the returned count, where the '#' fill would otherwise
  // remain.
  EXPECT_EQ(buffer[n], 0);
  return buffer.substr(0, n);
}

// The file mixes a comment, padded keys, quoted values, a line without '=', a padded section name
// and a second section whose name differs from the first only in case.
const char kLanguageFile[] =
    "; a comment line\r\n"
    "[Language]\r\n"
    "Language = 2052\r\n"
    "  FontName=\"SimSun\"  \r\n"
    "FontSize='12'\r\n"
    "Odd=\"half\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "\r\n"
    "[ Text ]\r\n"
    "100=Hello\\nWorld\r\n"
    "language=not this one\r\n"
    "[language]\r\n"
    "Language=1033\r\n";

}  // namespace

TEST(Profile, ReadsWithTheUsualRules) {
  std::u16string path = ProfilePath("lang.lng");
  WriteProfileBytes(path, kLanguageFile);
  struct Case {
    const char16_t* section;
    const char16_t* key;
    const char16_t* expected;
  } cases[] = {
      {u"Language", u"Language", u"2052"},       // white space around the '=' trimmed; first section wins
      {u"LANGUAGE", u"language", u"2052"},       // names are case-insensitive
      {u"Language", u"FontName", u"SimSun"},     // one pair of double quotes stripped
      {u"Language", u"FontSize", u"12"},         // and of single quotes
      {u"Language", u"Odd", u"\"half"},          // an unpaired quote stays
      {u"Language", u"Empty", u""},
      {u"Language", u"NoEquals", u""},
      {u"Text", u"100", u"Hello\\nWorld"},       // the section name is trimmed; backslash-n is two characters
      {u"Text", u"Missing", u"dflt"},            // the default loses its trailing spaces
      {u"Nowhere", u"100", u"dflt"},
      {u"Language", u"; a comment line", u"dflt"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.section, c.key, path), c.expected) << zurerer::ToUtf8(c.key);
  // A missing file gives the default, trimmed like any other default.
  EXPECT_EQ(Read(u"Language", u"Language", ProfilePath("absent.ini")), u"dflt");
  EXPECT_EQ(Read(u"Language", u"FontName", path, 4), u"Sim");  // cut to size - 1

  // The integer form parses the value and reads 0 for text without digits. A missing key or an
  // empty value gives the default.
  EXPECT_EQ(GetPrivateProfileIntW(u"Language", u"Language", 7, path.c_str()), 2052u);
  EXPECT_EQ(GetPrivateProfileIntW(u"Language", u"FontName", 7, path.c_str()), 0u);
  EXPECT_EQ(GetPrivateProfileIntW(u"Language", u"Missing", 7, path.c_str()), 7u);
  EXPECT_EQ(GetPrivateProfileIntW(u"Language", u"Empty", 7, path.c_str()), 7u);
  EXPECT_EQ(GetPrivateProfileIntW(u"Main", u"Language", 1033, ProfilePath("absent.ini").c_str()), 1033u);

  WCHAR list[64];
  // Section names come back as zero-terminated strings followed by one more zero; n counts up to
  // that final zero, so n + 1 units cover the list. Names appear as written, after trimming, so
  // both spellings of Language are listed.
  DWORD n = GetPrivateProfileSectionNamesW(list, 64, path.c_str());
  EXPECT_EQ(std::u16string(list, n + 1), std::u16string(u"Language\0Text\0language\0", 24));
  // A null key lists the key names of the section, including NoEquals, which has no '='.
  n = GetPrivateProfileStringW(u"Language", nullptr, u"", list, 64, path.c_str());
  EXPECT_EQ(std::u16string(list, n + 1),
            std::u16string(u"Language\0FontName\0FontSize\0Odd\0Empty\0NoEquals\0", 47));
  // With room for 7 units the list is cut to 5 characters of the first name and two zeros, and the
  // call returns 5, the size minus 2.
  n = GetPrivateProfileSectionNamesW(list, 7, path.c_str());
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(std::u16string(list, 7), std::u16string(u"Langu\0\0", 7));
}

TEST(Profile, ReadsUtf16AndUtf8Files) {
  std::u16string text = u"[Text]\r\n1=\u4E2D\u6587\r\n2=caf\u00E9\r\n";
  std::u16string utf16 = ProfilePath("utf16.lng");
  WriteProfileBytes(utf16, Utf16Le(text));
  EXPECT_EQ(Read(u"text", u"1", utf16), u"\u4E2D\u6587");
  std::u16string utf8 = ProfilePath("utf8.lng");
  // EF BB BF is the UTF-8 byte order mark.
  WriteProfileBytes(utf8, "\xEF\xBB\xBF" + zurerer::ToUtf8(text));
  EXPECT_EQ(Read(u"Text", u"2", utf8), u"caf\u00E9");
  // A file is read again on every call.
  WriteProfileBytes(utf8, "[Text]\n2=changed\n");
  EXPECT_EQ(Read(u"Text", u"2", utf8), u"changed");
}

TEST(Profile, WritesCreateReplaceInPlaceAndKeepTheEncoding) {
  std::u16string config = ProfilePath("Config.ini");
  ASSERT_TRUE(WritePrivateProfileStringW(u"Main", u"Language", u"2052", config.c_str()));
  // Writing to a missing file creates it with the section and key, using CR LF line ends.
  EXPECT_EQ(ReadProfileBytes(config), "[Main]\r\nLanguage=2052\r\n");
  ASSERT_TRUE(WritePrivateProfileStringW(u"MAIN", u"language", u"1033", config.c_str()));
  // The existing section matches without regard to case and keeps its spelling, while the key line
  // is rewritten with the new spelling.
  EXPECT_EQ(ReadProfileBytes(config), "[Main]\r\nlanguage=1033\r\n");

  struct Case {
    std::string before;
    const char16_t *section, *key, *value;
    std::string after;
  } cases[] = {
      // replaced in place, the rest untouched
      {"; keep\n[A]\nx = 1\ny=2\n\n[B]\nx=3\n", u"A", u"X", u"9", "; keep\n[A]\nX=9\ny=2\n\n[B]\nx=3\n"},
      // a new key goes after the section's last key, before its blank lines
      {"[A]\nx=1\n\n[B]\n", u"a", u"z", u"5", "[A]\nx=1\nz=5\n\n[B]\n"},
      // a new key at the end of a file without a final line end
      {"[A]\r\nx=1", u"A", u"z", u"5", "[A]\r\nx=1\r\nz=5\r\n"},
      // a new section at the end
      {"[A]\nx=1\n", u"C", u"k", u"v", "[A]\nx=1\n[C]\nk=v\n"},
      // a NULL value removes the key, a NULL key the section
      {"[A]\nx=1\ny=2\n", u"A", u"x", nullptr, "[A]\ny=2\n"},
      {"[A]\nx=1\n[B]\ny=2\n", u"A", nullptr, nullptr, "[B]\ny=2\n"},
  };
  std::u16string path = ProfilePath("edit.ini");
  for (const Case& c : cases) {
    // Each row rewrites the file from scratch, so the rows do not depend on one another.
    WriteProfileBytes(path, c.before);
    EXPECT_TRUE(WritePrivateProfileStringW(c.section, c.key, c.value, path.c_str())) << c.before;
    EXPECT_EQ(ReadProfileBytes(path), c.after) << c.before;
  }

  std::u16string utf16 = ProfilePath("keep16.ini");
  WriteProfileBytes(utf16, Utf16Le(u"[Main]\r\nLanguage=0\r\n"));
  // A file that starts as UTF-16 is written back as UTF-16.
  ASSERT_TRUE(WritePrivateProfileStringW(u"Main", u"Language", u"\u4E2D", utf16.c_str()));
  EXPECT_EQ(ReadProfileBytes(utf16), Utf16Le(u"[Main]\r\nLanguage=\u4E2D\r\n"));
}

TEST(Profile, RefusesWritesThatCouldNotBeReadBack) {
  std::u16string path = ProfilePath("inject.ini");
  WriteProfileBytes(path, "[Main]\r\nLanguage=1\r\n");
  struct Case {
    const char16_t *section, *key, *value;
  } cases[] = {
      {u"Main", u"Language", u"1\r\n[Other]"}, {u"Ma]in", u"k", u"v"}, {u"Main", u"k\n", u"v"}, {u"Main", u"a=b", u"v"},
      {u"", u"k", u"v"},
  };
  // Each row would put a line break or a bracket into a section, a line end or '=' into a key, or
  // use an empty section name, and any of these would read back differently. Each call fails with
  // ERROR_INVALID_PARAMETER and leaves the file unchanged.
  for (const Case& c : cases) {
    EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, path.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_EQ(ReadProfileBytes(path), "[Main]\r\nLanguage=1\r\n");
  // A missing file is not made just to remove something from it.
  std::u16string absent = ProfilePath("never.ini");
  // Removing a key from a missing file reports success without creating the file.
  EXPECT_TRUE(WritePrivateProfileStringW(u"Main", u"Language", nullptr, absent.c_str()));
  // For the absent file, the section-name call with a null buffer returns 0.
  EXPECT_EQ(GetPrivateProfileSectionNamesW(nullptr, 0, absent.c_str()), 0u);
  EXPECT_EQ(ReadProfileBytes(absent), "");
}
