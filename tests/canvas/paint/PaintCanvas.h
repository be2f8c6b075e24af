// A white 32-bit canvas behind a framework DC, for the painting tests: pixels are read back
// exactly, and a snapshot compares the whole picture.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"

// Holds a memory DC with a 32-bit DIB section selected into it, so code under test paints through
// the framework CDC. Single pixels are read back through GDI in At, and the raw bits are copied in
// Snapshot.
class PaintCanvas {
 public:
  PaintCanvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 of bits_ is the top row and index y *
    // width + x matches canvas coordinates.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_.Attach(::CreateCompatibleDC(nullptr));
    void* raw = nullptr;
    bitmap_ = ::CreateDIBSection(dc_.m_hDC, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(raw);
    // The previous bitmap is kept so the destructor can select it back before deleting bitmap_.
    old_ = ::SelectObject(dc_.m_hDC, bitmap_);
    Clear(RGB(255, 255, 255));
  }
  ~PaintCanvas() {
    ::SelectObject(dc_.m_hDC, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_.Detach());
  }
  PaintCanvas(const PaintCanvas&) = delete;
  PaintCanvas& operator=(const PaintCanvas&) = delete;

  CDC* dc() { return &dc_; }
  COLORREF At(int x, int y) const { return ::GetPixel(dc_.m_hDC, x, y); }
  void Clear(COLORREF color) {
    const RECT all{0, 0, width_, height_};
    zurerer::gdi::FillSolidRect(dc_.m_hDC, &all, color);
  }
  std::vector<std::uint32_t> Snapshot() const {
    std::vector<std::uint32_t> pixels(bits_, bits_ + static_cast<std::size_t>(width_) * height_);
    // Masks off the top byte of each 32-bit pixel, so snapshots compare only the red, green and
    // blue channels.
    for (std::uint32_t& p : pixels) p &= 0x00FFFFFF;
    return pixels;
  }
  // Pixels that differ from the colour inside the rectangle.
  int CountOther(const RECT& r, COLORREF color) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) != color;
    return n;
  }

 private:
  int width_, height_;
  CDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};
