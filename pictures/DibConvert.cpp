/*
 * Moves pictures between packed DIBs and GDI bitmaps. DibInfoOf is the shared step: it gives a
 * BITMAPINFO copy of any DIB's header and table, converting an old core header and its RGB
 * triples. DibToDeviceBitmap and DibToDibSection make bitmaps from packed DIBs. DibFromBitmap
 * calls GetDIBits twice: first for the header, table and image size, then for the rows, into a
 * block resized to fit. DibChangeFormat chains both directions through a device bitmap,
 * DibRemapToPalette rewrites an 8-bit picture's indices to a palette, and TransparentBlitBitmap
 * draws a bitmap with one colour left out, using mask blits.
 */
#include "pictures/DibConvert.h"

#include <algorithm>
#include <cstring>

#include "pictures/DibHeader.h"
#include "pictures/DibPalette.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"

namespace {

// The screen's DC for the length of one conversion.
class DibScreenDC {
 public:
  // GetDC(nullptr) may fail; get() is then null and the destructor releases nothing. Copying is
  // deleted so the DC is released only once.
  DibScreenDC() : dc_(GetDC(nullptr)) {}
  ~DibScreenDC() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  DibScreenDC(const DibScreenDC&) = delete;
  DibScreenDC& operator=(const DibScreenDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

}  // namespace

// A core header has no compression field, so the info header's other fields stay 0, which is
// BI_RGB.
std::vector<BYTE> DibInfoOf(const BYTE* dib) {
  const WORD colours = DibGetColorCount(dib);
  // At least one entry, so the result is always as long as a BITMAPINFO.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * (colours ? colours : 1));
  // An info header's table is already made of RGBQUADs and is copied as it is.
  if (*reinterpret_cast<const DWORD*>(dib) == sizeof(BITMAPINFOHEADER)) {
    std::memcpy(info.data(), dib, sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * colours);
    return info;
  }
  const BITMAPCOREHEADER* core = reinterpret_cast<const BITMAPCOREHEADER*>(dib);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = core->bcWidth;
  header.biHeight = core->bcHeight;
  header.biPlanes = core->bcPlanes;
  header.biBitCount = core->bcBitCount;
  std::memcpy(info.data(), &header, sizeof header);
  const BYTE* triples = dib + sizeof(BITMAPCOREHEADER);
  for (WORD i = 0; i < colours; ++i) {
    // Core table entries are 3 bytes in blue, green, red order; each is widened with a zero fourth
    // byte.
    RGBQUAD quad{triples[i * 3], triples[i * 3 + 1], triples[i * 3 + 2], 0};
    std::memcpy(info.data() + sizeof header + i * sizeof quad, &quad, sizeof quad);
  }
  return info;
}

HBITMAP DibToDeviceBitmap(HGLOBAL dib, HPALETTE palette) {
  const BYTE* p = dib ? static_cast<const BYTE*>(GlobalLock(dib)) : nullptr;
  if (!p) return nullptr;
  DibScreenDC screen;
  HBITMAP bitmap = nullptr;
  if (screen.get()) {
    HPALETTE previous = nullptr;
    if (palette) {
      // Realising the palette in the screen DC lets CreateDIBitmap map colours through it; the old
      // palette is put back before the DC is released.
      previous = SelectPalette(screen.get(), palette, FALSE);
      RealizePalette(screen.get());
    }
    std::vector<BYTE> info = DibInfoOf(p);
    const BITMAPINFO* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
    // CBM_INIT fills the new bitmap from the DIB's bits at once, which is why the block stays
    // locked until this call returns.
    bitmap = CreateDIBitmap(screen.get(), &bmi->bmiHeader, CBM_INIT, DibGetBits(p), bmi, DIB_RGB_COLORS);
    if (previous) SelectPalette(screen.get(), previous, FALSE);
  }
  GlobalUnlock(dib);
  return bitmap;
}

HGLOBAL DibFromBitmap(HBITMAP bitmap, WORD bitCount, DWORD compression, HPALETTE palette) {
  if (!bitmap) return nullptr;
  // Without a palette the stock default palette is used, so the SelectPalette calls below always
  // have one.
  if (!palette) palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  BITMAP bm{};
  if (GetObjectW(bitmap, sizeof bm, &bm) == 0) return nullptr;
  if (bitCount == 0) {
    const int depth = bm.bmPlanes * bm.bmBitsPixel;
    // A bit count of 0 asks for the bitmap's own depth, rounded up; e.g. 16 or 32 become 24.
    bitCount = depth <= 1 ? 1 : depth <= 4 ? 4 : depth <= 8 ? 8 : 24;
  }
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = bm.bmWidth;
  header.biHeight = bm.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = bitCount;
  header.biCompression = compression;

  DibScreenDC screen;
  if (!screen.get()) return nullptr;
  HPALETTE previous = SelectPalette(screen.get(), palette, FALSE);
  RealizePalette(screen.get());
  const DWORD tableBytes = DibGetPaletteBytes(reinterpret_cast<const BYTE*>(&header));
  // This first block holds only the header and the table.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof header + tableBytes);
  BYTE* p = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
  HGLOBAL result = nullptr;
  if (p) {
    std::memcpy(p, &header, sizeof header);
    BITMAPINFO* bmi = reinterpret_cast<BITMAPINFO*>(p);
    // With null bits, GetDIBits fills in only the header, including its image size, and the colour
    // table.
    GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(bm.bmHeight), nullptr, bmi, DIB_RGB_COLORS);
    std::memcpy(&header, p, sizeof header);
    // When GDI leaves the image size at 0 it is derived from the rows: e.g. rows of 400 bytes and
    // 10 lines make 4000, or 6000 for a compressed format.
    if (header.biSizeImage == 0) {
      header.biSizeImage = DibGetRowBytes(reinterpret_cast<const BYTE*>(&header)) * static_cast<DWORD>(bm.bmHeight);
      if (compression != BI_RGB) header.biSizeImage = header.biSizeImage * 3 / 2;
    }
    GlobalUnlock(block);
    // The table's size is taken from the header that GDI wrote back, so the header, table and rows
    // are laid out the way GDI reported them.
    const DWORD headerAndTable = sizeof header + DibGetPaletteBytes(reinterpret_cast<const BYTE*>(&header));
    // The movable block is resized while unlocked, and p is read again because the block may have
    // moved.
    if (GlobalReAlloc(block, headerAndTable + header.biSizeImage, GMEM_MOVEABLE) &&
        (p = static_cast<BYTE*>(GlobalLock(block))) != nullptr) {
      // The header is written again because the second GetDIBits reads the format from the start
      // of the block.
      std::memcpy(p, &header, sizeof header);
      const int lines = GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(bm.bmHeight), p + headerAndTable,
                                  reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS);
      GlobalUnlock(block);
      // 0 lines copied means failure; the block is then freed below.
      if (lines != 0) result = block;
    }
  }
  if (!result && block) GlobalFree(block);
  // The screen DC gets its previous palette back before the DC is released.
  SelectPalette(screen.get(), previous, FALSE);
  return result;
}

