// Turning, mirroring, flipping, cropping and pasting pictures, and giving them a larger or smaller
// canvas. Operations on DIB handles leave the DIB as it is and return a new one that the caller
// owns; a missing or malformed DIB gives null. Rectangles and positions count from the picture's
// top left.
#pragma once

#include "platform/base/WinTypes.h"

// A quarter turn anticlockwise: width and height exchanged, the same colour table; the pixel at
// (x, y) of the result is the source's pixel at (source width - 1 - y, x).
HGLOBAL DibRotate90(HGLOBAL dib);
// The pixels of each row in reverse order.
HGLOBAL DibMirror(HGLOBAL dib);
// The rows in reverse order.
HGLOBAL DibFlipVertical(HGLOBAL dib);
// Turned anticlockwise by `degrees` about the centre, on a canvas of the turned picture's bounding
// size (rounded to whole pixels) with the same colour table. Each pixel takes the source pixel under
// its centre turned back, or `fill` outside the source: a colour-table index at 8 bits or fewer, the
// stored pixel value (0x00RRGGBB at 24 bits) for deeper pictures.
HGLOBAL DibRotate(HGLOBAL dib, double degrees, DWORD fill);
// The same turn of a device bitmap on a canvas filled with `fill`, drawn through a turning world
// transform; BitmapRotateByPixels reads and writes one pixel at a time for the same result.
HBITMAP BitmapRotate(HBITMAP bitmap, double degrees, COLORREF fill);
HBITMAP BitmapRotateByPixels(HBITMAP bitmap, double degrees, COLORREF fill);
// A new bitmap of the rectangle's size holding that part (black where it lies off the bitmap).
HBITMAP BitmapCrop(HBITMAP bitmap, const RECT* rect);
// A new DIB of the rectangle's size and the same format holding that part (zero pixels where it lies
// off the picture). Null for an empty rectangle.
HGLOBAL DibCrop(HGLOBAL dib, const RECT* rect);
// A copy with the rectangle filled white (the table's nearest colour at 8 bits or fewer).
HGLOBAL DibEraseRect(HGLOBAL dib, const RECT* rect);
// A copy of the target with the source copied in at (x, y), converted to the target's format.
HGLOBAL DibPaste(HGLOBAL target, HGLOBAL source, int x, int y);
// The same, leaving out the source's pixels of the transparent colour.
HGLOBAL DibPasteTransparent(HGLOBAL target, HGLOBAL source, int x, int y, COLORREF transparent);
// A white canvas of the given size and the picture's format holding the picture unscaled at one of
// nine positions: 1 top left, 2 top centre, 3 top right, 4 middle left, 5 centre, 6 middle right,
// 7 bottom left, 8 bottom centre, 9 bottom right (centred: half the size difference). Null for any
// other position.
HGLOBAL DibResizeCanvas(HGLOBAL dib, int width, int height, int position);
