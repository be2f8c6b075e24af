/*
 * Scales packed DIBs through a pair of DIB sections, and builds the display copy that drawing
 * uses. Pictures deeper than 8 bits are converted to 24-bit rows and reduced row by row to 3-3-2
 * indices with error diffusion. The indices are then wrapped in an 8-bit header with the 3-3-2
 * table and remapped to the 3-3-2 palette. DibDrawStretched builds that copy on every call, draws
 * it with a palette made from it selected and realized, and then frees both the copy and the
 * palette. DisplaySection ties a section, its memory DC and the object it replaced together, and
 * releases them when it leaves scope.
 */
#include "pictures/DibDisplay.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pictures/DibConvert.h"
#include "pictures/DibHeader.h"
#include "pictures/DibPalette.h"
#include "pictures/PictureBuffer.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "platform/gdi/DibFormat.h"

namespace {

// Keeps diffused sums in byte range instead of letting them wrap: 250 + 20 gives 255, and 3 - 10
// gives 0.
BYTE DisplayClamp(int v) { return static_cast<BYTE>(std::clamp(v, 0, 255)); }

// Adds `times` times the error to the blue, green and red bytes of one 24-bit pixel, clamping
// each.
void DisplayAddError(BYTE* pixel, const int error[3], int times) {
  for (int c = 0; c < 3; ++c) pixel[c] = DisplayClamp(pixel[c] + error[c] * times);
}

// A DIB section of the header and table in `info`, selected into its own memory DC.
struct DisplaySection {
  HBITMAP bitmap = nullptr;
  void* bits = nullptr;
  HDC dc = nullptr;
  HGDIOBJ previous = nullptr;

  // On failure the members are left partly set; the destructor releases whatever was made.
  bool Make(HDC screen, const std::vector<BYTE>& info) {
    bitmap = CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits,
                              nullptr, 0);
    if (!bitmap || !bits) return false;
    dc = CreateCompatibleDC(screen);
    if (!dc) return false;
    previous = SelectObject(dc, bitmap);
    return true;
  }
  // The previous object goes back into the DC before the DC is deleted, so the section is no
  // longer selected when it is deleted.
  ~DisplaySection() {
    if (dc) {
      SelectObject(dc, previous);
      DeleteDC(dc);
    }
    if (bitmap) DeleteObject(bitmap);
  }
};

}  // namespace

// The Unlock guard releases the source lock on every return path, including the size check below.
HGLOBAL DibScale(HGLOBAL dib, int width, int height) {
  const BYTE* p = dib ? static_cast<const BYTE*>(GlobalLock(dib)) : nullptr;
  if (!p) return nullptr;
  struct Unlock {
    HGLOBAL h;
    ~Unlock() { GlobalUnlock(h); }
  } unlock{dib};
  if (width <= 0 || height <= 0) return nullptr;

  const std::vector<BYTE> oldInfo = DibInfoOf(p);
  std::vector<BYTE> newInfo = oldInfo;
  BITMAPINFOHEADER header;
  std::memcpy(&header, newInfo.data(), sizeof header);
  header.biWidth = width;
  header.biHeight = height;
  // The row size and image are computed in 64 bits, so a huge width times height is caught by the
  // kMaxPictureBytes cap before it is narrowed to a DWORD.
  const std::uint64_t rowBytes = zurerer::gdi::DibRowBytes(static_cast<unsigned>(width), header.biBitCount);
  const std::uint64_t image = rowBytes * static_cast<unsigned>(height);
  if (image > kMaxPictureBytes) return nullptr;
  header.biSizeImage = static_cast<DWORD>(image);
  std::memcpy(newInfo.data(), &header, sizeof header);

  HDC screen = CreateCompatibleDC(nullptr);  // a DC like the screen's, without reading the screen
  if (!screen) return nullptr;
  HGLOBAL result = nullptr;
  {
    DisplaySection from, to;
    // Both sections take BITMAPINFO forms from DibInfoOf; copying the source's rows into `from` is
    // what gives StretchBlt a picture to read.
    if (from.Make(screen, oldInfo) && to.Make(screen, newInfo)) {
      const LONG oldHeight = DibGetHeight(p);
      // A negative height marks a top-down DIB, so the row count is its absolute value.
      std::memcpy(from.bits, DibGetBits(p), std::size_t{DibGetRowBytes(p)} * static_cast<DWORD>(oldHeight < 0 ? -oldHeight : oldHeight));
      // COLORONCOLOR drops or repeats whole pixels without blending, which gives the nearest-pixel
      // result and keeps palette indices meaningful.
      SetStretchBltMode(to.dc, COLORONCOLOR);
      StretchBlt(to.dc, 0, 0, width, height, from.dc, 0, 0, DibGetWidth(p), oldHeight, SRCCOPY);
      // Flushes batched GDI drawing so that to.bits holds the stretched pixels before it is
      // copied.
      GdiFlush();
      // The table size is taken from newInfo, whose header is a BITMAPINFOHEADER, so the output's
      // rows start right after that header and table.
      const std::size_t headerAndTable = sizeof header + DibGetPaletteBytes(newInfo.data());
      result = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(headerAndTable + image));
      if (BYTE* out = result ? static_cast<BYTE*>(GlobalLock(result)) : nullptr) {
        std::memcpy(out, newInfo.data(), headerAndTable);
        std::memcpy(out + headerAndTable, to.bits, static_cast<std::size_t>(image));
        GlobalUnlock(result);
      }
    }
  }
  // The inner block has already destroyed both sections, so nothing made on this DC outlives it.
  DeleteDC(screen);
  return result;
}

