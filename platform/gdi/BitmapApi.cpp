// Device bitmaps, DIB sections and the DIB transfer calls.
#include <algorithm>
#include <cstring>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibFormat.h"
#include "platform/gdi/Gdi.h"

using namespace zurerer;
using namespace zurerer::gdi;

namespace {

// A null BitmapData, for example from a failed NewDeviceBitmap, gives a null handle and no table
// entry.
HBITMAP BitmapHandle(std::shared_ptr<BitmapData> data) {
  if (!data) return nullptr;
  return AddGdiObject<BitmapData, HBITMAP>(BitmapTable(), std::move(data));
}

// False for a null DC, a non-memory DC or one with no bitmap selected, so in those cases
// compatible bitmaps get 32 bits.
bool BitmapDcIsMono(HDC hdc) {
  DeviceContext* dc = hdc ? DcOf(hdc) : nullptr;
  return dc && dc->kind == DcKind::Memory && dc->state.bitmapData && dc->state.bitmapData->Mono();
}

// The colour table GetDIBits writes for a depth of 8 bits or less: black and white for 1 bit,
// the 16 standard colours for 4 bits, the DC's selected palette for 8 bits.
std::vector<RGBQUAD> BitmapOutputTable(DeviceContext* dc, int bitCount) {
  std::vector<RGBQUAD> table;
  if (bitCount == 1) return {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  const auto& stat = DefaultPaletteEntries();
  if (bitCount == 4) {
    // The eight dark colours with silver, then grey and the eight bright colours.
    static const int kVga[16] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19};
    for (int i : kVga) table.push_back(RGBQUAD{stat[i].peBlue, stat[i].peGreen, stat[i].peRed, 0});
    return table;
  }
  // The 8-bit table always has 256 entries: a shorter palette is padded with black, and a longer
  // one is cut at 256.
  const std::vector<PALETTEENTRY>& entries =
      dc && dc->state.paletteData ? dc->state.paletteData->entries : stat;
  for (std::size_t i = 0; i < 256; ++i) {
    if (i < entries.size()) table.push_back(RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0});
    else table.push_back(RGBQUAD{0, 0, 0, 0});
  }
  return table;
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width < 0 || height < 0 || planes != 1) return nullptr;
  if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) return nullptr;
  // A zero width or height yields a 1x1 monochrome bitmap rather than failing; negative sizes were
  // already refused.
  if (width == 0 || height == 0) return BitmapHandle(NewDeviceBitmap(1, 1, 1));
  auto b = NewDeviceBitmap(width, height, static_cast<int>(bitsPerPixel));
  if (!b) return nullptr;
  if (bits) {
    // Rows are top-down and padded to 16 bits, as the platform's device bitmaps are.
    const auto* src = static_cast<const std::uint8_t*>(bits);
    // bits must hold height rows of this stride; each source pixel is widened into one 32-bit
    // store word.
    const auto stride = static_cast<std::size_t>(DeviceBitmapRowBytes(static_cast<std::uint32_t>(width), bitsPerPixel));
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = src + static_cast<std::size_t>(y) * stride;
      std::uint32_t* out = b->store.data() + static_cast<std::size_t>(y) * width;
      for (int x = 0; x < width; ++x) {
        // Set bits become white 0xFFFFFF and clear bits black; 32-bit pixels are copied unchanged,
        // top byte included.
        if (bitsPerPixel == 1) out[x] = DibRowPixel(row, x, 1) ? 0xFFFFFFu : 0;
        else if (bitsPerPixel == 24) out[x] = DibRowPixel(row, x, 24);
        else std::memcpy(&out[x], row + 4 * x, 4);
      }
    }
  }
  return BitmapHandle(std::move(b));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  if (!DcOf(hdc) || width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) return BitmapHandle(NewDeviceBitmap(1, 1, 1));
  // A DC with a monochrome bitmap selected makes the new bitmap 1-bit, and any other DC makes it
  // 32-bit.
  return BitmapHandle(NewDeviceBitmap(width, height, BitmapDcIsMono(hdc) ? 1 : 32));
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  if (bits) *bits = nullptr;
  if (section) return nullptr;  // no file-mapping sections here
  DeviceContext* dc = hdc ? DcOf(hdc) : nullptr;
  DibLayout l;
  // The DC's selected palette, when there is one, goes to ReadDibLayout along with usage; a header
  // or table it cannot read gives null.
  if (!ReadDibLayout(info, usage, dc && dc->state.paletteData ? &dc->state.paletteData->entries : nullptr, l))
    return nullptr;
  auto b = std::make_shared<BitmapData>();
  b->width = l.width;
  b->height = l.height;
  b->bitsPixel = l.bitCount;
  b->dib = true;
  b->topDown = l.topDown;
  b->strideBytes = l.strideBytes;
  b->compression = l.compression;
  std::copy(l.masks, l.masks + 3, b->masks);
  b->colors = l.colors;
  // store holds 32-bit words, so the image size is rounded up: 10 image bytes take 3 words (12
  // bytes), all zero.
  b->store.assign((l.imageBytes + 3) / 4, 0);
  // *bits points into store, so it stays valid only while the BitmapData lives and store is not
  // reassigned.
  if (bits) *bits = b->Bytes();
  return BitmapHandle(std::move(b));
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
  auto b = BitmapOf(bitmap);
  DeviceContext* dc = hdc ? DcOf(hdc) : nullptr;
  DibLayout l;
  if (!b || !bits || !ReadDibLayout(info, usage, dc && dc->state.paletteData ? &dc->state.paletteData->entries : nullptr, l))
    return 0;
  if (start >= static_cast<UINT>(l.height)) return 0;
  lines = std::min<UINT>(lines, static_cast<UINT>(l.height) - start);
  // The whole bitmap is read out, the rows are written into the copy and the copy is stored back,
  // so rows outside the range keep their pixels.
  std::vector<std::uint32_t> pixels = BitmapPixels(*b);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(l.width));
  // A wider DIB row is cut to the bitmap's width; a narrower one leaves the rest of that bitmap
  // row unchanged.
  int w = std::min(l.width, b->width);
  const auto* src = static_cast<const std::uint8_t*>(bits);
  for (UINT i = 0; i < lines; ++i) {
    long long scan = static_cast<long long>(start) + i;  // scan line number in the DIB
    // Bottom-up scan 0 is the last row, so with height 10, scan 0 lands on y = 9; rows beyond the
    // bitmap's own height are skipped.
    long long y = l.topDown ? scan : l.height - 1 - scan;
    if (y < 0 || y >= b->height) continue;
    DecodeDibRow(src + static_cast<std::size_t>(i) * l.strideBytes, l, row.data());
    std::copy(row.begin(), row.begin() + w, pixels.begin() + static_cast<std::size_t>(y) * b->width);
  }
  StoreBitmapPixels(*b, pixels);
  return static_cast<int>(lines);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
  if (!header || header->biSize < sizeof(BITMAPINFOHEADER)) return nullptr;
  // A negative biHeight (top-down) counts by its magnitude; both sizes are checked as long long
  // before they are narrowed to int.
  long long w = header->biWidth, h = header->biHeight < 0 ? -static_cast<long long>(header->biHeight) : header->biHeight;
  if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide) return nullptr;
  // The header's colour format is not used: the bitmap follows the DC, 1-bit when it is monochrome
  // and 32-bit otherwise.
  auto b = NewDeviceBitmap(static_cast<int>(w), static_cast<int>(h), BitmapDcIsMono(hdc) ? 1 : 32);
  // The handle exists before initialising so that SetDIBits can write through it; on failure it is
  // deleted, so no half-initialised bitmap is returned.
  HBITMAP handle = BitmapHandle(std::move(b));
  if (handle && (init & CBM_INIT) && bits && info) {
    DibLayout l;
    if (!ReadDibLayout(info, usage, nullptr, l) ||
        SetDIBits(hdc, handle, 0, static_cast<UINT>(l.height), bits, info, usage) == 0) {
      DeleteObject(handle);
      return nullptr;
    }
  }
  return handle;
}

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  auto b = BitmapOf(bitmap);
  DeviceContext* dc = DcOf(hdc);
  if (!b || !dc || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  // A zero biBitCount asks only for a description: the header is filled from the bitmap, the
  // bitfield masks are copied for BI_BITFIELDS, and the height is returned without touching bits.
  if (h.biBitCount == 0) {
    // Describe the bitmap's own format.
    h.biWidth = b->width;
    h.biHeight = b->height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(b->bitsPixel);
    h.biCompression = b->dib ? b->compression : BI_RGB;
    h.biSizeImage = static_cast<DWORD>(DibStride(b->width, h.biBitCount) * b->height);
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    if (h.biCompression == BI_BITFIELDS) std::memcpy(info->bmiColors, b->masks, 12);
    return b->height;
  }
  int bc = h.biBitCount;
  if (bc != 1 && bc != 4 && bc != 8 && bc != 16 && bc != 24 && bc != 32) return 0;
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bc == 16 || bc == 32))) return 0;
  DibLayout l;
  l.width = b->width;
  l.height = b->height;
  // The sign of the caller's biHeight picks the row order of the output, and that sign is written
  // back with the bitmap's height.
  l.topDown = h.biHeight < 0;
  l.bitCount = bc;
  l.compression = h.biCompression;
  l.strideBytes = DibStride(l.width, bc);
  h.biWidth = b->width;
  h.biHeight = l.topDown ? -b->height : b->height;
  h.biPlanes = 1;
  h.biSizeImage = static_cast<DWORD>(l.strideBytes) * static_cast<DWORD>(b->height);
  if (bc <= 8) {
    l.colors = BitmapOutputTable(dc, bc);
    h.biClrUsed = 0;
    // For DIB_RGB_COLORS the caller's bmiColors must have room for 2, 16 or 256 entries; other
    // usages get no table written.
    if (usage == DIB_RGB_COLORS) std::memcpy(info->bmiColors, l.colors.data(), l.colors.size() * sizeof(RGBQUAD));
  } else if (l.compression == BI_BITFIELDS) {
    std::memcpy(l.masks, info->bmiColors, 12);
    // The caller supplies the masks in bmiColors, and any zero mask makes the call fail.
    if (!l.masks[0] || !l.masks[1] || !l.masks[2]) return 0;
  } else if (bc == 16) {
    l.masks[0] = 0x7C00;
    l.masks[1] = 0x03E0;
    l.masks[2] = 0x001F;
  }
  // When bits is null, only the header and table are filled and the height is returned.
  if (!bits) return b->height;
  if (start >= static_cast<UINT>(b->height)) return 0;
  lines = std::min<UINT>(lines, static_cast<UINT>(b->height) - start);
  std::vector<std::uint32_t> pixels = BitmapPixels(*b);
  auto* dst = static_cast<std::uint8_t*>(bits);
  for (UINT i = 0; i < lines; ++i) {
    long long scan = static_cast<long long>(start) + i;
    long long y = l.topDown ? scan : b->height - 1 - scan;
    EncodeDibRow(pixels.data() + static_cast<std::size_t>(y) * b->width, l,
                 dst + static_cast<std::size_t>(i) * l.strideBytes);
  }
  return static_cast<int>(lines);
}

