// Colour operations on pictures: grey colour tables, reduction to an optimal palette, shifts in the
// RGB, CMY(K), HSI and HLS models, keeping or removing one channel, brightness and contrast. They
// change the colour table of a picture of 8 bits or fewer and the pixels of a 24- or 32-bit one;
// 16-bit pictures and missing or malformed DIBs are refused.
#pragma once

#include "platform/base/WinTypes.h"

// Makes every colour-table entry grey: mode 0 the average of red, green and blue, 1 the largest,
// 2 red x redWeight + green x greenWeight + blue x blueWeight (truncated, within 0-255). A picture
// without a table is first reduced in place to 8 bits on a 256-colour octree palette. Returns a
// palette of the new table (the caller deletes it); null for another mode or a weight that is not finite.
HPALETTE DibToGrey(HGLOBAL dib, int mode, double redWeight, double greenWeight, double blueWeight);
// A copy at `bitCount` bits per pixel on an octree palette of `colours` colours.
HGLOBAL DibReduceColors(HGLOBAL dib, int bitCount, UINT colours);
// Shifts every colour in a model: 0 red, green, blue; 1 cyan, magenta, yellow (black kept); 2 hue in
// degrees, saturation and intensity of HSI; 3 hue in degrees, lightness and saturation in percent of
// HLS. Results are kept in their ranges. FALSE for another model or an amount that is not finite.
BOOL DibAdjustColour(HGLOBAL dib, int model, double amount1, double amount2, double amount3);
// A copy in which the other two channels (1 red, 2 green, 3 blue) are 0; null for another channel.
HGLOBAL DibKeepChannel(HGLOBAL dib, int channel);
// A copy in which that channel is 0.
HGLOBAL DibRemoveChannel(HGLOBAL dib, int channel);
// Adds the amount to red, green and blue, within 0-255.
BOOL DibBrightness(HGLOBAL dib, int amount);
// Each channel value v: for a negative amount a, v x (255 + 2a) / 255 - a (the range shrinks towards
// the middle); for a >= 0, 0 up to a, 255 from 255 - a, else (v - a) x 255 / (255 - 2a).
BOOL DibContrast(HGLOBAL dib, int amount);
