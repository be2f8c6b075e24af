// Blank packed DIBs: of a size and depth, of the screen's depth, or shaped like another DIB.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

// A DIB with an info header (the size, 1 plane, BI_RGB, every other field 0), a zero colour table
// and zero pixels. The bit count is rounded up to 1, 4, 8 or 24; counts above 24 also give 24, so a
// picture of a 32-bit screen keeps its colours. Null for a size that is not positive or too large.
HGLOBAL DibCreate(int width, int height, int bitCount);
// DibCreate at the screen's depth with every pixel byte 255; on a screen of 8 bits per pixel or fewer
// the colour table holds the system palette's first entries.
HGLOBAL DibCreateForScreen(int width, int height);
// A DIB with a copy of `header` (its image size set to the rows' size), the colour table that header
// calls for taken from `table` (zeros when null) and zero pixels. Null for a header no DIB function
// can work on, or one too large.
HGLOBAL DibCreateLike(const BITMAPINFOHEADER& header, const RGBQUAD* table);
