// Operations on black-and-white 8-bit pictures: objects are black (0), the background white (255).
// They work in place on the pixel bytes; FALSE for a missing or malformed DIB or one of another depth.
#pragma once

#include <array>

#include "platform/base/WinTypes.h"

// Each pixel becomes the largest of itself and its two neighbours, left and right (columns 1 to
// width - 2) when `horizontal` is set, above and below (rows 1 to height - 2) when it is clear; the
// other pixels keep their values. Black objects shrink.
BOOL DibErode(HGLOBAL dib, BOOL horizontal);
// The same with the smallest value: black objects grow.
BOOL DibDilate(HGLOBAL dib, BOOL horizontal);
// DibErode, then DibDilate.
BOOL DibOpen(HGLOBAL dib, BOOL horizontal);
// DibDilate, then DibErode.
BOOL DibClose(HGLOBAL dib, BOOL horizontal);
// The outline of the objects: a pixel that erosion does not change becomes white; any other becomes
// 255 less what erosion added to it, so the edge of a black object stays black.
BOOL DibOutline(HGLOBAL dib, BOOL horizontal);
// Every pixel byte v becomes 255 - v.
BOOL DibInvert8(HGLOBAL dib);
// Thins the black objects to lines one pixel wide: passes until one changes nothing, each pass
// first row by row over the black inner pixels with a white left or right neighbour, then column by
// column over those with a white neighbour above or below; a pixel whose neighbourhood index has a
// 1 in the removal table turns white, and the next pixel of the scan is then skipped.
BOOL DibThin(HGLOBAL dib);
// The removal table of DibThin. The index adds the weight of each white neighbour: below-right 128,
// below 64, below-left 32, right 16, left 8, above-right 4, above 2, above-left 1.
const std::array<BYTE, 256>& DibThinRemovalTable();
