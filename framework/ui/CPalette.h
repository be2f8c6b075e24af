// A palette (the screen is true colour; palettes exist for the calls that select and realise them).
#pragma once

#include "framework/ui/CGdiObject.h"

class CPalette : public CGdiObject {
 public:
  CPalette() = default;
  static CPalette* FromHandle(HPALETTE hPalette) { return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette)); }
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

  BOOL CreatePalette(const LOGPALETTE* lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
  BOOL CreateHalftonePalette(HDC hDC) { return Attach(::CreateHalftonePalette(hDC)); }
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* lpPaletteColors) const {
    // *this converts through operator HPALETTE, so each call works on the held handle.
    return ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
  }
  UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors) {
    return ::SetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
  }
  UINT GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex(*this, crColor); }
  int GetEntryCount() const {
    WORD count = 0;
    // For a palette, GetObject fills a WORD with its entry count, so a two-byte buffer is enough.
    // count stays 0 if the call fills nothing.
    GetObject(sizeof(count), &count);
    return count;
  }
};
