// Painting pictures and palettes into a device context, stepping a colour towards a target, and
// waiting a few milliseconds without giving up the thread.
#pragma once

#include "platform/base/WinTypes.h"

// Stretches the source rectangle of the DIB (counted from its top) onto the destination with SRCCOPY:
// a DIB deeper than 8 bits on a device of 8 bits or fewer through DibDrawStretched, otherwise with
// the palette (given, or made from the DIB) realized as a background palette. The scan lines drawn;
// 0 for a missing or malformed DIB. The raster operation is not used.
int DibPaint(HDC dc, const RECT* destination, HGLOBAL dib, const RECT* source, HPALETTE palette, DWORD rop);
// Copies the source rectangle of the bitmap onto the destination: with the raster operation when
// both have the same size, else stretched (nearest pixel). The palette, when given, is realized as a
// background palette in both contexts.
BOOL BitmapPaint(HDC dc, const RECT* destination, HBITMAP bitmap, const RECT* source, HPALETTE palette, DWORD rop);
// Draws the palette's entries (at most 256) as a grid of filled cells, (int)sqrt(entries) to a row,
// in the rectangle shrunk to a whole number of cells. FALSE for a palette without entries or a
// rectangle too small for one pixel per cell.
BOOL PalettePaint(HDC dc, const RECT* rect, HPALETTE palette);
// Adds each step to its channel without passing the channel's target and within 0-255. TRUE when all
// three channels have reached their targets.
BOOL ColourStep(int redStep, int greenStep, int blueStep, int redTarget, int greenTarget, int blueTarget, int* red,
                int* green, int* blue);
// Spins on the multimedia timer until that many milliseconds have passed.
void BusyWait(DWORD milliseconds);
