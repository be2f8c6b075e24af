/*
 * Runs one DibHeader.h query on a handle's block while it is locked, once the block is long enough
 * for the header its first DWORD names; a null handle, failed lock or short block gives 0.
 */
#include "pictures/DibHeaderOfHandle.h"

#include "pictures/DibHeader.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiTypes.h"

namespace {

// Locks a block that holds at least the header its size field names (40 bytes for an info header,
// 12 for a core header).
template <typename Result, typename Query>
Result DibAskHandle(HGLOBAL dib, Query query) {
  BYTE* p = dib ? static_cast<BYTE*>(GlobalLock(dib)) : nullptr;
  if (!p) return 0;
  const SIZE_T size = GlobalSize(dib);
  Result result = 0;
  // The size field must be readable before it can choose between the 40- and 12-byte header
  // lengths. Only the header is checked, since each query here reads header fields alone.
  if (size >= sizeof(DWORD)) {
    const DWORD headerBytes = *reinterpret_cast<const DWORD*>(p) == sizeof(BITMAPINFOHEADER) ? sizeof(BITMAPINFOHEADER)
                                                                                             : sizeof(BITMAPCOREHEADER);
    if (size >= headerBytes) result = query(p);
  }
  GlobalUnlock(dib);
  return result;
}

}  // namespace

LONG DibGetWidthOfHandle(HGLOBAL dib) {
  return DibAskHandle<LONG>(dib, [](BYTE* p) { return DibGetWidth(p); });
}

LONG DibGetHeightOfHandle(HGLOBAL dib) {
  return DibAskHandle<LONG>(dib, [](BYTE* p) { return DibGetHeight(p); });
}

WORD DibGetColorCountOfHandle(HGLOBAL dib) {
  return DibAskHandle<WORD>(dib, [](BYTE* p) { return DibGetColorCount(p); });
}

DWORD DibGetRowBytesOfHandle(HGLOBAL dib) {
  return DibAskHandle<DWORD>(dib, [](BYTE* p) { return DibGetRowBytes(p); });
}

DWORD DibGetPackedSizeOfHandle(HGLOBAL dib) {
  return DibAskHandle<DWORD>(dib, [](BYTE* p) { return DibGetPackedSize(p); });
}
