// Byte-level helpers for building and checking packed DIBs from outside input: values are read and
// written little-endian through memcpy, so no header needs to be aligned or trusted.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/base/WinTypes.h"

inline WORD DibReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD DibReadDword(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}
inline void DibWriteWord(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}
inline void DibWriteDword(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

// Writes a 40-byte info header: size 40, the size, 1 plane, the bit count, BI_RGB, every other field 0.
inline void DibWriteInfoHeader(BYTE* p, LONG width, LONG height, WORD bitCount) {
  std::memset(p, 0, 40);
  DibWriteDword(p, 40);
  DibWriteDword(p + 4, static_cast<DWORD>(width));
  DibWriteDword(p + 8, static_cast<DWORD>(height));
  DibWriteWord(p + 12, 1);
  DibWriteWord(p + 14, bitCount);
}
