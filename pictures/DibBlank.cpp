/*
 * Makes blank packed DIBs in movable global memory that the caller owns. DibCreateLike does the
 * work: it sizes the header, colour table and rows from a header, allocates them zeroed, copies in
 * the header and the optional table, and checks the block with DibIsWellFormed before returning
 * it. DibCreate builds a plain BI_RGB header for DibCreateLike. DibCreateForScreen builds on
 * DibCreate, fills the pixels with 255 bytes and, at 8 bits or fewer, copies the system palette
 * into the table.
 */
#include "pictures/DibBlank.h"

#include <algorithm>
#include <cstring>

#include "pictures/DibCapture.h"
#include "pictures/DibHandleLock.h"
#include "pictures/PictureBuffer.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "platform/gdi/DibFormat.h"

HGLOBAL DibCreateLike(const BITMAPINFOHEADER& header, const RGBQUAD* table) {
  BITMAPINFOHEADER h = header;
  // The size field is forced to an info header's, so the palette-size and well-formedness checks
  // read the copy as one whatever the caller's header said.
  h.biSize = sizeof h;
  if (h.biWidth <= 0 || h.biHeight <= 0) return nullptr;
  const std::uint64_t image =
      zurerer::gdi::DibRowBytes(static_cast<std::uint32_t>(h.biWidth), h.biBitCount) * static_cast<std::uint32_t>(h.biHeight);
  if (image > kMaxPictureBytes) return nullptr;
  h.biSizeImage = static_cast<DWORD>(image);
  const std::size_t tableBytes = DibGetPaletteBytes(reinterpret_cast<const BYTE*>(&h));
  const std::size_t total = sizeof h + tableBytes + static_cast<std::size_t>(image);
  // Zero-initialised, so the pixels start as zeros, and so does the table when none is given.
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, total);
  BYTE* p = dib ? static_cast<BYTE*>(GlobalLock(dib)) : nullptr;
  if (!p) {
    if (dib) GlobalFree(dib);
    return nullptr;
  }
  std::memcpy(p, &h, sizeof h);
  if (table) std::memcpy(p + sizeof h, table, tableBytes);
  // The check runs while the block is still locked; a block that fails it is freed, so the caller
  // never gets a header that the DIB functions reject.
  const bool wellFormed = DibIsWellFormed(p, total);
  GlobalUnlock(dib);
  if (!wellFormed) {
    GlobalFree(dib);
    return nullptr;
  }
  return dib;
}

HGLOBAL DibCreate(int width, int height, int bitCount) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  // Rounds up to a supported depth: 2 and 3 give 4, 5 to 8 give 8, and 16 or 32 give 24.
  header.biBitCount = bitCount <= 1 ? 1 : bitCount <= 4 ? 4 : bitCount <= 8 ? 8 : 24;
  header.biCompression = BI_RGB;
  HGLOBAL dib = DibCreateLike(header, nullptr);
  // The header keeps an image size of 0, as every other field not named.
  if (BYTE* p = dib ? static_cast<BYTE*>(GlobalLock(dib)) : nullptr) {
    reinterpret_cast<BITMAPINFOHEADER*>(p)->biSizeImage = 0;
    GlobalUnlock(dib);
  }
  return dib;
}

HGLOBAL DibCreateForScreen(int width, int height) {
  HDC screen = GetDC(nullptr);
  if (!screen) return nullptr;
  // Bits per pixel times planes, e.g. 32 on a 32-bit display, which DibCreate turns into 24.
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  const std::uint64_t colours = DeviceColorCount(screen);
  HGLOBAL dib = DibCreate(width, height, bits);
  DibHandleLock lock(dib);
  // Skipped when the lock fails; the DC is released below either way.
  if (lock) {
    std::memset(lock.bits(), 0xFF, lock.imageBytes());
    if (lock.bitCount() <= 8) {
      PALETTEENTRY entries[256] = {};
      const UINT count = GetSystemPaletteEntries(
          screen, 0, static_cast<UINT>(std::min<std::uint64_t>({colours, lock.colours(), 256})), entries);
      for (UINT i = 0; i < count; ++i)
        lock.table()[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
    }
  }
  ReleaseDC(nullptr, screen);
  return dib;
}
