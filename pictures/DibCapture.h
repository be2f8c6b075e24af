// Pictures of the screen: a rectangle of it, a window or part of a window's client area, as a device
// bitmap or a packed DIB; the screen's colour count and its system palette.
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

// A bitmap compatible with the screen holding that part of it, the rectangle first clamped to the
// screen. Null for an empty rectangle or one wholly off the screen.
HBITMAP ScreenRectToBitmap(const RECT* screenRect);
// The whole window (`area` 1) or its client area (`area` 2); null for any other area.
HBITMAP WindowToBitmap(HWND window, int area);
// A rectangle given in the window's client coordinates.
HBITMAP ClientRectToBitmap(HWND window, const RECT* clientRect);
// The same pictures as packed DIBs at the screen's depth (rounded to 1, 4, 8 or 24 bits).
HGLOBAL ScreenRectToDib(const RECT* screenRect);
HGLOBAL WindowToDib(HWND window, int area);
HGLOBAL ClientRectToDib(HWND window, const RECT* clientRect);
// 2 to the power of (bits per pixel x planes) of the device: 2^32 on a 32-bit display.
std::uint64_t DeviceColorCount(HDC dc);
// A logical palette of the screen's system palette (its first DeviceColorCount entries, at most 256);
// null on a display without a system palette. The caller deletes it.
HPALETTE PaletteFromSystem();
