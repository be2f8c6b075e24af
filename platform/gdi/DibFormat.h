// DIB rows in every depth we read and write (1, 4, 8, 16, 24, 32 bits; BI_RGB and BI_BITFIELDS)
// to and from 32-bit 0x00RRGGBB pixels, and the checks that a DIB header describes a sane image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

// The row size in bytes of a DIB: rows are padded to 4 bytes.
int DibStride(int width, int bitCount);

// Reads the layout of info (BITMAPINFOHEADER or BITMAPCOREHEADER followed by its colour table or
// masks). usage DIB_PAL_COLORS takes the table as WORD indices into palette. False for anything
// we do not draw (RLE, odd depths, absurd sizes).
bool ReadDibLayout(const BITMAPINFO* info, UINT usage, const std::vector<PALETTEENTRY>* palette,
                   DibLayout& out);

// Converts one row.
void DecodeDibRow(const std::uint8_t* src, const DibLayout& layout, std::uint32_t* out);
void EncodeDibRow(const std::uint32_t* in, const DibLayout& layout, std::uint8_t* dst);

}  // namespace zurerer::gdi
