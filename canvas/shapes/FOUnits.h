// Length units of the canvas and their conversions, between units and between a unit and screen
// pixels. Non-integral factors are single-precision constants, as the canvas has always used them;
// the results show it (1 mile is 160934.40625 cm).
#pragma once

#include "platform/base/WinTypes.h"

// Unit codes.
enum : int {
  FO_UNIT_NONE = -1,
  FO_UNIT_INCH = 0,
  FO_UNIT_FOOT = 1,
  FO_UNIT_MILLIMETRE = 2,
  FO_UNIT_CENTIMETRE = 3,
  FO_UNIT_METRE = 4,
  FO_UNIT_KILOMETRE = 5,
  FO_UNIT_YARD = 6,
  FO_UNIT_MILE = 7,
  FO_UNIT_POINT = 8,
  FO_UNIT_TWIP = 9,
};

// The board makes one around its conversions; the conversions themselves are free functions.
class CFOUnitConverter {
 public:
  CFOUnitConverter() = default;
  virtual ~CFOUnitConverter() = default;
};

// A value given in the function's own unit, expressed in the target unit; 0 for an unknown target.
double FOConvertFromInch(const int& target, double value);
double FOConvertFromFoot(const int& target, double value);
double FOConvertFromYard(const int& target, double value);
double FOConvertFromMile(const int& target, double value);
double FOConvertFromMillimetre(const int& target, double value);
double FOConvertFromCentimetre(const int& target, double value);
double FOConvertFromMetre(const int& target, double value);
double FOConvertFromKilometre(const int& target, double value);

// Pixels of the screen (its LOGPIXELSX or, when vertical, LOGPIXELSY) to and from a unit. A point
// counts as one pixel both ways.
double FOPixelsToUnit(const int& unit, int pixels, BOOL vertical);
int FOUnitToPixels(const int& unit, double value, BOOL vertical);