HGLOBAL DibChangeFormat(HGLOBAL dib, WORD bitCount, DWORD compression) {
  if (!dib) return nullptr;
  // The DIB's own palette when it has a table; otherwise the stock palette, which is never deleted
  // here.
  HPALETTE palette = DibCreatePaletteOfHandle(dib);
  const bool ownPalette = palette != nullptr;
  if (!palette) palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  HBITMAP bitmap = DibToDeviceBitmap(dib, palette);
  HGLOBAL result = bitmap ? DibFromBitmap(bitmap, bitCount, compression, palette) : nullptr;
  if (bitmap) DeleteObject(bitmap);
  if (ownPalette) DeleteObject(palette);
  return result;
}

HBITMAP DibToDibSection(const BYTE* dib) {
  if (!dib) return nullptr;
  // A DIB section in RGB colours does not depend on the DC it is made on: a memory DC compatible
  // with the screen serves, without reading the screen itself.
  HDC memory = CreateCompatibleDC(nullptr);
  if (!memory) return nullptr;
  std::vector<BYTE> info = DibInfoOf(dib);
  const BITMAPINFO* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
  void* bits = nullptr;
  // With no file-mapping handle the system allocates the section's pixels, and `bits` receives
  // their address.
  HBITMAP section = CreateDIBSection(memory, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section || !bits) {
    if (section) DeleteObject(section);
    DeleteDC(memory);
    return nullptr;
  }
  const LONG height = DibGetHeight(dib);
  // The height of a top-down DIB is negative, so it is made positive for the byte count.
  std::memcpy(bits, DibGetBits(dib), std::size_t{DibGetRowBytes(dib)} * static_cast<DWORD>(height < 0 ? -height : height));
  const WORD bitCount = DibGetBitCount(dib);
  if (bitCount <= 8) {
    // Only the entries the table really has: a short table is not read past its end.
    const UINT count = std::min<UINT>(1u << bitCount, DibGetColorCount(dib));
    HGDIOBJ previous = SelectObject(memory, section);
    SetDIBColorTable(memory, 0, count, bmi->bmiColors);
    SelectObject(memory, previous);
  }
  DeleteDC(memory);
  // Flushes any queued GDI calls before the section is handed back.
  GdiFlush();
  return section;
}

