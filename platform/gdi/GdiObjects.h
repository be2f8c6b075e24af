// The data behind GDI object handles, and their tables. A DC holds the data by shared pointer, so
// an object deleted while still selected keeps drawing until it is replaced, and its handle is
// gone at once (it no longer counts as live).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"

namespace zurerer::gdi {

// Bitmaps bigger than this are refused (NULL), whatever the header says.
constexpr long long kMaxBitmapBytes = 256LL << 20;
constexpr int kMaxBitmapSide = 1 << 16;

struct BitmapData {
  int width = 0;
  int height = 0;
  int bitsPixel = 32;     // 1 for a monochrome device bitmap; any DIB depth for a DIB section
  bool dib = false;       // a DIB section: store holds the DIB bits the caller sees
  bool topDown = false;   // DIB rows top-down (negative height in the header)
  int strideBytes = 0;    // DIB section row size
  DWORD compression = BI_RGB;
  DWORD masks[3] = {0, 0, 0};
  std::vector<RGBQUAD> colors;
  std::vector<std::uint32_t> store;  // device bitmaps: width*height pixels, top-down
  SIZE dimension = {0, 0};
  std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(store.data()); }
  bool Mono() const { return !dib && bitsPixel == 1; }
};

struct PenData {
  DWORD style = PS_SOLID;  // full style word (type, cap, join, style)
  int width = 0;           // logical units (cosmetic pens: pixels)
  COLORREF color = 0;
  bool extended = false;
  UINT brushStyle = BS_SOLID;
  ULONG_PTR hatch = 0;
  std::vector<DWORD> userStyle;
};

struct BrushData {
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  // Pattern brushes: a copy of the pattern bitmap's pixels taken at creation (top-down).
  int patternWidth = 0;
  int patternHeight = 0;
  bool patternMono = false;
  std::vector<std::uint32_t> pattern;
  HBITMAP patternBitmap = nullptr;  // what GetObject reports as lbHatch
};

struct PaletteData {
  std::vector<PALETTEENTRY> entries;
};

struct FontData {
  LOGFONTW logFont;
};

struct RegionData {
  Region region;
};

template <class T>
struct GdiObject {
  std::shared_ptr<T> data;
  bool stock = false;
};

HandleTable<GdiObject<PenData>>& PenTable();
HandleTable<GdiObject<BrushData>>& BrushTable();
HandleTable<GdiObject<BitmapData>>& BitmapTable();
HandleTable<GdiObject<PaletteData>>& PaletteTable();
HandleTable<GdiObject<FontData>>& FontTable();
HandleTable<GdiObject<RegionData>>& RegionTable();

std::shared_ptr<PenData> PenOf(const void* h);
std::shared_ptr<BrushData> BrushOf(const void* h);
std::shared_ptr<BitmapData> BitmapOf(const void* h);
std::shared_ptr<PaletteData> PaletteOf(const void* h);
std::shared_ptr<FontData> FontOf(const void* h);
Region* RegionOf(const void* h);

// Adds an object and returns its new handle.
template <class T, class H>
H AddGdiObject(HandleTable<GdiObject<T>>& table, std::shared_ptr<T> data) {
  auto object = std::make_unique<GdiObject<T>>();
  object->data = std::move(data);
  return static_cast<H>(table.Add(std::move(object)));
}

// A new region handle holding region.
HRGN NewRegionHandle(Region region);

// The stock objects, made together on first use. They never count as live handles, so a leak
// check is not disturbed by whichever test happens to touch them first.
HGDIOBJ StockObject(int index);
HBITMAP StockBitmap();  // the 1x1 monochrome bitmap of a fresh memory DC

// A device bitmap: 32-bit, or monochrome when bitsPixel is 1. Null when the size is refused.
std::shared_ptr<BitmapData> NewDeviceBitmap(int width, int height, int bitsPixel);

// The 20 static colours of the default palette, and the 256-entry halftone palette.
const std::vector<PALETTEENTRY>& DefaultPaletteEntries();
std::vector<PALETTEENTRY> HalftonePaletteEntries();

// Nearest entry by squared RGB distance, first on ties.
UINT NearestPaletteIndex(const PALETTEENTRY* entries, std::size_t count, COLORREF color);

}  // namespace zurerer::gdi
