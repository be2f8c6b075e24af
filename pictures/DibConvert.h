// Conversions between packed DIBs, device bitmaps and DIB sections; remapping an 8-bit DIB to a
// palette; drawing a bitmap with one colour left out.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

// A device bitmap of the DIB made on the screen's DC with `palette` (may be null) realized.
HBITMAP DibToDeviceBitmap(HGLOBAL dib, HPALETTE palette);
// A new packed DIB of the bitmap. Bit count 0 takes the bitmap's own depth rounded up to 1, 4, 8 or
// 24. Without a palette the stock default palette is used.
HGLOBAL DibFromBitmap(HBITMAP bitmap, WORD bitCount, DWORD compression, HPALETTE palette);
// A copy of the DIB in another format, made through a device bitmap.
HGLOBAL DibChangeFormat(HGLOBAL dib, WORD bitCount, DWORD compression);
// A DIB section holding a copy of the DIB's pixels and colour table; the caller deletes it.
HBITMAP DibToDibSection(const BYTE* dib);
HBITMAP DibToDibSectionOfHandle(HGLOBAL dib);
// Maps every pixel of an 8-bit DIB with a 256-entry colour table to the nearest palette entry and
// replaces the colour table with the palette's colours. FALSE for a missing DIB or palette, or a
// DIB of another form.
BOOL DibRemapToPalette(HGLOBAL dib, HPALETTE palette);
// Draws the bitmap at (x, y) leaving out every pixel of `transparent`.
void TransparentBlitBitmap(HDC dc, HBITMAP bitmap, int x, int y, COLORREF transparent);

// The DIB's header and colour table as a BITMAPINFO with an info header (a core header is
// converted), for the calls that take one.
std::vector<BYTE> DibInfoOf(const BYTE* dib);