HBITMAP DibToDibSectionOfHandle(HGLOBAL dib) {
  const BYTE* p = dib ? static_cast<const BYTE*>(GlobalLock(dib)) : nullptr;
  if (!p) return nullptr;
  HBITMAP section = DibToDibSection(p);
  GlobalUnlock(dib);
  return section;
}

BOOL DibRemapToPalette(HGLOBAL dib, HPALETTE palette) {
  if (!dib || !palette) return FALSE;
  BYTE* p = static_cast<BYTE*>(GlobalLock(dib));
  if (!p) return FALSE;
  // Only an 8-bit picture with an info header and a full 256-entry table is remapped, so every
  // pixel byte indexes an existing entry.
  if (*reinterpret_cast<const DWORD*>(p) != sizeof(BITMAPINFOHEADER) || DibGetBitCount(p) != 8 ||
      DibGetColorCount(p) != 256) {
    GlobalUnlock(dib);
    return FALSE;
  }
  RGBQUAD* table = reinterpret_cast<RGBQUAD*>(p + sizeof(BITMAPINFOHEADER));
  BYTE map[256];
  // map[i] is the palette index nearest to table colour i; e.g. if entry 7 is closest to palette
  // entry 42, every pixel byte of 7 becomes 42.
  for (int i = 0; i < 256; ++i)
    map[i] = static_cast<BYTE>(GetNearestPaletteIndex(palette, RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue)));
  BYTE* bits = DibGetBits(p);
  const std::size_t image = std::size_t{DibGetRowBytes(p)} * static_cast<DWORD>(DibGetHeight(p));
  // Every byte of the padded rows passes through the map, padding included.
  for (std::size_t i = 0; i < image; ++i) bits[i] = map[bits[i]];
  PALETTEENTRY entries[256];
  // The table is overwritten with the palette's colours so that the new indices show what they
  // point at; entries past a short palette keep their old colours.
  const UINT count = GetPaletteEntries(palette, 0, 256, entries);
  for (UINT i = 0; i < count; ++i) {
    table[i].rgbBlue = entries[i].peBlue;
    table[i].rgbGreen = entries[i].peGreen;
    table[i].rgbRed = entries[i].peRed;
  }
  GlobalUnlock(dib);
  return TRUE;
}

void TransparentBlitBitmap(HDC dc, HBITMAP bitmap, int x, int y, COLORREF transparent) {
  BITMAP bm{};
  if (!dc || !bitmap || GetObjectW(bitmap, sizeof bm, &bm) == 0) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ oldSource = SelectObject(source, bitmap);
  // The source DC takes the destination's map mode, and the bitmap's pixel size is converted to
  // logical units so that the blits cover it exactly.
  SetMapMode(source, GetMapMode(dc));
  POINT size{bm.bmWidth, bm.bmHeight};
  DPtoLP(source, &size, 1);
  const int width = size.x, height = size.y;

  HDC maskDC = CreateCompatibleDC(dc);
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
  HGDIOBJ oldMask = SelectObject(maskDC, mask);
  HDC workDC = CreateCompatibleDC(dc);
  HBITMAP work = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ oldWork = SelectObject(workDC, work);

  // Mask: the transparent colour becomes white, every other pixel black.
  const COLORREF oldBack = SetBkColor(source, transparent);
  BitBlt(maskDC, 0, 0, width, height, source, 0, 0, SRCCOPY);
  SetBkColor(source, oldBack);

  // Work: destination ^ bitmap, & mask, ^ bitmap leaves the destination where the mask is white.
  BitBlt(workDC, 0, 0, width, height, dc, x, y, SRCCOPY);
  BitBlt(workDC, 0, 0, width, height, source, 0, 0, SRCINVERT);
  BitBlt(workDC, 0, 0, width, height, maskDC, 0, 0, SRCAND);
  BitBlt(workDC, 0, 0, width, height, source, 0, 0, SRCINVERT);
  BitBlt(dc, x, y, width, height, workDC, 0, 0, SRCCOPY);

  // Each object is deselected before it is deleted, because a bitmap still selected into a DC
  // cannot be deleted.
  SelectObject(workDC, oldWork);
  SelectObject(maskDC, oldMask);
  SelectObject(source, oldSource);
  DeleteObject(work);
  DeleteObject(mask);
  DeleteDC(workDC);
  DeleteDC(maskDC);
  DeleteDC(source);
}
