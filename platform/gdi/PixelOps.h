// Operations on one 32-bit pixel (0x00RRGGBB, see docs/gdi-rules.md) written once: colour
// conversions and the 8-bit blend arithmetic every compositing path uses.
#pragma once

#include <cstdint>

#include "platform/gdi/GdiTypes.h"

namespace zurerer::gdi {

// The pixel of a COLORREF (0x00BBGGRR) and back; the top byte of a pixel is not a colour.
constexpr std::uint32_t PixelOf(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
constexpr COLORREF ColorOf(std::uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }

// (v + 127) / 255 rounded down, for v up to 255 * 255: x * y / 255 rounded to nearest is
// DivUn8(x * y). Exact as (t * 257) >> 16 with t = v + 128 (the 16-bit lanes of the blend
// kernels take the high half of that product).
constexpr std::uint32_t DivUn8(std::uint32_t v) { return ((v + 128) * 257) >> 16; }

// One 8-bit channel of s over d with constant alpha a, rounded to nearest.
constexpr std::uint32_t BlendUn8(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  return DivUn8(s * a + d * (255 - a));
}

// The colour channels of src over dst with constant alpha a, each rounded to nearest; the top
// byte is dst's.
constexpr std::uint32_t BlendPixel(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
  std::uint32_t na = 255 - a;
  // Red and blue share one word, green another.
  std::uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * na + 0x00800080u;
  std::uint32_t g = (src & 0x0000FF00u) * a + (dst & 0x0000FF00u) * na + 0x00008000u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  g = ((g + ((g >> 8) & 0x00FFFF00u)) >> 8) & 0x0000FF00u;
  return (dst & 0xFF000000u) | rb | g;
}

}  // namespace zurerer::gdi
