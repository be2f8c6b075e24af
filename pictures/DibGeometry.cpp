/*
 * Rotates, mirrors, flips, crops, erases, pastes into and resizes the canvas of DIBs and device
 * bitmaps. Pixel-exact moves go through GeometryRemap, which makes a blank DIB with the source's
 * header and table and sets each target pixel from a picker reading the locked source, so every
 * bit depth keeps its format. Turns by any angle use GeometryTurn, either for the bounding size
 * and the mapping of each pixel back to the source, or for its world transform under GDI.
 * Cropping, erasing, pasting and canvas resizing draw with GDI on DibSectionCanvas objects and
 * return a canvas as a new packed DIB.
 */
#include "pictures/DibGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstring>
#include <limits>
#include <vector>

#include "pictures/DibBlank.h"
#include "pictures/DibConvert.h"
#include "pictures/DibHandleLock.h"
#include "platform/gdi/DibFormat.h"
#include "pictures/DibSectionCanvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"

namespace {

// The bounding size of a picture turned by an angle, and where each of its pixels comes from.
class GeometryTurn {
 public:
  GeometryTurn(int width, int height, double degrees) : sourceWidth_(width), sourceHeight_(height) {
    // Quarter turns get exact sines, so that they move whole pixels without rounding noise.
    const double turns = degrees / 90.0;
    if (turns == std::floor(turns)) {
      // Negative quarters wrap into 0-3. For example, -90 degrees gives turns -1, fmod -1, + 4 =
      // 3, so cosine 0 and sine -1.
      const int quarter = static_cast<int>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
      static constexpr double kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
      cosine_ = kCos[quarter];
      sine_ = kSin[quarter];
    } else {
      const double radians = degrees * std::numbers::pi / 180.0;
      cosine_ = std::cos(radians);
      sine_ = std::sin(radians);
    }
    // A size past the int range is kept at its end; no picture that large can be made anyway.
    const long most = std::numeric_limits<int>::max();
    // The bounding box of the turned picture, at least 1. A 100 x 50 picture at 90 degrees becomes
    // 50 x 100; at 45 degrees both sides are round(70.71 + 35.36) = 106.
    width_ = std::clamp(std::lround(std::fabs(width * cosine_) + std::fabs(height * sine_)), 1L, most);
    height_ = std::clamp(std::lround(std::fabs(width * sine_) + std::fabs(height * cosine_)), 1L, most);
  }

  int width() const { return static_cast<int>(width_); }
  int height() const { return static_cast<int>(height_); }

  // The source pixel under the centre of pixel (x, y) turned back; false when it is off the source.
  bool SourceOf(int x, int y, int* sourceX, int* sourceY) const {
    // The pixel centre is taken relative to the target's centre, turned back and shifted onto the
    // source's centre; floor picks the pixel that holds it. At 0 degrees with width 10, x = 3
    // gives u = -1.5 and sx = 3.
    const double u = x + 0.5 - width_ / 2.0, v = y + 0.5 - height_ / 2.0;
    const double sx = std::floor(u * cosine_ - v * sine_ + sourceWidth_ / 2.0);
    const double sy = std::floor(u * sine_ + v * cosine_ + sourceHeight_ / 2.0);
    if (sx < 0 || sy < 0 || sx >= sourceWidth_ || sy >= sourceHeight_) return false;
    *sourceX = static_cast<int>(sx);
    *sourceY = static_cast<int>(sy);
    return true;
  }

  // The world transform that carries the source's pixels onto the turned canvas.
  XFORM Transform() const {
    // This is the inverse of SourceOf's mapping, so both bitmap rotations turn the same way: the
    // source centre (cx, cy) lands on the target centre.
    const double cx = sourceWidth_ / 2.0, cy = sourceHeight_ / 2.0;
    XFORM xf;
    xf.eM11 = static_cast<FLOAT>(cosine_);
    xf.eM21 = static_cast<FLOAT>(sine_);
    xf.eM12 = static_cast<FLOAT>(-sine_);
    xf.eM22 = static_cast<FLOAT>(cosine_);
    xf.eDx = static_cast<FLOAT>(width_ / 2.0 - cx * cosine_ - cy * sine_);
    xf.eDy = static_cast<FLOAT>(height_ / 2.0 + cx * sine_ - cy * cosine_);
    return xf;
  }

