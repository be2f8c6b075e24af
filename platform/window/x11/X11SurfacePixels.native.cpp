// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11SurfacePixels.h"

#include <algorithm>

#include "platform/base/RectFunctions.h"
#include "platform/window/x11/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>

namespace zurerer::window {
namespace {

// The pixel as the X window gets it: the keyed pixels of an ARGB window are fully transparent.
std::uint32_t X11OutPixel(const X11Surface& f, std::uint32_t p) {
  p &= 0xFFFFFF;
  if (!f.argb) return p;
  if (f.useColorKey && p == f.key) return 0;
  return p | 0xFF000000u;
}

// Converts rows of a picture of the surface's size into the X window's pixels: a masked copy for a
// plain window, opaque alpha (keyed pixels transparent) for an ARGB one. With keep, the rows are
// also copied there (what the surface shows) in the same pass.
void X11ConvertRows(const X11Surface& f, const PixelImage& b, const RECT& r, char* out, std::size_t outStride,
                    std::uint32_t* keep) {
  const int w = r.right - r.left;
  for (int y = r.top; y < r.bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * b.width + r.left;
    const std::uint32_t* src = &b.pixels[at];
    auto* dst = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y - r.top) * outStride);
    if (keep) std::copy_n(src, w, keep + at);
    if (!f.argb) {
      for (int x = 0; x < w; ++x) dst[x] = src[x] & 0xFFFFFFu;
    } else if (!f.useColorKey) {
      for (int x = 0; x < w; ++x) dst[x] = src[x] | 0xFF000000u;
    } else {
      for (int x = 0; x < w; ++x) dst[x] = X11OutPixel(f, src[x]);
    }
  }
}

// Whether a surface pixel is inside one shape kind: inside the mask and, for a colour-keyed
// window, not of the key colour.
bool X11ShapeContains(const X11Surface& f, const ShapeMask& mask, int x, int y) {
  if (!mask.Contains(x, y)) return false;
  if (f.useColorKey && x < f.shown.width && y < f.shown.height)
    return (f.shown.pixels[static_cast<std::size_t>(y) * f.shown.width + x] & 0xFFFFFF) != f.key;
  return true;
}

// The shape of one rectangle of the surface as a 1-bit pixmap.
Pixmap X11ShapePixmap(Display* display, const X11Surface& f, const ShapeMask& mask, const RECT& r) {
  int width = r.right - r.left;
  int height = r.bottom - r.top;
  int stride = (width + 7) / 8;
  std::vector<char> bits(static_cast<std::size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (X11ShapeContains(f, mask, r.left + x, r.top + y))
        bits[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<char>(1 << (x % 8));
  return XCreateBitmapFromData(display, f.window, bits.data(), static_cast<unsigned>(width),
                               static_cast<unsigned>(height));
}

// The rectangles in which pixels turned into or out of the key colour between two pictures of one
// size, cut to the rows and columns that changed.
std::vector<RECT> X11KeyChanges(const X11Surface& f, const PixelImage& before, const PixelImage& after,
                                const std::vector<RECT>& rects) {
  std::vector<RECT> out;
  for (const RECT& r : rects) {
    RECT changed{r.right, r.bottom, r.left, r.top};
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        std::size_t i = static_cast<std::size_t>(y) * after.width + x;
        if (((before.pixels[i] & 0xFFFFFF) == f.key) == ((after.pixels[i] & 0xFFFFFF) == f.key)) continue;
        changed.left = std::min(changed.left, static_cast<LONG>(x));
        changed.top = std::min(changed.top, static_cast<LONG>(y));
        changed.right = std::max(changed.right, static_cast<LONG>(x + 1));
        changed.bottom = std::max(changed.bottom, static_cast<LONG>(y + 1));
      }
    if (changed.left < changed.right) out.push_back(changed);
  }
  return out;
}

}  // namespace

X11SurfacePixels::~X11SurfacePixels() {
  if (argbGc_) XFreeGC(c_.XDisplay(), argbGc_);
}

GC X11SurfacePixels::GcFor(const X11Surface& f) {
  if (!f.argb) return c_.Gc();
  if (!argbGc_) argbGc_ = XCreateGC(c_.XDisplay(), f.window, 0, nullptr);
  return argbGc_;
}