// Works in place. Index i is written to byte i, which lies at or before pixel i's own bytes (3i)
// and is therefore already read, while the pixels to the right are still intact.
void DibDiffuseRow(int width, BYTE* current, BYTE* next) {
  for (int i = 0; i < width; ++i) {
    BYTE* pixel = current + i * 3;
    const int b = pixel[0], g = pixel[1], r = pixel[2];
    // Blue is rounded to the nearest of four steps of 85. For example, 43 gives 0, 44 gives 1, 129
    // gives 2 and 255 gives 3.
    const int blue = b / 85 + (b % 85 > 43 ? 1 : 0);
    // Red goes in the top 3 bits, green in the next 3 and blue in the low 2, so the result stays
    // in 0-255. For example, b 200, g 100, r 200 gives 192 + 12 + 2 = 206.
    const int index = 32 * (r >> 5) + 4 * (g >> 5) + blue;
    const COLORREF level = Palette332Colour(index);
    // A quarter of the error, rounded towards minus infinity.
    const int error[3] = {(b - GetBValue(level)) >> 2, (g - GetGValue(level)) >> 2, (r - GetRValue(level)) >> 2};
    current[i] = static_cast<BYTE>(index);
    DisplayAddError(next + i * 3, error, 1);
    // The right neighbour gets twice the quarter, i.e. half of the error; the last pixel of a row
    // passes only the downward share.
    if (i + 1 < width) DisplayAddError(current + (i + 1) * 3, error, 2);
  }
}

// Two 24-bit row buffers roll down the picture. `next` is loaded from the source, receives the
// diffused error, and after the swap becomes the row to reduce. The caller's rows are only read.
HGLOBAL DibReduceTo332(const BYTE* rows, int width, int height) {
  if (!rows || width <= 0 || height <= 0) return nullptr;
  const std::size_t inRow = static_cast<std::size_t>(zurerer::gdi::DibRowBytes(static_cast<unsigned>(width), 24));
  const std::size_t outRow = static_cast<std::size_t>(zurerer::gdi::DibRowBytes(static_cast<unsigned>(width), 8));
  // Zero-filled, so the padding at the end of each output row stays zero.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, outRow * static_cast<unsigned>(height));
  BYTE* out = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
  if (!out) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  std::vector<BYTE> current(rows, rows + inRow), next(inRow);
  for (int r = 0; r < height; ++r) {
    // The last row's error goes into a scratch row that is never read.
    if (r + 1 < height)
      std::memcpy(next.data(), rows + inRow * (r + 1), inRow);
    else
      std::fill(next.begin(), next.end(), BYTE{0});
    DibDiffuseRow(width, current.data(), next.data());
    // Only the indices: the rest of the row still holds pixel bytes, and the pad stays zero.
    std::memcpy(out + outRow * r, current.data(), static_cast<std::size_t>(width));
    current.swap(next);
  }
  GlobalUnlock(block);
  return block;
}