 private:
  int sourceWidth_, sourceHeight_;
  double cosine_ = 1, sine_ = 0;
  long width_ = 1, height_ = 1;
};

// A blank DIB with the source's header and table at another size.
HGLOBAL GeometryBlankLike(const DibHandleLock& source, int width, int height) {
  // The copied header keeps the source's bit count, compression and table size.
  BITMAPINFOHEADER header = *source.info();
  header.biWidth = width;
  header.biHeight = height;
  // A DIB without colours gets no table.
  return DibCreateLike(header, source.colours() ? source.table() : nullptr);
}

// A new DIB of `width` x `height` with the source's format whose pixel (x, y) is pick(source, x, y).
template <typename Pick>
HGLOBAL GeometryRemap(HGLOBAL dib, int width, int height, Pick pick) {
  DibHandleLock source(dib);
  if (!source) return nullptr;
  HGLOBAL result = GeometryBlankLike(source, width, height);
  if (!result) return nullptr;
  DibHandleLock target(result);
  const WORD bits = source.bitCount();
  for (int y = 0; y < height; ++y) {
    BYTE* row = target.row(y);
    // The source stays locked for every pick, and each value is written back at the source's bit
    // depth.
    for (int x = 0; x < width; ++x) zurerer::gdi::SetDibRowPixel(row, x, bits, pick(source, x, y));
  }
  return result;
}

// A bitmap like the screen's of the given size, filled with one colour, in its own memory DC.
struct GeometryBitmap {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;

  GeometryBitmap(int width, int height, COLORREF fill) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen DC, not the new memory DC, whose own bitmap
    // would give a monochrome result.
    bitmap = dc ? CreateCompatibleBitmap(screen, width, height) : nullptr;
    if (screen) ReleaseDC(nullptr, screen);
    if (!bitmap) return;
    previous = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  // Hands the bitmap over; the DC goes.
  HBITMAP Take() {
    HBITMAP taken = bitmap;
    // The previous object is selected back, so the handed-over bitmap is no longer selected when
    // the DC is deleted.
    if (dc && bitmap) SelectObject(dc, previous);
    bitmap = nullptr;
    return taken;
  }
  ~GeometryBitmap() {
    if (bitmap) {
      SelectObject(dc, previous);
      DeleteObject(bitmap);
    }
    if (dc) DeleteDC(dc);
  }
};

// The bitmap selected into its own memory DC.
struct GeometrySource {
  HDC dc = nullptr;
  HGDIOBJ previous = nullptr;
  BITMAP bm{};

