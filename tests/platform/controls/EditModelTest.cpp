// The edit control's rules on their own: line breaking with a text measure of one unit a
// character, caret moves, what Backspace and Delete take, word spans and fitting an insert into
// the limit. No window is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/controls/EditModel.h"

namespace {

using namespace zurerer::controls;

// A measure that fits `width` characters a line.
EditFit Columns(int width) {
  // Returns how many characters from `from` fit: width 4 over 0 to 9 gives 4, over 6 to 8 gives 2.
  return [width](int from, int to) { return std::min(width, to - from); };
}

// The lines as "start-end" with "/" after a soft break and "|n" after a hard break of n characters.
std::string Lines(const std::vector<EditLine>& lines) {
  std::string out;
  for (const EditLine& l : lines) {
    out += std::to_string(l.start) + "-" + std::to_string(l.end);
    if (l.soft) out += "/";
    if (l.breakLen) out += "|" + std::to_string(l.breakLen);
    out += " ";
  }
  return out;
}

// Wrapping is on only for multi-line text with a width under 1000, so the default width of 1000
// lays out lines with hard breaks alone.
EditState Laid(const std::u16string& text, int anchor, int caret, bool multi = true, int width = 1000) {
  EditState s;
  s.text = text;
  s.anchor = anchor;
  s.caret = caret;
  s.lines = EditBreakLines(text, multi, multi && width < 1000, Columns(width));
  return s;
}

TEST(EditModelTest, LinesBreakAtHardBreaksAndWrapAtSpacesAndIdeographs) {
  struct Case {
    const char* name;
    std::u16string text;
    bool multi;
    bool wrap;
    int width;
    const char* want;
  };
  // With width 4, "aa bb cc" fits "aa b", so the line ends after the space at 3 with a soft break;
  // with width 5, "aa bb" fits and the space at 5 hangs, giving 0-6.
  const Case cases[] = {
      {"one line", u"hello", true, false, 3, "0-5 "},
      {"CR LF and LF both break", u"ab\r\ncd\nef", true, false, 9, "0-2|2 4-6|1 7-9 "},
      {"a lone CR does not break", u"ab\rcd", true, false, 9, "0-5 "},
      {"a break at the end leaves an empty last line", u"ab\n", true, false, 9, "0-2|1 3-3 "},
      {"single line ignores breaks", u"ab\r\ncd", false, false, 9, "0-6 "},
      {"wraps after the last space that fits", u"aa bb cc", true, true, 4, "0-3/ 3-6/ 6-8 "},
      {"a space just past the edge hangs on the line", u"aa bb cc", true, true, 5, "0-6/ 6-8 "},
      {"spaces at the cut hang past the edge", u"aaaa   bb", true, true, 4, "0-7/ 7-9 "},
      {"a word longer than the line is cut where it stops fitting", u"abcdefgh", true, true, 3, "0-3/ 3-6/ 6-8 "},
      {"ideographs break anywhere", u"\u4e00\u4e01\u4e02\u4e03", true, true, 3, "0-3/ 3-4 "},
      {"a surrogate pair is never split", u"a\U0001F600bcd", true, true, 2, "0-3/ 3-5/ 5-6 "},
      {"an empty text has one empty line", u"", true, true, 3, "0-0 "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lines(EditBreakLines(c.text, c.multi, c.wrap, Columns(c.width))), c.want) << c.name;
}

TEST(EditModelTest, FormattedTextShowsSoftBreaksAsCrCrLf) {
  // Width 3 wraps "aa bb" after the space into 0-3 and 3-5, followed by the hard CR LF.
  EditState s = Laid(u"aa bb\r\ncc", 0, 0, true, 3);
  EXPECT_EQ(EditVisibleText(s), u"aa bb\r\ncc");
  s.fmtLines = true;
  // With fmtLines the soft break after "aa " shows as CR CR LF, while the real CR LF stays as it
  // is.
  EXPECT_EQ(EditVisibleText(s), u"aa \r\r\nbb\r\ncc");
}

TEST(EditModelTest, KeysMoveTheCaretOverCharactersLinesAndSelections) {
  struct Case {
    const char* name;
    int anchor;
    int caret;
    int vk;
    bool shift;
    bool control;
    int to;
    bool extend;
  };
  // "ab\r\ncd": line 0 is 0-2 with a two-character break, line 1 is 4-6.
  const Case cases[] = {
      {"left", 1, 1, VK_LEFT, false, false, 0, false},
      {"left drops a selection at its start", 1, 5, VK_LEFT, false, false, 1, false},
      {"shift left extends", 1, 5, VK_LEFT, true, false, 4, true},
      {"right drops a selection at its end", 5, 1, VK_RIGHT, false, false, 5, false},
      {"right at a line's end steps over CR LF", 2, 2, VK_RIGHT, false, false, 4, false},
      {"right", 4, 4, VK_RIGHT, false, false, 5, false},
      {"home goes to the line's start", 5, 5, VK_HOME, false, false, 4, false},
      {"end goes to the line's end", 0, 0, VK_END, false, false, 2, false},
      {"control home goes to the text's start", 5, 5, VK_HOME, false, true, 0, false},
      {"control shift end selects to the text's end", 0, 0, VK_END, true, true, 6, true},
  };
  for (const Case& c : cases) {
    EditState s = Laid(u"ab\r\ncd", c.anchor, c.caret);
    int to = -1;
    // Starts as the opposite of the expected value, so a pass proves EditKeyMove wrote it.
    bool extend = !c.extend;
    ASSERT_TRUE(EditKeyMove(s, c.vk, c.shift, c.control, &to, &extend)) << c.name;
    EXPECT_EQ(to, c.to) << c.name;
    EXPECT_EQ(extend, c.extend) << c.name;
  }
  EditState s = Laid(u"ab", 0, 0);
  int to = -1;
  bool extend = false;
  // VK_UP on the one-line "ab" returns false; to and extend are not checked then.
  EXPECT_FALSE(EditKeyMove(s, VK_UP, false, false, &to, &extend));
}

TEST(EditModelTest, CaretPositionsStayInTheTextAndOffSurrogateMiddles) {
  struct Case {
    int caret;
    int to;
    int want;
  };
  // "a" U+1F600 "b": the pair takes 1-2, so 2 is inside it.
  const Case cases[] = {{0, -3, 0}, {3, 9, 4}, {1, 2, 3}, {3, 2, 1}, {0, 1, 1}, {4, 3, 3}};
  for (const Case& c : cases) {
    EditState s = Laid(u"a\U0001F600b", c.caret, c.caret);
    EXPECT_EQ(EditSnap(s, c.to), c.want) << c.caret << " -> " << c.to;
  }
}

TEST(EditModelTest, BackspaceAndDeleteTakeACharacterAPairOrALineBreak) {
  struct Case {
    const char* name;
    std::u16string text;
    int caret;
    int backStart;
    int deleteEnd;
  };
  // After CR LF at 4, Backspace takes both break characters back to 2 and Delete takes only "c";
  // at 2 Backspace takes "b" and Delete the whole break up to 4.
  const Case cases[] = {
      {"inside a word", u"abc", 1, 0, 2},
      {"at the ends", u"abc", 0, 0, 1},
      {"at the text's end", u"abc", 3, 2, 3},
      {"around CR LF", u"ab\r\ncd", 4, 2, 5},
      {"before CR LF", u"ab\r\ncd", 2, 1, 4},
      {"around a lone LF", u"ab\ncd", 3, 2, 4},
      {"after a surrogate pair", u"a\U0001F600b", 3, 1, 4},
      {"before a surrogate pair", u"a\U0001F600b", 1, 0, 3},
  };
  for (const Case& c : cases) {
    EditState s = Laid(c.text, c.caret, c.caret);
    EXPECT_EQ(EditBackspaceStart(s), c.backStart) << c.name;
    EXPECT_EQ(EditDeleteEnd(s), c.deleteEnd) << c.name;
  }
}

TEST(EditModelTest, ADoubleClickSelectsTheWordWithItsBlanksOrTheBlanks) {
  struct Case {
    int at;
    int start;
    int end;
  };
  // "one  two\r\nx": "one" 0-3, blanks 3-5, "two" 5-8, CR LF 8-10, "x" 10-11.
  const Case cases[] = {
      {0, 0, 5},   {2, 0, 5},  {3, 0, 5},     // the word and the blanks after it; at its end too
      {4, 3, 5},                               // inside the blanks: only them
      {6, 5, 8},   {8, 5, 8},                  // at the line's end the word before it
      {9, 9, 9},                               // inside the line break: nothing
      {11, 10, 11},                            // at the text's end the last word
  };
  for (const Case& c : cases) {
    // At 9 the position sits between CR and LF, and the span comes back empty.
    std::pair<int, int> span = EditWordAt(u"one  two\r\nx", c.at);
    EXPECT_EQ(span.first, c.start) << c.at;
    EXPECT_EQ(span.second, c.end) << c.at;
  }
}

TEST(EditModelTest, InsertsFitTheLimitAndSingleLinesKeepTheirFirstLine) {
  struct Case {
    const char* name;
    int limit;
    int anchor;
    int caret;
    bool multi;
    std::u16string insert;
    std::u16string fitted;
    bool truncated;
  };
  // The text is "abcd".
  const Case cases[] = {
      {"room enough", 10, 4, 4, true, u"xy", u"xy", false},
      {"cut at the limit", 6, 4, 4, true, u"xyz", u"xy", true},
      {"the selection's room counts", 5, 1, 3, true, u"xyz", u"xyz", false},
      {"no room at all", 4, 0, 0, true, u"x", u"", true},
      {"over-full text has no room", 2, 4, 4, true, u"x", u"", true},
      {"half a surrogate pair is dropped", 6, 4, 4, true, u"x\U0001F600", u"x", true},
      {"single line keeps the first line", 30, 4, 4, false, u"one\r\ntwo", u"one", false},
      {"multi line keeps the breaks", 30, 4, 4, true, u"one\r\ntwo", u"one\r\ntwo", false},
  };
  // "cut at the limit" leaves 6 - 4 = 2 characters of room, so "xyz" becomes "xy"; a selection of
  // 1 to 3 frees 2, so 4 - 2 + 3 = 5 fits a limit of 5.
  for (const Case& c : cases) {
    EditState s = Laid(u"abcd", c.anchor, c.caret);
    s.limit = c.limit;
    std::u16string insert = c.insert;
    // The insert is trimmed in place and the return tells whether the limit cut it; a single line
    // keeping only its first line is not counted as a cut.
    EXPECT_EQ(EditFitInsert(s, insert, c.multi), c.truncated) << c.name;
    EXPECT_EQ(insert, c.fitted) << c.name;
  }
}

TEST(EditModelTest, AReplacementKeepsOneUndoStepThatUndoesAndRedoes) {
  // The selection 6 to 11 covers "world".
  EditState s = Laid(u"hello world", 6, 11);
  EditApplyReplace(s, u"there", true);
  EXPECT_EQ(s.text, u"hello there");
  // Both ends sit after the inserted text: 6 + 5 = 11.
  EXPECT_EQ(s.anchor, 11);
  EXPECT_EQ(s.caret, 11);
  EditSwapUndo(s);
  EXPECT_EQ(s.text, u"hello world");
  EXPECT_EQ(s.anchor, 6);
  // Undo brings back the old text and its selection 6 to 11.
  EXPECT_EQ(s.caret, 11);
  // Swapping again redoes the replacement.
  EditSwapUndo(s);
  EXPECT_EQ(s.text, u"hello there");

  // A replacement without an undo step leaves the earlier step alone.
  EditApplyReplace(s, u"!", false);
  EXPECT_EQ(s.text, u"hello there!");
  // The only undo step is still the first replacement's, so undo goes back to "hello world" and
  // drops the "!" as well.
  EditSwapUndo(s);
  EXPECT_EQ(s.text, u"hello world");
}

}  // namespace