HGLOBAL DibMakeDisplayCopy(HGLOBAL dib) {
  const WORD bitCount = DibGetBitCountOfHandle(dib);
  if (bitCount == 0) return nullptr;
  // Pictures at 8 bits or fewer are returned as an unchanged duplicate; a bit count of 0 means the
  // DIB could not be read.
  if (bitCount <= 8) return DibDuplicate(dib);

  // The reduction reads 24-bit rows: 16- and 32-bit pictures are converted to them first.
  HGLOBAL deep = bitCount == 24 ? dib : DibChangeFormat(dib, 24, BI_RGB);
  if (!deep) return nullptr;
  const BYTE* p = static_cast<const BYTE*>(GlobalLock(deep));
  HGLOBAL indices = nullptr;
  LONG width = 0, height = 0;
  if (p) {
    width = DibGetWidth(p);
    height = DibGetHeight(p);
    indices = DibReduceTo332(DibGetBits(p), width, height);
    GlobalUnlock(deep);
  }
  // Frees only the 24-bit conversion made here, never the caller's DIB.
  if (deep != dib) GlobalFree(deep);
  if (!indices) return nullptr;

  // The 8-bit copy: the same size, the 3-3-2 table, the reduced indices as its rows.
  const std::size_t image = GlobalSize(indices);
  // The header is followed by a full 256-entry table, matching biClrUsed below.
  const std::size_t headerAndTable = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, headerAndTable + image);
  BYTE* out = copy ? static_cast<BYTE*>(GlobalLock(copy)) : nullptr;
  const BYTE* in = static_cast<const BYTE*>(GlobalLock(indices));
  if (!out || !in) {
    if (in) GlobalUnlock(indices);
    if (copy) GlobalFree(copy);
    GlobalFree(indices);
    return nullptr;
  }
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 8;
  header.biSizeImage = static_cast<DWORD>(image);
  header.biClrUsed = 256;
  std::memcpy(out, &header, sizeof header);
  RGBQUAD* table = reinterpret_cast<RGBQUAD*>(out + sizeof header);
  for (int i = 0; i < 256; ++i) {
    const COLORREF c = Palette332Colour(i);
    table[i] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
  }
  std::memcpy(out + headerAndTable, in, image);
  GlobalUnlock(indices);
  GlobalUnlock(copy);
  GlobalFree(indices);

  // Remaps the pixels and replaces the table with the palette's colours. The result is not
  // checked, so if the palette cannot be made, the copy keeps the 3-3-2 table written above.
  HPALETTE palette = PaletteCreate332();
  DibRemapToPalette(copy, palette);
  if (palette) DeleteObject(palette);
  return copy;
}

// Gets its result from StretchDIBits on a fresh display copy, so every call reduces deep pictures
// again.
int DibDrawStretched(HDC dc, const RECT* destination, HGLOBAL dib, const RECT* source, DWORD rop) {
  (void)rop;  // always SRCCOPY
  if (!dib) return 0;
  HGLOBAL copy = DibMakeDisplayCopy(dib);
  const BYTE* p = copy ? static_cast<const BYTE*>(GlobalLock(copy)) : nullptr;
  if (!p) {
    if (copy) GlobalFree(copy);
    return 0;
  }
  HPALETTE palette = DibCreatePalette(p);
  HPALETTE previous = nullptr;
  if (palette) {
    // Selected as a background palette (TRUE), so realizing it does not take over the system
    // palette as the foreground window would.
    previous = SelectPalette(dc, palette, TRUE);
    RealizePalette(dc);
  }
  SetStretchBltMode(dc, COLORONCOLOR);
  const std::vector<BYTE> info = DibInfoOf(p);
  // StretchDIBits counts the source's y from the bottom for a bottom-up DIB. For a 100-row DIB, a
  // source running from top 10 to bottom 30 starts at 100 - 30 = 70.
  const int lines = StretchDIBits(dc, destination->left, destination->top, destination->right - destination->left,
                                  destination->bottom - destination->top, source->left,
                                  DibGetHeight(p) - source->bottom, source->right - source->left,
                                  source->bottom - source->top, DibGetBits(p),
                                  reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
  GlobalUnlock(copy);
  GlobalFree(copy);
  if (palette) {
    // The previous palette is selected back before the made one is deleted, so a palette is never
    // deleted while it is selected.
    SelectPalette(dc, previous, TRUE);
    DeleteObject(palette);
  }
  return lines;
}
