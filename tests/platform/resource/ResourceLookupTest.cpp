// Run-time lookup over the blobs linked into this test: data/Sample.rc and the program's
// res/Zurerer.rc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/VersionInfo.h"
#include "platform/base/WideString.h"
#include "platform/resource/Resources.h"

namespace {

// Loads string `id` from the running module into a 256-unit buffer and uses LoadStringW's return
// value as the length, because that count leaves out the terminator. A missing id returns 0 and so
// gives an empty string.
std::u16string LoadText(UINT id) {
  WCHAR buffer[256];
  int n = LoadStringW(nullptr, id, buffer, 256);
  return std::u16string(buffer, n);
}

// Copies the located resource out of the module. When LockResource yields null, the result is an
// empty vector, so callers compare against an empty vector instead of reading through null.
std::vector<BYTE> LockedBytes(HRSRC found) {
  auto data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  DWORD size = SizeofResource(nullptr, found);
  return data ? std::vector<BYTE>(data, data + size) : std::vector<BYTE>();
}

// The text of entry `index` in a string block.
std::u16string BlockEntry(const std::vector<BYTE>& block, int index) {
  // A string block is a run of entries, each a little-endian WORD count followed by that many
  // UTF-16 units, with empty slots stored as a zero count. Id 100 sits in block 100 / 16 + 1 = 7
  // at entry 4, which is why the tests ask for block 7 and index 100 % 16. The loop ends only on
  // reaching `index`, so `index` must name an entry inside the block.
  std::size_t p = 0;
  for (int i = 0;; ++i) {
    WORD length = static_cast<WORD>(block[p] | (block[p + 1] << 8));
    if (i == index) {
      std::u16string text(length, u'\0');
      std::memcpy(text.data(), block.data() + p + 2, 2 * length);
      return text;
    }
    // Skips this entry: 2 bytes of count plus 2 bytes per unit. A five-unit "First" therefore
    // advances p by 12.
    p += 2 + 2 * length;
  }
}

}  // namespace

// bufferMax counts units including the terminator. "First" with bufferMax 4 copies 3 units plus a
// zero and returns 3, and bufferMax 1 leaves room only for the zero and returns 0. An empty slot
// in an existing block (103) and an id with no block (5000) both return 0.
TEST(LoadStringW, CopiesTruncatesAndTerminates) {
  struct Case {
    UINT id;
    int bufferMax;
    int result;
    std::u16string text;
  } cases[] = {
      {100, 64, 5, u"First"},
      {100, 4, 3, u"Fir"},
      {100, 1, 0, u""},
      {101, 64, 8, u"Gr\u00f6\u00dfe \u4e2d\u6587"},
      {102, 64, 15, u"Say \"hi\" \\ done"},
      {117, 64, 10, u"0123456789"},
      {103, 64, 0, u""},   // empty slot of an existing block
      {5000, 64, 0, u""},  // no block
  };
  for (const Case& c : cases) {
    WCHAR buffer[64];
    // Prefilling with '#' means the string check below passes only if LoadStringW itself wrote the
    // terminator where expected.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(LoadStringW(nullptr, c.id, buffer, c.bufferMax), c.result) << c.id;
    EXPECT_EQ(std::u16string(buffer), c.text) << c.id;
  }
}

// With bufferMax 0 the buffer argument receives a pointer into the resource itself. That text
// carries no terminator, so the length 5 is passed explicitly.
TEST(LoadStringW, ZeroBufferMaxGivesReadOnlyPointer) {
  LPCWSTR text = nullptr;
  EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 100, reinterpret_cast<LPWSTR>(&text), 0), 5);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text, 5), u"First");
  // Clearing the error first makes the check below see only what this call set. An empty slot
  // fails with ERROR_RESOURCE_NAME_NOT_FOUND.
  SetLastError(0);
  EXPECT_EQ(LoadStringW(nullptr, 103, reinterpret_cast<LPWSTR>(&text), 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

// The program's own string table is linked into this test binary, so its ids resolve here. These
// cases show that escapes become CR LF and that format specifiers such as %u stay as written.
TEST(LoadStringW, ProgramStringsAreLinked) {
  EXPECT_EQ(LoadText(28090), u"Page");
  EXPECT_EQ(LoadText(28117), u"Line%u");
  EXPECT_EQ(LoadText(28156), u"Sorry! No custom property.");
  EXPECT_EQ(LoadText(28184), u"Radio0\r\nRadio1\r\nRadio2\r\nRadio3");
  EXPECT_EQ(LoadText(28132), u"*Unknown Action");
  EXPECT_EQ(LoadText(28419), u"Grid%u");
}

TEST(FindResourceW, IdsStringsAndCaseInsensitiveNames) {
  // Expected start of menu 300: a header of two zero WORDs, then the item flags WORD and "&File"
  // as UTF-16 with its terminator.
  std::vector<BYTE> menu{0, 0, 0, 0, 0x90, 0,  // MF_POPUP | MF_END
                          '&', 0, 'F', 0, 'i', 0, 'l', 0, 'e', 0, 0, 0};
  HRSRC byId = FindResourceW(nullptr, MAKEINTRESOURCEW(300), RT_MENU);
  ASSERT_NE(byId, nullptr);
  std::vector<BYTE> bytes = LockedBytes(byId);
  // Only this prefix is compared, because the popup's child items follow it.
  ASSERT_GE(bytes.size(), menu.size());
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + menu.size()), menu);
  // The "#300" text form names the same ordinal and returns the same handle.
  EXPECT_EQ(FindResourceW(nullptr, u"#300", RT_MENU), byId);

  // The name is looked up case-insensitively. The 8 bytes that follow are the raw user-defined
  // data, passed through unchanged.
  HRSRC custom = FindResourceW(nullptr, u"sample", u"COMPSRES");
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(LockedBytes(custom), (std::vector<BYTE>{0x34, 0x12, 7, 0, 0, 0, 'a', 'b'}));
}

