// Icons and bitmaps drawn by the standard controls.
#include "platform/gdi/Gdi.h"
#include "platform/window/controls/ControlClasses.h"

namespace zurerer::controls {
namespace {

SIZE ImageBitmapSize(HBITMAP bitmap) {
  BITMAP bm{};
  // A null handle or a failed GetObjectW gives a 0x0 size, and callers treat that as nothing to
  // draw.
  if (!bitmap || !GetObjectW(bitmap, sizeof(bm), &bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

void ImageBlit(HDC dc, HBITMAP bitmap, int x, int y, SIZE size, DWORD rop) {
  // The bitmap is selected into a temporary memory DC only for the copy, and the old object is
  // restored before the DC is deleted.
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap);
  BitBlt(dc, x, y, size.cx, size.cy, mem, 0, 0, rop);
  SelectObject(mem, old);
  DeleteDC(mem);
}

}  // namespace

SIZE ControlImageSize(HANDLE image, bool icon) {
  if (!image) return SIZE{0, 0};
  if (!icon) return ImageBitmapSize(static_cast<HBITMAP>(image));
  ICONINFO info{};
  if (!GetIconInfo(static_cast<HICON>(image), &info)) return SIZE{0, 0};
  // A monochrome icon has no colour bitmap. Its mask stacks the AND half over the XOR half, so the
  // height is halved: a 32x64 mask gives 32x32.
  SIZE size = ImageBitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask);
  if (!info.hbmColor) size.cy /= 2;
  // GetIconInfo hands back bitmaps that the caller owns, so both are deleted on every path that
  // got them.
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return size;
}

void DrawControlIcon(HDC dc, HICON icon, int x, int y, SIZE* size) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) {
    if (size) *size = SIZE{0, 0};
    return;
  }
  SIZE s = ImageBitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask);
  if (!info.hbmColor) s.cy /= 2;
  // The mask clears where the icon is opaque; the colour is then mixed in.
  ImageBlit(dc, info.hbmMask, x, y, s, SRCAND);
  // A monochrome icon gets only the AND pass.
  if (info.hbmColor) ImageBlit(dc, info.hbmColor, x, y, s, SRCINVERT);
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (size) *size = s;
}

void DrawControlBitmap(HDC dc, HBITMAP bitmap, int x, int y, SIZE* size) {
  SIZE s = ImageBitmapSize(bitmap);
  // An empty or unreadable bitmap draws nothing but still reports its 0x0 size through size.
  if (s.cx > 0 && s.cy > 0) ImageBlit(dc, bitmap, x, y, s, SRCCOPY);
  if (size) *size = s;
}

}  // namespace zurerer::controls
