// Optimal palettes by octree colour quantisation: every pixel's colour goes into a tree of eight-way
// nodes (one level per bit of red, green and blue, highest bit first); while there are more leaves
// than colours wanted, the deepest reducible node folds its children into itself. The palette holds
// the leaves' average colours, depth first in child order.
#pragma once

#include "platform/base/WinTypes.h"

// A logical palette of at most `colours` entries for the pixels of a DIB section, with leaves at
// depth `colourBits` (1 to 8). Null for another bitmap, 0 colours or colour bits outside 1 to 8.
HPALETTE OctreePalette(HBITMAP section, UINT colours, UINT colourBits);
// The same for a packed DIB (through a DIB section of it) and for a DIB's handle.
HPALETTE OctreePaletteOfDib(const BYTE* dib, UINT colours, UINT colourBits);
HPALETTE OctreePaletteOfHandle(HGLOBAL dib, UINT colours, UINT colourBits);
