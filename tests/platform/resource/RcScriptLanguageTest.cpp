// The script language: expressions, the preprocessor, string escapes and error messages.
#include <gtest/gtest.h>

#include "tests/platform/resource/RcTestSupport.h"

using zurerer::rc::RcName;
using zurerer::test::CompileFiles;
using zurerer::test::CompileText;
using zurerer::test::ResourceBytes;

namespace {

// The first data word of "1 RCDATA BEGIN <expression> END" after the given prelude.
int RcDataWord(const std::string& prelude, const std::string& expression) {
  // Wraps the expression as the only item of an RCDATA resource with id 1, after whatever prelude
  // defines its symbols.
  auto result = CompileText(prelude + "\n1 RCDATA\nBEGIN\n    " + expression + "\nEND\n");
  if (!result.ok) {
    ADD_FAILURE() << result.error;
    return -1;
  }
  // Type 10 is RCDATA; the compiled data holds the expression's value as its first little-endian
  // word.
  auto bytes = ResourceBytes(result, RcName::Id(10), RcName::Id(1));
  if (bytes.size() < 2) return -1;
  // Only the first two bytes are read, so every result is cut to 16 bits: "-1" reads back as
  // 0xFFFF.
  return bytes[0] | (bytes[1] << 8);
}

}  // namespace

// NOT clears its operand's bits from the value on its left: "7 | NOT 2" is 7 with the bits of 2
// cleared, 5, and "NOT 1 | 6" starts from 0 and ends at 6. "017" is octal 15; "10 / 3 % 2" runs
// left to right, 3 % 2 = 1; shifts bind tighter than |, so WS_TABSTOP (0x10000) >> 16 is 1,
// LANG_ENGLISH << 4 is 0x90, together 0x91.
TEST(RcExpressions, OperatorsAndNot) {
  struct Case {
    const char* expression;
    int value;
  } cases[] = {
      {"1 | 2", 3},
      {"0x10 + 2 * 3", 22},
      {"~0 & 0xFF", 255},
      {"(1 << 4) - 1", 15},
      {"7 | NOT 2", 5},
      {"NOT 1 | 6", 6},
      {"-1", 0xFFFF},
      {"10 / 3 % 2", 1},
      {"017", 15},
      {"'A'", 65},
      {"WS_TABSTOP >> 16 | LANG_ENGLISH << 4", 0x91},
      {"20u + 1L", 21},
  };
  for (const Case& c : cases) EXPECT_EQ(RcDataWord("", c.expression), c.value) << c.expression;
}

// The skipped #if 0 branch holds an unclosed quote and an #error that must be ignored while its
// nested #if and #endif still pair up; a backslash joins LONGER's two lines into 1 + 2; a define
// naming itself must not stop later defines from working.
TEST(RcPreprocessor, DefinesConditionsAndContinuations) {
  struct Case {
    const char* prelude;
    const char* expression;
    int value;
  } cases[] = {
      {"#define A 5\n#define B (A + 1)", "B", 6},
      {"#define A 5\n#if defined(A) && A > 2\n#define R 1\n#else\n#define R 2\n#endif", "R", 1},
      {"#if defined A\n#define R 1\n#elif 2 >= 2\n#define R 2\n#else\n#define R 3\n#endif", "R", 2},
      {"#ifndef X\n#define X 7\n#endif\n#ifdef X\n#undef X\n#define X 8\n#endif", "X", 8},
      {"#if 0\n#if garbage 'unclosed\n#error no\n#endif\n#define R 1\n#else\n#define R 4\n#endif", "R", 4},
      {"#define LONGER 1 + \\\n  2", "LONGER", 3},
      {"/* a comment\n   over lines */ // and one more\n#define R 9 /* inside */", "R", 9},
      {"#define SELF SELF\n#define SELF_VALUE 3", "SELF_VALUE", 3},
      {"#pragma code_page(65001)\n#pragma once\n#define R 11", "R", 11},
      {"#define IDOK 42", "IDOK", 42},  // a header's value beats the built-in one
  };
  for (const Case& c : cases) EXPECT_EQ(RcDataWord(c.prelude, c.expression), c.value) << c.prelude;
}

// The headers mix C declarations with directives; only the directives take effect, so IDS_HELLO
// resolves through more.h to 16 + 1 = 17.
TEST(RcPreprocessor, HeadersGiveOnlyTheirDirectives) {
  auto result = CompileFiles({
      {"Test.rc", "#include \"ids/resource.h\"\nSTRINGTABLE\nBEGIN\n    IDS_HELLO \"Hello\"\nEND\n"},
      {"ids/resource.h", "#pragma once\n#include \"more.h\"\nint NotForScripts(void);\n#define IDS_HELLO (IDS_BASE + 1)\n"},
      {"ids/more.h", "struct X { char c = 'q'; };\n#define IDS_BASE 16\n"},
  });
  ASSERT_TRUE(result.ok) << result.error;
  // String tables are stored in blocks of 16, block n holding ids (n - 1) * 16 to n * 16 - 1, so
  // id 17 lives in block 2.
  auto block = ResourceBytes(result, RcName::Id(6), RcName::Id(2));  // id 17
  // One length word for each of the 16 slots plus the 5 UTF-16 units of "Hello".
  ASSERT_EQ(block.size(), 2u * (16 + 5));
  // Byte 2 is the low byte of slot 1's length word, which belongs to id 17.
  EXPECT_EQ(block[2], 5);
  // The script and both headers.
  ASSERT_EQ(result.dependencies.size(), 3u);
}

