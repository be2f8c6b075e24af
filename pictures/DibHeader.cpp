/*
 * Reads packed DIB headers of either kind, choosing the info-header or core-header field by
 * whether the first DWORD is 40. Each size builds on the last: table bytes come from the colour
 * count, the pixel address from the header size field plus the table, and the packed size from
 * those plus the image. DibIsWellFormed alone checks a block's length; the other readers assume
 * the bytes they read are present.
 */
#include "pictures/DibHeader.h"

#include <cstring>

#include "pictures/PictureBuffer.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/DibFormat.h"

namespace {

bool DibIsInfoHeader(const BYTE* dib) {
  return reinterpret_cast<const BITMAPINFOHEADER*>(dib)->biSize == sizeof(BITMAPINFOHEADER);
}
const BITMAPINFOHEADER* DibInfo(const BYTE* dib) { return reinterpret_cast<const BITMAPINFOHEADER*>(dib); }
const BITMAPCOREHEADER* DibCore(const BYTE* dib) { return reinterpret_cast<const BITMAPCOREHEADER*>(dib); }

// Locks a handle for the length of one query.
class DibHeaderLock {
 public:
  explicit DibHeaderLock(HGLOBAL h) : h_(h), p_(h ? static_cast<const BYTE*>(GlobalLock(h)) : nullptr) {}
  ~DibHeaderLock() {
    if (p_) GlobalUnlock(h_);
  }
  const BYTE* get() const { return p_; }

 private:
  HGLOBAL h_;
  const BYTE* p_;
};

}  // namespace

LONG DibGetWidth(const BYTE* dib) {
  return DibIsInfoHeader(dib) ? DibInfo(dib)->biWidth : DibCore(dib)->bcWidth;
}

LONG DibGetHeight(const BYTE* dib) {
  return DibIsInfoHeader(dib) ? DibInfo(dib)->biHeight : DibCore(dib)->bcHeight;
}

WORD DibGetBitCount(const BYTE* dib) {
  return DibIsInfoHeader(dib) ? DibInfo(dib)->biBitCount : DibCore(dib)->bcBitCount;
}

WORD DibGetBitCountOfHandle(HGLOBAL dib) {
  DibHeaderLock lock(dib);
  return lock.get() ? DibGetBitCount(lock.get()) : 0;
}

WORD DibGetColorCount(const BYTE* dib) {
  if (DibIsInfoHeader(dib) && DibInfo(dib)->biClrUsed != 0)
    return static_cast<WORD>(DibInfo(dib)->biClrUsed & 0xFFFF);
  switch (DibGetBitCount(dib)) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

DWORD DibGetPaletteBytes(const BYTE* dib) {
  return DWORD{DibGetColorCount(dib)} * (DibIsInfoHeader(dib) ? sizeof(RGBQUAD) : sizeof(RGBTRIPLE));
}

DWORD DibGetPaletteBytesOfHandle(HGLOBAL dib) {
  DibHeaderLock lock(dib);
  return lock.get() ? DibGetPaletteBytes(lock.get()) : 0;
}

// The first DWORD is the header's own size, so the pixels start after the header and its table;
// e.g. 8 bits, info header, zero biClrUsed: 40 + 256 x 4 = 1064 bytes in.
BYTE* DibGetBits(BYTE* dib) {
  return dib + *reinterpret_cast<const DWORD*>(dib) + DibGetPaletteBytes(dib);
}

const BYTE* DibGetBits(const BYTE* dib) {
  return dib + *reinterpret_cast<const DWORD*>(dib) + DibGetPaletteBytes(dib);
}

DWORD DibGetRowBytes(const BYTE* dib) {
  // Planes times width is formed in 64 bits so it cannot overflow; e.g. width 10 at 24 bits is 240
  // bits, padded to 256, which is 32 bytes.
  const std::uint64_t planes = DibIsInfoHeader(dib) ? DibInfo(dib)->biPlanes : DibCore(dib)->bcPlanes;
  const std::uint64_t width = static_cast<std::uint32_t>(DibGetWidth(dib));
  return static_cast<DWORD>(zurerer::gdi::DibRowBytes(planes * width, DibGetBitCount(dib)));
}

DWORD DibGetPackedSize(BYTE* dib) {
  const DWORD headerBytes = *reinterpret_cast<const DWORD*>(dib);
  DWORD image;
  if (DibIsInfoHeader(dib)) {
    BITMAPINFOHEADER* info = reinterpret_cast<BITMAPINFOHEADER*>(dib);
    // A negative height counts by its size; e.g. 10 x 5 at 24 bits gives 32 x 5 = 160 image bytes
    // and a packed size of 40 + 0 + 160 = 200.
    if (info->biSizeImage == 0)
      info->biSizeImage = DibGetRowBytes(dib) * static_cast<DWORD>(info->biHeight < 0 ? -info->biHeight : info->biHeight);
    image = info->biSizeImage;
  } else {
    image = DibGetRowBytes(dib) * DibCore(dib)->bcHeight;
  }
  return headerBytes + DibGetPaletteBytes(dib) + image;
}

void DibFree(HGLOBAL dib) {
  if (dib) GlobalFree(dib);
}

HGLOBAL DibDuplicate(HGLOBAL dib) {
  if (!dib) return nullptr;
  // GlobalSize can exceed the size first asked for, so the copy covers the whole block.
  const SIZE_T size = GlobalSize(dib);
  const void* from = GlobalLock(dib);
  if (!from) return nullptr;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  void* to = copy ? GlobalLock(copy) : nullptr;
  if (!to) {
    if (copy) GlobalFree(copy);
    GlobalUnlock(dib);
    return nullptr;
  }
  std::memcpy(to, from, size);
  GlobalUnlock(copy);
  GlobalUnlock(dib);
  return copy;
}

bool DibIsWellFormed(const BYTE* dib, std::uint64_t bytes) {
  // The length is checked before the size field is read, so a block shorter than an info header is
  // refused without reading past it.
  if (bytes < sizeof(BITMAPINFOHEADER) || !DibIsInfoHeader(dib)) return false;
  const BITMAPINFOHEADER* info = DibInfo(dib);
  const WORD bits = info->biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (info->biWidth <= 0 || info->biHeight <= 0 || info->biPlanes != 1) return false;
  if (info->biCompression != 0) return false;  // BI_RGB only: the rows are read as they stand
  if (bits <= 8 && info->biClrUsed > (1u << bits)) return false;
  const std::uint64_t rowBytes = zurerer::gdi::DibRowBytes(static_cast<std::uint32_t>(info->biWidth), bits);
  // Summed in 64 bits so the total cannot overflow; e.g. 3 x 2 at 8 bits needs 40 + 1024 + 4 x 2 =
  // 1072 bytes. Larger than kMaxPictureBytes is refused even when the block is long enough.
  const std::uint64_t needed =
      sizeof(BITMAPINFOHEADER) + std::uint64_t{DibGetPaletteBytes(dib)} + rowBytes * static_cast<std::uint32_t>(info->biHeight);
  return needed <= bytes && needed <= kMaxPictureBytes;
}
