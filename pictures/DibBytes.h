// Building packed DIBs byte by byte: fields are written little-endian (platform/base/ByteOrder.h),
// so no header needs to be aligned.
#pragma once

#include <cstring>

#include "platform/base/ByteOrder.h"
#include "platform/base/WinTypes.h"

// Writes a 40-byte info header: size 40, the size, 1 plane, the bit count, BI_RGB, every other field 0.
inline void DibWriteInfoHeader(BYTE* p, LONG width, LONG height, WORD bitCount) {
  std::memset(p, 0, 40);
  zurerer::WriteLe32(p, 40);
  zurerer::WriteLe32(p + 4, static_cast<DWORD>(width));
  zurerer::WriteLe32(p + 8, static_cast<DWORD>(height));
  zurerer::WriteLe16(p + 12, 1);
  zurerer::WriteLe16(p + 14, bitCount);
}
