/*
 * Turns a bitmap handle into an ArgbImage. A 32-bit uncompressed DIB section is copied straight
 * from its bits, with rows reordered top-down and its alpha kept only when some pixel has any.
 * Every other bitmap is fetched through GetDIBits as 32-bit top-down rows and made opaque.
 * ResourceArgb turns a PNG resource, or failing that a bitmap resource, into a temporary bitmap,
 * converts it and deletes it.
 */
#include "kit/KitBitmapPixels.h"

#include <cstring>
#include <span>

#include "platform/gdi/Gdi.h"
#include "platform/resource/ResourceImages.h"
#include "platform/resource/Resources.h"
#include "platform/window/WinUser.h"

namespace zurerer::kit {

bool BitmapArgb(HBITMAP bitmap, ArgbImage* out) {
  DIBSECTION ds{};
  // GetObjectW fills the whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
  // fills less, and for an invalid handle it returns 0.
  int got = ::GetObjectW(bitmap, sizeof ds, &ds);
  if (got == 0) return false;
  out->width = ds.dsBm.bmWidth;
  out->height = ds.dsBm.bmHeight;
  out->pixels.assign(static_cast<size_t>(out->width) * out->height, 0);
  if (got == static_cast<int>(sizeof ds) && ds.dsBm.bmBitsPixel == 32 && ds.dsBm.bmBits &&
      ds.dsBmih.biCompression == BI_RGB) {
    // A negative biHeight means the rows are stored top-down. Bottom-up rows are read from the
    // last stored row; with height 4, output row 0 comes from stored row 3.
    bool topDown = ds.dsBmih.biHeight < 0;
    bool anyAlpha = false;
    const auto* bytes = static_cast<const BYTE*>(ds.dsBm.bmBits);
    for (int y = 0; y < out->height; ++y) {
      const BYTE* row = bytes + static_cast<size_t>(topDown ? y : out->height - 1 - y) * ds.dsBm.bmWidthBytes;
      for (int x = 0; x < out->width; ++x) {
        std::uint32_t v;
        std::memcpy(&v, row + x * 4, 4);
        if (v >> 24) anyAlpha = true;
        out->pixels[static_cast<size_t>(y) * out->width + x] = v;
      }
    }
    // If every top byte is zero, the section carried no alpha, so the pixels are made opaque
    // instead of fully transparent.
    if (!anyAlpha)
      for (auto& p : out->pixels) p |= 0xFF000000u;
    return true;
  }
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = out->width;
  // The negative height asks GetDIBits for top-down rows, the same order as out->pixels.
  bi.bmiHeader.biHeight = -out->height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC display = ::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  int lines = ::GetDIBits(display, bitmap, 0, static_cast<UINT>(out->height), out->pixels.data(), &bi, DIB_RGB_COLORS);
  ::DeleteDC(display);
  // When fewer lines come back the result is false, though width, height and the zeroed pixels are
  // already set in out.
  if (lines != out->height) return false;
  for (auto& p : out->pixels) p |= 0xFF000000u;
  return true;
}

bool ResourceArgb(UINT resourceId, ArgbImage* out) {
  HRSRC res = ::FindResourceW(nullptr, MAKEINTRESOURCEW(resourceId), u"PNG");
  if (res) {
    auto* data = static_cast<const BYTE*>(::LockResource(::LoadResource(nullptr, res)));
    HBITMAP png = zurerer::CreateBitmapFromPng(std::span<const BYTE>(data, ::SizeofResource(nullptr, res)));
    // If the PNG data cannot be decoded, the result is false without trying a bitmap resource of
    // the same id.
    if (!png) return false;
    bool ok = BitmapArgb(png, out);
    ::DeleteObject(png);
    return ok;
  }
  HBITMAP bmp = ::LoadBitmapW(nullptr, MAKEINTRESOURCEW(resourceId));
  if (!bmp) return false;
  bool ok = BitmapArgb(bmp, out);
  ::DeleteObject(bmp);
  return ok;
}

}  // namespace zurerer::kit
