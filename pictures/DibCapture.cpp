/*
 * Captures screen pixels. The two helpers turn window and client-rectangle requests into screen
 * rectangles, which go to ScreenRectToBitmap. That function clamps the rectangle to the display
 * and copies it with BitBlt into a compatible bitmap. The DIB variants take the same path, then
 * turn the bitmap into a packed DIB with DibFromBitmapAuto, using a palette of the system palette
 * when there is one, and delete the bitmap and the palette afterwards. DeviceColorCount and
 * PaletteFromSystem read the display's depth and its system palette.
 */
#include "pictures/DibCapture.h"

#include <algorithm>
#include <vector>

#include "pictures/DibConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"

namespace {

// Converts a rectangle in the window's client coordinates to screen coordinates; the RECT is
// passed as two POINTs so both corners are mapped.
bool CaptureScreenRect(HWND window, const RECT* clientRect, RECT* screenRect) {
  if (!window || !clientRect) return false;
  *screenRect = *clientRect;
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(screenRect), 2);
  return true;
}

bool CaptureWindowRect(HWND window, int area, RECT* screenRect) {
  if (!window) return false;
  // Area 1 uses the window rectangle, which is already in screen coordinates; area 2 maps the
  // client rectangle, whose origin is 0,0, onto the screen.
  if (area == 1) return GetWindowRect(window, screenRect) != FALSE;
  if (area != 2 || !GetClientRect(window, screenRect)) return false;
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(screenRect), 2);
  return true;
}

}  // namespace

HBITMAP ScreenRectToBitmap(const RECT* screenRect) {
  // A rectangle with no width or height is refused before any DC is made.
  if (!screenRect || screenRect->right <= screenRect->left || screenRect->bottom <= screenRect->top) return nullptr;
  HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  if (!screen) return nullptr;
  // Clamped to the display's origin and its HORZRES by VERTRES size; e.g. left -50 and right 100
  // become 0 and 100, a capture 100 pixels wide.
  const int left = std::max<int>(screenRect->left, 0), top = std::max<int>(screenRect->top, 0);
  const int right = std::min<int>(screenRect->right, GetDeviceCaps(screen, HORZRES));
  const int bottom = std::min<int>(screenRect->bottom, GetDeviceCaps(screen, VERTRES));
  HBITMAP bitmap = nullptr;
  // Nothing is captured when the clamped rectangle is empty, e.g. when it lies wholly left of or
  // above the screen.
  if (right > left && bottom > top) {
    HDC memory = CreateCompatibleDC(screen);
    bitmap = memory ? CreateCompatibleBitmap(screen, right - left, bottom - top) : nullptr;
    if (bitmap) {
      HGDIOBJ previous = SelectObject(memory, bitmap);
      BitBlt(memory, 0, 0, right - left, bottom - top, screen, left, top, SRCCOPY);
      // The bitmap is deselected before the memory DC is deleted, so it can be returned and
      // selected elsewhere.
      SelectObject(memory, previous);
    }
    if (memory) DeleteDC(memory);
  }
  DeleteDC(screen);
  return bitmap;
}

HBITMAP WindowToBitmap(HWND window, int area) {
  RECT rect;
  return CaptureWindowRect(window, area, &rect) ? ScreenRectToBitmap(&rect) : nullptr;
}

HBITMAP ClientRectToBitmap(HWND window, const RECT* clientRect) {
  RECT rect;
  return CaptureScreenRect(window, clientRect, &rect) ? ScreenRectToBitmap(&rect) : nullptr;
}

HGLOBAL ScreenRectToDib(const RECT* screenRect) {
  HBITMAP bitmap = ScreenRectToBitmap(screenRect);
  if (!bitmap) return nullptr;
  HPALETTE palette = PaletteFromSystem();
  HGLOBAL dib = DibFromBitmapAuto(bitmap, palette);
  // The palette and the bitmap are needed only for the conversion; the DIB is a separate global
  // block that the caller owns.
  if (palette) DeleteObject(palette);
  DeleteObject(bitmap);
  return dib;
}

HGLOBAL WindowToDib(HWND window, int area) {
  RECT rect;
  return CaptureWindowRect(window, area, &rect) ? ScreenRectToDib(&rect) : nullptr;
}

HGLOBAL ClientRectToDib(HWND window, const RECT* clientRect) {
  RECT rect;
  return CaptureScreenRect(window, clientRect, &rect) ? ScreenRectToDib(&rect) : nullptr;
}

std::uint64_t DeviceColorCount(HDC dc) {
  const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  // A negative product, or a shift of 64 or more, would be undefined, so it gives 0; e.g. 8 bits
  // and 1 plane give 256.
  return bits >= 0 && bits < 64 ? std::uint64_t{1} << bits : 0;
}

HPALETTE PaletteFromSystem() {
  HDC screen = GetDC(nullptr);
  if (!screen) return nullptr;
  const UINT count = static_cast<UINT>(std::min<std::uint64_t>(DeviceColorCount(screen), 256));
  // The block holds the LOGPALETTE header with room after it for `count` entries.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count);
  LOGPALETTE* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  // The entry count is set to what the system call actually filled; 0 means there is no system
  // palette, so no palette is made.
  logical->palNumEntries = static_cast<WORD>(GetSystemPaletteEntries(screen, 0, count, logical->palPalEntry));
  ReleaseDC(nullptr, screen);
  return logical->palNumEntries ? CreatePalette(logical) : nullptr;
}
