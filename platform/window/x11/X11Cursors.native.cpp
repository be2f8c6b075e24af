// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11Cursors.h"

#include <algorithm>
#include <vector>

#include "platform/window/x11/X11Connection.h"
#include "platform/window/x11/X11Surfaces.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xrender.h>

namespace zurerer::window {
namespace {

// The display's own cursor for a system cursor shape.
unsigned X11FontCursorShape(int systemShape) {
  // Any shape not listed, 0 included, falls back to the plain arrow.
  switch (systemShape) {
    case 32513: return XC_xterm;                // IDC_IBEAM
    case 32514: return XC_watch;                // IDC_WAIT
    case 32515: return XC_crosshair;            // IDC_CROSS
    case 32516: return XC_sb_up_arrow;          // IDC_UPARROW
    case 32642: return XC_bottom_right_corner;  // IDC_SIZENWSE
    case 32643: return XC_bottom_left_corner;   // IDC_SIZENESW
    case 32644: return XC_sb_h_double_arrow;    // IDC_SIZEWE
    case 32645: return XC_sb_v_double_arrow;    // IDC_SIZENS
    case 32646: return XC_fleur;                // IDC_SIZEALL
    case 32648: return XC_X_cursor;             // IDC_NO
    case 32649: return XC_hand2;                // IDC_HAND
    case 32650: return XC_watch;                // IDC_APPSTARTING
    case 32651: return XC_question_arrow;       // IDC_HELP
    default: return XC_left_ptr;                // IDC_ARROW and the rest
  }
}

}  // namespace

X11Cursors::~X11Cursors() {
  // 0 is the server's default cursor, which is not ours to free.
  if (cursor_) XFreeCursor(c_.XDisplay(), cursor_);
}

// A cursor that shows nothing: an empty one-pixel mask.
Cursor X11Cursors::Hidden() {
  Display* display = c_.XDisplay();
  char empty = 0;
  // One zero byte makes a 1x1 bitmap with its bit clear; used as source and mask, no pixel is
  // drawn.
  Pixmap blank = XCreateBitmapFromData(display, c_.Root(), &empty, 1, 1);
  XColor black{};
  Cursor cursor = XCreatePixmapCursor(display, blank, blank, &black, &black, 0, 0);
  // The cursor keeps what it needs from the pixmap, so the pixmap can go at once.
  XFreePixmap(display, blank);
  return cursor;
}

// A picture cursor with its alpha, through XRender; a two-colour cursor when the server cannot.
Cursor X11Cursors::Make(const PointerLook& look) {
  Display* display = c_.XDisplay();
  const Window root = c_.Root();
  // A system shape wins over any picture in the look.
  if (look.systemShape) return XCreateFontCursor(display, X11FontCursorShape(look.systemShape));
  const PixelImage& image = look.argb;
  if (image.width <= 0 || image.height <= 0) return Hidden();
  // The hot spot is clamped into the picture: x of 40 on a 32-wide image becomes 31, and a
  // negative one becomes 0.
  unsigned hx = static_cast<unsigned>(std::clamp(static_cast<int>(look.hotSpot.x), 0, image.width - 1));
  unsigned hy = static_cast<unsigned>(std::clamp(static_cast<int>(look.hotSpot.y), 0, image.height - 1));
  int eventBase = 0, errorBase = 0;
  XRenderPictFormat* format = XRenderQueryExtension(display, &eventBase, &errorBase)
                                  ? XRenderFindStandardFormat(display, PictStandardARGB32)
                                  : nullptr;
  if (format) {
    std::vector<std::uint32_t> pixels(image.pixels);  // alpha is 0 or 255: already premultiplied
    // The visual only describes the pixel layout for XCreateImage.
    Visual* visual = static_cast<Visual*>(c_.ArgbVisual() ? c_.ArgbVisual() : c_.PlainVisual());
    XImage* ximage = XCreateImage(display, visual, 32, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()),
                                  static_cast<unsigned>(image.width), static_cast<unsigned>(image.height), 32,
                                  image.width * 4);
    Pixmap pixmap =
        XCreatePixmap(display, root, static_cast<unsigned>(image.width), static_cast<unsigned>(image.height), 32);
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, ximage, 0, 0, 0, 0, static_cast<unsigned>(image.width),
              static_cast<unsigned>(image.height));
    // The pixels belong to the vector; clearing the pointer keeps XDestroyImage from freeing them.
    ximage->data = nullptr;
    XDestroyImage(ximage);
    XFreeGC(display, gc);
    Picture picture = XRenderCreatePicture(display, pixmap, format, 0, nullptr);
    Cursor cursor = XRenderCreateCursor(display, picture, hx, hy);
    XRenderFreePicture(display, picture);
    XFreePixmap(display, pixmap);
    return cursor;
  }
  // Two colours: white where the picture is light, black where it is dark, nothing where clear.
  int stride = (image.width + 7) / 8;
  std::vector<char> source(static_cast<std::size_t>(stride) * image.height, 0);
  std::vector<char> mask(source.size(), 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
      // A pixel whose alpha is 0 sets no mask bit, so it shows nothing.
      if (!(p >> 24)) continue;
      // The sum of the three channels runs from 0 to 765; at 384 or more, for example 128,128,128,
      // the pixel is drawn white.
      unsigned light = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
      // Bitmap data from XCreateBitmapFromData is least-significant-bit first, so pixel x sits at
      // bit x % 8 of byte x / 8.
      char bit = static_cast<char>(1 << (x % 8));
      mask[static_cast<std::size_t>(y) * stride + x / 8] |= bit;
      if (light >= 384) source[static_cast<std::size_t>(y) * stride + x / 8] |= bit;
    }
  Pixmap src = XCreateBitmapFromData(display, root, source.data(), static_cast<unsigned>(image.width),
                                     static_cast<unsigned>(image.height));
  Pixmap msk = XCreateBitmapFromData(display, root, mask.data(), static_cast<unsigned>(image.width),
                                     static_cast<unsigned>(image.height));
  XColor white{}, black{};
  white.red = white.green = white.blue = 0xFFFF;
  white.flags = black.flags = DoRed | DoGreen | DoBlue;
  Cursor cursor = XCreatePixmapCursor(display, src, msk, &white, &black, hx, hy);
  XFreePixmap(display, src);
  XFreePixmap(display, msk);
  return cursor;
}

void X11Cursors::SetLook(const PointerLook* look) {
  Cursor old = cursor_;
  // The new cursor is made before the old one is freed, so every window moves straight from one to
  // the other.
  cursor_ = look ? Make(*look) : Hidden();
  surfaces_.ForEach([&](X11Surface& f) { XDefineCursor(c_.XDisplay(), f.window, cursor_); });
  if (old) XFreeCursor(c_.XDisplay(), old);
  // Flushing makes the change show without waiting for a later request.
  XFlush(c_.XDisplay());
}

}  // namespace zurerer::window
