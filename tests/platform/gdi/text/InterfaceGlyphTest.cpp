// The 8-point interface face (11 pixels to the em) on one-bit pixels: the characters readers
// confuse most must keep the shapes that tell them apart. These pictures were checked by eye;
// a change of the face, its hinting or the glyph drawing shows here first.
#include <string>
#include <vector>

#include "tests/platform/gdi/text/TextFixture.h"

namespace zurerer::gdi::test {
namespace {

using InterfaceGlyphs = GdiTest;

TEST_F(InterfaceGlyphs, EasilyConfusedCharactersAtEightPoints) {
  struct Case {
    char16_t c;
    Rows picture;
  };
  const std::vector<Case> cases = {
      {u'S',
           {".........",
            ".........",
            "..###....",
            ".#...#...",
            ".#.......",
            ".###.....",
            "....##...",
            ".....#...",
            ".#...#...",
            "..###....",
            ".........",
            ".........",
            "........."}},
      {u'5',
           {".........",
            ".........",
            ".####....",
            ".#.......",
            ".#.......",
            ".####....",
            ".....#...",
            ".....#...",
            ".....#...",
            ".####....",
            ".........",
            ".........",
            "........."}},
      {u'O',
           {".........",
            ".........",
            "..####...",
            "..#..#...",
            ".#....#..",
            ".#....#..",
            ".#....#..",
            ".#....#..",
            "..#..#...",
            "..####...",
            ".........",
            ".........",
            "........."}},
      {u'0',
           {".........",
            ".........",
            "..###....",
            ".##.##...",
            ".#...#...",
            ".#...#...",
            ".#...#...",
            ".#...#...",
            ".##.##...",
            "..###....",
            ".........",
            ".........",
            "........."}},
      {u'I',
           {".........",
            ".........",
            ".#.......",
            ".#.......",
            ".#.......",
            ".#.......",
            ".#.......",
            ".#.......",
            ".#.......",
            ".#.......",
            ".........",
            ".........",
            "........."}},
      {u'l',
           {".........",
            ".#.......",
            ".#.......",
            ".#.......",
            ".#.......",
            ".#.......",
            ".#.......",
            ".#.......",
            ".#.......",
            ".#.......",
            ".........",
            ".........",
            "........."}},
      {u'1',
           {".........",
            ".........",
            ".###.....",
            "...#.....",
            "...#.....",
            "...#.....",
            "...#.....",
            "...#.....",
            "...#.....",
            ".#####...",
            ".........",
            ".........",
            "........."}},
      {u'*',
           {".........",
            ".........",
            "..#......",
            "#.#.#....",
            ".###.....",
            ".###.....",
            "#.#.#....",
            "..#......",
            ".........",
            ".........",
            ".........",
            ".........",
            "........."}},
  };
  for (const Case& c : cases) {
    Canvas canvas(9, 13);
    Selected font(canvas.dc(), MakeFont(u"MS Shell Dlg", -11));
    TextOutW(canvas.dc(), 0, 0, &c.c, 1);
    EXPECT_EQ(canvas.Picture(kBlack), c.picture) << static_cast<char>(c.c);
  }
}

// The interface face's glyphs come from hinted outlines of another width than its advances; each
// must still sit in its own cell, reaching at most one pixel past either side, as the face's own
// outlines do.
TEST_F(InterfaceGlyphs, GlyphsStayInTheirCells) {
  for (LONG height : {-11, -13, -16, -21}) {
    for (LONG weight : {FW_NORMAL, FW_BOLD}) {
      for (char16_t ch = u'!'; ch <= u'~'; ++ch) {
        Canvas canvas(60, 40);
        Selected font(canvas.dc(), MakeFont(u"MS Shell Dlg", height, 0, weight));
        TextOutW(canvas.dc(), 20, 5, &ch, 1);
        RECT ink = InkBox(canvas);
        LONG advance = Extent(canvas.dc(), std::u16string(1, ch)).cx;
        EXPECT_GE(ink.left, 20 - 1) << static_cast<char>(ch) << " at " << height << " weight " << weight;
        EXPECT_LE(ink.right, 20 + advance + 1) << static_cast<char>(ch) << " at " << height << " weight " << weight;
      }
    }
  }
}

}  // namespace
}  // namespace zurerer::gdi::test
