/*
 * Tests integer scaling with MulDiv, the wide-string number parsers and the path splitters against
 * the behaviour of their C runtime and platform counterparts. Each table row feeds one call, and
 * the failure message prints the input, so a failing row can be identified.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/base/Arithmetic.h"
#include "platform/base/WideString.h"

TEST(MulDiv, RoundsHalfAwayFromZeroAndFailsOnZeroDivisor) {
  struct Case {
    int a, b, c, expected;
  } cases[] = {
      {10, 3, 4, 8},             // 7.5 -> 8
      {-10, 3, 4, -8},           // -7.5 -> -8
      {10, -3, 4, -8},
      {10, 3, -4, -8},
      {-10, -3, -4, -8},
      {10, 1, 4, 3},             // 2.5 -> 3
      {9, 1, 4, 2},              // 2.25 -> 2
      {11, 1, 4, 3},             // 2.75 -> 3
      {-9, 1, 4, -2},
      {12, 96, 72, 16},          // a point size at 96 pixels per inch
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 64 bits
      {INT_MAX, 2, 1, -1},       // the result does not fit
      {5, 5, 0, -1},
      {0, 0, 0, -1},
  };
  // MulDiv rounds the exact quotient half away from zero, with a negative result when an odd
  // number of inputs are negative. For example, 10*3/4 = 7.5 gives 8. It returns -1 when the
  // divisor is zero or the result does not fit in an int.
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(WideNumbers, ParseLikeTheRuntime) {
  struct IntCase {
    const char16_t* text;
    int base;
    LONG value;
    int used;
  } ints[] = {
      {u"42", 10, 42, 2},          {u"  -17abc", 10, -17, 5},   {u"+8", 10, 8, 2},
      {u"abc", 10, 0, 0},          {u"-", 10, 0, 0},            {u"0x1F", 0, 31, 4},
      {u"0x1F", 16, 31, 4},        {u"017", 0, 15, 3},          {u"0xZ", 16, 0, 1},
      {u"2147483648", 10, INT32_MAX, 10}, {u"-2147483649", 10, INT32_MIN, 11},
      {u"\u3000 12", 10, 12, 4},   {u"99999999999999999999999", 10, INT32_MAX, 23},
  };
  // used counts the characters consumed. With no digits, end stays at the start, while "0xZ" in
  // base 16 consumes only the 0. Overflow clamps to INT32_MAX or INT32_MIN but still consumes
  // every digit. A leading U+3000 counts as white space, and base 0 reads 0x as hex and a leading
  // 0 as octal, so 017 gives 15.
  for (const IntCase& c : ints) {
    LPWSTR end = nullptr;
    EXPECT_EQ(_tcstol(c.text, &end, c.base), c.value) << zurerer::ToUtf8(c.text);
    EXPECT_EQ(end - c.text, c.used) << zurerer::ToUtf8(c.text);
  }
  EXPECT_EQ(_wtoi(u"1234, 5"), 1234);
  // A null string gives 0 instead of failing.
  EXPECT_EQ(_ttoi(nullptr), 0);
  // The unsigned parser saturates at 0xFFFFFFFF on overflow, and "-1" wraps to the same value.
  EXPECT_EQ(_tcstoul(u"4294967295", nullptr, 10), 0xFFFFFFFFu);
  EXPECT_EQ(_tcstoul(u"4294967296", nullptr, 10), 0xFFFFFFFFu);
  EXPECT_EQ(_tcstoul(u"-1", nullptr, 10), 0xFFFFFFFFu);

  struct DoubleCase {
    const char16_t* text;
    double value;
    int used;
  } doubles[] = {
      {u"0.02", 0.02, 4}, {u" -1.5e3x", -1500.0, 7}, {u"+.5", 0.5, 3}, {u"x1", 0, 0}, {u"+-1", 0, 0}, {u"7", 7, 1},
  };
  // A sign, a missing leading digit and an exponent are accepted. A second sign or a non-number
  // gives 0 with nothing consumed.
  for (const DoubleCase& c : doubles) {
    LPWSTR end = nullptr;
    EXPECT_DOUBLE_EQ(_tcstod(c.text, &end), c.value) << zurerer::ToUtf8(c.text);
    EXPECT_EQ(end - c.text, c.used) << zurerer::ToUtf8(c.text);
  }
}

TEST(WidePaths, SplitKeepsSeparatorsAndTakesTheLastDot) {
  struct Case {
    const char16_t* path;
    const char16_t *drive, *dir, *fname, *ext;
  } cases[] = {
      {u"C:\\Program\\app.exe", u"C:", u"\\Program\\", u"app", u".exe"},
      {u"/home/u/lecture.v2.trv", u"", u"/home/u/", u"lecture.v2", u".trv"},
      {u"mixed\\dir/name", u"", u"mixed\\dir/", u"name", u""},
      {u"/folder.d/noext", u"", u"/folder.d/", u"noext", u""},
      {u"/trailing/", u"", u"/trailing/", u"", u""},
      {u".hidden", u"", u"", u"", u".hidden"},
      {u"x:", u"x:", u"", u"", u""},
      {u"ab:c", u"", u"", u"ab:c", u""},
      {u"", u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    WCHAR drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    // Only a single letter followed by a colon at the start counts as a drive. The directory keeps
    // its trailing separators of either kind, and the extension starts at the last dot of the
    // final component, so a name that starts with a dot is all extension.
    _wsplitpath(c.path, drive, dir, fname, ext);
    std::string at = zurerer::ToUtf8(c.path);
    EXPECT_EQ(std::u16string(drive), c.drive) << at;
    EXPECT_EQ(std::u16string(dir), c.dir) << at;
    EXPECT_EQ(std::u16string(fname), c.fname) << at;
    EXPECT_EQ(std::u16string(ext), c.ext) << at;
  }
  // A part that does not fit empties every part instead of writing past the buffer.
  WCHAR dir[4] = {u'q', 0}, fname[16] = {u'q', 0};
  // "/long/" needs 7 units with its terminator but only 4 are given, so the call returns ERANGE
  // and empties each buffer it was handed.
  EXPECT_EQ(_wsplitpath_s(u"/long/a.b", nullptr, 0, dir, 4, fname, 16, nullptr, 0), ERANGE);
  EXPECT_EQ(std::u16string(dir), u"");
  EXPECT_EQ(std::u16string(fname), u"");
  // "/a/" plus its terminator fills the 4 units exactly.
  EXPECT_EQ(_wsplitpath_s(u"/a/b.c", nullptr, 0, dir, 4, fname, 16, nullptr, 0), 0);
  EXPECT_EQ(std::u16string(dir), u"/a/");
  EXPECT_EQ(std::u16string(fname), u"b");
  // A null path gives EINVAL.
  EXPECT_EQ(_wsplitpath_s(nullptr, nullptr, 0, dir, 4, nullptr, 0, nullptr, 0), EINVAL);
}
