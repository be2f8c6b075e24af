/*
 * Converts packed DIBs by letting GDI draw them. DibConvert builds a new BI_RGB header and fills
 * its colour table with DibBuildColorTable. It then makes DIB-section canvases for the source and
 * the target, blits or stretches from one to the other, flushes GDI and packs the target's header,
 * table and rows into a new movable block. The OfHandle and Depth variants only lock the handle or
 * keep the source's own size. The bitmap functions go through DibFromBitmap, and DibFromDibSection
 * copies a section's header, table and bits straight into a block.
 */
#include "pictures/DibConversion.h"

#include <algorithm>
#include <cstring>

#include "pictures/DibConvert.h"
#include "pictures/DibHandleLock.h"
#include "pictures/DibSectionCanvas.h"
#include "pictures/OctreePalette.h"
#include "pictures/PictureBuffer.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "platform/gdi/DibFormat.h"

namespace {

bool DibIsKnownBitCount(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Writes up to `count` entries of the palette into the table; the entries it lacks stay as they were.
void DibTableFromPalette(RGBQUAD* table, HPALETTE palette, UINT count) {
  PALETTEENTRY entries[256] = {};
  // GetPaletteEntries reports how many entries it copied, so a palette shorter than `count` leaves
  // the later entries unchanged; the 256 cap matches the local array.
  const UINT got = GetPaletteEntries(palette, 0, std::min(count, 256u), entries);
  for (UINT i = 0; i < got; ++i) table[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
}

// The source's own table (as RGBQUADs, whatever its header) when it has `bits` bits per pixel.
bool DibTableFromSource(RGBQUAD* table, const BYTE* source, WORD bits) {
  // Only a source of the same depth has a table that fits the new header.
  if (!source || DibGetBitCount(source) != bits) return false;
  // DibInfoOf turns a core header's RGB triples into RGBQUADs, so both kinds of header are copied
  // the same way.
  const std::vector<BYTE> info = DibInfoOf(source);
  // At most 2^bits entries are copied, the room the new header was given; e.g. 8 bits allows 256
  // even if the source counts more.
  const UINT count = std::min<UINT>(DibGetColorCount(source), 1u << bits);
  std::memcpy(table, info.data() + sizeof(BITMAPINFOHEADER), count * sizeof(RGBQUAD));
  return true;
}

// A packed DIB of the header and table in `info` and the given rows.
HGLOBAL DibPack(const std::vector<BYTE>& info, const void* rows, std::size_t rowBytes) {
  // The table's size is read from the header in `info`, so `info` must hold at least that many
  // bytes.
  const std::size_t headerAndTable = sizeof(BITMAPINFOHEADER) + DibGetPaletteBytes(info.data());
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, headerAndTable + rowBytes);
  BYTE* p = dib ? static_cast<BYTE*>(GlobalLock(dib)) : nullptr;
  if (!p) {
    if (dib) GlobalFree(dib);
    return nullptr;
  }
  std::memcpy(p, info.data(), headerAndTable);
  std::memcpy(p + headerAndTable, rows, rowBytes);
  GlobalUnlock(dib);
  return dib;
}

}  // namespace

BOOL DibBuildColorTable(BYTE* newHeader, const BYTE* source, HPALETTE palette) {
  // The table starts straight after the info header; the caller must have made room for 2^bits
  // entries.
  const WORD bits = reinterpret_cast<const BITMAPINFOHEADER*>(newHeader)->biBitCount;
  RGBQUAD* table = reinterpret_cast<RGBQUAD*>(newHeader + sizeof(BITMAPINFOHEADER));
  switch (bits) {
    case 1:
      table[0] = RGBQUAD{0, 0, 0, 0};
      table[1] = RGBQUAD{255, 255, 255, 0};
      break;
    case 4:
      // At 4 bits a given palette comes first, then the source's own table, then the stock default
      // palette.
      if (palette)
        DibTableFromPalette(table, palette, 16);
      else if (!DibTableFromSource(table, source, 4))
        DibTableFromPalette(table, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 16);
      break;
    case 8:
      if (palette) {
        DibTableFromPalette(table, palette, 256);
      } else if (!DibTableFromSource(table, source, 8)) {
        // With no palette and no 8-bit source, the table comes from an octree palette of the
        // source's own colours, else from the screen's halftone palette; when both fail, the table
        // stays as it was, which is zeros for DibConvert.
        HPALETTE made = source ? OctreePaletteOfDib(source, 236, 8) : nullptr;
        if (!made) {
          HDC screen = GetDC(nullptr);
          made = CreateHalftonePalette(screen);
          if (screen) ReleaseDC(nullptr, screen);
        }
        if (made) {
          DibTableFromPalette(table, made, 256);
          DeleteObject(made);
        }
      }
      break;
    default:
      break;
  }
  return TRUE;
}

HGLOBAL DibConvert(const BYTE* dib, int width, int height, int bitCount, BOOL stretch, HPALETTE palette) {
  // Refused before any allocation: a null source, a size that is not positive, or a depth other
  // than 1, 4, 8, 16, 24 or 32.
  if (!dib || width <= 0 || height <= 0 || !DibIsKnownBitCount(bitCount)) return nullptr;
  const std::uint64_t image =
      zurerer::gdi::DibRowBytes(static_cast<unsigned>(width), static_cast<unsigned>(bitCount)) * static_cast<unsigned>(height);
  if (image > kMaxPictureBytes) return nullptr;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bitCount);
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(image);
  // 2^bits entries at 8 bits or fewer, e.g. 16 at 4 bits; deeper pictures get one spare entry, so
  // the vector is never shorter than a BITMAPINFO.
  const std::size_t entries = bitCount <= 8 ? std::size_t{1} << bitCount : 0;
  std::vector<BYTE> newInfo(sizeof header + sizeof(RGBQUAD) * std::max<std::size_t>(entries, 1));
  std::memcpy(newInfo.data(), &header, sizeof header);
  DibBuildColorTable(newInfo.data(), dib, palette);

