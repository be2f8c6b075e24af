// A white 32-bit canvas behind a framework DC for the line tests: pixels are read back exactly and
// whole pictures compared.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"

// Point lists compare point by point.
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

class LinesCanvas {
 public:
  // The negative height makes the DIB top-down, so pixel (x, y) sits at bits_[y * width + x] with
  // 32 bits each. The bitmap is selected into a memory DC, so drawing through the framework CDC
  // lands straight in bits_.
  LinesCanvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_.Attach(::CreateCompatibleDC(nullptr));
    void* raw = nullptr;
    bitmap_ = ::CreateDIBSection(dc_.m_hDC, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(raw);
    old_ = ::SelectObject(dc_.m_hDC, bitmap_);
    // Every pixel starts white, and Snapshot and CountNotWhite measure drawing against this value.
    for (int i = 0; i < width * height; ++i) bits_[i] = 0xFFFFFF;
  }
  // The original object is selected back before the bitmap is deleted, because GDI will not delete
  // a bitmap that is still selected into a DC.
  ~LinesCanvas() {
    ::SelectObject(dc_.m_hDC, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_.Detach());
  }
  LinesCanvas(const LinesCanvas&) = delete;
  LinesCanvas& operator=(const LinesCanvas&) = delete;

  CDC* dc() { return &dc_; }
  COLORREF At(int x, int y) const { return ::GetPixel(dc_.m_hDC, x, y); }
  // The top byte of each pixel is masked off, so pictures compare by colour alone.
  std::vector<std::uint32_t> Snapshot() const {
    std::vector<std::uint32_t> pixels(bits_, bits_ + static_cast<std::size_t>(width_) * height_);
    for (std::uint32_t& p : pixels) p &= 0x00FFFFFF;
    return pixels;
  }
  int CountNotWhite() const {
    int n = 0;
    for (std::uint32_t p : Snapshot()) n += p != 0xFFFFFF;
    return n;
  }

 private:
  int width_, height_;
  CDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};
