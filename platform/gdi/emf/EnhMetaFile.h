// Enhanced metafiles: the header record, reading and writing metafile bytes, playing a metafile
// into a rectangle, and the recording DC. Bytes are the documented record format; bytes that do
// not describe a consistent metafile give no handle.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

using RECTL = RECT;
using SIZEL = SIZE;

struct ENHMETAHEADER {
  DWORD iType;
  DWORD nSize;
  RECTL rclBounds;
  RECTL rclFrame;
  DWORD dSignature;
  DWORD nVersion;
  DWORD nBytes;
  DWORD nRecords;
  WORD nHandles;
  WORD sReserved;
  DWORD nDescription;
  DWORD offDescription;
  DWORD nPalEntries;
  SIZEL szlDevice;
  SIZEL szlMillimeters;
  DWORD cbPixelFormat;
  DWORD offPixelFormat;
  DWORD bOpenGL;
  SIZEL szlMicrometers;
};
static_assert(sizeof(ENHMETAHEADER) == 108, "metafile header");

constexpr DWORD ENHMETA_SIGNATURE = 0x464D4520;  // " EMF"
constexpr DWORD ENHMETA_STOCK_OBJECT = 0x80000000;

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE data);
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE metafile, LPCWSTR path);
inline HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE metafile, LPCWSTR path) {
  return CopyEnhMetaFileW(metafile, path);
}
HENHMETAFILE GetEnhMetaFileW(LPCWSTR path);
inline HENHMETAFILE GetEnhMetaFile(LPCWSTR path) { return GetEnhMetaFileW(path); }
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