// Waits for the server to finish reading the surface's shared image before it is written again:
// its completion event, or a round trip when it has not come yet (a put the server refused sends
// none, so the wait never outlasts the round trip).
void X11SurfacePixels::WaitShmIdle(X11Surface& f) {
  if (!f.shm.busy) return;
  f.shm.busy = false;
  struct Match {
    int type;
    ShmSeg seg;
  } match{c_.SharedMemoryCompletionEvent(), f.shm.Segment()};
  auto completion = [](Display*, XEvent* e, XPointer arg) -> Bool {
    const auto* m = reinterpret_cast<const Match*>(arg);
    return e->type == m->type && reinterpret_cast<XShmCompletionEvent*>(e)->shmseg == m->seg;
  };
  XEvent ev;
  if (XCheckIfEvent(c_.XDisplay(), &ev, completion, reinterpret_cast<XPointer>(&match))) return;
  XSync(c_.XDisplay(), False);
  while (XCheckIfEvent(c_.XDisplay(), &ev, completion, reinterpret_cast<XPointer>(&match))) {
  }
}

// Shows the given rectangles of what the surface last presented, or of a new picture of the same
// size, which they are then copied from into what it shows. Through shared memory the rows are
// written into the segment once the server has read the previous ones, and the last put asks for a
// completion event instead of a round trip.
void X11SurfacePixels::PutRects(X11Surface& f, const std::vector<RECT>& rects, const PixelImage* fresh) {
  if (rects.empty()) return;
  Display* display = c_.XDisplay();
  const PixelImage& b = fresh ? *fresh : f.shown;
  std::uint32_t* keep = fresh ? f.shown.pixels.data() : nullptr;
  if (XImage* shared = f.shm.Image()) {
    WaitShmIdle(f);
    const std::size_t stride = static_cast<std::size_t>(shared->bytes_per_line);
    for (const RECT& r : rects)
      X11ConvertRows(f, b, r, shared->data + static_cast<std::size_t>(r.top) * stride + r.left * 4u, stride, keep);
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const RECT& r = rects[i];
      const bool last = i + 1 == rects.size();
      XShmPutImage(display, f.window, GcFor(f), shared, r.left, r.top, r.left, r.top,
                   static_cast<unsigned>(r.right - r.left), static_cast<unsigned>(r.bottom - r.top),
                   last ? True : False);
    }
    f.shm.busy = true;
    return;
  }
  Visual* visual = static_cast<Visual*>(f.argb ? c_.ArgbVisual() : c_.PlainVisual());
  int depth = f.argb ? 32 : c_.PlainDepth();
  std::vector<std::uint32_t> rows;
  for (const RECT& r : rects) {
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    rows.resize(static_cast<std::size_t>(w) * h);
    X11ConvertRows(f, b, r, reinterpret_cast<char*>(rows.data()), static_cast<std::size_t>(w) * 4, keep);
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(rows.data()), static_cast<unsigned>(w),
                                 static_cast<unsigned>(h), 32, w * 4);
    if (!image) return;
    XPutImage(display, f.window, GcFor(f), image, 0, 0, r.left, r.top, static_cast<unsigned>(w),
              static_cast<unsigned>(h));
    image->data = nullptr;
    XDestroyImage(image);
  }
}

void X11SurfacePixels::ShowAgain(X11Surface& f, const RECT& r) { PutRects(f, std::vector<RECT>{r}, nullptr); }

void X11SurfacePixels::ShowAllAgain(X11Surface& f) {
  if (f.shown.pixels.empty()) return;
  f.shm.Fit(c_, f.argb ? c_.ArgbVisual() : c_.PlainVisual(), f.argb ? 32 : c_.PlainDepth(), f.shown.width,
            f.shown.height);
  ShowAgain(f, RECT{0, 0, f.shown.width, f.shown.height});
}

// Sets one shape kind of the window from a mask, leaving out keyed pixels when the window has a
// colour key. Without a compositor this is what keeps keyed pixels from showing black, and it is
// what lets clicks through on them in any case.
void X11SurfacePixels::ApplyShapeKind(X11Surface& f, int kind, const ShapeMask& mask) {
  const int width = f.shown.width > 0 ? f.shown.width : std::max(1, static_cast<int>(f.rect.right - f.rect.left));
  const int height = f.shown.height > 0 ? f.shown.height : std::max(1, static_cast<int>(f.rect.bottom - f.rect.top));
  bool keyed = f.useColorKey && !f.shown.pixels.empty();
  if (mask.empty() && !keyed) {
    XShapeCombineMask(c_.XDisplay(), f.window, kind, 0, 0, 0, ShapeSet);
    return;
  }
  Pixmap pixmap = X11ShapePixmap(c_.XDisplay(), f, mask, RECT{0, 0, width, height});
  XShapeCombineMask(c_.XDisplay(), f.window, kind, 0, 0, pixmap, ShapeSet);
  XFreePixmap(c_.XDisplay(), pixmap);
}

