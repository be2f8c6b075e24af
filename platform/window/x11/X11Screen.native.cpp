// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11Screen.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

#include "platform/base/RectFunctions.h"
#include "platform/window/x11/X11Connection.h"
#include "platform/window/x11/X11SurfacePixels.h"
#include "platform/window/x11/X11Surfaces.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>

// The event type's name is also one of our raw event kinds.
constexpr int kX11ScreenExposeEvent = Expose;
#undef Expose

namespace zurerer::window {
namespace {

// The part of the screen the given windows cover (their shapes, not their whole rectangles).
Region X11UncoveredRegion(X11Connection& c, const std::vector<X11Surface*>& windows) {
  Region region = XCreateRegion();
  for (const X11Surface* f : windows) {
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(c.XDisplay(), f->window, ShapeBounding, &count, &ordering);
    for (int i = 0; i < count; ++i) {
      XRectangle r = rects[i];
      r.x = static_cast<short>(r.x + f->rect.left);
      r.y = static_cast<short>(r.y + f->rect.top);
      XUnionRectWithRegion(&r, region, region);
    }
    if (rects) XFree(rects);
  }
  const SIZE size = c.DisplaySize();
  XRectangle screen{0, 0, static_cast<unsigned short>(size.cx), static_cast<unsigned short>(size.cy)};
  Region clip = XCreateRegion();
  XUnionRectWithRegion(&screen, clip, clip);
  XIntersectRegion(region, clip, region);
  XDestroyRegion(clip);
  return region;
}

// Waits, within a bound, until drawing on the screen (reported as damage to the root) has covered
// the region and then stopped for a moment: a program paints the background of its window and
// then what it shows there. A program that draws only part of the region again ends the wait once
// nothing has been drawn for a longer moment.
void X11WaitUntilDrawn(Display* display, int damageEvent, Region pending) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto lastDrawn = start;
  for (;;) {
    const auto now = Clock::now();
    const auto quiet = now - lastDrawn;
    if (now - start >= std::chrono::milliseconds(500)) return;
    if (XEmptyRegion(pending) ? quiet >= std::chrono::milliseconds(50) : quiet >= std::chrono::milliseconds(200))
      return;
    XSync(display, False);
    XEvent ev;
    bool any = false;
    while (XCheckTypedEvent(display, damageEvent + XDamageNotify, &ev)) {
      XRectangle area = reinterpret_cast<XDamageNotifyEvent*>(&ev)->area;
      Region drawn = XCreateRegion();
      XUnionRectWithRegion(&area, drawn, drawn);
      XSubtractRegion(pending, drawn, pending);
      XDestroyRegion(drawn);
      any = true;
    }
    if (any) lastDrawn = Clock::now();
    else std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Waits, within a bound, until a compositor has left the root quiet for a moment: it paints the
// screen on its own time.
void X11WaitCompositorQuiet(Display* display, int damageEvent, Window root) {
  Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
  auto start = std::chrono::steady_clock::now();
  auto quietSince = start;
  XEvent ev;
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500)) {
    XSync(display, False);
    bool damaged = false;
    while (XCheckTypedEvent(display, damageEvent + XDamageNotify, &ev)) damaged = true;
    if (damaged) {
      XDamageSubtract(display, damage, 0, 0);
      quietSince = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - quietSince >= std::chrono::milliseconds(50)) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  XDamageDestroy(display, damage);
}

// Reads 32-bit pixels as colours (the top byte dropped), so that a capture's pixels are made in the
// one pass that copies them.
class X11ColourReader {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = std::uint32_t;
  using difference_type = std::ptrdiff_t;
  using pointer = const std::uint32_t*;
  using reference = std::uint32_t;
  explicit X11ColourReader(const std::uint32_t* at) : at_(at) {}
  std::uint32_t operator*() const { return *at_ & 0xFFFFFFu; }
  X11ColourReader& operator++() {
    ++at_;
    return *this;
  }
  X11ColourReader operator++(int) { return X11ColourReader(at_++); }
  X11ColourReader& operator--() {
    --at_;
    return *this;
  }
  X11ColourReader& operator+=(difference_type n) {
    at_ += n;
    return *this;
  }
  difference_type operator-(const X11ColourReader& other) const { return at_ - other.at_; }
  bool operator==(const X11ColourReader& other) const { return at_ == other.at_; }

