/*
 * Gives filters a 24-bit view of any picture. A 24-bit picture is locked and handed over directly.
 * Any other depth is converted to a 24-bit copy, and `work` runs on that copy. The result is then
 * written back into the picture's own rows and the copy is freed. At 8 bits or fewer each pixel
 * becomes the nearest index in the picture's own palette. Deeper pictures are converted back and
 * copied when their image sizes match.
 */
#include "pictures/DibTrueColourRows.h"

#include <cstring>

#include "pictures/DibConversion.h"
#include "pictures/DibPalette.h"
#include "platform/gdi/DibFormat.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"

bool DibWorkOnTrueColourRows(HGLOBAL dib, const std::function<void(const DibHandleLock& rows)>& work) {
  WORD bits;
  {
    // The scope releases this lock before conversion and before the picture is relocked for
    // writing.
    DibHandleLock lock(dib);
    if (!lock) return false;
    bits = lock.bitCount();
    if (bits == 24) {
      work(lock);
      return true;
    }
  }
  HGLOBAL deep = DibConvertDepthOfHandle(dib, 24, nullptr);
  {
    DibHandleLock rows(deep);
    if (!rows) {
      if (deep) GlobalFree(deep);
      return false;
    }
    work(rows);
  }
  bool done = false;
  if (bits <= 8) {
    // The picture's colour table is left as it is; pixels are mapped onto it.
    HPALETTE palette = DibCreatePaletteOfHandle(dib);
    DibHandleLock rows(deep), lock(dib);
    if (palette && rows && lock) {
      for (int y = 0; y < lock.height(); ++y) {
        const BYTE* from = rows.row(y);
        BYTE* to = lock.row(y);
        for (int x = 0; x < lock.width(); ++x) {
          const BYTE* p = from + x * 3;
          zurerer::gdi::SetDibRowPixel(to, x, bits, GetNearestPaletteIndex(palette, RGB(p[2], p[1], p[0])));
        }
      }
      done = true;
    }
    if (palette) DeleteObject(palette);
  } else {
    HGLOBAL back = DibConvertDepthOfHandle(deep, bits, nullptr);
    DibHandleLock from(back), lock(dib);
    // The bytes are copied only when both images have the same size; otherwise `done` stays false
    // and the picture is unchanged.
    if (from && lock && from.imageBytes() == lock.imageBytes()) {
      std::memcpy(lock.bits(), from.bits(), lock.imageBytes());
      done = true;
    }
    // The converted copy is unlocked before it is freed.
    from.Unlock();
    if (back) GlobalFree(back);
  }
  GlobalFree(deep);
  return done;
}