  explicit GeometrySource(HBITMAP bitmap) {
    // If the bitmap is missing or GetObjectW fails, dc stays null, which the callers test.
    if (!bitmap || GetObjectW(bitmap, sizeof bm, &bm) == 0) return;
    dc = CreateCompatibleDC(nullptr);
    if (dc) previous = SelectObject(dc, bitmap);
  }
  ~GeometrySource() {
    if (!dc) return;
    SelectObject(dc, previous);
    DeleteDC(dc);
  }
};

// The size of a rectangle that is not empty and whose sides fit in an int.
bool GeometryRectSize(const RECT* rect, int* width, int* height) {
  if (!rect) return false;
  // The differences are taken in 64 bits, so extreme coordinates cannot overflow before the range
  // check.
  const long long w = static_cast<long long>(rect->right) - rect->left,
                  h = static_cast<long long>(rect->bottom) - rect->top;
  if (w <= 0 || h <= 0 || w > std::numeric_limits<int>::max() || h > std::numeric_limits<int>::max()) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

// A section canvas of the DIB behind a handle.
bool GeometryCanvasOf(HGLOBAL dib, DibSectionCanvas* canvas) {
  DibHandleLock lock(dib);
  return lock && canvas->MakeFrom(lock.get());
}

}  // namespace

HGLOBAL DibRotate90(HGLOBAL dib) {
  DibHandleLock lock(dib);
  if (!lock) return nullptr;
  const int width = lock.width(), height = lock.height();
  // The first lock only reads the size; it is released before GeometryRemap locks the DIB again.
  lock.Unlock();
  // Target width is the source height. Target (x, y) takes row x at column width-1-y: for a 4 x 2
  // source, target (1, 0) reads row 1, column 3.
  return GeometryRemap(dib, height, width, [](const DibHandleLock& s, int x, int y) {
    return zurerer::gdi::DibRowPixel(s.row(x), s.width() - 1 - y, s.bitCount());
  });
}

HGLOBAL DibMirror(HGLOBAL dib) {
  DibHandleLock lock(dib);
  if (!lock) return nullptr;
  const int width = lock.width(), height = lock.height();
  lock.Unlock();
  return GeometryRemap(dib, width, height, [](const DibHandleLock& s, int x, int y) {
    return zurerer::gdi::DibRowPixel(s.row(y), s.width() - 1 - x, s.bitCount());
  });
}

HGLOBAL DibFlipVertical(HGLOBAL dib) {
  DibHandleLock lock(dib);
  if (!lock) return nullptr;
  const int width = lock.width(), height = lock.height();
  lock.Unlock();
  return GeometryRemap(dib, width, height, [](const DibHandleLock& s, int x, int y) {
    // Reads rows from the other end, so the first row of the result is the source's last.
    return zurerer::gdi::DibRowPixel(s.row(s.height() - 1 - y), x, s.bitCount());
  });
}

HGLOBAL DibRotate(HGLOBAL dib, double degrees, DWORD fill) {
  DibHandleLock lock(dib);
  // A non-finite angle would give NaN sines and sizes, so it is refused.
  if (!lock || !std::isfinite(degrees)) return nullptr;
  const GeometryTurn turn(lock.width(), lock.height(), degrees);
  lock.Unlock();
  return GeometryRemap(dib, turn.width(), turn.height(), [&turn, fill](const DibHandleLock& s, int x, int y) {
    int sx, sy;
    // Target pixels whose source falls off the picture take `fill`, written at the DIB's depth
    // like the picked values.
    return turn.SourceOf(x, y, &sx, &sy) ? zurerer::gdi::DibRowPixel(s.row(sy), sx, s.bitCount()) : fill;
  });
}

HBITMAP BitmapRotate(HBITMAP bitmap, double degrees, COLORREF fill) {
  GeometrySource source(bitmap);
  if (!source.dc || !std::isfinite(degrees)) return nullptr;
  const GeometryTurn turn(source.bm.bmWidth, source.bm.bmHeight, degrees);
  GeometryBitmap target(turn.width(), turn.height(), fill);
  if (!target.bitmap) return nullptr;
  // GM_ADVANCED is needed before SetWorldTransform takes effect. The whole source is blitted
  // through the transform, and uncovered corners keep the fill colour.
  SetGraphicsMode(target.dc, GM_ADVANCED);
  const XFORM xf = turn.Transform();
  SetWorldTransform(target.dc, &xf);
  BitBlt(target.dc, 0, 0, source.bm.bmWidth, source.bm.bmHeight, source.dc, 0, 0, SRCCOPY);
  return target.Take();
}

// The same turn as BitmapRotate, made pixel by pixel through SourceOf with GetPixel and SetPixel
// instead of a world transform.
HBITMAP BitmapRotateByPixels(HBITMAP bitmap, double degrees, COLORREF fill) {
  GeometrySource source(bitmap);
  if (!source.dc || !std::isfinite(degrees)) return nullptr;
  const GeometryTurn turn(source.bm.bmWidth, source.bm.bmHeight, degrees);
  GeometryBitmap target(turn.width(), turn.height(), fill);
  if (!target.bitmap) return nullptr;
  for (int y = 0; y < turn.height(); ++y)
    for (int x = 0; x < turn.width(); ++x) {
      int sx, sy;
      if (turn.SourceOf(x, y, &sx, &sy)) SetPixel(target.dc, x, y, GetPixel(source.dc, sx, sy));
    }
  return target.Take();
}

HBITMAP BitmapCrop(HBITMAP bitmap, const RECT* rect) {
  GeometrySource source(bitmap);
  int width, height;
  if (!source.dc || !GeometryRectSize(rect, &width, &height)) return nullptr;
  // The target is filled with black before the rectangle is copied into it.
  GeometryBitmap target(width, height, RGB(0, 0, 0));
  if (!target.bitmap) return nullptr;
  BitBlt(target.dc, 0, 0, width, height, source.dc, rect->left, rect->top, SRCCOPY);
  return target.Take();
}

HGLOBAL DibCrop(HGLOBAL dib, const RECT* rect) {
  int width, height;
  if (!GeometryRectSize(rect, &width, &height)) return nullptr;
  DibHandleLock lock(dib);
  if (!lock) return nullptr;
  // The blank DIB in the source's format is needed only to make the target canvas, and it is freed
  // on both the success and the failure path.
  HGLOBAL blank = GeometryBlankLike(lock, width, height);
  DibSectionCanvas from, to;
  const bool made = blank && from.MakeFrom(lock.get()) && GeometryCanvasOf(blank, &to);
  if (blank) GlobalFree(blank);
  if (!made) return nullptr;
  BitBlt(to.dc(), 0, 0, width, height, from.dc(), rect->left, rect->top, SRCCOPY);
  return to.ToPackedDib();
}

HGLOBAL DibEraseRect(HGLOBAL dib, const RECT* rect) {
  DibSectionCanvas canvas;
  if (!rect || !GeometryCanvasOf(dib, &canvas)) return nullptr;
  // The white pen and brush turn the rectangle, border included, to white; the old objects are
  // selected back before the canvas is turned into a DIB.
  HGDIOBJ pen = SelectObject(canvas.dc(), GetStockObject(WHITE_PEN));
  HGDIOBJ brush = SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
  Rectangle(canvas.dc(), rect->left, rect->top, rect->right, rect->bottom);
  SelectObject(canvas.dc(), brush);
  SelectObject(canvas.dc(), pen);
  return canvas.ToPackedDib();
}

HGLOBAL DibPaste(HGLOBAL target, HGLOBAL source, int x, int y) {
  DibHandleLock pasted(source);
  DibSectionCanvas to, from;
  if (!pasted || !from.MakeFrom(pasted.get()) || !GeometryCanvasOf(target, &to)) return nullptr;
  // The source is drawn at (x, y) at its own size; anything past the target's edges is clipped by
  // the canvas.
  BitBlt(to.dc(), x, y, pasted.width(), pasted.height(), from.dc(), 0, 0, SRCCOPY);
  return to.ToPackedDib();
}

HGLOBAL DibPasteTransparent(HGLOBAL target, HGLOBAL source, int x, int y, COLORREF transparent) {
  DibSectionCanvas to;
  if (!DibHandleLock(source) || !GeometryCanvasOf(target, &to)) return nullptr;
  // The source goes through a device bitmap made without a palette, because TransparentBlitBitmap
  // draws from a bitmap.
  HBITMAP bitmap = DibToDeviceBitmap(source, nullptr);
  if (!bitmap) return nullptr;
  TransparentBlitBitmap(to.dc(), bitmap, x, y, transparent);
  DeleteObject(bitmap);
  return to.ToPackedDib();
}

HGLOBAL DibResizeCanvas(HGLOBAL dib, int width, int height, int position) {
  // Positions 1-9 place the picture on a 3 x 3 grid read row by row from the upper left: 1 is the
  // upper left corner, 5 the centre and 9 the lower right.
  if (position < 1 || position > 9) return nullptr;
  DibHandleLock lock(dib);
  if (!lock) return nullptr;
  HGLOBAL blank = GeometryBlankLike(lock, width, height);
  DibSectionCanvas from, to;
  const bool made = blank && from.MakeFrom(lock.get()) && GeometryCanvasOf(blank, &to);
  if (blank) GlobalFree(blank);
  if (!made) return nullptr;
  const RECT all{0, 0, width, height};
  // The whole new canvas is whitened first, so any area the old picture does not cover is white.
  FillRect(to.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const int column = (position - 1) % 3, row = (position - 1) / 3;
  // Both sizes are positive, so the offsets (at most the size difference) fit in an int.
  const int x = static_cast<int>(column * (static_cast<long long>(width) - lock.width()) / 2);
  const int y = static_cast<int>(row * (static_cast<long long>(height) - lock.height()) / 2);
  BitBlt(to.dc(), x, y, lock.width(), lock.height(), from.dc(), 0, 0, SRCCOPY);
  return to.ToPackedDib();
}
