/*
 * Premultiplies straight-alpha pixels once, in the constructor, into a top-down 32-bit DIB
 * section, and Draw blends it through a short-lived memory DC; a bad size, a short pixel vector or
 * a failed allocation leaves bitmap_ null, so Draw returns FALSE.
 */
#include "platform/gdi/AlphaImage.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelOps.h"

namespace zurerer::gdi {

AlphaImage::AlphaImage(const std::vector<std::uint32_t>& pixels, int width, int height)
    : width_(width), height_(height) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return;
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_) return;
  auto* out = static_cast<std::uint32_t*>(bits);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
    std::uint32_t p = pixels[i], a = p >> 24;
    // Each colour channel is multiplied by its alpha and brought back into 0..255 by DivUn8, while
    // the alpha byte itself is kept as given.
    out[i] = a << 24 | DivUn8(((p >> 16) & 0xFF) * a) << 16 | DivUn8(((p >> 8) & 0xFF) * a) << 8 | DivUn8((p & 0xFF) * a);
  }
}

AlphaImage::~AlphaImage() {
  if (bitmap_) DeleteObject(bitmap_);
}

BOOL AlphaImage::Draw(HDC dc, int x, int y, BYTE constantAlpha) const {
  if (!bitmap_) return FALSE;
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap_);
  BOOL done = AlphaBlend(dc, x, y, width_, height_, memory, 0, 0, width_, height_,
                         BLENDFUNCTION{AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA});
  // Selecting old back before DeleteDC releases bitmap_ from the memory DC.
  SelectObject(memory, old);
  DeleteDC(memory);
  return done;
}

}  // namespace zurerer::gdi