TEST(RcNames, StringNamesTypesAndLanguages) {
  auto result = CompileText(
      "LANGUAGE LANG_GERMAN, SUBLANG_DEFAULT\n"
      "Logo RCDATA BEGIN 1 END\n"
      "\"Quoted Name\" MyType LANGUAGE LANG_NEUTRAL, SUBLANG_NEUTRAL BEGIN L\"ab\", \"cd\", 2L END\n"
      "3 300 BEGIN 4 END\n");
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.resources.size(), 3u);
  // Sorted: integer types first, then string types.
  EXPECT_EQ(result.resources[0].type.id, 10);
  EXPECT_EQ(result.resources[0].name.text, u"Logo");
  // The LANGUAGE statement at the top applies to later resources: 0x0407 is LANG_GERMAN (0x07)
  // with SUBLANG_DEFAULT (0x01) shifted left by 10.
  EXPECT_EQ(result.resources[0].language, 0x0407);
  EXPECT_EQ(result.resources[1].type.id, 300);
  EXPECT_EQ(result.resources[2].type.text, u"MyType");
  EXPECT_EQ(result.resources[2].name.text, u"Quoted Name");
  // The resource's own LANGUAGE overrides the script-wide one.
  EXPECT_EQ(result.resources[2].language, 0);
  // L"ab" gives UTF-16 units, "cd" single bytes and 2L a four-byte value; neither string gets a
  // terminating zero.
  EXPECT_EQ(result.resources[2].data, (std::vector<std::uint8_t>{'a', 0, 'b', 0, 'c', 'd', 2, 0, 0, 0}));
}

TEST(RcErrors, MessagesNameFileAndLine) {
  struct Case {
    const char* script;
    const char* message;  // after "<dir>/Test.rc:"
  } cases[] = {
      {"1 MENU\nBEGIN\n  MENUITEM \"a\", 1\n", "4: error: END expected before the end of input"},
      {"\n1 RCDATA BEGIN FOO_BAR END\n", "2: error: undefined symbol 'FOO_BAR'"},
      {"STRINGTABLE\nBEGIN\n 1 \"open\nEND\n", "3: error: unterminated string"},
      {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", "4: error: duplicate string id 1"},
      {"#if 1\n1 RCDATA BEGIN 1 END\n", "1: error: #if without #endif"},
      {"#endif\n", "1: error: #endif without #if"},
      {"#include \"missing.h\"\n", "1: error: cannot open include file 'missing.h'"},
      {"\n\n#error stop here\n", "3: error: #error stop here"},
      {"#pragma code_page(1252)\n", "1: error: only code page 65001 (UTF-8) is supported, not (1252)"},
      {"#define F(x) x\n1 RCDATA BEGIN F(1) END\n", "2: error: macro 'F' takes arguments, which scripts do not support"},
      {"1 BITMAP \"Test.rc\"\n", "1: error: 'Test.rc' is not a BMP file"},
      {"1 ICON \"nothing.ico\"\n", "1: error: cannot find file 'nothing.ico'"},
      {"1 MENU BEGIN POPUP \"x\" BEGIN END END\n", "1: error: popup has no items"},
      {"1 DIALOG 0, 0, 10\nBEGIN\nEND\n", "2: error: ',' expected before the dialog's next coordinate, found 'BEGIN'"},
      {"1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  BUTTON \"x\", 1, 0, 0, 1, 1\nEND\n",
       "3: error: control statement expected in a dialog, found 'BUTTON'"},
      {"1 ACCELERATORS BEGIN \"^C\", 1, VIRTKEY END\n", "1: error: a VIRTKEY accelerator cannot use ^"},
      {"1 RCDATA BEGIN 1 / 0 END\n", "1: error: division by zero in expression"},
      {"1 RCDATA BEGIN 1 END\n1 RCDATA BEGIN 2 END\n", "2: error: duplicate resource: type 10, name 1, language 1033"},
      {"70000 RCDATA BEGIN 1 END\n", "1: error: resource name 70000 does not fit in 16 bits"},
      {"1 FONT \"x.fnt\"\n", "1: error: resource type FONT is not supported"},
      {", RCDATA\n", "1: error: resource name or statement expected, found ','"},
      {"1 RCDATA BEGIN 1 END \xff\n", ""},  // not UTF-8: reported for the whole file
  };
  for (const Case& c : cases) {
    auto result = CompileText(c.script);
    ASSERT_FALSE(result.ok) << c.script;
    std::string expected = c.message;
    // The UTF-8 error has no line number, so only its message text is searched for.
    if (expected.empty()) {
      EXPECT_NE(result.error.find("Test.rc: error: the script is not UTF-8 text"), std::string::npos) << result.error;
      continue;
    }
    std::size_t colon = result.error.find("Test.rc:");
    ASSERT_NE(colon, std::string::npos) << result.error;
    // 8 is the length of "Test.rc:", so the comparison starts at the line number.
    EXPECT_EQ(result.error.substr(colon + 8), expected) << c.script;
  }
}
