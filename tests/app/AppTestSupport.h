// Helpers of the program's tests: archives over memory, expected bytes built field by field, files
// of the test's program folder, and a small DC over a memory bitmap whose pixels can be read.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "framework/ui/CDC.h"
#include "platform/base/WinTypes.h"

namespace apptest {

using Bytes = std::vector<BYTE>;

Bytes StoreBytes(const std::function<void(CArchive&)>& write);
void LoadBytes(const Bytes& bytes, const std::function<void(CArchive&)>& read);
Bytes ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const Bytes& bytes);
// A path in the test's program folder.
std::string ProgramPath(const std::string& name);
// A fresh folder of its own below the test's temp folder.
std::string FreshFolder(const std::string& name);

// Expected bytes, little-endian.
class Expect {
 public:
  Expect& Word(WORD v) { return Raw(&v, 2); }
  Expect& Dword(DWORD v) { return Raw(&v, 4); }
  Expect& NewClass(const char* name, WORD schema) {
    Word(0xFFFF).Word(schema).Word(static_cast<WORD>(std::strlen(name)));
    return Raw(name, std::strlen(name));
  }
  Expect& String(const std::u16string& s) {
    bytes_.insert(bytes_.end(), {0xFF, 0xFE, 0xFF, static_cast<BYTE>(s.size())});
    return Raw(s.data(), s.size() * 2);
  }
  Expect& Raw(const void* data, std::size_t n) {
    const BYTE* p = static_cast<const BYTE*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// A memory DC over a 32-bit bitmap filled with one colour.
class PixelCanvas {
 public:
  PixelCanvas(int width, int height, COLORREF fill);
  ~PixelCanvas();
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;
  CDC* dc() { return &dc_; }
  HDC hdc() const { return dc_.m_hDC; }
  COLORREF Pixel(int x, int y) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  CDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  int width_;
  int height_;
};

// A BMP file of 24-bit pixels given top row first.
Bytes Bmp24(int width, int height, const std::vector<COLORREF>& topDownPixels);

}  // namespace apptest
