#include "canvas/shapes/FOUnits.h"

#include <cmath>

#include "canvas/shapes/FOGeometry.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"

namespace {

// Size of each unit 0..7 in inches, and of a point and a twip.
constexpr double kUnitInches[10] = {1.0, 12.0, 1.0 / 25.4, 1.0 / 2.54, 1.0 / 0.0254, 1.0 / 0.0000254,
                                    36.0, 63360.0, 1.0 / 72.0, 1.0 / 1440.0};

// The conversion factor from one unit to another as the canvas stores it: exact when it is a whole
// number, a single-precision constant otherwise. Twips are reached through the unit's factor to
// inches, so they carry that constant's rounding too.
double UnitsFactor(int source, int target) {
  auto stored = [](double exact) {
    const double whole = std::round(exact);
    if (std::fabs(exact - whole) < 1e-9 * std::max(1.0, std::fabs(exact))) return whole;
    return static_cast<double>(static_cast<float>(exact));
  };
  if (target == 9) return stored(kUnitInches[source]) * 1440.0;
  return stored(kUnitInches[source] / kUnitInches[target]);
}

double UnitsConvert(int source, int target, double value) {
  if (target < 0 || target > 9) return 0.0;
  return value * UnitsFactor(source, target);
}

int UnitsResolution(BOOL vertical, int cache[2]) {
  if (cache[0] == 0) {
    HDC dc = CreateCompatibleDC(nullptr);
    cache[0] = GetDeviceCaps(dc, LOGPIXELSX);
    cache[1] = GetDeviceCaps(dc, LOGPIXELSY);
    if (dc != nullptr) DeleteDC(dc);
    if (cache[0] <= 0 || cache[1] <= 0) cache[0] = cache[1] = 96;
  }
  return vertical ? cache[1] : cache[0];
}

}  // namespace

double FOConvertFromInch(const int& target, double value) { return UnitsConvert(0, target, value); }
double FOConvertFromFoot(const int& target, double value) { return UnitsConvert(1, target, value); }
double FOConvertFromMillimetre(const int& target, double value) { return UnitsConvert(2, target, value); }
double FOConvertFromCentimetre(const int& target, double value) { return UnitsConvert(3, target, value); }
double FOConvertFromMetre(const int& target, double value) { return UnitsConvert(4, target, value); }
double FOConvertFromKilometre(const int& target, double value) { return UnitsConvert(5, target, value); }
double FOConvertFromYard(const int& target, double value) { return UnitsConvert(6, target, value); }
double FOConvertFromMile(const int& target, double value) { return UnitsConvert(7, target, value); }

double FOPixelsToUnit(const int& unit, int pixels, BOOL vertical) {
  // One cache per direction of conversion, each filled on first use.
  static int resolutions[2] = {0, 0};
  const double d = UnitsResolution(vertical, resolutions);
  if (unit == 0) return pixels / d;
  if (unit >= 1 && unit <= 7) return FOConvertFromInch(unit, pixels / d);
  if (unit == 8) return pixels;
  if (unit == 9) return pixels / d * 1440.0;
  return 0.0;
}

int FOUnitToPixels(const int& unit, double value, BOOL vertical) {
  static int resolutions[2] = {0, 0};
  const double d = UnitsResolution(vertical, resolutions);
  double inches;
  switch (unit) {
    case 0: inches = value; break;
    case 1: inches = FOConvertFromFoot(0, value); break;
    case 2: inches = FOConvertFromMillimetre(0, value); break;
    case 3: inches = FOConvertFromCentimetre(0, value); break;
    case 4: inches = FOConvertFromMetre(0, value); break;
    case 5: inches = FOConvertFromKilometre(0, value); break;
    case 6: inches = FOConvertFromYard(0, value); break;
    case 7: inches = FOConvertFromMile(0, value); break;
    case 8: return FORound(value);
    case 9: return FORound(value * d / 1440.0);
    default: return 0;
  }
  return FORound(inches * d);
}
