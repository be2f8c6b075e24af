#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pictures/DibFilter.h"
#include "tests/pictures/DibTestPictures.h"

namespace {

DWORD FilterGrey(DWORD v) { return v * 0x010101; }

// A 3 x 3 picture: 3 above the centre, 20 in it, 9 at the lower right, 0 elsewhere.
const Pixels kFilterGreys = {0, 3, 0, 0, 20, 0, 0, 0, 9};

Pixels FilterAsColours(const Pixels& greys) {
  Pixels colours;
  for (DWORD v : greys) colours.push_back(FilterGrey(v));
  return colours;
}

}  // namespace

TEST(DibFilter, KernelsChangeOnlyTheInnerPixelOfA3x3Picture) {
  const struct {
    const char* name;
    std::function<BOOL(HGLOBAL)> run;
    DWORD centre;
  } cases[] = {
      {"smooth 1", [](HGLOBAL d) { return DibSmooth(d, 10, 1); }, 32 / 9},
      {"smooth 2", [](HGLOBAL d) { return DibSmooth(d, 10, 2); }, (12 + 40) / 10},
      {"smooth 3", [](HGLOBAL d) { return DibSmooth(d, 10, 3); }, (6 + 9 + 80) / 16},
      {"sharpen 1", [](HGLOBAL d) { return DibSharpen(d, 10, 1); }, 9 * 20 - 12},
      {"sharpen 2", [](HGLOBAL d) { return DibSharpen(d, 10, 2); }, 5 * 20 - 3},
      {"sharpen 3", [](HGLOBAL d) { return DibSharpen(d, 10, 3); }, 5 * 20 - 2 * 3 + 9},
      {"sharpen 1 at half strength", [](HGLOBAL d) { return DibSharpen(d, 5, 1); }, 20 + (168 - 20) * 5 / 10},
      {"sharpen 1 at strength 0", [](HGLOBAL d) { return DibSharpen(d, 0, 1); }, 20},
      {"edge 1", [](HGLOBAL d) { return DibEdge(d, 10, 1); }, 20},
      {"edge 2", [](HGLOBAL d) { return DibEdge(d, 10, 2); }, 17},
      {"edge 4 made positive", [](HGLOBAL d) { return DibEdge(d, 10, 4); }, 46},  // 3 - 40 - 9
      {"edge 8", [](HGLOBAL d) { return DibEdge(d, 10, 8); }, 34},                // -3 - 40 + 9
      {"two kernels take the larger",
       [](HGLOBAL d) {
         const DibKernel kernels[2] = {{{0, 0, 0, 0, 1, 0, 0, 0, 0}, 1}, {{0, 0, 0, 0, 0, 0, 0, 0, 5}, 1}};
         return DibApplyKernels(d, kernels, 10, 2);
       },
       45},
      {"median", [](HGLOBAL d) { return DibMedian(d); }, 0},
  };
  for (const auto& c : cases) {
    Pixels expected = kFilterGreys;
    expected[4] = c.centre;
    // 24 bits in place, and an 8-bit grey picture through its 24-bit form and back.
    HGLOBAL deep = TestDib(3, 3, 24, FilterAsColours(kFilterGreys));
    HGLOBAL grey = TestGreyDib(3, 3, kFilterGreys);
    EXPECT_TRUE(c.run(deep)) << c.name;
    EXPECT_TRUE(c.run(grey)) << c.name;
    EXPECT_EQ(TestPixels(deep), FilterAsColours(expected)) << c.name;
    EXPECT_EQ(TestPixels(grey), expected) << c.name;
    TestFree(deep);
    TestFree(grey);
  }
}

TEST(DibFilter, ResultsAreClampedAndChannelsKeptApart) {
  // Blue 200, green 100, red 0 in the centre of black: sharpening clamps blue and green to 255.
  HGLOBAL dib = TestDib(3, 3, 24, {0, 0, 0, 0, 0x0064C8, 0, 0, 0, 0});
  ASSERT_TRUE(DibSharpen(dib, 10, 1));
  EXPECT_EQ(TestPixels(dib)[4], 0x00FFFFu);
  ASSERT_TRUE(DibSmooth(dib, 10, 1));  // (255 x 1) / 9 = 28
  EXPECT_EQ(TestPixels(dib)[4], 0x001C1Cu);
  TestFree(dib);
}

TEST(DibFilter, MedianLeavesTheBorderAndTakesEachChannelApart) {
  // 4 x 3: two inner pixels. Red and blue carry different values, so each channel has its own median.
  const Pixels picture = {0x010032, 0x020028, 0x03001E, 0x040014, 0x05000A, 0x5A0000,
                          0x0000C8, 0x080005, 0x090001, 0x0A0002, 0x0B0003, 0x0C0004};
  HGLOBAL dib = TestDib(4, 3, 24, picture);
  ASSERT_TRUE(DibMedian(dib));
  Pixels expected = picture;
  expected[5] = 0x05000A;  // red 1 2 3 5 90 0 9 10 11 -> 5; blue 50 40 30 10 0 200 1 2 3 -> 10
  expected[6] = 0x080005;  // red 2 3 4 90 0 8 10 11 12 -> 8; blue 40 30 20 0 200 5 2 3 4 -> 5
  EXPECT_EQ(TestPixels(dib), expected);
  TestFree(dib);
}

TEST(DibFilter, UnknownKindsAndDivisorZeroAreRefused) {
  HGLOBAL dib = TestDib(3, 3, 24, FilterAsColours(kFilterGreys));
  EXPECT_FALSE(DibSharpen(dib, 10, 0));
  EXPECT_FALSE(DibSmooth(dib, 10, 4));
  EXPECT_FALSE(DibEdge(dib, 10, 9));
  const DibKernel zero = {{0, 0, 0, 0, 1, 0, 0, 0, 0}, 0};
  EXPECT_FALSE(DibApplyKernels(dib, &zero, 10, 1));
  EXPECT_FALSE(DibApplyKernels(dib, nullptr, 10, 1));
  EXPECT_EQ(TestPixels(dib), FilterAsColours(kFilterGreys));
  TestFree(dib);
}
