#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "pictures/DibMorphology.h"
#include "tests/pictures/DibTestPictures.h"

namespace {

constexpr DWORD B = 0, W = 255;

}  // namespace

TEST(DibMorphology, ThinningTableEntries) {
  const std::array<BYTE, 256>& table = DibThinRemovalTable();
  // Bit k of 0x13733b33...80f3bbcc, lowest bit first: the last digits c, c, b, b give these.
  const BYTE first[16] = {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(table[k], first[k]) << k;
  // The highest digit 1: entry 252 is 1, 253 to 255 are 0.
  EXPECT_EQ(table[252], 1);
  EXPECT_EQ(table[253], 0);
  EXPECT_EQ(table[255], 0);
  // A pixel inside a horizontal line (white above and below) and inside a vertical one (white left
  // and right) is kept; so are the ends of such lines.
  for (int index : {1 + 2 + 4 + 32 + 64 + 128, 1 + 8 + 16 + 4 + 32 + 128, 1 + 2 + 4 + 8 + 32 + 64 + 128,
                    1 + 2 + 4 + 8 + 16 + 32 + 128})
    EXPECT_EQ(table[static_cast<std::size_t>(index)], 0) << index;
  EXPECT_EQ(std::accumulate(table.begin(), table.end(), 0), 108);
}

TEST(DibMorphology, ErodeDilateOpenCloseAlongRowsAndColumns) {
  const struct {
    const char* name;
    std::function<BOOL(HGLOBAL, BOOL)> run;
    Pixels in, out;
  } cases[] = {
      {"erode", DibErode, {W, B, B, B, W}, {W, W, B, W, W}},
      {"dilate", DibDilate, {B, W, W, W, B}, {B, B, W, B, B}},
      {"open removes a lone black pixel", DibOpen, {W, W, B, W, W}, {W, W, W, W, W}},
      {"open keeps a wide object", DibOpen, {W, B, B, B, W}, {W, B, B, B, W}},
      {"close fills a one-pixel gap", DibClose, {B, B, W, B, B}, {B, B, B, B, B}},
      {"outline keeps the edge black", DibOutline, {W, B, B, B, W}, {W, B, W, B, W}},
      {"erode keeps grey order", DibErode, {10, 20, 30, 5, 7}, {10, 30, 30, 30, 7}},
  };
  for (const auto& c : cases) {
    // Along a row with the flag set, along a column with it clear.
    HGLOBAL row = TestGreyDib(5, 1, c.in), column = TestGreyDib(1, 5, c.in);
    EXPECT_TRUE(c.run(row, TRUE)) << c.name;
    EXPECT_TRUE(c.run(column, FALSE)) << c.name;
    EXPECT_EQ(TestPixels(row), c.out) << c.name;
    EXPECT_EQ(TestPixels(column), c.out) << c.name;
    TestFree(row);
    TestFree(column);
  }
}

TEST(DibMorphology, ErodingAcrossASingleRowChangesNothing) {
  // Across the direction of the flag a single row has nothing to change.
  HGLOBAL row = TestGreyDib(5, 1, {W, B, B, B, W});
  EXPECT_TRUE(DibErode(row, FALSE));
  EXPECT_TRUE(DibDilate(row, FALSE));
  EXPECT_EQ(TestPixels(row), (Pixels{W, B, B, B, W}));
  TestFree(row);
}

TEST(DibMorphology, InvertAndOtherDepthsRefused) {
  HGLOBAL dib = TestGreyDib(3, 1, {0, 100, 255});
  EXPECT_TRUE(DibInvert8(dib));
  EXPECT_EQ(TestPixels(dib), (Pixels{255, 155, 0}));
  TestFree(dib);
  HGLOBAL deep = TestDib(3, 3, 24, Pixels(9, 0));
  for (auto run : {DibErode, DibDilate, DibOpen, DibClose, DibOutline}) EXPECT_FALSE(run(deep, TRUE));
  EXPECT_FALSE(DibInvert8(deep));
  EXPECT_FALSE(DibThin(deep));
  EXPECT_EQ(TestPixels(deep), Pixels(9, 0));
  TestFree(deep);
}

TEST(DibMorphology, ThinningKeepsLinesAndThinsBars) {
  // A one-pixel line, across and down, stays as it is.
  const Pixels across = {W, W, W, W, W, W,  //
                         W, B, B, B, B, W,  //
                         W, W, W, W, W, W};
  HGLOBAL line = TestGreyDib(6, 3, across);
  ASSERT_TRUE(DibThin(line));
  EXPECT_EQ(TestPixels(line), across);
  TestFree(line);
  const Pixels down = {W, W, W, W, B, W, W, B, W, W, B, W, W, W, W};
  HGLOBAL column = TestGreyDib(3, 5, down);
  ASSERT_TRUE(DibThin(column));
  EXPECT_EQ(TestPixels(column), down);
  TestFree(column);

  // A bar three pixels thick thins to a line: every column of it keeps exactly one black pixel.
  Pixels bar(9 * 5, W);
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 7; ++x) bar[static_cast<std::size_t>(y * 9 + x)] = B;
  HGLOBAL thick = TestGreyDib(9, 5, bar);
  ASSERT_TRUE(DibThin(thick));
  const Pixels thinned = TestPixels(thick);
  for (int x = 2; x <= 6; ++x) {
    int black = 0;
    for (int y = 0; y < 5; ++y) black += thinned[static_cast<std::size_t>(y * 9 + x)] == B;
    EXPECT_EQ(black, 1) << "column " << x;
  }
  TestFree(thick);
}