  DibSectionCanvas from, to;
  // Both canvases must exist; `to` carries the new header and table, and GDI translates the
  // source's colours into that format as it blits.
  if (!from.MakeFrom(dib) || !to.Make(newInfo)) return nullptr;
  const int oldWidth = DibGetWidth(dib), oldHeight = DibGetHeight(dib);
  // Without `stretch` the picture is copied 1:1, even when the sizes differ.
  if (!stretch || (oldWidth == width && oldHeight == height)) {
    BitBlt(to.dc(), 0, 0, width, height, from.dc(), 0, 0, SRCCOPY);
  } else {
    // COLORONCOLOR drops rows and columns rather than blending them.
    SetStretchBltMode(to.dc(), COLORONCOLOR);
    StretchBlt(to.dc(), 0, 0, width, height, from.dc(), 0, 0, oldWidth, oldHeight, SRCCOPY);
  }
  // GDI may batch its drawing; flushing ensures the section's bits are complete before they are
  // copied out.
  GdiFlush();
  return DibPack(newInfo, to.bits(), static_cast<std::size_t>(image));
}

HGLOBAL DibConvertOfHandle(HGLOBAL dib, int width, int height, int bitCount, BOOL stretch, HPALETTE palette) {
  DibHandleLock lock(dib);
  return lock ? DibConvert(lock.get(), width, height, bitCount, stretch, palette) : nullptr;
}

HGLOBAL DibConvertDepth(const BYTE* dib, int bitCount, HPALETTE palette) {
  if (!dib) return nullptr;
  return DibConvert(dib, DibGetWidth(dib), DibGetHeight(dib), bitCount, FALSE, palette);
}

HGLOBAL DibConvertDepthOfHandle(HGLOBAL dib, int bitCount, HPALETTE palette) {
  DibHandleLock lock(dib);
  return lock ? DibConvertDepth(lock.get(), bitCount, palette) : nullptr;
}

HGLOBAL DibFromBitmapAuto(HBITMAP bitmap, HPALETTE palette) { return DibFromBitmap(bitmap, 0, BI_RGB, palette); }

HGLOBAL DibFromBitmapAtDepth(HBITMAP bitmap, HPALETTE palette, int bitCount) {
  HGLOBAL dib = DibFromBitmapAuto(bitmap, palette);
  // A DIB already at the requested depth is returned as it is; otherwise the converted copy takes
  // its place and the first DIB is freed, giving null if the conversion fails.
  if (!dib || DibGetBitCountOfHandle(dib) == bitCount) return dib;
  HGLOBAL converted = DibConvertDepthOfHandle(dib, bitCount, palette);
  GlobalFree(dib);
  return converted;
}

HGLOBAL DibFromDibSection(HBITMAP section) {
  DIBSECTION ds{};
  // GetObjectW fills a whole DIBSECTION only for a DIB section; a device bitmap reports a smaller
  // size and is refused.
  if (!section || GetObjectW(section, sizeof ds, &ds) != static_cast<int>(sizeof ds) || !ds.dsBm.bmBits) return nullptr;
  BITMAPINFOHEADER header = ds.dsBmih;
  if (header.biCompression != BI_RGB || header.biHeight <= 0 || header.biWidth <= 0) return nullptr;
  header.biSize = sizeof header;
  // The rows' size is the section's stride times the height; e.g. 10 pixels at 24 bits with
  // 32-byte rows and 20 rows give 640.
  const std::size_t image = static_cast<std::size_t>(ds.dsBm.bmWidthBytes) * static_cast<std::size_t>(header.biHeight);
  header.biSizeImage = static_cast<DWORD>(image);
  const WORD colours = DibGetColorCount(reinterpret_cast<const BYTE*>(&header));
  std::vector<BYTE> info(sizeof header + sizeof(RGBQUAD) * std::max<std::size_t>(colours, 1));
  std::memcpy(info.data(), &header, sizeof header);
  // A section's colour table can be read only through a DC that the section is selected into.
  if (header.biBitCount <= 8 && colours > 0) {
    HDC memory = CreateCompatibleDC(nullptr);
    if (!memory) return nullptr;
    HGDIOBJ previous = SelectObject(memory, section);
    GetDIBColorTable(memory, 0, colours, reinterpret_cast<RGBQUAD*>(info.data() + sizeof header));
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  return DibPack(info, ds.dsBm.bmBits, image);
}
