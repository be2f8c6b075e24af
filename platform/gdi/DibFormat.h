// DIB rows in every depth we read and write (1, 4, 8, 16, 24, 32 bits; BI_RGB and BI_BITFIELDS)
// to and from 32-bit 0x00RRGGBB pixels, and the checks that a DIB header describes a sane image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/IntMath.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelOps.h"

namespace zurerer::gdi {

// A DIB layout taken from a header, checked.
struct DibLayout {
  int width = 0;
  int height = 0;  // always positive
  bool topDown = false;
  int bitCount = 0;
  DWORD compression = BI_RGB;
  DWORD masks[3] = {0, 0, 0};
  int strideBytes = 0;
  std::size_t imageBytes = 0;
  std::vector<RGBQUAD> colors;  // colour table for <= 8 bits
};

// The bytes of one DIB row: width x bit count rounded up to whole 32-bit words. In 64 bits, so
// no size from a file header can overflow it.
constexpr std::uint64_t DibRowBytes(std::uint64_t width, std::uint64_t bitCount) {
  return CeilDiv<std::uint64_t>(width * bitCount, 32) * 4;
}

// The bytes of one row of a device bitmap's bits, as CreateBitmap takes them and GetObject reports
// them: rows are padded to whole 16-bit words.
constexpr std::uint64_t DeviceBitmapRowBytes(std::uint64_t width, std::uint64_t bitCount) {
  return CeilDiv<std::uint64_t>(width * bitCount, 16) * 2;
}

// The row size in bytes of a DIB: rows are padded to 4 bytes.
int DibStride(int width, int bitCount);

// Reads the layout of info (BITMAPINFOHEADER or BITMAPCOREHEADER followed by its colour table or
// masks). usage DIB_PAL_COLORS takes the table as WORD indices into palette. False for anything
// we do not draw (RLE, odd depths, absurd sizes).
bool ReadDibLayout(const BITMAPINFO* info, UINT usage, const std::vector<PALETTEENTRY>* palette,
                   DibLayout& out);

// One pixel of a DIB row at any depth: the colour-table index at 1, 4 and 8 bits (the highest bit or
// nibble of a byte is its leftmost pixel), the stored little-endian value at 16, 24 and 32 bits
// (0x00RRGGBB for 24 bits). The caller keeps x inside the row.
constexpr std::uint32_t DibRowPixel(const std::uint8_t* row, int x, int bitCount) {
  switch (bitCount) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4:
      return (x & 1) ? row[x >> 1] & 0x0Fu : static_cast<std::uint32_t>(row[x >> 1] >> 4);
    case 8:
      return row[x];
    case 16:
      return row[x * 2] | (std::uint32_t{row[x * 2 + 1]} << 8);
    case 24:
      return row[x * 3] | (std::uint32_t{row[x * 3 + 1]} << 8) | (std::uint32_t{row[x * 3 + 2]} << 16);
    default:
      return row[x * 4] | (std::uint32_t{row[x * 4 + 1]} << 8) | (std::uint32_t{row[x * 4 + 2]} << 16) |
             (std::uint32_t{row[x * 4 + 3]} << 24);
  }
}

// Stores `value` as pixel x of a DIB row, as DibRowPixel reads it; other pixels sharing its byte
// keep their bits.
constexpr void SetDibRowPixel(std::uint8_t* row, int x, int bitCount, std::uint32_t value) {
  switch (bitCount) {
    case 1: {
      const auto mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = static_cast<std::uint8_t>((value & 1) ? row[x >> 3] | mask : row[x >> 3] & ~mask);
      return;
    }
    case 4:
      row[x >> 1] = static_cast<std::uint8_t>((x & 1) ? (row[x >> 1] & 0xF0) | (value & 0x0F)
                                                      : (row[x >> 1] & 0x0F) | ((value & 0x0F) << 4));
      return;
    default: {
      const int bytes = bitCount / 8;
      for (int i = 0; i < bytes; ++i) row[x * bytes + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
  }
}

// The channel under `mask` of a 16- or 32-bit pixel value widened or narrowed to 8 bits; a channel
// narrower than 8 bits repeats its top bits, so full scale stays full scale.
std::uint32_t DibMaskedChannel(std::uint32_t v, DWORD mask);

// Converts one row.
void DecodeDibRow(const std::uint8_t* src, const DibLayout& layout, std::uint32_t* out);
void EncodeDibRow(const std::uint32_t* in, const DibLayout& layout, std::uint8_t* dst);

}  // namespace zurerer::gdi
