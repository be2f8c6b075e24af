// Test support: a fixture that checks that every GDI handle a test makes is freed, and a canvas
// (a memory DC over a 32-bit top-down DIB section) whose pixels the tests read directly.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/gdi/Gdi.h"

namespace zurerer::gdi::test {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
using Rows = std::vector<std::string>;

class GdiTest : public ::testing::Test {
 protected:
  static constexpr std::array<HandleKind, 7> kKinds = {HandleKind::DC,     HandleKind::Pen,     HandleKind::Brush,
                                                       HandleKind::Bitmap, HandleKind::Region,  HandleKind::Palette,
                                                       HandleKind::Font};
  void SetUp() override {
    for (std::size_t i = 0; i < kKinds.size(); ++i) start_[i] = LiveHandleCount(kKinds[i]);
  }
  void TearDown() override {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
      EXPECT_EQ(LiveHandleCount(kKinds[i]), start_[i]) << "handles of kind " << static_cast<int>(kKinds[i]) << " leaked";
  }

 private:
  std::array<std::size_t, kKinds.size()> start_{};
};

// A width x height canvas filled with one colour; pixels are 0x00RRGGBB, row 0 at the top.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<std::uint32_t*>(bits);
    old_ = SelectObject(dc_, bitmap_);
    Fill(fill);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t At(int x, int y) const { return pixels_[y * width_ + x] & 0xFFFFFF; }
  COLORREF Color(int x, int y) const {
    std::uint32_t p = At(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  void Fill(COLORREF c) {
    std::uint32_t p = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    for (int i = 0; i < width_ * height_; ++i) pixels_[i] = p;
  }
  std::vector<std::uint32_t> Snapshot() const { return std::vector<std::uint32_t>(pixels_, pixels_ + width_ * height_); }
  int Count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += Color(x, y) == c;
    return n;
  }
  // The pixels of colour c as rows of '#' and '.', for readable expectations.
  std::vector<std::string> Picture(COLORREF c) const {
    std::vector<std::string> rows;
    for (int y = 0; y < height_; ++y) {
      std::string row;
      for (int x = 0; x < width_; ++x) row += Color(x, y) == c ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* pixels_;
};

// Selects an object for the life of the guard and deletes it afterwards.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
  ~Selected() {
    SelectObject(dc_, old_);
    DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ old_;
};

}  // namespace zurerer::gdi::test
