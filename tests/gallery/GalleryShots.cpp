/*
 * Turns a screen rectangle, or a window's rectangle, into a PNG by reading the virtual desktop one
 * pixel at a time. An empty or inverted rectangle gives false.
 */
#include "tests/gallery/GalleryShots.h"

#include <vector>

#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/gallery/GalleryPng.h"

namespace gallery {

bool CaptureRect(const RECT& r, const std::string& path) {
  int w = r.right - r.left;
  int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  // Rows are stored one after another: pixel (x, y) sits at y * w + x, so in a 3-wide rectangle
  // (1, 2) lands at index 7.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<std::size_t>(y * w + x)] = zurerer::window::testing::ScreenPixel(r.left + x, r.top + y);
  return WritePng(path, w, h, pixels);
}

bool CaptureWindow(HWND hwnd, const std::string& path) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return CaptureRect(r, path);
}

}  // namespace gallery
