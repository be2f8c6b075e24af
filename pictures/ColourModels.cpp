/*
 * Converts between 0–255 RGB and three colour models. The first is an HSI form on orthogonal axes,
 * with intensity along the grey diagonal and hue and saturation in the plane across it. The others
 * are the hexcone HLS and a CMYK that pulls the shared grey into black. Every conversion back to
 * RGB is clamped and rounded per channel.
 */
#include "pictures/ColourModels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const double kSqrt2 = std::sqrt(2.0), kSqrt3 = std::sqrt(3.0), kSqrt6 = std::sqrt(6.0);

// The value is clamped before rounding, so -3.2 gives 0 and 254.6 gives 255.
int ModelChannel(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }

double ModelHue(double degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 and is then moved to 330.
  const double h = std::fmod(degrees, 360.0);
  return h < 0 ? h + 360.0 : h;
}

// One channel of the hexcone model from the two lightness bounds and the hue.
double ModelHlsValue(double low, double high, double hue) {
  hue = ModelHue(hue);
  // Between 0 and 60 the channel climbs from low to high; at hue 30 it is halfway.
  if (hue < 60) return low + (high - low) * hue / 60;
  if (hue < 180) return high;
  if (hue < 240) return low + (high - low) * (240 - hue) / 60;
  return low;
}

}  // namespace

ColourHsi ColourToHsi(ColourRgb rgb) {
  // u and v project the colour onto the plane across the grey axis. Pure red (255, 0, 0) gives u 0
  // and v 510/√6, about 208.2, so its hue is 0 and its saturation about 208.2. Intensity is the
  // length along (1,1,1)/√3, so white gives about 441.7.
  const double u = (rgb.green - rgb.blue) / kSqrt2;
  const double v = (2.0 * rgb.red - rgb.green - rgb.blue) / kSqrt6;
  const double saturation = std::sqrt(u * u + v * v);
  const double hue = saturation == 0 ? 0 : ModelHue(std::atan2(u, v) * 180 / std::numbers::pi);
  return {hue, saturation, (rgb.red + rgb.green + rgb.blue) / kSqrt3};
}

ColourRgb ColourFromHsi(const ColourHsi& hsi) {
  const double radians = hsi.hue * std::numbers::pi / 180;
  const double u = hsi.saturation * std::sin(radians), v = hsi.saturation * std::cos(radians);
  const double sum = hsi.intensity * kSqrt3;
  // This inverts the forward step: the channel sum comes back from intensity, red from v, and
  // green and blue split the rest by u.
  const double red = (sum + v * kSqrt6) / 3;
  const double greenAndBlue = sum - red;
  return {ModelChannel(red), ModelChannel((greenAndBlue + u * kSqrt2) / 2),
          ModelChannel((greenAndBlue - u * kSqrt2) / 2)};
}

ColourHls ColourToHls(ColourRgb rgb) {
  const double r = rgb.red / 255.0, g = rgb.green / 255.0, b = rgb.blue / 255.0;
  const double high = std::max({r, g, b}), low = std::min({r, g, b});
  const double lightness = (high + low) / 2;
  if (high == low) return {0, lightness, 0};
  const double delta = high - low;
  // For pure red, high is 1 and low is 0, so lightness is 0.5, saturation is 1/1 = 1 and hue is 0.
  const double saturation = lightness <= 0.5 ? delta / (high + low) : delta / (2 - high - low);
  double hue;
  if (r == high)
    hue = (g - b) / delta;
  else if (g == high)
    hue = 2 + (b - r) / delta;
  else
    hue = 4 + (r - g) / delta;
  return {ModelHue(hue * 60), lightness, saturation};
}

ColourRgb ColourFromHls(const ColourHls& hls) {
  if (hls.saturation == 0) {
    const int grey = ModelChannel(hls.lightness * 255);
    return {grey, grey, grey};
  }
  const double high = hls.lightness <= 0.5 ? hls.lightness * (1 + hls.saturation)
                                           : hls.lightness + hls.saturation - hls.lightness * hls.saturation;
  const double low = 2 * hls.lightness - high;
  // Red reads the curve at hue + 120 and blue at hue - 120, so the three channels sit a third of
  // the circle apart.
  return {ModelChannel(ModelHlsValue(low, high, hls.hue + 120) * 255),
          ModelChannel(ModelHlsValue(low, high, hls.hue) * 255),
          ModelChannel(ModelHlsValue(low, high, hls.hue - 120) * 255)};
}

ColourCmyk ColourToCmyk(ColourRgb rgb) {
  const int c = 255 - rgb.red, m = 255 - rgb.green, y = 255 - rgb.blue;
  // For (200, 100, 50): c 55, m 155 and y 205 give k 55, so the result is (0, 100, 150, 55).
  const int k = std::min({c, m, y});
  return {c - k, m - k, y - k, k};
}

ColourRgb ColourFromCmyk(const ColourCmyk& cmyk) {
  // The channel is clamped after subtracting, so cyan plus black above 255 gives a red of 0.
  return {ModelChannel(255 - cmyk.cyan - cmyk.black), ModelChannel(255 - cmyk.magenta - cmyk.black),
          ModelChannel(255 - cmyk.yellow - cmyk.black)};
}
