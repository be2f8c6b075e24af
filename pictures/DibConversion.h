// Converting packed DIBs to another size or depth with a chosen colour table, and packed DIBs of
// device bitmaps at a chosen depth and of DIB sections. Every result is new movable memory that the
// caller owns.
#pragma once

#include "platform/base/WinTypes.h"

// A new DIB of width x height at `bitCount` (1, 4, 8, 16, 24 or 32) bits per pixel, with a colour
// table from DibBuildColorTable, holding the picture: stretched (nearest pixel) when `stretch` is
// set and the size differs, else copied at the top left. Null for a size that is not positive, an
// unknown bit count or when memory runs out.
HGLOBAL DibConvert(const BYTE* dib, int width, int height, int bitCount, BOOL stretch, HPALETTE palette);
HGLOBAL DibConvertOfHandle(HGLOBAL dib, int width, int height, int bitCount, BOOL stretch, HPALETTE palette);
// DibConvert at the picture's own size.
HGLOBAL DibConvertDepth(const BYTE* dib, int bitCount, HPALETTE palette);
HGLOBAL DibConvertDepthOfHandle(HGLOBAL dib, int bitCount, HPALETTE palette);
// Fills the colour table after `newHeader` (an info header followed by room for 2^bit count entries):
// at 1 bit black and white; at 4 bits the palette's first 16 entries, else the 4-bit source's own
// table, else the stock default palette's; at 8 bits the palette's 256 entries, else the 8-bit
// source's own table, else an octree palette of 236 colours of the source, else the halftone
// palette. Deeper headers have no table. TRUE.
BOOL DibBuildColorTable(BYTE* newHeader, const BYTE* source, HPALETTE palette);
// DibFromBitmap with the bitmap's own depth rounded up to 1, 4, 8 or 24 bits, BI_RGB.
HGLOBAL DibFromBitmapAuto(HBITMAP bitmap, HPALETTE palette);
// DibFromBitmapAuto, converted to `bitCount` when that differs.
HGLOBAL DibFromBitmapAtDepth(HBITMAP bitmap, HPALETTE palette, int bitCount);
// A packed DIB of the section: its info header, its own colour table at 8 bits or fewer, its rows.
// Null for a bitmap that is not an uncompressed bottom-up DIB section.
HGLOBAL DibFromDibSection(HBITMAP section);