// The error tells apart which lookup failed. A missing type gives ERROR_RESOURCE_TYPE_NOT_FOUND
// and a missing name gives ERROR_RESOURCE_NAME_NOT_FOUND. "#" with no digits is neither an ordinal
// nor an existing name.
TEST(FindResourceW, FailuresSetTheirErrors) {
  struct Case {
    LPCWSTR name;
    LPCWSTR type;
    DWORD error;
  } cases[] = {
      {MAKEINTRESOURCEW(301), RT_MENU, ERROR_RESOURCE_NAME_NOT_FOUND},
      {u"SAMPLE", u"NoSuchType", ERROR_RESOURCE_TYPE_NOT_FOUND},
      {u"SAMPLES", u"CompsRes", ERROR_RESOURCE_NAME_NOT_FOUND},
      {u"#", RT_MENU, ERROR_RESOURCE_NAME_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(FindResourceW(nullptr, c.name, c.type), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  SetLastError(0);
  // A handle that is not a loaded module fails with ERROR_INVALID_HANDLE rather than falling back
  // to the executable.
  HMODULE other = reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(0x1234500));
  EXPECT_EQ(FindResourceW(other, MAKEINTRESOURCEW(300), RT_MENU), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetModuleHandleW(u"other.so"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);

  // A handle that FindResourceW never returned gives null or 0 from every accessor.
  HRSRC bogus = reinterpret_cast<HRSRC>(static_cast<UINT_PTR>(0x7777));
  EXPECT_EQ(LoadResource(nullptr, bogus), nullptr);
  EXPECT_EQ(LockResource(bogus), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, bogus), 0u);
  // FreeResource returns FALSE even for a really loaded resource, so freeing changes nothing that
  // callers can observe.
  EXPECT_EQ(FreeResource(LoadResource(nullptr, FindResourceW(nullptr, MAKEINTRESOURCEW(300), RT_MENU))), FALSE);
}

TEST(FindResourceExW, PicksTheAskedLanguageOrPrefersEnglish) {
  WORD chinese = MAKELANGID(0x04, 0x02);
  // The name 7 is the string block number, block 7 holding ids 96 to 111.
  HRSRC zh = FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(7), chinese);
  ASSERT_NE(zh, nullptr);
  EXPECT_EQ(BlockEntry(LockedBytes(zh), 100 % 16), u"\u7b2c\u4e00");

  HRSRC neutral = FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(7), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  ASSERT_NE(neutral, nullptr);
  EXPECT_EQ(BlockEntry(LockedBytes(neutral), 100 % 16), u"First");
  // With no language given, FindResourceW returns the same block that the neutral-language request
  // picks.
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(7), RT_STRING), neutral);

  SetLastError(0);
  // A language that has no block fails with ERROR_RESOURCE_LANG_NOT_FOUND. It does not fall back
  // to another language.
  EXPECT_EQ(FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(7), MAKELANGID(0x07, 0x01)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_LANG_NOT_FOUND);
}

