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

// A recording DC. reference gives the device the picture is measured against (the screen when
// NULL); frame is the picture in 0.01 mm (taken from what is drawn when NULL); path names a file
// written on closing (memory only when NULL).
HDC CreateEnhMetaFileW(HDC reference, LPCWSTR path, const RECT* frame, LPCWSTR description);
inline HDC CreateEnhMetaFile(HDC reference, LPCWSTR path, const RECT* frame, LPCWSTR description) {
  return CreateEnhMetaFileW(reference, path, frame, description);
}
// Ends recording: deletes the DC and gives the metafile (NULL for a DC that does not record).
HENHMETAFILE CloseEnhMetaFile(HDC dc);
