/*
 * Checks the colour-model conversions and the colour operations on DIB handles by running each one
 * on a tiny test picture and comparing the pixels or colour table afterwards. ColourAfter holds
 * the common pattern: build a one-pixel 24-bit picture, apply a change, read the pixel back and
 * free the picture. That lets the table-driven cases give only a before value, a change and an
 * expected after. Indexed pictures are checked through their colour tables rather than their
 * indices. The grey test compares handle counts at its start and end, so every picture and palette
 * it gets back has to be freed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "pictures/ColourModels.h"
#include "pictures/DibColour.h"
#include "platform/gdi/Gdi.h"
#include "tests/pictures/DibTestPictures.h"

namespace {

// One 24-bit pixel after `change`.
DWORD ColourAfter(DWORD pixel, const std::function<BOOL(HGLOBAL)>& change) {
  // Pixel values are written as 0xRRGGBB, as the cases show: red 0xFF0000 turned by 120 in HSI
  // comes back as green 0x00FF00.
  HGLOBAL dib = TestDib(1, 1, 24, {pixel});
  // EXPECT rather than ASSERT, so a refused change still reads and frees the picture, and the
  // returned pixel then shows the unchanged value.
  EXPECT_TRUE(change(dib));
  const DWORD after = TestPixels(dib)[0];
  TestFree(dib);
  return after;
}

}  // namespace

TEST(ColourModels, ConversionsRoundTripAndKnownValues) {
  // Black, white and a pure primary have an undefined or edge hue, and near-greys such as 128,
  // 128, 129 are where rounding could drift by one.
  for (ColourRgb c : {ColourRgb{0, 0, 0}, ColourRgb{255, 255, 255}, ColourRgb{255, 0, 0}, ColourRgb{12, 200, 77},
                      ColourRgb{128, 128, 129}, ColourRgb{1, 254, 3}}) {
    // Every model has to return the exact 8-bit channels, not merely close ones.
    const ColourRgb hsi = ColourFromHsi(ColourToHsi(c)), hls = ColourFromHls(ColourToHls(c)),
                    cmyk = ColourFromCmyk(ColourToCmyk(c));
    for (const ColourRgb& back : {hsi, hls, cmyk}) {
      EXPECT_EQ(back.red, c.red);
      EXPECT_EQ(back.green, c.green);
      EXPECT_EQ(back.blue, c.blue);
    }
  }
  // For 255, 128, 0 the hue is 60 x 128 / 255 = 30.12, and the lightness is (255 + 0) / 2 / 255 =
  // 0.5.
  const ColourHls orange = ColourToHls({255, 128, 0});
  EXPECT_NEAR(orange.hue, 30.12, 0.01);
  EXPECT_DOUBLE_EQ(orange.lightness, 0.5);
  EXPECT_DOUBLE_EQ(orange.saturation, 1);
  const ColourHsi green = ColourToHsi({0, 255, 0});
  EXPECT_NEAR(green.hue, 120, 1e-9);
  // CMYK is on 0 to 255 integers: black is 255 minus the largest channel (0 here), and magenta is
  // 255 - 128 = 127.
  const ColourCmyk k = ColourToCmyk({255, 128, 0});
  EXPECT_EQ(k.cyan, 0);
  EXPECT_EQ(k.magenta, 127);
  EXPECT_EQ(k.yellow, 255);
  EXPECT_EQ(k.black, 0);
}

TEST(DibColour, AdjustingInEachModel) {
  // model selects rgb 0, cmy 1, hsi 2 or hls 3, as the case names show; a1 to a3 are the three
  // amounts in that model's channel order.
  const struct {
    const char* name;
    DWORD before;
    int model;
    double a1, a2, a3;
    DWORD after;
  } cases[] = {
      {"rgb, clamped", 0x10F020, 0, 10, 20, -40, 0x1AFF00},
      {"cmy: more magenta", 0xFFFFFF, 1, 0, 55, 0, 0xFFC8FF},
      {"cmy: within the black", 0x000000, 1, 50, 0, 0, 0x000000},
      {"hsi: red turned by 120 is green", 0xFF0000, 2, 120, 0, 0, 0x00FF00},
      {"hsi: a negative hue is taken plus 360", 0xFF0000, 2, -120, 0, 0, 0x0000FF},
      {"hsi: no saturation is grey", 0xFF0000, 2, 0, -1000, 0, 0x555555},
      {"hls: red turned by 240 is blue", 0xFF0000, 3, 240, 0, 0, 0x0000FF},
      {"hls: full lightness is white", 0xFF0000, 3, 0, 50, 0, 0xFFFFFF},
      {"hls: no saturation is grey", 0xFF0000, 3, 0, 0, -100, 0x808080},
  };
  // Traces: 0x10 + 10 = 0x1A, 0xF0 + 20 is clamped to 0xFF, and 0x20 - 40 is clamped to 0.
  // Removing saturation keeps the intensity in HSI (255 / 3 = 0x55) and the lightness in HLS (0.5,
  // or 0x80).
  for (const auto& c : cases)
    EXPECT_EQ(ColourAfter(c.before, [&](HGLOBAL d) { return DibAdjustColour(d, c.model, c.a1, c.a2, c.a3); }), c.after)
        << c.name;
  HGLOBAL dib = TestDib(1, 1, 24, {0x123456});
  // Model 4 is out of range and a NaN amount is refused; the pixel check that follows shows
  // neither call touched the picture.
  EXPECT_FALSE(DibAdjustColour(dib, 4, 0, 0, 0));
  EXPECT_FALSE(DibAdjustColour(dib, 2, 0, std::nan(""), 0));
  // DibToGrey reports failure with a null palette; an infinite weight is refused.
  EXPECT_EQ(DibToGrey(dib, 2, 0.3, std::numeric_limits<double>::infinity(), 0.1), nullptr);
  EXPECT_EQ(TestPixels(dib), (Pixels{0x123456}));
  // Amounts far outside the ranges end at their ends.
  EXPECT_TRUE(DibAdjustColour(dib, 0, 1e300, -1e300, 0));
  EXPECT_TRUE(DibBrightness(dib, std::numeric_limits<int>::max()));
  // The adjustment leaves 0xFF0056. Only the brightness at int max brings every channel to 255, so
  // that addition has to saturate rather than wrap.
  EXPECT_EQ(TestPixels(dib), (Pixels{0xFFFFFF}));
  TestFree(dib);
}

TEST(DibColour, BrightnessAndContrastOnPixelsAndTables) {
  const struct {
    const char* name;
    DWORD before;
    std::function<BOOL(HGLOBAL)> change;
    DWORD after;
  } cases[] = {
      {"brighter", 0x0080F0, [](HGLOBAL d) { return DibBrightness(d, 20); }, 0x1494FF},
      {"darker", 0x0080F0, [](HGLOBAL d) { return DibBrightness(d, -200); }, 0x000028},
      // -64: v x 127 / 255 + 64.   0 -> 64, 128 -> 127, 255 -> 191
      {"less contrast", 0x0080FF, [](HGLOBAL d) { return DibContrast(d, -64); }, 0x407FBF},
      // 64: 0 up to 64, 255 from 191, else (v - 64) x 255 / 127.   100 -> 72, 128 -> 128
      {"more contrast", 0x40C064, [](HGLOBAL d) { return DibContrast(d, 64); }, 0x00FF48},
      {"more contrast, middle", 0x808080, [](HGLOBAL d) { return DibContrast(d, 64); }, 0x808080},
      {"keep red", 0x123456,
       [](HGLOBAL d) {
         // Keeping or removing a channel returns a new picture. The change reports whether that
         // copy matched, and ColourAfter then checks that the original still reads 0x123456.
         HGLOBAL copy = DibKeepChannel(d, 1);
         const BOOL ok = copy && TestPixels(copy) == Pixels{0x120000};
         TestFree(copy);
         return ok;
       },
       0x123456},
      {"remove blue", 0x123456,
       [](HGLOBAL d) {
         HGLOBAL copy = DibRemoveChannel(d, 3);
         const BOOL ok = copy && TestPixels(copy) == Pixels{0x123400};
         TestFree(copy);
         return ok;
       },
       0x123456},
  };
  // Every case ends with a one-pixel picture freed inside ColourAfter, and the channel cases also
  // free their copies.
  for (const auto& c : cases) EXPECT_EQ(ColourAfter(c.before, c.change), c.after) << c.name;

  // A picture with a table changes its table, not its indices.
  HGLOBAL indexed = TestDib(2, 1, 1, {1, 0}, {{10, 20, 30, 0}, {250, 250, 250, 0}});
  // RGBQUAD entries are blue, green, red: entry 0 (blue 10, green 20, red 30) becomes 20, 30, 40,
  // and 250 clamps to 255.
  ASSERT_TRUE(DibBrightness(indexed, 10));
  const auto table = TestTable(indexed);
  EXPECT_EQ(table[0].rgbBlue, 20);
  EXPECT_EQ(table[0].rgbRed, 40);
  EXPECT_EQ(table[1].rgbGreen, 255);
  EXPECT_EQ(TestPixels(indexed), (Pixels{1, 0}));
  // Green is channel 2. On the already brightened table, entry 0 keeps green 30 and loses its red.
  // Channels 4 and 0 are refused below.
  HGLOBAL green = DibKeepChannel(indexed, 2);
  EXPECT_EQ(TestTable(green)[0].rgbGreen, 30);
  EXPECT_EQ(TestTable(green)[0].rgbRed, 0);
  TestFree(green);
  EXPECT_EQ(DibKeepChannel(indexed, 4), nullptr);
  EXPECT_EQ(DibRemoveChannel(indexed, 0), nullptr);
  TestFree(indexed);

  // A 16-bit picture has neither a table nor 24-bit pixels, and both the brightness and the
  // channel calls refuse it.
  HGLOBAL sixteen = TestDib(1, 1, 16, {0x7FFF});
  EXPECT_FALSE(DibBrightness(sixteen, 10));
  EXPECT_EQ(DibKeepChannel(sixteen, 1), nullptr);
  TestFree(sixteen);
}

TEST(DibColour, GreyTablesAndReduction) {
  // Counts taken before anything is made and compared with Same at the end, so every picture and
  // palette made in between must be freed.
  const TestHandleCounts counts;
  const struct {
    int mode;
    BYTE grey;
  } cases[] = {{0, 60}, {1, 90}, {2, 52}};  // (30 + 60 + 90) / 3; the largest; 15 + 15 + 22.5
  for (const auto& c : cases) {
    HGLOBAL dib = TestDib(1, 1, 1, {0}, {{90, 60, 30, 0}, {0, 0, 0, 0}});  // red 30, green 60, blue 90
    // Mode 2 uses the three weights in red, green, blue order and truncates: 0.5 x 30 + 0.25 x 60
    // + 0.25 x 90 = 52.5 gives 52. Modes 0 and 1 do not use the weights.
    HPALETTE palette = DibToGrey(dib, c.mode, 0.5, 0.25, 0.25);
    // The palette matches the rewritten table, with the grey in all three channels; entry 1 stays
    // black.
    EXPECT_EQ(TestPaletteColours(palette), (Pixels{c.grey * 0x010101u, 0})) << c.mode;
    EXPECT_EQ(TestTable(dib)[0].rgbRed, c.grey);
    DeleteObject(palette);
    TestFree(dib);
  }

  // A picture without a table becomes an 8-bit picture on a grey table, in place.
  HGLOBAL deep = TestDib(2, 1, 24, {0xFF0000, 0x0000FF});
  // Weights of zero are fine for mode 1, which takes the largest channel. The handle's contents
  // are replaced, and a palette is still returned.
  HPALETTE palette = DibToGrey(deep, 1, 0, 0, 0);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(TestPaletteColours(palette)[0], 0xFFFFFFu);
  EXPECT_EQ(TestPixels(deep), (Pixels{1, 0}));
  DeleteObject(palette);
  // Mode 3 is not a grey mode, so nothing is returned.
  EXPECT_EQ(DibToGrey(deep, 3, 0, 0, 0), nullptr);
  TestFree(deep);

  HGLOBAL three = TestDib(3, 1, 24, {0xC80A0A, 0x0AC80A, 0x0A0AC8});
  // The result is a new picture with a 16-entry table. Each of the three colours gets its own
  // index, and the red pixel's entry keeps its exact channels.
  HGLOBAL reduced = DibReduceColors(three, 4, 16);
  EXPECT_EQ(TestPixels(reduced), (Pixels{2, 1, 0}));
  const auto table = TestTable(reduced);
  ASSERT_EQ(table.size(), 16u);
  EXPECT_EQ(table[2].rgbRed, 0xC8);
  EXPECT_EQ(table[2].rgbBlue, 0x0A);
  TestFree(reduced);
  TestFree(three);
  EXPECT_TRUE(counts.Same());
}
