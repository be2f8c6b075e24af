// Making a picture fit a size and a display: stretching a packed DIB, drawing part of it into a
// rectangle, and reducing deep pictures to the fixed 3-3-2 colour table with error diffusion for
// displays of 256 colours or fewer.
#pragma once

#include "platform/base/WinTypes.h"

// A new packed DIB of the same header form and colour table stretched to width x height (nearest
// pixel); null for a null or unlockable handle or a size that is not positive.
HGLOBAL DibScale(HGLOBAL dib, int width, int height);
// Stretches the source rectangle (counted from the top) of the DIB's display copy onto the
// destination rectangle with SRCCOPY (the raster operation is not used). The scan lines drawn,
// 0 for a null DIB.
int DibDrawStretched(HDC dc, const RECT* destination, HGLOBAL dib, const RECT* source, DWORD rop);
// A copy fit for a palette display: a duplicate at 8 bits per pixel or fewer, otherwise an 8-bit
// DIB on the 3-3-2 table. Null when memory runs out.
HGLOBAL DibMakeDisplayCopy(HGLOBAL dib);
// One byte per pixel, rows padded to 4 bytes, holding the 3-3-2 indices of the given 24-bit rows
// (bottom-up, padded to 4 bytes) with the error diffused right and down. Null when memory runs out.
HGLOBAL DibReduceTo332(const BYTE* rows, int width, int height);
// Turns one 24-bit row into 3-3-2 indices written from the row's start, spreading each pixel's
// error: a quarter to the pixel below in `next`, half to the pixel on its right.
void DibDiffuseRow(int width, BYTE* current, BYTE* next);
