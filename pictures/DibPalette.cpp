/*
 * Builds logical palettes from the colour tables of packed DIBs, copies existing palettes, turns
 * palettes into identity palettes matched to the screen's system palette, and makes the fixed
 * 3-3-2 palette. DibPaletteBuilder holds a variable-length LOGPALETTE in a byte vector. Each
 * creator fills the builder's entries and then calls CreatePalette. PaletteCreate332 runs its
 * palette through PaletteMakeIdentity and keeps the plain palette when the display gives no
 * identity palette.
 */
#include "pictures/DibPalette.h"

#include <vector>

#include "pictures/DibHeader.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"

namespace {

// A LOGPALETTE of `count` entries in a byte buffer sized for them.
class DibPaletteBuilder {
 public:
  explicit DibPaletteBuilder(WORD count)
      : bytes_(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (count ? count - 1 : 0)) {
    log()->palVersion = 0x300;
    log()->palNumEntries = count;
  }
  LOGPALETTE* log() { return reinterpret_cast<LOGPALETTE*>(bytes_.data()); }
  PALETTEENTRY* entries() { return log()->palPalEntry; }
  HPALETTE Create() { return CreatePalette(log()); }

 private:
  std::vector<BYTE> bytes_;
};

WORD PaletteEntryCount(HPALETTE palette) {
  WORD count = 0;
  // For a palette, GetObjectW writes its entry count as a WORD; a null palette or a failed call
  // counts as 0, which callers treat as no palette.
  if (!palette || GetObjectW(palette, sizeof count, &count) == 0) return 0;
  return count;
}

}  // namespace

HPALETTE DibCreatePalette(const BYTE* dib) {
  if (!dib) return nullptr;
  const WORD count = DibGetColorCount(dib);
  if (count == 0) return nullptr;
  DibPaletteBuilder builder(count);
  // The header's first DWORD is its own size, so the colour table begins that many bytes in; a
  // 40-byte info header has 4-byte RGBQUAD entries, and any other header is read with 3-byte
  // triples.
  const BYTE* table = dib + *reinterpret_cast<const DWORD*>(dib);
  const bool info = *reinterpret_cast<const DWORD*>(dib) == sizeof(BITMAPINFOHEADER);
  const int step = info ? 4 : 3;
  for (WORD i = 0; i < count; ++i) {
    const BYTE* e = table + i * step;
    // Table entries are stored blue, green, red, so they are reversed into the palette entry.
    builder.entries()[i] = PALETTEENTRY{e[2], e[1], e[0], 0};
  }
  return builder.Create();
}

HPALETTE DibCreatePaletteOfHandle(HGLOBAL dib) {
  const BYTE* p = dib ? static_cast<const BYTE*>(GlobalLock(dib)) : nullptr;
  if (!p) return nullptr;
  HPALETTE palette = DibCreatePalette(p);
  GlobalUnlock(dib);
  return palette;
}

HPALETTE PaletteDuplicate(HPALETTE palette) {
  const WORD count = PaletteEntryCount(palette);
  if (count == 0) return nullptr;
  DibPaletteBuilder builder(count);
  GetPaletteEntries(palette, 0, count, builder.entries());
  return builder.Create();
}

HPALETTE PaletteMakeIdentity(HPALETTE palette) {
  HPALETTE copy = PaletteDuplicate(palette);
  if (!copy) return nullptr;
  HDC screen = GetDC(nullptr);
  const int statics = screen ? GetDeviceCaps(screen, NUMCOLORS) : 0;
  // The copy is deleted and null returned unless the screen is a palette device reporting fewer
  // than 257 colours.
  if (!screen || !(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) || statics >= 257) {
    if (screen) ReleaseDC(nullptr, screen);
    DeleteObject(copy);
    return nullptr;
  }
  const int size = GetDeviceCaps(screen, SIZEPALETTE);
  // Switching the static colours off and on refreshes the system palette.
  SetSystemPaletteUse(screen, SYSPAL_NOSTATIC);
  SetSystemPaletteUse(screen, SYSPAL_STATIC);
  HPALETTE previous = SelectPalette(screen, copy, FALSE);
  RealizePalette(screen);
  SelectPalette(screen, previous, FALSE);
  // A non-positive SIZEPALETTE gives an empty vector, so no entries are read or set.
  std::vector<PALETTEENTRY> entries(static_cast<std::size_t>(size > 0 ? size : 0));
  GetSystemPaletteEntries(screen, 0, static_cast<UINT>(entries.size()), entries.data());
  ReleaseDC(nullptr, screen);
  for (int i = 0; i < size; ++i)
    entries[i].peFlags = (i < statics / 2 || i >= size - statics / 2) ? 0 : PC_NOCOLLAPSE;
  // The copy is resized to the system palette's size before all of its entries are overwritten.
  ResizePalette(copy, static_cast<UINT>(size));
  SetPaletteEntries(copy, 0, static_cast<UINT>(size), entries.data());
  return copy;
}

COLORREF Palette332Colour(int index) {
  static constexpr BYTE kLevels3[8] = {0, 36, 73, 109, 146, 182, 219, 255};
  // Bits 7-5 pick red, 4-2 green, 1-0 blue: index 229 (0xE5) gives red level 7 = 255, green level
  // 1 = 36, blue 1 x 85 = 85.
  return RGB(kLevels3[(index >> 5) & 7], kLevels3[(index >> 2) & 7], 85 * (index & 3));
}

HPALETTE PaletteCreate332() {
  DibPaletteBuilder builder(256);
  for (int i = 0; i < 256; ++i) {
    const COLORREF c = Palette332Colour(i);
    builder.entries()[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
  }
  HPALETTE palette = builder.Create();
  // The identity palette replaces the plain one, which is deleted; otherwise the plain palette is
  // returned.
  if (HPALETTE identity = PaletteMakeIdentity(palette)) {
    DeleteObject(palette);
    return identity;
  }
  return palette;
}
