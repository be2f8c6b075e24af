/*
 * Draws DIBs, device bitmaps and palettes on a device context, and steps colours toward a target.
 * Rectangle sizes are first taken in 64 bits by PaintSize and refused outside the int range the
 * drawing calls take. Each drawing function selects any palette before drawing and puts back what
 * it replaced afterwards, deleting only GDI objects it made itself.
 */
#include "pictures/DibPaint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "pictures/DibConvert.h"
#include "pictures/DibDisplay.h"
#include "pictures/DibHandleLock.h"
#include "pictures/DibPalette.h"
#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"
#include "platform/base/IntMath.h"

namespace {

void PaintStep(int step, int target, int* value) {
  int next = *value + step;
  // The step snaps to the target when it would cross it, then the value is kept within 0 to 255;
  // e.g. 250 + 10 toward 255 gives 255, not 260.
  if ((step > 0 && *value <= target && next > target) || (step < 0 && *value >= target && next < target)) next = target;
  *value = std::clamp(next, 0, 255);
}

// The width and height of a rectangle (negative for a mirrored one); false when they do not fit in an int.
bool PaintSize(const RECT* rect, int* width, int* height) {
  const long long w = static_cast<long long>(rect->right) - rect->left;
  const long long h = static_cast<long long>(rect->bottom) - rect->top;
  constexpr long long low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  if (w < low || w > high || h < low || h > high) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

}  // namespace

int DibPaint(HDC dc, const RECT* destination, HGLOBAL dib, const RECT* source, HPALETTE palette, DWORD rop) {
  (void)rop;  // always SRCCOPY
  int width, height, sourceWidth, sourceHeight;
  if (!dc || !destination || !source || !PaintSize(destination, &width, &height) ||
      !PaintSize(source, &sourceWidth, &sourceHeight))
    return 0;
  DibHandleLock lock(dib);
  if (!lock) return 0;
  // The source rectangle counts from the top, the DIB's rows from the bottom.
  const long long sourceY = static_cast<long long>(lock.height()) - source->bottom;
  if (sourceY < std::numeric_limits<int>::min() || sourceY > std::numeric_limits<int>::max()) return 0;
  // A picture deeper than 8 bits on a device of 8 bits or fewer goes to DibDrawStretched; the lock
  // is released first so the handle is not held locked meanwhile.
  if (lock.bitCount() > 8 && GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) <= 8) {
    lock.Unlock();
    return DibDrawStretched(dc, destination, dib, source, SRCCOPY);
  }
  // A palette made here is deleted only after the previous one is selected back, since a selected
  // object must not be deleted; a palette passed in stays the caller's.
  HPALETTE made = palette ? nullptr : DibCreatePalette(lock.get());
  HPALETTE use = palette ? palette : made;
  HPALETTE previous = nullptr;
  if (use) {
    previous = SelectPalette(dc, use, TRUE);
    RealizePalette(dc);
  }
  SetStretchBltMode(dc, COLORONCOLOR);
  const std::vector<BYTE> info = DibInfoOf(lock.get());
  const int lines = StretchDIBits(dc, destination->left, destination->top, width, height, source->left,
                                  static_cast<int>(sourceY), sourceWidth, sourceHeight, lock.bits(),
                                  reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
  if (use) SelectPalette(dc, previous, TRUE);
  if (made) DeleteObject(made);
  return lines;
}

BOOL BitmapPaint(HDC dc, const RECT* destination, HBITMAP bitmap, const RECT* source, HPALETTE palette, DWORD rop) {
  int width, height, sourceWidth, sourceHeight;
  if (!dc || !destination || !bitmap || !source || !PaintSize(destination, &width, &height) ||
      !PaintSize(source, &sourceWidth, &sourceHeight))
    return FALSE;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return FALSE;
  // The caller's bitmap is selected into the memory DC only for the copy and taken out before that
  // DC is deleted.
  HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
  HPALETTE previousPalette = nullptr, previousMemoryPalette = nullptr;
  if (palette) {
    previousPalette = SelectPalette(dc, palette, TRUE);
    previousMemoryPalette = SelectPalette(memory, palette, TRUE);
    RealizePalette(dc);
  }
  BOOL painted;
  // Equal sizes use BitBlt; any difference, including a sign change for a mirrored rectangle, goes
  // through StretchBlt.
  if (width == sourceWidth && height == sourceHeight) {
    painted = BitBlt(dc, destination->left, destination->top, width, height, memory, source->left, source->top, rop);
  } else {
    SetStretchBltMode(dc, COLORONCOLOR);
    painted = StretchBlt(dc, destination->left, destination->top, width, height, memory, source->left, source->top,
                         sourceWidth, sourceHeight, rop);
  }
  if (palette) {
    SelectPalette(memory, previousMemoryPalette, TRUE);
    SelectPalette(dc, previousPalette, TRUE);
  }
  SelectObject(memory, previousBitmap);
  DeleteDC(memory);
  return painted;
}

BOOL PalettePaint(HDC dc, const RECT* rect, HPALETTE palette) {
  if (!dc || !rect || !palette) return FALSE;
  PALETTEENTRY entries[256];
  const UINT count = GetPaletteEntries(palette, 0, 256, entries);
  if (count == 0) return FALSE;
  // Cells form a near-square grid: floor(sqrt(count)) per row and as many rows as needed, e.g. 20
  // colours give 4 x 5, 256 give 16 x 16; count is at least 1, so perRow is never 0.
  const int perRow = static_cast<int>(std::sqrt(static_cast<double>(count)));
  const int rows = zurerer::CeilDiv(static_cast<int>(count), perRow);
  int width, height;
  if (!PaintSize(rect, &width, &height)) return FALSE;
  // Any remainder of the rectangle at the right and bottom stays unpainted.
  const int cellWidth = width / perRow, cellHeight = height / rows;
  if (cellWidth <= 0 || cellHeight <= 0) return FALSE;
  for (UINT i = 0; i < count; ++i) {
    const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
    const RECT cell{rect->left + column * cellWidth, rect->top + row * cellHeight,
                    rect->left + (column + 1) * cellWidth, rect->top + (row + 1) * cellHeight};
    HBRUSH brush = CreateSolidBrush(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue));
    FillRect(dc, &cell, brush);
    DeleteObject(brush);
  }
  return TRUE;
}

BOOL ColourStep(int redStep, int greenStep, int blueStep, int redTarget, int greenTarget, int blueTarget, int* red,
                int* green, int* blue) {
  if (!red || !green || !blue) return FALSE;
  PaintStep(redStep, redTarget, red);
  PaintStep(greenStep, greenTarget, green);
  PaintStep(blueStep, blueTarget, blue);
  // TRUE only once all three channels sit on their targets.
  return *red == redTarget && *green == greenTarget && *blue == blueTarget;
}

void BusyWait(DWORD milliseconds) {
  const DWORD start = timeGetTime();
  // Unsigned subtraction keeps the elapsed time right even when the millisecond counter wraps
  // during the wait.
  while (timeGetTime() - start < milliseconds) {
  }
}
