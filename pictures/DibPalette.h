// Logical palettes made from packed DIBs, copied, turned into identity palettes, and the fixed
// 3-3-2 palette that deep pictures are reduced to on displays of 256 colours or fewer.
#pragma once

#include "platform/base/WinTypes.h"

// A logical palette with one entry per colour-table entry (flags 0); null for a null DIB or one
// without a colour table. The caller deletes it.
HPALETTE DibCreatePalette(const BYTE* dib);
HPALETTE DibCreatePaletteOfHandle(HGLOBAL dib);
// A new palette with the same entries; null when it has none.
HPALETTE PaletteDuplicate(HPALETTE palette);
// On a palette display of at most 256 colours, a copy laid out as the system palette (static
// colours at both ends kept, the others marked not to collapse); null on any other display.
HPALETTE PaletteMakeIdentity(HPALETTE palette);
// The colour of entry `index` of the 3-3-2 table: 32 R + 4 G + B with red and green levels
// round(k x 255 / 7) and blue levels 85 B.
COLORREF Palette332Colour(int index);
// The 256 colours of the 3-3-2 table, as an identity palette where the display allows it.
HPALETTE PaletteCreate332();