// Brings one shape kind up to date inside a rectangle whose keyed pixels changed.
void X11SurfacePixels::UpdateShapeKind(X11Surface& f, int kind, const ShapeMask& mask, const RECT& r) {
  XRectangle whole{static_cast<short>(r.left), static_cast<short>(r.top), static_cast<unsigned short>(r.right - r.left),
                   static_cast<unsigned short>(r.bottom - r.top)};
  XShapeCombineRectangles(c_.XDisplay(), f.window, kind, 0, 0, &whole, 1, ShapeSubtract, Unsorted);
  Pixmap pixmap = X11ShapePixmap(c_.XDisplay(), f, mask, r);
  XShapeCombineMask(c_.XDisplay(), f.window, kind, r.left, r.top, pixmap, ShapeUnion);
  XFreePixmap(c_.XDisplay(), pixmap);
}

void X11SurfacePixels::ApplyShape(X11Surface& f) {
  ApplyShapeKind(f, ShapeBounding, f.bounding);
  ApplyShapeKind(f, ShapeInput, f.input);
}

void X11SurfacePixels::Forget(X11Surface& f) {
  f.shm.Release(c_);
  f.shown = PixelImage{};
}

void X11SurfacePixels::Release(X11Surface& f) { f.shm.Release(c_); }

void X11SurfacePixels::SetShape(X11Surface& f, const ShapeMask& bounding, const ShapeMask& input) {
  f.bounding = bounding;
  f.input = input;
  ApplyShape(f);
  XFlush(c_.XDisplay());
}

void X11SurfacePixels::SetLayering(X11Surface& f, bool useAlpha, BYTE alpha, bool useColorKey, std::uint32_t pixel) {
  if (useAlpha && alpha < 255) {
    long opacity = static_cast<long>(static_cast<unsigned long>(alpha) * 0xFFFFFFFFul / 255);
    c_.SetCardinals(f.window, c_.AtomOf(kAtomNetWmOpacity), &opacity, 1);
  } else {
    XDeleteProperty(c_.XDisplay(), f.window, c_.AtomOf(kAtomNetWmOpacity));
  }
  bool changed = f.useColorKey != useColorKey || (useColorKey && f.key != pixel);
  f.useColorKey = useColorKey;
  f.key = pixel;
  if (changed) {
    ApplyShape(f);
    if (f.argb && f.mapped && !f.shown.pixels.empty()) ShowAgain(f, RECT{0, 0, f.shown.width, f.shown.height});
  }
  XFlush(c_.XDisplay());
  // Waiting for the shared image to be read may have queued events.
  c_.NoteQueued();
}

void X11SurfacePixels::Present(X11Surface& f, const PixelImage& backBuffer, const std::vector<RECT>& damage) {
  if (backBuffer.width <= 0 || backBuffer.height <= 0) return;
  RECT bounds{0, 0, backBuffer.width, backBuffer.height};
  std::vector<RECT> rects;
  std::vector<RECT> keyChanges;
  bool resized = f.shown.width != backBuffer.width || f.shown.height != backBuffer.height;
  if (resized) {
    rects.push_back(bounds);
  } else {
    for (const RECT& d : damage) {
      RECT r;
      if (IntersectRect(&r, &d, &bounds)) rects.push_back(r);
    }
    if (f.useColorKey) keyChanges = X11KeyChanges(f, f.shown, backBuffer, rects);
  }
  // What the surface shows is kept: only the damaged rectangles change. Without a colour key they
  // are copied while they are put; with one the shape is worked out from them first.
  const bool copyWhilePutting = !resized && !f.useColorKey;
  if (resized) {
    f.shown = backBuffer;
  } else if (!copyWhilePutting) {
    for (const RECT& r : rects)
      for (int y = r.top; y < r.bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * backBuffer.width + r.left;
        std::copy_n(backBuffer.pixels.begin() + static_cast<std::ptrdiff_t>(at), r.right - r.left,
                    f.shown.pixels.begin() + static_cast<std::ptrdiff_t>(at));
      }
  }
  if (resized && f.useColorKey) {
    ApplyShape(f);
  } else {
    // Only where keyed pixels came or went.
    for (const RECT& r : keyChanges) {
      UpdateShapeKind(f, ShapeBounding, f.bounding, r);
      UpdateShapeKind(f, ShapeInput, f.input, r);
    }
  }
  f.shm.Fit(c_, f.argb ? c_.ArgbVisual() : c_.PlainVisual(), f.argb ? 32 : c_.PlainDepth(), backBuffer.width,
            backBuffer.height);
  PutRects(f, rects, copyWhilePutting ? &backBuffer : nullptr);
  XFlush(c_.XDisplay());
  c_.NoteQueued();
}

}  // namespace zurerer::window
