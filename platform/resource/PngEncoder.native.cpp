// PNG encoding through libpng's simplified writing interface.
#include <png.h>

#include <cstring>

#include "platform/resource/PngEncoder.h"

namespace {

// Each side is capped before any buffer is sized from the two sides.
constexpr int kPngMaxSide = 16384;

}  // namespace

namespace zurerer {

bool EncodePng(int width, int height, const BYTE* bgrx, std::vector<BYTE>& png) {
  png.clear();
  if (width <= 0 || height <= 0 || width > kPngMaxSide || height > kPngMaxSide || bgrx == nullptr) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_BGR;
  // The fourth byte of each pixel is dropped row by row.
  std::vector<png_byte> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height); i < n; ++i)
    std::memcpy(&rows[i * 3], bgrx + i * 4, 3);
  png_alloc_size_t size = 0;
  // The first pass passes a null buffer and only measures, storing the encoded length in `size`; a
  // row stride of 0 means packed rows of width * 3 bytes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr) || size == 0) return false;
  png.resize(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rows.data(), 0, nullptr)) {
    png.clear();
    return false;
  }
  // The second pass stores the length it actually wrote in `size`, so the vector is trimmed to
  // that length.
  png.resize(size);
  return true;
}

}  // namespace zurerer
