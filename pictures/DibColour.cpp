/*
 * Colour operations on DIBs, all run through one walker, ColourForEach. It locks the block and
 * passes each colour-table entry (8 bits or fewer) or each 24- or 32-bit pixel to a change
 * function, then clamps what comes back to 0-255. The public functions supply that change
 * function. Grey, model shifts, brightness and contrast work in place; the channel functions work
 * on a DibDuplicate copy through ColourChangedCopy. DibToGrey first replaces the block of a
 * picture without a table with an octree-reduced 8-bit copy, using DibReduceColors and
 * ColourReplace.
 */
#include "pictures/DibColour.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pictures/ColourModels.h"
#include "pictures/DibConversion.h"
#include "pictures/DibHandleLock.h"
#include "pictures/DibPalette.h"
#include "pictures/OctreePalette.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"

namespace {

BYTE ColourClamp(int v) { return static_cast<BYTE>(std::clamp(v, 0, 255)); }

// Calls change(rgb) for every colour-table entry of a picture of 8 bits or fewer, or every pixel of a
// 24- or 32-bit picture, and stores what it makes of the colour. False for other pictures.
template <typename Change>
bool ColourForEach(HGLOBAL dib, Change change) {
  DibHandleLock lock(dib);
  if (!lock) return false;
  auto visit = [&change](BYTE* blue, BYTE* green, BYTE* red) {
    // The byte pointers come in blue, green, red order, which matches both the RGBQUAD fields and
    // the bytes of 24- and 32-bit pixels; a change may return values out of range because they are
    // clamped here.
    const ColourRgb out = change(ColourRgb{*red, *green, *blue});
    *red = ColourClamp(out.red);
    *green = ColourClamp(out.green);
    *blue = ColourClamp(out.blue);
  };
  const WORD bits = lock.bitCount();
  if (bits <= 8) {
    // Only the entries the header counts are changed and the pixel indices are left alone, so the
    // whole picture changes through its table.
    for (WORD i = 0; i < lock.colours(); ++i) {
      RGBQUAD& q = lock.table()[i];
      visit(&q.rgbBlue, &q.rgbGreen, &q.rgbRed);
    }
    return true;
  }
  if (bits != 24 && bits != 32) return false;
  // 3 or 4 bytes per pixel; the fourth byte of a 32-bit pixel is left untouched.
  const int step = bits / 8;
  for (int y = 0; y < lock.height(); ++y) {
    // Each row is fetched from the lock rather than stepped by width x step, because DIB rows may
    // be padded.
    BYTE* row = lock.row(y);
    for (int x = 0; x < lock.width(); ++x) visit(row + x * step, row + x * step + 1, row + x * step + 2);
  }
  return true;
}

// A copy of the DIB with `change` applied to every colour; null where ColourForEach refuses.
template <typename Change>
HGLOBAL ColourChangedCopy(HGLOBAL dib, Change change) {
  // A temporary lock checks that the DIB is usable before it is copied; the lock is released at
  // the end of this statement.
  if (!DibHandleLock(dib)) return nullptr;
  HGLOBAL copy = DibDuplicate(dib);
  // A copy that the walker refuses, e.g. a 16-bit one, is freed and null is returned.
  if (copy && !ColourForEach(copy, change)) {
    GlobalFree(copy);
    return nullptr;
  }
  return copy;
}

// Replaces the block's content with another DIB's.
bool ColourReplace(HGLOBAL dib, HGLOBAL with) {
  const SIZE_T size = GlobalSize(with);
  // The block is resized to the other DIB's size before the bytes are copied; when the resize
  // fails, the block keeps its old content.
  if (!GlobalReAlloc(dib, size, GMEM_MOVEABLE)) return false;
  void* to = GlobalLock(dib);
  const void* from = GlobalLock(with);
  if (to && from) std::memcpy(to, from, size);
  if (from) GlobalUnlock(with);
  if (to) GlobalUnlock(dib);
  return to && from;
}

// A value shifted by an amount, rounded and kept within 0 to `most`.
int ColourShift(int value, double amount, int most) {
  // e.g. value 200, amount 80.4 and most 255: 280.4 is clamped to 255; value 10 and amount -3.6
  // give 6.4, which rounds to 6.
  return static_cast<int>(std::lround(std::clamp(value + amount, 0.0, static_cast<double>(most))));
}

double ColourWrapHue(double degrees) {
  // fmod keeps the sign of its input, so negative results are lifted by 360: -30 becomes 330, and
  // 370 becomes 10.
  const double h = std::fmod(degrees, 360.0);
  return h < 0 ? h + 360.0 : h;
}

}  // namespace

HPALETTE DibToGrey(HGLOBAL dib, int mode, double redWeight, double greenWeight, double blueWeight) {
  if (mode < 0 || mode > 2 || !std::isfinite(redWeight) || !std::isfinite(greenWeight) || !std::isfinite(blueWeight))
    return nullptr;
  WORD colours;
  {
    DibHandleLock lock(dib);
    if (!lock) return nullptr;
    // 0 marks a picture with no colour table, which cannot be greyed through a table.
    colours = lock.bitCount() <= 8 ? lock.colours() : 0;
  }
  if (colours == 0) {
    HGLOBAL reduced = DibReduceColors(dib, 8, 256);
    // The reduced copy's bytes replace those of the caller's block, so the handle stays the same;
    // the copy is freed whether or not that worked.
    const bool replaced = reduced && ColourReplace(dib, reduced);
    if (reduced) GlobalFree(reduced);
    if (!replaced) return nullptr;
  }
  ColourForEach(dib, [&](ColourRgb c) {
    int grey;
    if (mode == 0)
      grey = (c.red + c.green + c.blue) / 3;
    else if (mode == 1)
      grey = std::max({c.red, c.green, c.blue});
    else
      grey = static_cast<int>(std::clamp(c.red * redWeight + c.green * greenWeight + c.blue * blueWeight, 0.0, 255.0));
    return ColourRgb{grey, grey, grey};
  });
  return DibCreatePaletteOfHandle(dib);
}

