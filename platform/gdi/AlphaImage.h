// A picture with alpha prepared once for drawing: a 32-bit premultiplied DIB section drawn with
// AlphaBlend, so image lists and toolbar images are composited by the rasteriser's one blend
// kernel (rounded to nearest) rather than pixel by pixel with rounding of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace zurerer::gdi {

class AlphaImage {
 public:
  // width x height pixels, rows top-down, 0xAARRGGBB with straight (not premultiplied) alpha.
  AlphaImage(const std::vector<std::uint32_t>& pixels, int width, int height);
  ~AlphaImage();
  AlphaImage(const AlphaImage&) = delete;
  AlphaImage& operator=(const AlphaImage&) = delete;

  // Blends the picture onto dc with its top-left corner at logical (x, y), its alpha scaled by
  // constantAlpha; FALSE when the DC refuses the blend.
  BOOL Draw(HDC dc, int x, int y, BYTE constantAlpha = 255) const;

 private:
  HBITMAP bitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace zurerer::gdi
