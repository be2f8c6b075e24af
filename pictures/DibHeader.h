// Queries of packed DIBs: header, colour table, pixel rows and sizes, and copying a DIB's memory.
// A packed DIB is one block: a header (BITMAPINFOHEADER when its size field is 40, otherwise taken
// as a 12-byte BITMAPCOREHEADER), the colour table, then the rows, bottom row first, each padded to
// a multiple of 4 bytes. A DIB is given by its address, or by the handle of the movable memory
// holding it (the ...OfHandle forms lock, ask and unlock).
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

LONG DibGetWidth(const BYTE* dib);
LONG DibGetHeight(const BYTE* dib);
WORD DibGetBitCount(const BYTE* dib);
WORD DibGetBitCountOfHandle(HGLOBAL dib);
// Entries of the colour table: a non-zero biClrUsed modulo 65536, else 2, 16 or 256 for 1, 4 or 8
// bits per pixel, and 0 for deeper pictures.
WORD DibGetColorCount(const BYTE* dib);
// Bytes of the colour table: 4 per entry after an info header, 3 after a core header.
DWORD DibGetPaletteBytes(const BYTE* dib);
DWORD DibGetPaletteBytesOfHandle(HGLOBAL dib);
BYTE* DibGetBits(BYTE* dib);
const BYTE* DibGetBits(const BYTE* dib);
// Bytes of one row: (planes x width x bit count + 31) / 32 x 4.
DWORD DibGetRowBytes(const BYTE* dib);
// Header + colour table + image. A zero image size in an info header is first set to
// row bytes x height.
DWORD DibGetPackedSize(BYTE* dib);
void DibFree(HGLOBAL dib);
// A byte copy of the whole block (its full allocated size) in new movable zero-filled memory;
// null for a null handle or when memory runs out. The caller owns the copy.
HGLOBAL DibDuplicate(HGLOBAL dib);

// Whether `bytes` bytes at `dib` hold a DIB that every function here can work on without reading
// past its end: a 40-byte info header, positive width and height, 1, 4, 8, 16, 24 or 32 bits per
// pixel, uncompressed, no more colours than the bit count can index, and all its rows present.
// Picture files from outside are checked with it before they are installed.
bool DibIsWellFormed(const BYTE* dib, std::uint64_t bytes);