 private:
  const std::uint32_t* at_;
};

// Copies the rows of a 32-bit image of the area into the capture (whose origin is at.left, at.top).
void X11CopyImageRows(const XImage* image, const RECT& area, PixelImage& out, const RECT& at) {
  const int w = area.right - area.left;
  const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
  const std::size_t count = static_cast<std::size_t>(out.width) * out.height;
  if (direct && out.pixels.empty() && area.left == at.left && area.top == at.top && area.right == at.right &&
      area.bottom == at.bottom && image->bytes_per_line == w * 4) {
    // The whole capture in one block: made straight from the image.
    const auto* src = reinterpret_cast<const std::uint32_t*>(image->data);
    out.pixels.assign(X11ColourReader(src), X11ColourReader(src + count));
    return;
  }
  out.pixels.resize(count);
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* row = &out.pixels[static_cast<std::size_t>(y - at.top) * out.width + (area.left - at.left)];
    if (direct) {
      const auto* src = reinterpret_cast<const std::uint32_t*>(image->data + static_cast<std::size_t>(y - area.top) *
                                                                                 image->bytes_per_line);
      for (int x = 0; x < w; ++x) row[x] = src[x] & 0xFFFFFFu;
    } else {
      for (int x = 0; x < w; ++x)
        row[x] = static_cast<std::uint32_t>(XGetPixel(const_cast<XImage*>(image), x, y - area.top) & 0xFFFFFF);
    }
  }
}

}  // namespace

X11Screen::X11Screen(X11Connection& connection, X11Surfaces& surfaces, X11SurfacePixels& pixels)
    : c_(connection), surfaces_(surfaces), pixels_(pixels) {
  int damageError = 0;
  XDamageQueryExtension(c_.XDisplay(), &damageEvent_, &damageError);
}

X11Screen::~X11Screen() { captureImage_.Release(c_); }

SIZE X11Screen::Size() {
  Display* display = c_.XDisplay();
  const Window root = c_.Root();
  SIZE size = c_.DisplaySize();
  // The primary output, where one is set up.
  if (XRRScreenResources* res = XRRGetScreenResourcesCurrent(display, root)) {
    RROutput primary = XRRGetOutputPrimary(display, root);
    if (primary) {
      if (XRROutputInfo* out = XRRGetOutputInfo(display, res, primary)) {
        if (out->crtc)
          if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, res, out->crtc)) {
            if (crtc->width > 0 && crtc->height > 0)
              size = SIZE{static_cast<LONG>(crtc->width), static_cast<LONG>(crtc->height)};
            XRRFreeCrtcInfo(crtc);
          }
        XRRFreeOutputInfo(out);
      }
    }
    XRRFreeScreenResources(res);
  }
  c_.NoteQueued();
  return size;
}

RECT X11Screen::WorkArea() {
  Display* display = c_.XDisplay();
  SIZE screen = Size();
  RECT area{0, 0, screen.cx, screen.cy};
  long desktop = 0;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, c_.Root(), c_.AtomOf(kAtomNetCurrentDesktop), 0, 1, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success && data) {
    if (count == 1 && format == 32) desktop = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  data = nullptr;
  if (XGetWindowProperty(display, c_.Root(), c_.AtomOf(kAtomNetWorkarea), 0, 4 * 64, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success && data) {
    if (format == 32 && desktop >= 0 && count >= static_cast<unsigned long>(desktop * 4 + 4)) {
      const long* v = reinterpret_cast<long*>(data) + desktop * 4;
      if (v[2] > 0 && v[3] > 0) {
        area = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
                    static_cast<LONG>(v[1] + v[3])};
      }
    }
    XFree(data);
  }
  c_.NoteQueued();
  return area;
}

