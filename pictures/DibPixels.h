// One pixel of a DIB row at any depth: the colour-table index at 1, 4 and 8 bits (the highest bit or
// nibble of a byte is its leftmost pixel), the stored little-endian value at 16, 24 and 32 bits
// (0x00RRGGBB for 24 bits). The caller keeps x inside the row.
#pragma once

#include "platform/base/WinTypes.h"

inline DWORD DibPixelGet(const BYTE* row, int x, WORD bits) {
  switch (bits) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4:
      return (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
    case 8:
      return row[x];
    case 16:
      return row[x * 2] | (DWORD{row[x * 2 + 1]} << 8);
    case 24:
      return row[x * 3] | (DWORD{row[x * 3 + 1]} << 8) | (DWORD{row[x * 3 + 2]} << 16);
    default:
      return row[x * 4] | (DWORD{row[x * 4 + 1]} << 8) | (DWORD{row[x * 4 + 2]} << 16) | (DWORD{row[x * 4 + 3]} << 24);
  }
}

inline void DibPixelSet(BYTE* row, int x, WORD bits, DWORD value) {
  switch (bits) {
    case 1: {
      const BYTE mask = static_cast<BYTE>(0x80 >> (x & 7));
      row[x >> 3] = static_cast<BYTE>((value & 1) ? row[x >> 3] | mask : row[x >> 3] & ~mask);
      return;
    }
    case 4:
      row[x >> 1] = static_cast<BYTE>((x & 1) ? (row[x >> 1] & 0xF0) | (value & 0x0F)
                                              : (row[x >> 1] & 0x0F) | ((value & 0x0F) << 4));
      return;
    default: {
      const int bytes = bits / 8;
      for (int i = 0; i < bytes; ++i) row[x * bytes + i] = static_cast<BYTE>(value >> (8 * i));
    }
  }
}
