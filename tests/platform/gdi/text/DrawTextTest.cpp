// DrawTextW: line layout (with a fixed-width measure), and drawing, measuring and clipping in a DC.
#include "platform/base/WideString.h"
#include "platform/gdi/text/DrawTextLayout.h"
#include "tests/platform/gdi/text/TextFixture.h"

namespace zurerer::gdi::test {
namespace {

using text::DrawTextLine;

// Every character is 10 pixels wide.
int TenEach(std::u16string_view line) { return static_cast<int>(line.size()) * 10; }

// Lays out the whole string (length -1) at the given width with the 10-pixel measure and keeps
// only each line's text.
std::vector<std::u16string> LineTexts(const std::u16string& s, UINT format, int width) {
  std::vector<std::u16string> out;
  for (const DrawTextLine& line : text::DrawTextLines(s, -1, format, width, TenEach)) out.push_back(line.text);
  return out;
}

TEST(DrawTextLayout, BreaksLines) {
  using L = std::vector<std::u16string>;
  struct Case {
    const char16_t* text;
    UINT format;
    int width;
    L lines;
  };
  // Worked cases with 10 pixels per character. "aaa   bbb" is 90 wide and cannot fit in 75, so the
  // line breaks and the spaces at the break are dropped, leaving "bbb ccc" at 70. "abcdef" stays
  // whole at width 25 unless DT_EDITCONTROL splits it into 20-pixel pieces. "Hello world" is 110
  // wide, so in 60 it becomes "Hel...", while "Hello" fits 50 exactly and keeps no ellipsis. "ab"
  // and the two ideographs make 40, and breaking after an ideograph leaves "cd ef" at 50.
  const Case cases[] = {
      {u"aaa bbb", DT_WORDBREAK, 25, L{u"aaa", u"bbb"}},
      {u"aaa bbb", DT_WORDBREAK, 70, L{u"aaa bbb"}},
      {u"aaa   bbb ccc", DT_WORDBREAK, 75, L{u"aaa", u"bbb ccc"}},
      {u"  lead", DT_WORDBREAK, 100, L{u"  lead"}},
      {u"a\r\nb\nc\rd", 0, 5, L{u"a", u"b", u"c", u"d"}},
      {u"a\r\n\r\nb\r\n", 0, 100, L{u"a", u"", u"b"}},
      {u"a\r\nb", DT_SINGLELINE, 100, L{u"a\r\nb"}},
      {u"", 0, 100, L{u""}},
      {u"\u4e2d\u6587\u5b57\u5e55", DT_WORDBREAK, 25, L{u"\u4e2d\u6587", u"\u5b57\u5e55"}},
      {u"ab\u4e2d\u6587cd ef", DT_WORDBREAK, 50, L{u"ab\u4e2d\u6587", u"cd ef"}},
      {u"abcdef", DT_WORDBREAK, 25, L{u"abcdef"}},
      {u"abcdef gh", DT_WORDBREAK | DT_EDITCONTROL, 25, L{u"ab", u"cd", u"ef", u"gh"}},
      {u"Hello world", DT_SINGLELINE | DT_END_ELLIPSIS, 60, L{u"Hel..."}},
      {u"Hello", DT_SINGLELINE | DT_END_ELLIPSIS, 50, L{u"Hello"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineTexts(c.text, c.format, c.width), c.lines) << zurerer::ToUtf8(c.text) << " format " << c.format;
}

TEST(DrawTextLayout, PrefixMarks) {
  struct Case {
    const char16_t* text;
    const char16_t* shown;
    int underline;
  };
  // A single & marks the next character and is removed, && shows one literal &, a trailing & is
  // dropped, and with several marks the last one sets the index ("a&b&c" gives 2).
  const Case cases[] = {
      {u"&File", u"File", 0}, {u"E&xit", u"Exit", 1}, {u"&&File", u"&File", -1},
      {u"a&b&c", u"abc", 2},  {u"end&", u"end", -1},  {u"&&&x", u"&x", 1},
  };
  for (const Case& c : cases) {
    // Starts at -2, which no case expects, so each check proves the function wrote the index.
    int underline = -2;
    EXPECT_EQ(text::DrawTextStripPrefix(c.text, &underline), std::u16string(c.shown)) << zurerer::ToUtf8(c.text);
    EXPECT_EQ(underline, c.underline) << zurerer::ToUtf8(c.text);
  }
  // With 3 as the second argument, the mark lands at index 0 of the second line "cd" and -1 on the
  // first, so the underline follows its character across the break.
  auto lines = text::DrawTextLines(u"ab cd", 3, DT_WORDBREAK, 25, TenEach);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].underline, -1);
  EXPECT_EQ(lines[1].underline, 0);
}

using DrawTextDc = GdiTest;

TEST_F(DrawTextDc, WordBreakSplitsIntoLines) {
  Canvas canvas(100, 100);
  Selected font(canvas.dc(), MakeFont(u"DejaVu Sans", -16));
  SetBkMode(canvas.dc(), TRANSPARENT);
  LONG h = Metrics(canvas.dc()).tmHeight;
  // One pixel narrower than "aaa", so "aaa bbb" cannot share a line and must wrap into two lines
  // of height h each.
  LONG narrow = Extent(canvas.dc(), u"aaa").cx - 1;
  RECT rect{0, 0, narrow, 100};
  EXPECT_EQ(DrawTextW(canvas.dc(), u"aaa bbb", -1, &rect, DT_WORDBREAK), 2 * h);
  // Each line's ink stays in its own band of the line height.
  RECT ink = InkBox(canvas);
  EXPECT_GE(ink.top, 0);
  EXPECT_GT(ink.bottom, h);
  EXPECT_LE(ink.bottom, 2 * h);
  RECT calc{0, 0, narrow, 0};
  EXPECT_EQ(DrawTextW(canvas.dc(), u"aaa bbb", -1, &calc, DT_WORDBREAK | DT_CALCRECT), 2 * h);
  EXPECT_EQ(calc.bottom, 2 * h);
  // The measured width is checked against "bbb", the second line of the wrap.
  EXPECT_EQ(calc.right, Extent(canvas.dc(), u"bbb").cx);
}

TEST_F(DrawTextDc, CalcRectBoundsWhatTheDrawingFills) {
  Canvas canvas(200, 200);
  Selected font(canvas.dc(), MakeFont(u"Tahoma", -13));
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), kRed);
  const char16_t* caption = u"A caption that wraps over several lines";
  // The rectangle starts with zero height, and DT_CALCRECT grows it to hold the wrapped lines.
  RECT rect{20, 30, 90, 30};
  int height = DrawTextW(canvas.dc(), caption, -1, &rect, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
  EXPECT_EQ(canvas.Count(kWhite), 200 * 200) << "measuring draws nothing";
  EXPECT_EQ(rect.bottom - rect.top, height);
  EXPECT_LE(rect.right, 90);
  EXPECT_GT(height, 2 * Metrics(canvas.dc()).tmHeight);
  // Drawn again into that rectangle, nothing is clipped and everything lands inside it.
  RECT draw = rect;
  DrawTextW(canvas.dc(), caption, -1, &draw, DT_WORDBREAK | DT_CENTER);
  auto clipped = canvas.Snapshot();
  canvas.Fill(kWhite);
  // Drawing with and without DT_NOCLIP gives the same pixels, which shows nothing falls outside
  // the measured rectangle.
  DrawTextW(canvas.dc(), caption, -1, &draw, DT_WORDBREAK | DT_CENTER | DT_NOCLIP);
  EXPECT_EQ(clipped, canvas.Snapshot());
  RECT ink = InkBox(canvas);
  EXPECT_TRUE(Inside(ink, rect));
  // The opaque red background fills each full line cell, so the ink box matches the measured
  // rectangle exactly in height.
  EXPECT_EQ(ink.top, rect.top);
  EXPECT_EQ(ink.bottom, rect.bottom);
}

TEST_F(DrawTextDc, SingleLineAlignment) {
  Canvas canvas(200, 60);
  Selected font(canvas.dc(), MakeFont(u"Arial", -16));
  // An opaque background makes the ink box the full text cell, so its size must equal the Extent
  // of "Mid".
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), kRed);
  SIZE size = Extent(canvas.dc(), u"Mid");
  RECT rect{10, 5, 190, 55};
  struct Case {
    UINT format;
    LONG left;
    LONG top;
    int result;
  };
  // The return value is the distance from the rectangle's top to the text's bottom. Centered
  // vertically that is (50 - cy) / 2 + cy, and bottom-aligned it is the whole 50. Without
  // DT_SINGLELINE, DT_VCENTER and DT_BOTTOM are ignored and the text sits at the top-left corner.
  const Case cases[] = {
      {DT_SINGLELINE, 10, 5, size.cy},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 10 + (180 - size.cx) / 2, 5 + (50 - size.cy) / 2,
       (50 - size.cy) / 2 + size.cy},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 190 - size.cx, 55 - size.cy, 50},
      {DT_VCENTER | DT_BOTTOM, 10, 5, size.cy},  // vertical placement needs a single line
  };
  for (const Case& c : cases) {
    canvas.Fill(kWhite);
    RECT r = rect;
    EXPECT_EQ(DrawTextW(canvas.dc(), u"Mid", 3, &r, c.format), c.result) << c.format;
    RECT ink = InkBox(canvas);
    EXPECT_EQ(ink.left, c.left) << c.format;
    EXPECT_EQ(ink.top, c.top) << c.format;
    EXPECT_EQ(ink.right - ink.left, size.cx) << c.format;
    EXPECT_EQ(ink.bottom - ink.top, size.cy) << c.format;
  }
}