namespace {

BitmapData* BitmapSelectedDib(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || dc->kind != DcKind::Memory || !dc->state.bitmapData) return nullptr;
  BitmapData* b = dc->state.bitmapData.get();
  // Only a DIB section of 8 bits or less, selected into a memory DC, has a colour table to get or
  // set.
  return b->dib && b->bitsPixel <= 8 ? b : nullptr;
}

}  // namespace

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors) {
  BitmapData* b = BitmapSelectedDib(hdc);
  if (!b || !colors || start >= b->colors.size()) return 0;
  // With 16 entries, start 14 and count 5, two entries are copied and 2 is returned.
  UINT n = std::min<UINT>(count, static_cast<UINT>(b->colors.size()) - start);
  std::copy(b->colors.begin() + start, b->colors.begin() + start + n, colors);
  return n;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors) {
  BitmapData* b = BitmapSelectedDib(hdc);
  if (!b || !colors || start >= b->colors.size()) return 0;
  UINT n = std::min<UINT>(count, static_cast<UINT>(b->colors.size()) - start);
  std::copy(colors, colors + n, b->colors.begin() + start);
  return n;
}

BOOL SetBitmapDimensionEx(HBITMAP bitmap, int width, int height, LPSIZE old) {
  auto b = BitmapOf(bitmap);
  if (!b) return FALSE;
  if (old) *old = b->dimension;
  // The dimension is only recorded; it does not change the bitmap's width, height or pixels.
  b->dimension = SIZE{width, height};
  return TRUE;
}

BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size) {
  auto b = BitmapOf(bitmap);
  if (!b || !size) return FALSE;
  *size = b->dimension;
  return TRUE;
}
