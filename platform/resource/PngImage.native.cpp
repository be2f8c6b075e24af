// PNG decoding through libpng's simplified reading interface.
#include <png.h>

#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/resource/ResourceImages.h"

namespace {

constexpr png_uint_32 kPngMaxSide = 16384;

}  // namespace

namespace zurerer {

HBITMAP CreateBitmapFromPng(std::span<const BYTE> png) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Reads only the PNG header, which fills in the width and height used by the checks below.
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return nullptr;
  if (image.width == 0 || image.height == 0 || image.width > kPngMaxSide || image.height > kPngMaxSide) {
    // The header read holds libpng state, so it is released before refusing the image.
    png_image_free(&image);
    return nullptr;
  }
  // With BGRA requested, libpng converts any PNG colour type to 4 bytes per pixel in DIB byte
  // order, and PNG_IMAGE_SIZE then gives width * 4 * height.
  image.format = PNG_FORMAT_BGRA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(image.width);
  info.bmiHeader.biHeight = -static_cast<LONG>(image.height);  // top-down, as libpng writes rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // A 32-bit row is always a whole number of DWORDs, so the section's stride equals libpng's
  // packed row and a single copy fills it.
  if (bitmap && bits) std::memcpy(bits, pixels.data(), pixels.size());
  return bitmap;
}

}  // namespace zurerer