TEST_F(DrawTextDc, PrefixUnderlinesTheMarkedCharacter) {
  Canvas canvas(100, 30);
  Selected font(canvas.dc(), MakeFont(u"Arial", -16));
  SetBkMode(canvas.dc(), TRANSPARENT);
  RECT rect{2, 2, 98, 28};
  DrawTextW(canvas.dc(), u"File", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
  auto plain = canvas.Snapshot();
  canvas.Fill(kWhite);
  DrawTextW(canvas.dc(), u"&File", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_NE(plain, canvas.Snapshot()) << "with DT_NOPREFIX the & is shown";
  canvas.Fill(kWhite);
  DrawTextW(canvas.dc(), u"&File", -1, &rect, DT_SINGLELINE);
  // The only added pixels are a bar under F, as wide as F's advance.
  INT f = 0;
  GetCharWidth32W(canvas.dc(), u'F', u'F', &f);
  // Starts inverted (left 100, top 30, right 0, bottom 0), so the first added pixel sets every
  // edge.
  RECT added{100, 30, 0, 0};
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) {
      // The plain snapshot holds white as 0xFFFFFF, so any other value is ink drawn for "File".
      bool was = plain[y * 100 + x] != 0xFFFFFF;
      bool is = canvas.Color(x, y) != kWhite;
      // Every pixel of the plain "File" must still be inked, so the prefix may only add pixels.
      ASSERT_TRUE(!was || is);
      if (is && !was) {
        added.left = std::min<LONG>(added.left, x);
        added.right = std::max<LONG>(added.right, x + 1);
        added.top = std::min<LONG>(added.top, y);
        added.bottom = std::max<LONG>(added.bottom, y + 1);
      }
    }
  EXPECT_EQ(added.left, 2);
  EXPECT_EQ(added.right, 2 + f);
  // The added bar starts at or below the baseline, which lies tmAscent under the rectangle's top
  // of 2.
  EXPECT_GE(added.top, 2 + Metrics(canvas.dc()).tmAscent);
  canvas.Fill(kWhite);
  // "&&File" must draw the same as "&File" with DT_NOPREFIX, a literal & and no underline.
  DrawTextW(canvas.dc(), u"&&File", -1, &rect, DT_SINGLELINE);
  auto escaped = canvas.Snapshot();
  canvas.Fill(kWhite);
  DrawTextW(canvas.dc(), u"&File", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(escaped, canvas.Snapshot());
}

TEST_F(DrawTextDc, ClipsUnlessNoClip) {
  Canvas canvas(120, 40);
  Selected font(canvas.dc(), MakeFont(u"Arial", -20));
  SetBkMode(canvas.dc(), TRANSPARENT);
  // A 20 by 10 rectangle is far smaller than the text, so clipping is what keeps the ink inside
  // it.
  RECT rect{10, 10, 30, 20};
  DrawTextW(canvas.dc(), u"Wide text", -1, &rect, DT_SINGLELINE);
  EXPECT_TRUE(Inside(InkBox(canvas), rect));
  EXPECT_GT(canvas.Count(kBlack), 0);
  canvas.Fill(kWhite);
  DrawTextW(canvas.dc(), u"Wide text", -1, &rect, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(InkBox(canvas).right, 30);
  EXPECT_GT(InkBox(canvas).bottom, 20);
}

TEST_F(DrawTextDc, TabsEllipsisAndEditControl) {
  Canvas canvas(200, 100);
  Selected font(canvas.dc(), MakeFont(u"Arial", -16));
  TEXTMETRICW tm = Metrics(canvas.dc());
  RECT calc{0, 0, 200, 0};
  DrawTextW(canvas.dc(), u"\tb", -1, &calc, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
  // A tab expands to a stop eight average character widths out, so the line measures 8 *
  // tmAveCharWidth plus the width of "b".
  EXPECT_EQ(calc.right, 8 * tm.tmAveCharWidth + Extent(canvas.dc(), u"b").cx);

  LONG width = Extent(canvas.dc(), u"Hello").cx;
  calc = RECT{0, 0, width, 0};
  DrawTextW(canvas.dc(), u"Hello world", -1, &calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_LE(calc.right, width);
  EXPECT_GT(calc.right, Extent(canvas.dc(), u"...").cx);

  // A word wider than the rectangle is broken between characters, and a last line that would
  // show only in part is left out.
  calc = RECT{0, 0, width, 0};
  DrawTextW(canvas.dc(), u"HelloHelloHello", -1, &calc, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT);
  EXPECT_EQ(calc.bottom, 3 * tm.tmHeight);
  EXPECT_LE(calc.right, width);
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), kRed);
  // Two and a half lines tall, so the third line would show only in part and is left out, leaving
  // ink ending at two line heights.
  RECT box{0, 0, width, 2 * tm.tmHeight + tm.tmHeight / 2};
  DrawTextW(canvas.dc(), u"HelloHelloHello", -1, &box, DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_EQ(InkBox(canvas).bottom, 2 * tm.tmHeight);
}

TEST_F(DrawTextDc, ChineseCaptionWraps) {
  Canvas canvas(100, 100);
  Selected font(canvas.dc(), MakeFont(u"Tahoma", -16));
  SetBkMode(canvas.dc(), TRANSPARENT);
  LONG two = Extent(canvas.dc(), u"\u4e2d\u6587").cx;
  // Two ideographs wide plus 2 pixels, so the four-ideograph caption wraps into two lines.
  RECT rect{0, 0, two + 2, 100};
  int height = DrawTextW(canvas.dc(), u"\u4e2d\u6587\u5b57\u5e55", -1, &rect, DT_WORDBREAK);
  EXPECT_EQ(height, 2 * Metrics(canvas.dc()).tmHeight);
  EXPECT_GT(InkBox(canvas).bottom, Metrics(canvas.dc()).tmHeight);
}

TEST_F(DrawTextDc, BadArgumentsFail) {
  Canvas canvas(10, 10);
  RECT rect{0, 0, 10, 10};
  // A null rectangle, null text or null DC each make DrawTextW return 0.
  EXPECT_EQ(DrawTextW(canvas.dc(), u"a", 1, nullptr, 0), 0);
  EXPECT_EQ(DrawTextW(canvas.dc(), nullptr, 1, &rect, 0), 0);
  EXPECT_EQ(DrawTextW(nullptr, u"a", 1, &rect, 0), 0);
}

}  // namespace
}  // namespace zurerer::gdi::test
