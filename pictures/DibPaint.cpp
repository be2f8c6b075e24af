#include "pictures/DibPaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pictures/DibConvert.h"
#include "pictures/DibDisplay.h"
#include "pictures/DibHandleLock.h"
#include "pictures/DibPalette.h"
#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"

namespace {

void PaintStep(int step, int target, int* value) {
  int next = *value + step;
  if ((step > 0 && *value <= target && next > target) || (step < 0 && *value >= target && next < target)) next = target;
  *value = std::clamp(next, 0, 255);
}

}  // namespace

int DibPaint(HDC dc, const RECT* destination, HGLOBAL dib, const RECT* source, HPALETTE palette, DWORD rop) {
  (void)rop;  // always SRCCOPY
  if (!dc || !destination || !source) return 0;
  DibHandleLock lock(dib);
  if (!lock) return 0;
  if (lock.bitCount() > 8 && GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) <= 8) {
    lock.Unlock();
    return DibDrawStretched(dc, destination, dib, source, SRCCOPY);
  }
  HPALETTE made = palette ? nullptr : DibCreatePalette(lock.get());
  HPALETTE use = palette ? palette : made;
  HPALETTE previous = nullptr;
  if (use) {
    previous = SelectPalette(dc, use, TRUE);
    RealizePalette(dc);
  }
  SetStretchBltMode(dc, COLORONCOLOR);
  const std::vector<BYTE> info = DibInfoOf(lock.get());
  const int lines = StretchDIBits(dc, destination->left, destination->top, destination->right - destination->left,
                                  destination->bottom - destination->top, source->left, lock.height() - source->bottom,
                                  source->right - source->left, source->bottom - source->top, lock.bits(),
                                  reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
  if (use) SelectPalette(dc, previous, TRUE);
  if (made) DeleteObject(made);
  return lines;
}

BOOL BitmapPaint(HDC dc, const RECT* destination, HBITMAP bitmap, const RECT* source, HPALETTE palette, DWORD rop) {
  if (!dc || !destination || !bitmap || !source) return FALSE;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return FALSE;
  HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
  HPALETTE previousPalette = nullptr, previousMemoryPalette = nullptr;
  if (palette) {
    previousPalette = SelectPalette(dc, palette, TRUE);
    previousMemoryPalette = SelectPalette(memory, palette, TRUE);
    RealizePalette(dc);
  }
  const int width = destination->right - destination->left, height = destination->bottom - destination->top;
  const int sourceWidth = source->right - source->left, sourceHeight = source->bottom - source->top;
  BOOL painted;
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
  const int perRow = static_cast<int>(std::sqrt(static_cast<double>(count)));
  const int rows = (static_cast<int>(count) + perRow - 1) / perRow;
  const int cellWidth = (rect->right - rect->left) / perRow, cellHeight = (rect->bottom - rect->top) / rows;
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
  return *red == redTarget && *green == greenTarget && *blue == blueTarget;
}

void BusyWait(DWORD milliseconds) {
  const DWORD start = timeGetTime();
  while (timeGetTime() - start < milliseconds) {
  }
}