// Reads the area of the root (inside the screen) into the capture: through the shared capture
// image, packed to the area's width, or else over the connection.
void X11Screen::ReadRoot(const RECT& area, PixelImage& out, const RECT& at) {
  Display* display = c_.XDisplay();
  const int w = area.right - area.left;
  const int h = area.bottom - area.top;
  const SIZE full = c_.DisplaySize();
  if (captureImage_.Fit(c_, c_.PlainVisual(), c_.PlainDepth(), full.cx, full.cy)) {
    XImage* shared = captureImage_.Image();
    const int fullWidth = shared->width;
    const int fullHeight = shared->height;
    const int fullStride = shared->bytes_per_line;
    shared->width = w;
    shared->height = h;
    shared->bytes_per_line = w * (shared->bits_per_pixel / 8);
    const bool read = XShmGetImage(display, c_.Root(), shared, area.left, area.top, AllPlanes) != 0;
    if (read) X11CopyImageRows(shared, area, out, at);
    shared->width = fullWidth;
    shared->height = fullHeight;
    shared->bytes_per_line = fullStride;
    if (read) return;
  }
  XImage* image = XGetImage(display, c_.Root(), area.left, area.top, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (!image) return;
  X11CopyImageRows(image, area, out, at);
  XDestroyImage(image);
}

PixelImage X11Screen::Capture(const RECT& screenRect, const std::vector<HWND>& leaveOut) {
  Display* display = c_.XDisplay();
  PixelImage out;
  out.width = std::max(0, static_cast<int>(screenRect.right - screenRect.left));
  out.height = std::max(0, static_cast<int>(screenRect.bottom - screenRect.top));
  const std::size_t count = static_cast<std::size_t>(out.width) * out.height;
  if (count == 0) return out;

  std::vector<X11Surface*> hidden;
  for (HWND h : leaveOut) {
    X11Surface* f = surfaces_.Find(h);
    if (f && f->mapped) hidden.push_back(f);
  }
  // Without a compositor the windows we uncover show their last pixels until their programs draw
  // them again (a window with no background keeps ours): the screen's changes are followed from
  // before the windows go, and the capture waits until every uncovered pixel has been drawn.
  const bool compositor = c_.CompositorRunning();
  Region uncovered = nullptr;
  Damage drawn = 0;
  if (!hidden.empty() && !compositor && damageEvent_) {
    uncovered = X11UncoveredRegion(c_, hidden);
    drawn = XDamageCreate(display, c_.Root(), XDamageReportRawRectangles);
    XSync(display, False);
    XEvent old;
    while (XCheckTypedEvent(display, damageEvent_ + XDamageNotify, &old)) {
    }
  }
  for (X11Surface* f : hidden) XUnmapWindow(display, f->window);
  if (!hidden.empty()) {
    XSync(display, False);
    // Our windows that were under the hidden ones are shown again at once from what they last
    // presented; exposes are left in the queue for the other programs' windows.
    XEvent ev;
    std::vector<XEvent> kept;
    while (XCheckTypedEvent(display, kX11ScreenExposeEvent, &ev)) {
      X11Surface* f = surfaces_.Find(surfaces_.SurfaceOf(ev.xexpose.window));
      if (f && f->mapped && !f->shown.pixels.empty()) {
        RECT r{ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width, ev.xexpose.y + ev.xexpose.height};
        RECT bounds{0, 0, f->shown.width, f->shown.height};
        RECT clipped;
        if (IntersectRect(&clipped, &r, &bounds)) {
          pixels_.ShowAgain(*f, clipped);
          if (uncovered) {
            // This part of the uncovered screen is ours and drawn already.
            XRectangle ours{static_cast<short>(clipped.left + f->rect.left),
                            static_cast<short>(clipped.top + f->rect.top),
                            static_cast<unsigned short>(clipped.right - clipped.left),
                            static_cast<unsigned short>(clipped.bottom - clipped.top)};
            Region drawnByUs = XCreateRegion();
            XUnionRectWithRegion(&ours, drawnByUs, drawnByUs);
            XSubtractRegion(uncovered, drawnByUs, uncovered);
            XDestroyRegion(drawnByUs);
          }
        }
      }
      kept.push_back(ev);
    }
    for (auto i = kept.rbegin(); i != kept.rend(); ++i) XPutBackEvent(display, &*i);
    XSync(display, False);
    if (drawn) {
      // Only what other programs (or the server's background) must draw again is waited for.
      if (!XEmptyRegion(uncovered)) X11WaitUntilDrawn(display, damageEvent_, uncovered);
      XDamageDestroy(display, drawn);
    }
    if (compositor && damageEvent_) X11WaitCompositorQuiet(display, damageEvent_, c_.Root());
  }

  const SIZE screen = c_.DisplaySize();
  const RECT whole{0, 0, screen.cx, screen.cy};
  RECT area;
  if (IntersectRect(&area, &screenRect, &whole)) ReadRoot(area, out, screenRect);
  out.pixels.resize(count);  // black where nothing could be read
  for (X11Surface* f : hidden) XMapWindow(display, f->window);
  if (uncovered) XDestroyRegion(uncovered);
  XFlush(display);
  c_.NoteQueued();
  return out;
}

}  // namespace zurerer::window
