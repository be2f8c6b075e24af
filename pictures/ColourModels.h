// Red, green and blue (0-255) to and from the colour models that pictures are adjusted in: HSI (hue
// in degrees, saturation and intensity in the units of the RGB cube: intensity (r + g + b) / sqrt 3,
// the chromatic plane spanned by (g - b) / sqrt 2 and (2r - g - b) / sqrt 6), the hexcone HLS model
// (hue in degrees, lightness and saturation 0 to 1) and cyan, magenta, yellow with black. Back
// conversions round to the nearest whole value and clamp to 0-255.
#pragma once

struct ColourHsi {
  double hue;  // 0 to 360
  double saturation;
  double intensity;
};

struct ColourHls {
  double hue;  // 0 to 360
  double lightness;
  double saturation;
};

struct ColourCmyk {
  int cyan, magenta, yellow, black;
};

struct ColourRgb {
  int red, green, blue;
};

ColourHsi ColourToHsi(ColourRgb rgb);
ColourRgb ColourFromHsi(const ColourHsi& hsi);
ColourHls ColourToHls(ColourRgb rgb);
ColourRgb ColourFromHls(const ColourHls& hls);
// The complements, with black their smallest value taken off each.
ColourCmyk ColourToCmyk(ColourRgb rgb);
ColourRgb ColourFromCmyk(const ColourCmyk& cmyk);
