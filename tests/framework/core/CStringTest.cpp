/*
 * Exercises CString, the framework's UTF-16 string. It covers printf-style Format and
 * AppendFormat, and formats loaded from the string table through a replaceable hook. It also
 * covers the substring, search and edit helpers with their out-of-range clamping, plus comparison,
 * concatenation, UTF-8 conversion and direct buffer access. Every check compares against the
 * std::u16string taken from str().
 */
#include <gtest/gtest.h>

#include "tests/framework/core/CoreHeaders.h"

namespace {

// Turns a CString into std::u16string so that EXPECT_EQ can compare and print it.
std::u16string Fmt(const CString& s) { return s.str(); }

}  // namespace

TEST(CString, FormatFollowsTheFrameworkRules) {
  CString wide(u"w\u00E9de");
  struct Case {
    CString got;
    std::u16string want;
  };
  // A generic lambda forwards any argument list to Format on a fresh string and returns the
  // result.
  auto f = [](auto... args) {
    CString s;
    s.Format(args...);
    return s;
  };
  // Points to watch: %s takes wide text and %S takes UTF-8 narrow text. Without a size prefix,
  // integers are read as 32 bits, so 0xFFFFFFFF prints as -1 under %d and 0x100000005 keeps only
  // its low part, 5. A missing argument reads as zero, a null %s pointer prints (null), and a lone
  // trailing % is copied as it is.
  Case cases[] = {
      {f(u"%s|%S|%c", wide, "na\xC3\xAFve", u'\x4E2D'), u"w\u00E9de|na\u00EFve|\u4E2D"},
      {f(u"%s%u", u"Board", 12u), u"Board12"},
      {f(u"%d %u %d", -5, -1, 0xFFFFFFFFu), u"-5 4294967295 -1"},
      {f(u"%x %X %08x %04x", 255, 255, 0xBEEF, 0x1F), u"ff FF 0000beef 001f"},
      {f(u"Labedit %08x", 0x12AB), u"Labedit 000012ab"},
      {f(u"%02X%02X%02X", 1, 0xAB, 255), u"01ABFF"},
      {f(u"%02d:%02d", 7, 5), u"07:05"},
      {f(u"%ld %lu", -7L, 7UL), u"-7 7"},
      {f(u"%I64d %lld", -1234567890123LL, 9000000000LL), u"-1234567890123 9000000000"},
      {f(u"%d", 0x100000005LL), u"5"},  // no size: 32 bits
      {f(u"%f %.2f %g %e", 1.5, 3.14159, 0.0001, 12345.678), u"1.500000 3.14 0.0001 1.234568e+04"},
      {f(u"[%5d][%-5d][%+d][% d][%05d]", 42, 42, 42, 42, -42), u"[   42][42   ][+42][ 42][-0042]"},
      {f(u"[%*d][%.3d][%.1s][%6s][%-6s]", 4, 7, 7, u"xyz", u"ab", u"ab"), u"[   7][007][x][    ab][ab    ]"},
      {f(u"%#x %#o %o", 255, 8, 8), u"0xff 010 10"},
      {f(u"%p", reinterpret_cast<void*>(0x1234)), u"0000000000001234"},
      {f(u"100%% %s", u"sure"), u"100% sure"},
      {f(u"%s and %d", u"only"), u"only and 0"},  // a missing argument
      {f(u"%s", static_cast<LPCWSTR>(nullptr)), u"(null)"},
      {f(u"%n%d", 1, 2), u"2"},  // %n writes nothing anywhere
      {f(u"%d.%s", 3, CString(u"txt")), u"3.txt"},
      {f(u"%u/%u/%u", 1u, 2u, 2024u), u"1/2/2024"},
      {f(u"tail %"), u"tail %"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.want, Fmt(c.got));
  CString appended(u"a");
  appended.AppendFormat(u"-%d", 1);
  EXPECT_EQ(u"a-1", Fmt(appended));
}

TEST(CString, FormatFromTheStringTableFailsCleanlyWithoutOne) {
  CString s(u"old");
  // There is no hook and no table entry for 101, so Format fails and leaves the string empty
  // instead of keeping "old".
  EXPECT_FALSE(s.Format(101u, 5));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_FALSE(s.LoadString(101));
  // The hook answers only id 101; any other id is reported as not found.
  zurerer::SetLoadStringHook([](UINT id, std::u16string& text) -> BOOL {
    if (id != 101) return FALSE;
    text = u"%d items";
    return TRUE;
  });
  EXPECT_TRUE(s.Format(101u, 5));
  EXPECT_EQ(u"5 items", Fmt(s));
  // A CString built from MAKEINTRESOURCE loads the text from the table rather than reading the
  // pointer as characters. The format string therefore comes back unformatted.
  EXPECT_EQ(u"%d items", Fmt(CString(MAKEINTRESOURCE(101))));
  zurerer::SetLoadStringHook(nullptr);
  EXPECT_FALSE(s.LoadString(101));
  // Without a hook of its own the program's linked string table answers.
  EXPECT_TRUE(s.LoadString(28156));
  EXPECT_EQ(u"Sorry! No custom property.", Fmt(s));
}

TEST(CString, PiecesSearchAndEdits) {
  CString s(u"Hello, World");
  EXPECT_EQ(u"Hello", Fmt(s.Left(5)));
  // Out-of-range counts clamp. A negative count gives an empty string, and a count past the end
  // gives the whole string.
  EXPECT_EQ(u"", Fmt(s.Left(-1)));
  EXPECT_EQ(u"Hello, World", Fmt(s.Left(100)));
  EXPECT_EQ(u"World", Fmt(s.Right(5)));
  EXPECT_EQ(u"World", Fmt(s.Mid(7)));
  EXPECT_EQ(u"Wo", Fmt(s.Mid(7, 2)));
  EXPECT_EQ(u"", Fmt(s.Mid(50, 2)));
  // A negative start is moved to 0, so Mid(-3, 5) gives the same result as Left(5).
  EXPECT_EQ(u"Hello", Fmt(s.Mid(-3, 5)));
  EXPECT_EQ(4, s.Find(u'o'));
  EXPECT_EQ(8, s.Find(u'o', 5));
  EXPECT_EQ(-1, s.Find(u'o', 50));
  EXPECT_EQ(7, s.Find(u"World"));
  // A search that starts at index 8 begins inside World, so the whole word is no longer found.
  EXPECT_EQ(-1, s.Find(u"World", 8));
  EXPECT_EQ(8, s.ReverseFind(u'o'));
  EXPECT_EQ(5, s.FindOneOf(u",!"));
  EXPECT_EQ(-1, s.FindOneOf(u"xyz"));

  CString t(u"a\tb\tc");
  EXPECT_EQ(2, t.Replace(u'\t', u' '));
  EXPECT_EQ(u"a b c", Fmt(t));
  EXPECT_EQ(2, t.Replace(u" ", u"--"));
  EXPECT_EQ(u"a--b--c", Fmt(t));
  // Replacing an empty pattern does nothing and returns 0.
  EXPECT_EQ(0, t.Replace(u"", u"x"));
  // Removing the four dashes from a--b--c leaves abc, so the insert that follows gives a+bc and
  // returns the new length, 4.
  EXPECT_EQ(4, t.Remove(u'-'));
  EXPECT_EQ(4, t.Insert(1, u'+'));
  EXPECT_EQ(u"a+bc", Fmt(t));
  // An index past the end appends, which gives a+bcyz with length 6. Delete(5) then removes one
  // character. Delete(10, 3) starts past the end and removes nothing, so the length stays 5.
  EXPECT_EQ(6, t.Insert(99, u"yz"));
  EXPECT_EQ(5, t.Delete(5));  // drop the last character
  EXPECT_EQ(u"a+bcy", Fmt(t));
  EXPECT_EQ(5, t.Delete(10, 3));
  // MakeUpper and MakeReverse return the string itself, so the calls chain and change t in place.
  EXPECT_EQ(u"YCB+A", Fmt(t.MakeUpper().MakeReverse()));
  EXPECT_EQ(u"ycb+a", Fmt(t.MakeLower()));

  CString padded(u"  \t x y \r\n");
  // Trimming strips spaces, tabs, carriage returns and newlines. Each copy leaves padded unchanged
  // for the next trim.
  EXPECT_EQ(u"x y \r\n", Fmt(CString(padded).TrimLeft()));
  EXPECT_EQ(u"  \t x y", Fmt(CString(padded).TrimRight()));
  EXPECT_EQ(u"x y", Fmt(padded.Trim()));
  EXPECT_EQ(u"y", Fmt(CString(u"xxyxx").Trim(u'x')));
}

TEST(CString, ComparisonConcatenationAndBuffers) {
  CString a(u"abc");
  EXPECT_TRUE(a == u"abc");
  EXPECT_FALSE(a == u"ABC");  // == is case-sensitive
  EXPECT_TRUE(u"abc" == a);
  EXPECT_EQ(0, a.CompareNoCase(u"ABC"));
  EXPECT_LT(a.Compare(u"abd"), 0);
  // Collate and Compare only need to agree on sign here.
  EXPECT_EQ(a.Compare(u"ABC") > 0, a.Collate(u"ABC") > 0);
  EXPECT_TRUE(a < CString(u"b"));
  EXPECT_EQ(u"abc-x!", Fmt(a + u"-" + CString(u"x") + u'!'));
  a += u'd';
  a += CString(u"e");
  EXPECT_EQ(5, a.GetLength());
  EXPECT_EQ(u'b', a[1]);
  EXPECT_EQ(u'e', a.GetAt(4));
  a.SetAt(0, u'A');
  EXPECT_STREQ("Abcde", a.ToUtf8().c_str());
  // A narrow literal is read as UTF-8.
  EXPECT_EQ(u"\u00E9t\u00E9", Fmt(CString("\xC3\xA9t\xC3\xA9")));

  CString b;
  LPWSTR p = b.GetBuffer(10);
  // GetBuffer gives room for at least 10 characters. ReleaseBuffer with no length takes the length
  // up to the first null, here 4.
  lstrcpyW(p, u"four");
  b.ReleaseBuffer();
  EXPECT_EQ(u"four", Fmt(b));
  // GetBufferSetLength(2) cuts the string to two characters and keeps the first ones.
  p = b.GetBufferSetLength(2);
  EXPECT_EQ(u'f', p[0]);
  b.ReleaseBuffer();
  EXPECT_EQ(u"fo", Fmt(b));
  LPCWSTR raw = b;
  EXPECT_EQ(0, _tcscmp(raw, u"fo"));
  b.Empty();
  EXPECT_TRUE(b.IsEmpty());
}
