// Palettes as data: our displays are true colour, so selecting and realizing change nothing on
// screen, but the entries, nearest-colour search and the DC's selected palette are real.
#include <algorithm>
#include <atomic>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibFormat.h"
#include "platform/gdi/Gdi.h"

using namespace zurerer;
using namespace zurerer::gdi;

namespace {
constexpr WORD kPaletteVersion = 0x300;
// Largest entry count that CreatePalette and ResizePalette accept; both reject zero too.
constexpr std::size_t kPaletteMaxEntries = 1024;

// The system palette's static-colour use, a setting of the whole display.
std::atomic<UINT>& PaletteSystemUse() {
  // One setting for the whole process; the atomic exchange lets SetSystemPaletteUse return the old
  // value as it stores the new one.
  static std::atomic<UINT> use{SYSPAL_STATIC};
  return use;
}
}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  // Null, a wrong palVersion or a count outside 1..1024 gives null, so the copy below reads
  // exactly palNumEntries entries.
  if (!palette || palette->palVersion != kPaletteVersion || palette->palNumEntries == 0 ||
      palette->palNumEntries > kPaletteMaxEntries)
    return nullptr;
  auto p = std::make_shared<PaletteData>();
  p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return AddGdiObject<PaletteData, HPALETTE>(PaletteTable(), std::move(p));
}

HPALETTE CreateHalftonePalette(HDC) {
  auto p = std::make_shared<PaletteData>();
  p->entries = HalftonePaletteEntries();
  return AddGdiObject<PaletteData, HPALETTE>(PaletteTable(), std::move(p));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  auto p = PaletteOf(palette);
  if (!p) return 0;
  // A null buffer asks for the size: the entry count is returned and nothing is copied.
  if (!entries) return static_cast<UINT>(p->entries.size());
  if (start >= p->entries.size()) return 0;
  // With 16 entries, start 10 and count 20, n is 6; the check above keeps the subtraction from
  // wrapping.
  UINT n = std::min<UINT>(count, static_cast<UINT>(p->entries.size()) - start);
  std::copy(p->entries.begin() + start, p->entries.begin() + start + n, entries);
  return n;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
  auto p = PaletteOf(palette);
  if (!p || !entries || start >= p->entries.size()) return 0;
  // The stock default palette is never written; for it this returns 0.
  if (palette == StockObject(DEFAULT_PALETTE)) return 0;
  UINT n = std::min<UINT>(count, static_cast<UINT>(p->entries.size()) - start);
  std::copy(entries, entries + n, p->entries.begin() + start);
  return n;
}

BOOL ResizePalette(HPALETTE palette, UINT count) {
  auto p = PaletteOf(palette);
  if (!p || count == 0 || count > kPaletteMaxEntries || palette == StockObject(DEFAULT_PALETTE)) return FALSE;
  // New entries are zero (black, no flags); shrinking drops the tail.
  p->entries.resize(count, PALETTEENTRY{0, 0, 0, 0});
  return TRUE;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
  auto p = PaletteOf(palette);
  if (!p) return CLR_INVALID;
  return NearestPaletteIndex(p->entries.data(), p->entries.size(), color);
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return CLR_INVALID;
  // Resolving to this DC's pixel and converting back gives the colour the DC would actually store.
  return ColorOf(ResolvePixel(*dc, color));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
  DeviceContext* dc = DcOf(hdc);
  auto p = PaletteOf(palette);
  if (!dc || !p) return nullptr;
  HPALETTE old = dc->state.palette;
  dc->state.palette = palette;
  // The handle selected before is returned; the background flag is ignored.
  dc->state.paletteData = std::move(p);
  return old;
}

// A valid DC always reports 0 entries mapped; an unknown one gets GDI_ERROR.
UINT RealizePalette(HDC hdc) { return DcOf(hdc) ? 0 : GDI_ERROR; }

UINT SetSystemPaletteUse(HDC hdc, UINT use) {
  // Only settings from SYSPAL_STATIC through SYSPAL_NOSTATIC256 are stored; the previous setting
  // is returned.
  if (!DcOf(hdc) || use < SYSPAL_STATIC || use > SYSPAL_NOSTATIC256) return SYSPAL_ERROR;
  return PaletteSystemUse().exchange(use);
}

UINT GetSystemPaletteUse(HDC hdc) { return DcOf(hdc) ? PaletteSystemUse().load() : SYSPAL_ERROR; }

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries) {
  // Without a palette device there is no system palette to read.
  DeviceContext* dc = DcOf(hdc);
  // Deeper than 8 bits per pixel gives 0, even for a size query with a null buffer.
  if (!dc || dc->bitsPixel > 8) return 0;
  // The system palette read here is the halftone palette, rebuilt on each call.
  std::vector<PALETTEENTRY> system = HalftonePaletteEntries();
  if (!entries) return static_cast<UINT>(system.size());
  if (start >= system.size()) return 0;
  UINT n = std::min<UINT>(count, static_cast<UINT>(system.size()) - start);
  std::copy(system.begin() + start, system.begin() + start + n, entries);
  return n;
}