TEST(ProgramVersionInfo, CarriesTheProductStringsAndFixedVersion) {
  std::span<const BYTE> info = zurerer::ProgramVersionInfo();
  // The fixed info starts at offset 40, after the 6-byte header and the padded "VS_VERSION_INFO"
  // key, and is 52 bytes long. 40 + 52 = 92 is therefore the least size that holds it.
  ASSERT_GT(info.size(), 92u);
  EXPECT_EQ(info[0] | (info[1] << 8), static_cast<int>(info.size()));
  auto dword = [&](std::size_t at) {
    return static_cast<DWORD>(info[at] | (info[at + 1] << 8) | (info[at + 2] << 16) | (info[at + 3] << 24));
  };
  // Offset 40 holds the fixed-info signature. Offsets 48 and 52 hold the high and low halves of
  // the file version.
  EXPECT_EQ(dword(40), 0xFEEF04BDu);
  EXPECT_EQ(dword(48), 0x00010005u);  // file version 1.5
  EXPECT_EQ(dword(52), 0x00190000u);  // .25.0
  // Viewing the whole block as UTF-16 lets find() locate keys and values wherever they sit. An odd
  // trailing byte is dropped by size / 2.
  std::u16string text(info.size() / 2, u'\0');
  std::memcpy(text.data(), info.data(), text.size() * 2);
  for (const char16_t* pair : {u"ProductName", u"Zurerer", u"ProductVersion", u"1, 5, 25, 0", u"080404b0",
                               u"InternalName", u"CompanyName", u"FileVersion"})
    EXPECT_NE(text.find(pair), std::u16string::npos) << zurerer::ToUtf8(pair);
}

TEST(ProgramVersionInfo, ReadsThroughVerQueryValueW) {
  std::span<const BYTE> info = zurerer::ProgramVersionInfo();
  std::vector<BYTE> block(info.begin(), info.end());
  LPVOID value = nullptr;
  UINT length = 0;
  // Translation is one language WORD and one code-page WORD. 0x0804 and 1200 (0x04B0) spell the
  // "080404b0" key used in the queries below.
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(length, 4u);
  const WORD* translation = static_cast<const WORD*>(value);
  EXPECT_EQ(translation[0], 0x0804);
  EXPECT_EQ(translation[1], 1200);
  struct Case {
    const char16_t* query;
    const char16_t* text;
  } cases[] = {
      {u"\\StringFileInfo\\080404b0\\ProductName", u"Zurerer"},
      {u"\\StringFileInfo\\080404b0\\InternalName", u"Zurerer"},
      {u"\\StringFileInfo\\080404b0\\ProductVersion", u"1, 5, 25, 0"},
      {u"\\StringFileInfo\\080404b0\\FileVersion", u"1, 5, 25, 0"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(VerQueryValueW(block.data(), c.query, &value, &length)) << zurerer::ToUtf8(c.query);
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(value)), c.text);
    // Length counts characters plus the terminator, so "Zurerer" gives 8.
    EXPECT_EQ(length, std::u16string(c.text).size() + 1);
  }
  // The root path "\\" returns the fixed info, whose size is 52 bytes.
  ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
  EXPECT_EQ(length, 52u);
  EXPECT_EQ(static_cast<const VS_FIXEDFILEINFO*>(value)->dwProductVersionMS, 0x00010005u);
}

namespace {

TEST(ProgramVersionInfo, OnlyTheProgramFileHasABlock) {
  WCHAR module[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
  // Starting the handle at 7 proves that the call writes 0 to it.
  DWORD handle = 7;
  DWORD size = GetFileVersionInfoSizeW(module, &handle);
  std::span<const BYTE> info = zurerer::ProgramVersionInfo();
  ASSERT_EQ(size, info.size());
  EXPECT_EQ(handle, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(module, 0, size, block.data()));
  EXPECT_TRUE(std::equal(block.begin(), block.end(), info.begin()));

  LPVOID value = nullptr;
  UINT length = 0;
  // Key matching ignores case, including the hex letters of the translation key.
  EXPECT_TRUE(VerQueryValueW(block.data(), u"\\stringfileinfo\\080404B0\\productname", &value, &length));
  EXPECT_FALSE(VerQueryValueW(block.data(), u"\\StringFileInfo\\040904b0\\ProductName", &value, &length));
  EXPECT_FALSE(VerQueryValueW(block.data(), u"\\StringFileInfo\\080404b0\\Comments", &value, &length));
  // A damaged block (a child that claims to run past its parent) is refused, not read.
  std::vector<BYTE> damaged = block;
  // Shrinking the root's total length to 0x40 makes its children extend past it, so the walk
  // refuses the query.
  damaged[0] = 0x40;
  damaged[1] = 0x00;
  EXPECT_FALSE(VerQueryValueW(damaged.data(), u"\\StringFileInfo\\080404b0\\ProductName", &value, &length));

  // An existing file without a version block fails with ERROR_RESOURCE_TYPE_NOT_FOUND. A missing
  // file fails with ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(GetFileVersionInfoSizeW(u"/proc/self/status", &handle), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_EQ(GetFileVersionInfoSizeW(u"/no/such/file", &handle), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
