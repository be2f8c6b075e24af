/*
 * Checks the unit conversions: from one unit into another, from pixels into units, and from units
 * into pixels at 96 pixels per inch. Unknown or out-of-range unit codes give 0.
 */
#include <gtest/gtest.h>

#include "canvas/shapes/FOUnits.h"

TEST(FOUnits, ConversionsBetweenUnits) {
  using Convert = double (*)(const int&, double);
  // Expected values cast to float show that the factors pass through single precision: one inch is
  // float(25.4) mm and one mile is 160934.40625 cm. Converting into the same unit returns the
  // value unchanged, and the target codes 10, -2 and FO_UNIT_NONE give 0.
  const struct {
    Convert convert;
    int target;
    double value, result;
  } cases[] = {
      {FOConvertFromInch, FO_UNIT_MILLIMETRE, 1, static_cast<float>(25.4)},
      {FOConvertFromMile, FO_UNIT_FOOT, 1, 5280},
      {FOConvertFromMetre, FO_UNIT_MILLIMETRE, 1, 1000},
      {FOConvertFromFoot, FO_UNIT_MILE, 1, static_cast<float>(12.0 / 63360.0)},
      {FOConvertFromMile, FO_UNIT_CENTIMETRE, 1, 160934.40625},
      {FOConvertFromMillimetre, FO_UNIT_INCH, 1, static_cast<float>(1 / 25.4)},
      {FOConvertFromKilometre, FO_UNIT_POINT, 1, 2834645.75},
      {FOConvertFromKilometre, FO_UNIT_TWIP, 1, 56692912.5},
      {FOConvertFromMile, FO_UNIT_MILLIMETRE, 1, 1609344},
      {FOConvertFromYard, FO_UNIT_TWIP, 1, 51840},
      {FOConvertFromKilometre, FO_UNIT_CENTIMETRE, 2, 200000},
      {FOConvertFromCentimetre, FO_UNIT_CENTIMETRE, 3, 3},
      {FOConvertFromInch, 10, 1, 0},
      {FOConvertFromInch, FO_UNIT_NONE, 1, 0},
      {FOConvertFromMetre, -2, 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.convert(c.target, c.value), c.result) << c.target;
}

TEST(FOUnits, PixelsAtNinetySixPerInch) {
  const struct {
    int unit, pixels;
    double result;
  } cases[] = {
      {FO_UNIT_INCH, 96, 1.0},
      {FO_UNIT_MILLIMETRE, 96, static_cast<float>(25.4)},
      {FO_UNIT_TWIP, 96, 1440},
      {FO_UNIT_POINT, 96, 96},
      {FO_UNIT_FOOT, 1152, 12 * static_cast<double>(static_cast<float>(1.0 / 12))},
      {FO_UNIT_NONE, 96, 0},
      {10, 96, 0},
  };
  // The BOOL argument makes no difference for these values; 96 pixels are one inch, 1440 twips and
  // 96 points.
  for (const auto& c : cases) {
    EXPECT_EQ(FOPixelsToUnit(c.unit, c.pixels, FALSE), c.result) << c.unit;
    EXPECT_EQ(FOPixelsToUnit(c.unit, c.pixels, TRUE), c.result) << c.unit;
  }
}

TEST(FOUnits, UnitsToPixelsRoundHalvesAwayFromZero) {
  const struct {
    int unit;
    double value;
    int pixels;
  } cases[] = {
      {FO_UNIT_TWIP, 1440, 96}, {FO_UNIT_POINT, 0.5, 1}, {FO_UNIT_POINT, -0.5, -1}, {FO_UNIT_INCH, 1.5, 144},
      {FO_UNIT_MILLIMETRE, 25.4, 96}, {FO_UNIT_CENTIMETRE, 2.54, 96}, {FO_UNIT_YARD, 1, 3456},
      {FO_UNIT_NONE, 5, 0}, {11, 5, 0},
  };
  // Results round halves away from zero, so 0.5 point gives 1 pixel and -0.5 gives -1; one yard is
  // 36 * 96 = 3456 pixels.
  for (const auto& c : cases) EXPECT_EQ(FOUnitToPixels(c.unit, c.value, TRUE), c.pixels) << c.unit << " " << c.value;
}
