// Pixel kernels: plain functions over rows of 32-bit pixels, with no DC state. The DC resolves
// clipping, mapping, pens and brushes and hands these functions spans that lie inside the target.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zurerer::gdi {

// Rows of 0x00RRGGBB pixels. step is the distance in pixels from one row to the next below it
// (negative for a bottom-up bitmap).
struct PixelTarget {
  std::uint32_t* top = nullptr;
  std::ptrdiff_t step = 0;
  int width = 0;
  int height = 0;
  std::uint32_t* Row(int y) const { return top + step * y; }
};

// What a span is painted with: one colour, or an 8x8-or-larger pattern anchored at the brush
// origin, with a mask of pattern cells that are left alone (the gaps of a transparent hatch).
struct SpanInk {
  const std::uint32_t* pattern = nullptr;  // nullptr: solid colour
  const std::uint8_t* skip = nullptr;      // per pattern cell, 1 = leave the pixel alone
  int patternWidth = 0;
  int patternHeight = 0;
  int originX = 0;
  int originY = 0;
  std::uint32_t color = 0;
  int rop2 = 13;  // R2_COPYPEN
};

// The sixteen binary raster operations of pen P and destination D (rop2 1..16).
std::uint32_t Rop2(int rop2, std::uint32_t pen, std::uint32_t dst);

// The 256 ternary raster operations of pattern, source and destination (rop3 = byte 2 of the code).
std::uint32_t Rop3(std::uint8_t rop3, std::uint32_t pat, std::uint32_t src, std::uint32_t dst);

// Paints pixels [x0, x1) of row y. The caller has clipped the span to the target (asserted).
void FillSpan(const PixelTarget& target, int y, int x0, int x1, const SpanInk& ink);

// Applies a ternary operation to one row: dst[i] = op(pat(x0+i, y), src[i], dst[i]). src may be
// nullptr when the operation does not read the source.
void Rop3Span(const PixelTarget& target, int y, int x0, int x1, const std::uint32_t* src,
              const SpanInk& pattern, std::uint8_t rop3);

// dst = (src*a + dst*(255-a) + 127) / 255 per channel, for n pixels; with perPixelAlpha the source
// alpha byte scales a further.
void BlendSpan(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t alpha,
               bool perPixelAlpha);

}  // namespace zurerer::gdi
