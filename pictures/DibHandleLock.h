// Locks the movable memory of a packed DIB for the length of one operation and checks what it holds.
// The operations of the DIB toolbox take handles from anywhere, so a block that does not hold a
// well-formed DIB (DibIsWellFormed: info header, positive size, known depth, uncompressed, every row
// present) is refused before any row is read: get() is then null.
#pragma once

#include "pictures/DibHeader.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiTypes.h"

class DibHandleLock {
 public:
  explicit DibHandleLock(HGLOBAL dib) : dib_(dib) {
    BYTE* p = dib ? static_cast<BYTE*>(GlobalLock(dib)) : nullptr;
    if (!p) return;
    if (!DibIsWellFormed(p, GlobalSize(dib))) {
      GlobalUnlock(dib);
      return;
    }
    p_ = p;
  }
  ~DibHandleLock() { Unlock(); }
  DibHandleLock(const DibHandleLock&) = delete;
  DibHandleLock& operator=(const DibHandleLock&) = delete;

  // Unlocks early (before the block is resized or freed).
  void Unlock() {
    if (p_) GlobalUnlock(dib_);
    p_ = nullptr;
  }

  BYTE* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  BITMAPINFOHEADER* info() const { return reinterpret_cast<BITMAPINFOHEADER*>(p_); }
  int width() const { return info()->biWidth; }
  int height() const { return info()->biHeight; }
  WORD bitCount() const { return info()->biBitCount; }
  WORD colours() const { return DibGetColorCount(p_); }
  RGBQUAD* table() const { return reinterpret_cast<RGBQUAD*>(p_ + sizeof(BITMAPINFOHEADER)); }
  std::size_t rowBytes() const { return DibGetRowBytes(p_); }
  BYTE* bits() const { return DibGetBits(p_); }
  // Row y counted from the top of the picture (rows are stored bottom row first).
  BYTE* row(int y) const { return bits() + rowBytes() * static_cast<std::size_t>(height() - 1 - y); }
  std::size_t imageBytes() const { return rowBytes() * static_cast<std::size_t>(height()); }
  std::size_t headerAndTableBytes() const { return sizeof(BITMAPINFOHEADER) + DibGetPaletteBytes(p_); }

 private:
  HGLOBAL dib_;
  BYTE* p_ = nullptr;
};