HGLOBAL DibReduceColors(HGLOBAL dib, int bitCount, UINT colours) {
  // The palette is needed only while DibConvertDepthOfHandle fills the new table from it; it is
  // deleted afterwards.
  HPALETTE palette = OctreePaletteOfHandle(dib, colours, 8);
  if (!palette) return nullptr;
  HGLOBAL reduced = DibConvertDepthOfHandle(dib, bitCount, palette);
  DeleteObject(palette);
  return reduced;
}

BOOL DibAdjustColour(HGLOBAL dib, int model, double amount1, double amount2, double amount3) {
  if (!std::isfinite(amount1) || !std::isfinite(amount2) || !std::isfinite(amount3)) return FALSE;
  switch (model) {
    case 0:
      return ColourForEach(dib, [&](ColourRgb c) {
        return ColourRgb{ColourShift(c.red, amount1, 255), ColourShift(c.green, amount2, 255),
                         ColourShift(c.blue, amount3, 255)};
      });
    case 1:
      return ColourForEach(dib, [&](ColourRgb c) {
        ColourCmyk k = ColourToCmyk(c);
        // Cyan, magenta and yellow are kept between 0 and 255 - black, so each stays within 255
        // once black is added back; e.g. black 55 leaves a room of 200.
        const int room = 255 - k.black;
        k.cyan = ColourShift(k.cyan, amount1, room);
        k.magenta = ColourShift(k.magenta, amount2, room);
        k.yellow = ColourShift(k.yellow, amount3, room);
        return ColourFromCmyk(k);
      });
    case 2:
      return ColourForEach(dib, [&](ColourRgb c) {
        ColourHsi hsi = ColourToHsi(c);
        // Hue wraps round the circle instead of being clamped: 350 + 20 gives 10.
        hsi.hue = ColourWrapHue(hsi.hue + amount1);
        // Saturation has only a floor; ColourFromHsi clamps the red, green and blue it produces.
        hsi.saturation = std::max(0.0, hsi.saturation + amount2);
        // Intensity is (r + g + b) / sqrt 3, so 255 sqrt 3, the intensity of white, is the largest
        // it can reach.
        hsi.intensity = std::clamp(hsi.intensity + amount3, 0.0, 255.0 * std::sqrt(3.0));
        return ColourFromHsi(hsi);
      });
    case 3:
      return ColourForEach(dib, [&](ColourRgb c) {
        ColourHls hls = ColourToHls(c);
        hls.hue = ColourWrapHue(hls.hue + amount1);
        // The amounts are in percent while HLS holds 0 to 1: +10 adds 0.1.
        hls.lightness = std::clamp(hls.lightness + amount2 / 100, 0.0, 1.0);
        hls.saturation = std::clamp(hls.saturation + amount3 / 100, 0.0, 1.0);
        return ColourFromHls(hls);
      });
    default:
      return FALSE;
  }
}

HGLOBAL DibKeepChannel(HGLOBAL dib, int channel) {
  if (channel < 1 || channel > 3) return nullptr;
  return ColourChangedCopy(dib, [channel](ColourRgb c) {
    // e.g. channel 2 on (200, 100, 50) gives (0, 100, 0).
    return ColourRgb{channel == 1 ? c.red : 0, channel == 2 ? c.green : 0, channel == 3 ? c.blue : 0};
  });
}

HGLOBAL DibRemoveChannel(HGLOBAL dib, int channel) {
  if (channel < 1 || channel > 3) return nullptr;
  return ColourChangedCopy(dib, [channel](ColourRgb c) {
    // e.g. channel 2 on (200, 100, 50) gives (200, 0, 50).
    return ColourRgb{channel == 1 ? 0 : c.red, channel == 2 ? 0 : c.green, channel == 3 ? 0 : c.blue};
  });
}

BOOL DibBrightness(HGLOBAL dib, int amount) {
  amount = std::clamp(amount, -255, 255);  // the same result, without overflowing
  return ColourForEach(dib, [amount](ColourRgb c) {
    // e.g. amount 40 on (230, 10, 0) gives (270, 50, 40), which ColourForEach clamps to (255, 50,
    // 40).
    return ColourRgb{c.red + amount, c.green + amount, c.blue + amount};
  });
}

BOOL DibContrast(HGLOBAL dib, int amount) {
  const int a = std::clamp(amount, -255, 255);
  auto contrast = [a](int v) {
    // e.g. a = -50: v 0 gives 50 and v 255 gives 205, squeezing 0-255 into 50-205.
    if (a < 0) return v * (255 + 2 * a) / 255 - a;
    // e.g. a = 50: 50 and below become 0, 205 and above become 255, and 130 gives 80 x 255 / 155 =
    // 131.
    if (v <= a) return 0;
    if (v >= 255 - a) return 255;
    return (v - a) * 255 / (255 - 2 * a);
  };
  return ColourForEach(dib, [&contrast](ColourRgb c) {
    return ColourRgb{contrast(c.red), contrast(c.green), contrast(c.blue)};
  });
}
