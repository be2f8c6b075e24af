// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11Backend.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "platform/base/WideString.h"
#include "platform/window/ClipboardExport.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/x11/X11DesktopWatch.h"
#include "platform/window/x11/X11Dnd.h"
#include "platform/window/x11/X11Keyboard.h"
#include "platform/window/x11/X11SelectionReader.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/Xrender.h>
#include <X11/extensions/shape.h>

// The event type's name is also one of our raw event kinds.
constexpr int kX11ExposeEvent = Expose;
#undef Expose

namespace zurerer::window {

// An icon docked in the desktop's tray (XEmbed): its own small window, which the tray takes in.
struct X11TrayIcon {
  HWND owner = nullptr;
  UINT id = 0;
  Window window = 0;
  PixelImage argb;
  Window dockedTo = 0;  // the tray host asked to take it in (0: none, or it ended)
};

// Our clipboard going to another program in pieces (INCR): the next piece is written when the
// requestor has deleted the last one.
struct X11ClipTransfer {
  Window requestor = 0;
  Atom property = 0;
  Atom type = 0;
  std::vector<BYTE> data;
  std::size_t offset = 0;
};

struct X11Surface {
  HWND handle = nullptr;
  Window window = 0;
  bool argb = false;
  bool overrideRedirect = false;
  bool mapped = false;
  bool iconic = false;  // minimised: a window manager keeps it as an icon
  RECT rect{};
  DWORD style = 0;
  DWORD exStyle = 0;
  bool topmost = false;
  bool toolWindow = false;
  ShapeMask bounding;
  ShapeMask input;
  bool useColorKey = false;
  std::uint32_t key = 0;  // 0x00RRGGBB
  bool shaped = false;    // a shape is set on the X window
  PixelImage shown;       // what was presented last, for exposes during a capture and the key mask
  // MIT-SHM image of the surface's size, when shared memory works. shmBusy: the server may still
  // be reading it (a put whose completion event has not come yet).
  XShmSegmentInfo shm{};
  XImage* shmImage = nullptr;
  bool shmBusy = false;
  RECT exposed{};  // the bounds of a series of exposes not yet reported
  // The input context that turns this window's key presses into text (none without an input method).
  XIC ic = nullptr;
  // Whether the surface takes drops from other programs: kept here so that a new X window made
  // for the surface takes them too.
  bool acceptsDrops = false;
};

struct X11State {
  Display* display = nullptr;
  std::vector<HWND> stack;  // our surfaces front to back, as the window system last ordered them
  int screen = 0;
  Window root = 0;
  Visual* visual = nullptr;
  int depth = 24;
  Visual* argbVisual = nullptr;
  Colormap argbColormap = 0;
  GC gc = nullptr;
  GC argbGc = nullptr;  // a GC must have its drawable's depth: this one serves the 32-bit windows
  bool shmAvailable = false;
  int shmCompletionEvent = 0;
  // The root is read into this shared image (the screen's size, kept between captures).
  XShmSegmentInfo captureShm{};
  XImage* captureImage = nullptr;
  int xiOpcode = 0;
  int damageEvent = 0;
  int damageError = 0;
  bool globalInput = false;
  std::vector<RawEvent> pending;  // made by us, taken before the connection's events
  Cursor cursor = 0;  // 0: the server's default
  Window grabbed = 0;
  bool confined = false;
  RECT confine{};
  std::map<HWND, X11Surface> surfaces;
  std::map<Window, HWND> byWindow;
  std::map<HWND, RECT> struts;
  std::vector<X11TrayIcon> trayIcons;
  Window clipWindow = 0;  // owns the CLIPBOARD selection for us and receives what we ask for
  std::vector<X11ClipTransfer> clipTransfers;
  Time clipTime = CurrentTime;  // when we took the clipboard, by the server's clock
  // What another program offers, kept until the clipboard's owner changes (XFixes tells); without
  // XFixes every question goes to the server again.
  int fixesEvent = -1;
  unsigned clipGeneration = 1;
  bool clipKnown = false;
  bool clipForeign = false;
  std::vector<std::string> clipTargets;
  std::string clipTextSource;  // the older text type read for UTF-8 text, when that is all offered
  // The loop waits on one descriptor: an epoll set over the X connection and a flag raised when
  // Xlib already holds events read during a round trip (the connection itself is then quiet).
  int epollFd = -1;
  int queuedFd = -1;
  bool queuedRaised = false;
  XIM im = nullptr;  // the input method, when one opened; key text then comes through it
  Atom atoms[48]{};  // by the kAtom numbers below
  std::unique_ptr<X11SelectionReader> reader;  // another program's clipboard or drag data, on clipWindow
  std::unique_ptr<X11Dnd> dnd;                 // drops from other programs
  std::unique_ptr<X11DesktopWatch> watch;      // what the window manager and others change
};

namespace {

enum X11AtomIndex {
  kAtomWmProtocols, kAtomWmDeleteWindow, kAtomNetWmPid, kAtomNetWmState, kAtomNetWmStateAbove,
  kAtomNetWmStateFullscreen, kAtomNetWmStateSkipTaskbar, kAtomNetWmWindowType, kAtomNetWmTypeNormal,
  kAtomNetWmTypeUtility, kAtomNetWmTypeDock, kAtomNetActiveWindow, kAtomNetWmOpacity, kAtomNetWorkarea,
  kAtomNetCurrentDesktop, kAtomNetStrutPartial, kAtomNetStrut, kAtomCmS0, kAtomMotifHints, kAtomNetWmName,
  kAtomUtf8String, kAtomNetWmIcon, kAtomTrayOpcode, kAtomXembedInfo, kAtomClipboard, kAtomTargets, kAtomIncr,
  kAtomManager, kAtomTimestamp, kAtomMultiple, kAtomText, kAtomCompoundText, kAtomTextPlain, kAtomTimeProbe,
  kAtomCount,
  kAtomTraySelection = kAtomCount,  // _NET_SYSTEM_TRAY_S<screen>, interned with the screen's number
  kAtomSlots
};

static_assert(kAtomSlots <= 48, "X11State::atoms holds every atom we intern");

const char* const kX11AtomNames[kAtomCount] = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_PID", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE",
    "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_DOCK", "_NET_ACTIVE_WINDOW", "_NET_WM_WINDOW_OPACITY",
    "_NET_WORKAREA", "_NET_CURRENT_DESKTOP", "_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT", "_NET_WM_CM_S0",
    "_MOTIF_WM_HINTS", "_NET_WM_NAME", "UTF8_STRING", "_NET_WM_ICON", "_NET_SYSTEM_TRAY_OPCODE", "_XEMBED_INFO",
    "CLIPBOARD", "TARGETS", "INCR", "MANAGER", "TIMESTAMP", "MULTIPLE", "TEXT", "COMPOUND_TEXT", "text/plain",
    "_ZURERER_TIME"};

// Requests that fail (a window another client destroyed, a focus on an unviewable window) must not
// end the program; the last error is kept for the calls that check.
int x11LastError = 0;
int X11ErrorHandler(Display*, XErrorEvent* e) {
  x11LastError = e->error_code;
  return 0;
}
int X11IoErrorHandler(Display*) {
  std::fputs("zurerer: the connection to the X server was lost\n", stderr);
  std::_Exit(1);
}

int X11Width(const RECT& r) { return std::max(1, static_cast<int>(r.right - r.left)); }
int X11Height(const RECT& r) { return std::max(1, static_cast<int>(r.bottom - r.top)); }

bool X11Intersect(const RECT& a, const RECT& b, RECT& out) {
  out.left = std::max(a.left, b.left);
  out.top = std::max(a.top, b.top);
  out.right = std::min(a.right, b.right);
  out.bottom = std::min(a.bottom, b.bottom);
  return out.left < out.right && out.top < out.bottom;
}

bool X11CompositorRunning(X11State& s) {
  return XGetSelectionOwner(s.display, s.atoms[kAtomCmS0]) != 0;
}

// Layered windows get an alpha channel when a compositor can use it.
bool X11WantsArgb(X11State& s, DWORD exStyle) {
  return (exStyle & WS_EX_LAYERED) && s.argbVisual && X11CompositorRunning(s);
}

// Effect windows (popups with no caption that are layered, tools or topmost) are placed by us
// and never decorated or moved by a window manager. A window that reserves a strip of the screen
// is never one of them: only a window manager keeps the strip free.
bool X11WantsOverrideRedirect(X11State& s, HWND surface, DWORD style, DWORD exStyle) {
  if (!(style & WS_POPUP) || (style & WS_CAPTION) == WS_CAPTION || s.struts.count(surface)) return false;
  return (exStyle & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE)) != 0;
}

void X11SetCardinals(X11State& s, Window w, Atom property, const long* values, int count) {
  XChangeProperty(s.display, w, property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values), count);
}

void X11SetAtoms(X11State& s, Window w, Atom property, const std::vector<Atom>& values) {
  XChangeProperty(s.display, w, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

// Window type and state as hints for a window manager: set as properties before mapping, asked
// for by client messages while mapped.
void X11ApplyHints(X11State& s, X11Surface& f) {
  Atom type = s.atoms[kAtomNetWmTypeNormal];
  if (s.struts.count(f.handle)) type = s.atoms[kAtomNetWmTypeDock];
  else if (f.toolWindow) type = s.atoms[kAtomNetWmTypeUtility];
  X11SetAtoms(s, f.window, s.atoms[kAtomNetWmWindowType], {type});

  SIZE screen{DisplayWidth(s.display, s.screen), DisplayHeight(s.display, s.screen)};
  bool fullscreen = (f.style & WS_POPUP) && f.rect.left <= 0 && f.rect.top <= 0 && f.rect.right >= screen.cx &&
                    f.rect.bottom >= screen.cy;
  std::vector<std::pair<Atom, bool>> states = {{s.atoms[kAtomNetWmStateAbove], f.topmost},
                                               {s.atoms[kAtomNetWmStateSkipTaskbar], f.toolWindow},
                                               {s.atoms[kAtomNetWmStateFullscreen], fullscreen}};
  std::vector<Atom> on;
  for (auto& [atom, set] : states)
    if (set) on.push_back(atom);
  X11SetAtoms(s, f.window, s.atoms[kAtomNetWmState], on);
  if (!f.mapped || f.overrideRedirect) return;
  for (auto& [atom, set] : states) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = f.window;
    e.xclient.message_type = s.atoms[kAtomNetWmState];
    e.xclient.format = 32;
    e.xclient.data.l[0] = set ? 1 : 0;
    e.xclient.data.l[1] = static_cast<long>(atom);
    e.xclient.data.l[3] = 1;
    XSendEvent(s.display, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  }
}

// The display's own cursor for a system cursor shape.
unsigned X11FontCursorShape(int systemShape) {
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

// A cursor that shows nothing: an empty one-pixel mask.
Cursor X11HiddenCursor(X11State& s) {
  char empty = 0;
  Pixmap blank = XCreateBitmapFromData(s.display, s.root, &empty, 1, 1);
  XColor black{};
  Cursor cursor = XCreatePixmapCursor(s.display, blank, blank, &black, &black, 0, 0);
  XFreePixmap(s.display, blank);
  return cursor;
}

// A picture cursor with its alpha, through XRender; a two-colour cursor when the server cannot.
Cursor X11MakeCursor(X11State& s, const PointerLook& look) {
  if (look.systemShape) return XCreateFontCursor(s.display, X11FontCursorShape(look.systemShape));
  const PixelImage& image = look.argb;
  if (image.width <= 0 || image.height <= 0) return X11HiddenCursor(s);
  unsigned hx = static_cast<unsigned>(std::clamp(static_cast<int>(look.hotSpot.x), 0, image.width - 1));
  unsigned hy = static_cast<unsigned>(std::clamp(static_cast<int>(look.hotSpot.y), 0, image.height - 1));
  int eventBase = 0, errorBase = 0;
  XRenderPictFormat* format = XRenderQueryExtension(s.display, &eventBase, &errorBase)
                                  ? XRenderFindStandardFormat(s.display, PictStandardARGB32)
                                  : nullptr;
  if (format) {
    std::vector<std::uint32_t> pixels(image.pixels);  // alpha is 0 or 255: already premultiplied
    XImage* ximage = XCreateImage(s.display, s.argbVisual ? s.argbVisual : s.visual, 32, ZPixmap, 0,
                                  reinterpret_cast<char*>(pixels.data()), static_cast<unsigned>(image.width),
                                  static_cast<unsigned>(image.height), 32, image.width * 4);
    Pixmap pixmap = XCreatePixmap(s.display, s.root, static_cast<unsigned>(image.width),
                                  static_cast<unsigned>(image.height), 32);
    GC gc = XCreateGC(s.display, pixmap, 0, nullptr);
    XPutImage(s.display, pixmap, gc, ximage, 0, 0, 0, 0, static_cast<unsigned>(image.width),
              static_cast<unsigned>(image.height));
    ximage->data = nullptr;
    XDestroyImage(ximage);
    XFreeGC(s.display, gc);
    Picture picture = XRenderCreatePicture(s.display, pixmap, format, 0, nullptr);
    Cursor cursor = XRenderCreateCursor(s.display, picture, hx, hy);
    XRenderFreePicture(s.display, picture);
    XFreePixmap(s.display, pixmap);
    return cursor;
  }
  // Two colours: white where the picture is light, black where it is dark, nothing where clear.
  int stride = (image.width + 7) / 8;
  std::vector<char> source(static_cast<std::size_t>(stride) * image.height, 0);
  std::vector<char> mask(source.size(), 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
      if (!(p >> 24)) continue;
      unsigned light = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
      char bit = static_cast<char>(1 << (x % 8));
      mask[static_cast<std::size_t>(y) * stride + x / 8] |= bit;
      if (light >= 384) source[static_cast<std::size_t>(y) * stride + x / 8] |= bit;
    }
  Pixmap src = XCreateBitmapFromData(s.display, s.root, source.data(), static_cast<unsigned>(image.width),
                                     static_cast<unsigned>(image.height));
  Pixmap msk = XCreateBitmapFromData(s.display, s.root, mask.data(), static_cast<unsigned>(image.width),
                                     static_cast<unsigned>(image.height));
  XColor white{}, black{};
  white.red = white.green = white.blue = 0xFFFF;
  white.flags = black.flags = DoRed | DoGreen | DoBlue;
  Cursor cursor = XCreatePixmapCursor(s.display, src, msk, &white, &black, hx, hy);
  XFreePixmap(s.display, src);
  XFreePixmap(s.display, msk);
  return cursor;
}

void X11ReleaseShm(X11State& s, X11Surface& f) {
  if (!f.shmImage) return;
  XShmDetach(s.display, &f.shm);
  XSync(s.display, False);
  f.shmImage->data = nullptr;
  XDestroyImage(f.shmImage);
  shmdt(f.shm.shmaddr);
  f.shmImage = nullptr;
  f.shmBusy = false;
  f.shm = XShmSegmentInfo{};
}

void X11ReleaseCaptureShm(X11State& s) {
  if (!s.captureImage) return;
  XShmDetach(s.display, &s.captureShm);
  XSync(s.display, False);
  s.captureImage->data = nullptr;
  XDestroyImage(s.captureImage);
  shmdt(s.captureShm.shmaddr);
  s.captureImage = nullptr;
  s.captureShm = XShmSegmentInfo{};
}

// A shared image of the surface's size; on any failure the surface presents through XPutImage.
void X11EnsureShm(X11State& s, X11Surface& f, int width, int height) {
  if (!s.shmAvailable) return;
  if (f.shmImage && f.shmImage->width == width && f.shmImage->height == height) return;
  X11ReleaseShm(s, f);
  Visual* visual = f.argb ? s.argbVisual : s.visual;
  int depth = f.argb ? 32 : s.depth;
  XImage* image = XShmCreateImage(s.display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &f.shm,
                                  static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image) return;
  if (image->bits_per_pixel != 32) {
    XDestroyImage(image);
    return;
  }
  f.shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
  if (f.shm.shmid < 0) {
    XDestroyImage(image);
    return;
  }
  f.shm.shmaddr = image->data = static_cast<char*>(shmat(f.shm.shmid, nullptr, 0));
  f.shm.readOnly = False;
  x11LastError = 0;
  bool attached = f.shm.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(s.display, &f.shm);
  XSync(s.display, False);
  // The segment goes away with its last user, also if we die.
  shmctl(f.shm.shmid, IPC_RMID, nullptr);
  if (!attached || x11LastError) {
    if (f.shm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(f.shm.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    f.shm = XShmSegmentInfo{};
    s.shmAvailable = false;  // a remote server: every surface uses XPutImage
    return;
  }
  f.shmImage = image;
}

// The shared image the root is read into, made once at the screen's size; nullptr when shared
// memory does not work (the capture then reads through XGetImage).
XImage* X11CaptureImage(X11State& s) {
  const int width = DisplayWidth(s.display, s.screen);
  const int height = DisplayHeight(s.display, s.screen);
  if (s.captureImage && s.captureImage->width == width && s.captureImage->height == height) return s.captureImage;
  X11ReleaseCaptureShm(s);
  if (!s.shmAvailable) return nullptr;
  XImage* image = XShmCreateImage(s.display, s.visual, static_cast<unsigned>(s.depth), ZPixmap, nullptr,
                                  &s.captureShm, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image) return nullptr;
  if (image->bits_per_pixel != 32) {  // rows are read packed to an area's width: 32-bit pixels only
    XDestroyImage(image);
    s.captureShm = XShmSegmentInfo{};
    return nullptr;
  }
  s.captureShm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
  if (s.captureShm.shmid < 0) {
    XDestroyImage(image);
    s.captureShm = XShmSegmentInfo{};
    return nullptr;
  }
  s.captureShm.shmaddr = image->data = static_cast<char*>(shmat(s.captureShm.shmid, nullptr, 0));
  s.captureShm.readOnly = False;
  x11LastError = 0;
  bool attached = s.captureShm.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(s.display, &s.captureShm);
  XSync(s.display, False);
  shmctl(s.captureShm.shmid, IPC_RMID, nullptr);
  if (!attached || x11LastError) {
    if (s.captureShm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(s.captureShm.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    s.captureShm = XShmSegmentInfo{};
    s.shmAvailable = false;
    return nullptr;
  }
  s.captureImage = image;
  return image;
}

// The pixel as the X window gets it: the keyed pixels of an ARGB window are fully transparent.
std::uint32_t X11OutPixel(const X11Surface& f, std::uint32_t p) {
  p &= 0xFFFFFF;
  if (!f.argb) return p;
  if (f.useColorKey && p == f.key) return 0;
  return p | 0xFF000000u;
}

GC X11GcFor(X11State& s, const X11Surface& f) {
  if (!f.argb) return s.gc;
  if (!s.argbGc) s.argbGc = XCreateGC(s.display, f.window, 0, nullptr);
  return s.argbGc;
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

// Waits for the server to finish reading the surface's shared image before it is written again:
// its completion event, or a round trip when it has not come yet (a put the server refused sends
// none, so the wait never outlasts the round trip).
void X11WaitShmIdle(X11State& s, X11Surface& f) {
  if (!f.shmBusy) return;
  f.shmBusy = false;
  struct Match {
    int type;
    ShmSeg seg;
  } match{s.shmCompletionEvent, f.shm.shmseg};
  auto completion = [](Display*, XEvent* e, XPointer arg) -> Bool {
    const auto* m = reinterpret_cast<const Match*>(arg);
    return e->type == m->type && reinterpret_cast<XShmCompletionEvent*>(e)->shmseg == m->seg;
  };
  XEvent ev;
  if (XCheckIfEvent(s.display, &ev, completion, reinterpret_cast<XPointer>(&match))) return;
  XSync(s.display, False);
  while (XCheckIfEvent(s.display, &ev, completion, reinterpret_cast<XPointer>(&match))) {
  }
}

// Shows the given rectangles of what the surface last presented, or of a new picture of the same
// size, which they are then copied from into what it shows. Through shared memory the rows are
// written into the segment once the server has read the previous ones, and the last put asks for a
// completion event instead of a round trip.
void X11PutRects(X11State& s, X11Surface& f, const std::vector<RECT>& rects, const PixelImage* fresh = nullptr) {
  if (rects.empty()) return;
  const PixelImage& b = fresh ? *fresh : f.shown;
  std::uint32_t* keep = fresh ? f.shown.pixels.data() : nullptr;
  if (f.shmImage) {
    X11WaitShmIdle(s, f);
    const std::size_t stride = static_cast<std::size_t>(f.shmImage->bytes_per_line);
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const RECT& r = rects[i];
      X11ConvertRows(f, b, r, f.shmImage->data + static_cast<std::size_t>(r.top) * stride + r.left * 4u, stride,
                     keep);
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const RECT& r = rects[i];
      const bool last = i + 1 == rects.size();
      XShmPutImage(s.display, f.window, X11GcFor(s, f), f.shmImage, r.left, r.top, r.left, r.top,
                   static_cast<unsigned>(r.right - r.left), static_cast<unsigned>(r.bottom - r.top),
                   last ? True : False);
    }
    f.shmBusy = true;
    return;
  }
  Visual* visual = f.argb ? s.argbVisual : s.visual;
  int depth = f.argb ? 32 : s.depth;
  std::vector<std::uint32_t> rows;
  for (const RECT& r : rects) {
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    rows.resize(static_cast<std::size_t>(w) * h);
    X11ConvertRows(f, b, r, reinterpret_cast<char*>(rows.data()), static_cast<std::size_t>(w) * 4, keep);
    XImage* image = XCreateImage(s.display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(rows.data()), static_cast<unsigned>(w),
                                 static_cast<unsigned>(h), 32, w * 4);
    if (!image) return;
    XPutImage(s.display, f.window, X11GcFor(s, f), image, 0, 0, r.left, r.top, static_cast<unsigned>(w),
              static_cast<unsigned>(h));
    image->data = nullptr;
    XDestroyImage(image);
  }
}

void X11PutRect(X11State& s, X11Surface& f, const RECT& r) { X11PutRects(s, f, std::vector<RECT>{r}); }

// Whether a surface pixel is inside one shape kind: inside the mask and, for a colour-keyed
// window, not of the key colour.
bool X11ShapeContains(const X11Surface& f, const ShapeMask& mask, int x, int y) {
  if (!mask.Contains(x, y)) return false;
  if (f.useColorKey && x < f.shown.width && y < f.shown.height)
    return (f.shown.pixels[static_cast<std::size_t>(y) * f.shown.width + x] & 0xFFFFFF) != f.key;
  return true;
}

// The shape of one rectangle of the surface as a 1-bit pixmap.
Pixmap X11ShapePixmap(X11State& s, const X11Surface& f, const ShapeMask& mask, const RECT& r) {
  int width = r.right - r.left;
  int height = r.bottom - r.top;
  int stride = (width + 7) / 8;
  std::vector<char> bits(static_cast<std::size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (X11ShapeContains(f, mask, r.left + x, r.top + y))
        bits[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<char>(1 << (x % 8));
  return XCreateBitmapFromData(s.display, f.window, bits.data(), static_cast<unsigned>(width),
                               static_cast<unsigned>(height));
}

// Sets one shape kind of the window from a mask, leaving out keyed pixels when the window has a
// colour key. Without a compositor this is what keeps keyed pixels from showing black, and it is
// what lets clicks through on them in any case.
void X11ApplyShapeKind(X11State& s, X11Surface& f, int kind, const ShapeMask& mask) {
  int width = std::max(1, f.shown.width > 0 ? f.shown.width : X11Width(f.rect));
  int height = std::max(1, f.shown.height > 0 ? f.shown.height : X11Height(f.rect));
  bool keyed = f.useColorKey && !f.shown.pixels.empty();
  if (mask.empty() && !keyed) {
    XShapeCombineMask(s.display, f.window, kind, 0, 0, 0, ShapeSet);
    return;
  }
  Pixmap pixmap = X11ShapePixmap(s, f, mask, RECT{0, 0, width, height});
  XShapeCombineMask(s.display, f.window, kind, 0, 0, pixmap, ShapeSet);
  XFreePixmap(s.display, pixmap);
}

// Brings one shape kind up to date inside a rectangle whose keyed pixels changed.
void X11UpdateShapeKind(X11State& s, X11Surface& f, int kind, const ShapeMask& mask, const RECT& r) {
  XRectangle whole{static_cast<short>(r.left), static_cast<short>(r.top), static_cast<unsigned short>(r.right - r.left),
                   static_cast<unsigned short>(r.bottom - r.top)};
  XShapeCombineRectangles(s.display, f.window, kind, 0, 0, &whole, 1, ShapeSubtract, Unsorted);
  Pixmap pixmap = X11ShapePixmap(s, f, mask, r);
  XShapeCombineMask(s.display, f.window, kind, r.left, r.top, pixmap, ShapeUnion);
  XFreePixmap(s.display, pixmap);
}

void X11ApplyShape(X11State& s, X11Surface& f) {
  X11ApplyShapeKind(s, f, ShapeBounding, f.bounding);
  X11ApplyShapeKind(s, f, ShapeInput, f.input);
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

void X11NoteQueued(X11State& s) {
  if (s.queuedRaised || XEventsQueued(s.display, QueuedAlready) == 0) return;
  std::uint64_t one = 1;
  if (::write(s.queuedFd, &one, sizeof(one)) == sizeof(one)) s.queuedRaised = true;
}

void X11SelectRawInput(X11State& s, bool on) {
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  if (on) {
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XISetMask(bits, XI_RawMotion);
  }
  XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof(bits)), bits};
  XISelectEvents(s.display, s.root, &mask, 1);
}

// The virtual keys a key reports, in the order they go down (released in the reverse order). AltGr
// (the third-level shift of many layouts) is right Alt with Ctrl, as such keyboards report it, so
// that the characters typed with it are plain characters and hot keys do not take it for Alt.
std::vector<int> X11VirtualKeys(X11State& s, unsigned keycode) {
  XkbStateRec state{};
  XkbGetState(s.display, XkbUseCoreKbd, &state);
  KeySym sym = XkbKeycodeToKeysym(s.display, static_cast<KeyCode>(keycode), state.group, 0);
  if (IsAltGrKeysym(sym)) return {VK_CONTROL, VK_MENU};
  int vk = VirtualKeyFor(sym, keycode);
  if (!vk) return {};
  return {vk};
}

// The key events of one key press or release.
void X11PushKeys(X11State& s, RawEvent e, unsigned keycode, std::vector<RawEvent>& out) {
  std::vector<int> keys = X11VirtualKeys(s, keycode);
  if (e.kind == RawEventKind::KeyUp) std::reverse(keys.begin(), keys.end());
  for (int vk : keys) {
    e.key = vk;
    out.push_back(e);
  }
}

// Whether the keyboard focus is on one of our windows (its core key events then reach us).
bool X11FocusIsOurs(X11State& s) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(s.display, &focus, &revert);
  return s.byWindow.count(focus) != 0;
}

// The window of ours under the pointer, if any, and the pointer position.
bool X11PointerOverOurs(X11State& s, POINT& at) {
  Window rootReturn = 0, child = 0;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(s.display, s.root, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask);
  at = POINT{rx, ry};
  return s.grabbed != 0 || s.byWindow.count(child) != 0;
}

void X11TranslateRaw(X11State& s, XIRawEvent* raw, std::vector<RawEvent>& out) {
  if (!s.globalInput) return;
  RawEvent e;
  e.globalOnly = true;
  switch (raw->evtype) {
    case XI_RawKeyPress:
    case XI_RawKeyRelease:
      // Keys typed into our own windows arrive as core events.
      if (X11FocusIsOurs(s)) return;
      e.kind = raw->evtype == XI_RawKeyPress ? RawEventKind::KeyDown : RawEventKind::KeyUp;
      X11PushKeys(s, e, static_cast<unsigned>(raw->detail), out);
      return;
    case XI_RawButtonPress:
    case XI_RawButtonRelease: {
      POINT at;
      if (X11PointerOverOurs(s, at) || raw->detail < 1 || raw->detail > 3) return;
      e.kind = raw->evtype == XI_RawButtonPress ? RawEventKind::ButtonDown : RawEventKind::ButtonUp;
      e.button = raw->detail;
      e.x = at.x;
      e.y = at.y;
      break;
    }
    case XI_RawMotion: {
      // Raw motion carries device deltas; it only says that the pointer moved.
      POINT at;
      if (X11PointerOverOurs(s, at)) return;
      e.kind = RawEventKind::PointerMotion;
      e.x = at.x;
      e.y = at.y;
      break;
    }
    default: return;
  }
  out.push_back(e);
}

// The characters a key press types: through the window's input context when there is one (UTF-8),
// else the plain lookup (Latin-1).
std::u16string X11KeyText(X11State& s, HWND surface, XKeyEvent& key) {
  auto it = s.surfaces.find(surface);
  XIC ic = it == s.surfaces.end() ? nullptr : it->second.ic;
  KeySym keysym = 0;
  if (!ic) {
    char latin[32];
    int n = XLookupString(&key, latin, sizeof(latin), &keysym, nullptr);
    std::u16string text;
    for (int i = 0; i < n; ++i) text.push_back(static_cast<char16_t>(static_cast<unsigned char>(latin[i])));
    return text;
  }
  std::string utf8(64, '\0');
  Status status = 0;
  int n = Xutf8LookupString(ic, &key, utf8.data(), static_cast<int>(utf8.size()), &keysym, &status);
  if (status == XBufferOverflow) {
    utf8.assign(static_cast<std::size_t>(n), '\0');
    n = Xutf8LookupString(ic, &key, utf8.data(), n, &keysym, &status);
  }
  if (status != XLookupChars && status != XLookupBoth) return {};
  utf8.resize(static_cast<std::size_t>(std::max(0, n)));
  return FromUtf8(utf8);
}

// The largest piece of clipboard data sent in one property; more goes in pieces (INCR).
std::size_t X11ClipChunk(X11State& s) {
  return std::min<std::size_t>(static_cast<std::size_t>(XMaxRequestSize(s.display)) * 4 - 1024, 256 * 1024);
}

// Writes the bytes of one answer into the requestor's property, in pieces (INCR) when they are
// large; the requestor is watched so that a transfer to one that goes away is dropped.
void X11PutAnswer(X11State& s, Window requestor, Atom property, Atom type, std::vector<BYTE> bytes) {
  if (bytes.size() > X11ClipChunk(s)) {
    // Whether the requestor still exists is known once the server has taken the selection: a
    // requestor already gone takes nothing, one that goes later is reported destroyed.
    x11LastError = 0;
    XSelectInput(s.display, requestor, PropertyChangeMask | StructureNotifyMask);
    long size = static_cast<long>(bytes.size());
    XChangeProperty(s.display, requestor, property, s.atoms[kAtomIncr], 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&size), 1);
    XSync(s.display, False);
    X11NoteQueued(s);
    if (x11LastError == BadWindow) return;
    s.clipTransfers.push_back(X11ClipTransfer{requestor, property, type, std::move(bytes), 0});
    return;
  }
  XChangeProperty(s.display, requestor, property, type, 8, PropModeReplace, bytes.data(),
                  static_cast<int>(bytes.size()));
}

// Text in the older encodings of X: STRING (Latin-1) where that holds every character, else
// compound text (or compound text alone for XCompoundTextStyle). False when compound text cannot
// hold every character either: the conversion drops those, which reading the result back shows.
bool X11IccText(X11State& s, const std::string& utf8, XICCEncodingStyle style, Atom& type, std::vector<BYTE>& bytes) {
  std::string text = utf8;
  char* list[] = {text.data()};
  XTextProperty converted{};
  if (Xutf8TextListToTextProperty(s.display, list, 1, style, &converted) != Success) {
    if (converted.value) XFree(converted.value);
    return false;
  }
  type = converted.encoding;
  bytes.assign(converted.value, converted.value + converted.nitems);
  XFree(converted.value);
  std::vector<BYTE> copy = bytes;
  copy.push_back(0);
  XTextProperty back{copy.data(), type, 8, bytes.size()};
  char** items = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(s.display, &back, &items, &count) != Success) return false;
  std::string readBack;
  for (int i = 0; i < count; ++i) readBack += items[i];
  if (items) XFreeStringList(items);
  return readBack == utf8;
}

// The older text types a program may ask for instead of UTF-8.
bool X11LegacyTextTarget(X11State& s, Atom target) {
  return target == XA_STRING || target == s.atoms[kAtomText] || target == s.atoms[kAtomCompoundText] ||
         target == s.atoms[kAtomTextPlain];
}

// Our clipboard's text in one of the older text types: Latin-1 for STRING (characters it lacks
// become '?'), Latin-1 or compound text for TEXT (UTF-8 where neither holds every character) and
// COMPOUND_TEXT (refused then), the UTF-8 bytes for text/plain.
bool X11LegacyText(X11State& s, Atom target, Atom& type, std::vector<BYTE>& bytes) {
  std::vector<BYTE> utf8;
  if (!ClipboardExport("UTF8_STRING", utf8)) return false;
  const std::string text(utf8.begin(), utf8.end());
  if (target == s.atoms[kAtomTextPlain]) {
    type = target;
    bytes = std::move(utf8);
    return true;
  }
  if (target == XA_STRING) {
    type = XA_STRING;
    bytes.clear();
    const std::u16string units = FromUtf8(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
      const char16_t unit = units[i];
      bytes.push_back(unit <= 0xFF ? static_cast<BYTE>(unit) : static_cast<BYTE>('?'));
      if (unit >= 0xD800 && unit < 0xDC00) ++i;  // one character in two units
    }
    return true;
  }
  const bool compoundOnly = target == s.atoms[kAtomCompoundText];
  if (X11IccText(s, text, compoundOnly ? XCompoundTextStyle : XStdICCTextStyle, type, bytes)) return true;
  if (compoundOnly) return false;
  type = s.atoms[kAtomUtf8String];
  bytes = std::move(utf8);
  return true;
}

// Converts our clipboard to one target into a property of the requestor; false when we have no
// such type.
bool X11ConvertClipboard(X11State& s, Window requestor, Atom target, Atom property) {
  if (target == s.atoms[kAtomTargets]) {
    std::vector<Atom> targets{s.atoms[kAtomTargets], s.atoms[kAtomTimestamp], s.atoms[kAtomMultiple]};
    for (const std::string& name : ClipboardExportTargets()) {
      targets.push_back(XInternAtom(s.display, name.c_str(), False));
      if (name == "UTF8_STRING")
        for (Atom legacy : {static_cast<Atom>(XA_STRING), s.atoms[kAtomText], s.atoms[kAtomCompoundText],
                            s.atoms[kAtomTextPlain]})
          targets.push_back(legacy);
    }
    X11SetAtoms(s, requestor, property, targets);
    return true;
  }
  if (target == s.atoms[kAtomTimestamp]) {
    long time = static_cast<long>(s.clipTime);
    XChangeProperty(s.display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&time), 1);
    return true;
  }
  Atom type = target;
  std::vector<BYTE> bytes;
  if (X11LegacyTextTarget(s, target)) {
    if (!X11LegacyText(s, target, type, bytes)) return false;
  } else {
    char* name = XGetAtomName(s.display, target);
    if (!name) return false;
    bool exported = ClipboardExport(name, bytes);
    XFree(name);
    if (!exported) return false;
  }
  X11PutAnswer(s, requestor, property, type, std::move(bytes));
  return true;
}

// Several targets in one request: the requestor's property lists (target, property) pairs; each
// is converted, and the property of a pair we cannot convert becomes None.
bool X11ConvertMultiple(X11State& s, Window requestor, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(s.display, requestor, property, 0, 1L << 16, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) != Success ||
      !data || format != 32) {
    if (data) XFree(data);
    return false;
  }
  std::vector<Atom> pairs(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count - count % 2);
  XFree(data);
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const bool done = pairs[i] != s.atoms[kAtomMultiple] && pairs[i + 1] != None &&
                      X11ConvertClipboard(s, requestor, pairs[i], pairs[i + 1]);
    if (!done) pairs[i + 1] = None;
  }
  XChangeProperty(s.display, requestor, property, type, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
  return true;
}

// Answers another program's request for our clipboard. A request made before we took the
// clipboard is refused: it was meant for its owner then.
void X11ServeClipboard(X11State& s, const XSelectionRequestEvent& r) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = s.display;
  reply.requestor = r.requestor;
  reply.selection = r.selection;
  reply.target = r.target;
  reply.time = r.time;
  reply.property = None;
  // An old requestor names no property: the target's name serves.
  const Atom property = r.property != None ? r.property : r.target;
  const bool current = r.time == CurrentTime || r.time >= s.clipTime;
  if (r.selection == s.atoms[kAtomClipboard] && r.owner == s.clipWindow && current) {
    const bool done = r.target == s.atoms[kAtomMultiple]
                          ? r.property != None && X11ConvertMultiple(s, r.requestor, r.property)
                          : X11ConvertClipboard(s, r.requestor, r.target, property);
    if (done) reply.property = property;
  }
  XSendEvent(s.display, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(s.display);
}

// Events of the clipboard: requests for our data and the pieces of transfers in progress.
bool X11ClipboardEvent(X11State& s, XEvent& ev) {
  if (s.fixesEvent >= 0 && ev.type == s.fixesEvent + XFixesSelectionNotify) {
    ++s.clipGeneration;
    s.clipKnown = false;
    return true;
  }
  if (ev.type == SelectionRequest && ev.xselectionrequest.owner == s.clipWindow) {
    X11ServeClipboard(s, ev.xselectionrequest);
    return true;
  }
  if (ev.type == SelectionClear && ev.xselectionclear.window == s.clipWindow) return true;
  if (ev.type == DestroyNotify) {
    // A requestor that went away in the middle of a transfer takes no more pieces.
    const Window gone = ev.xdestroywindow.window;
    auto from = std::remove_if(s.clipTransfers.begin(), s.clipTransfers.end(),
                               [&](const X11ClipTransfer& t) { return t.requestor == gone; });
    if (from == s.clipTransfers.end()) return false;
    s.clipTransfers.erase(from, s.clipTransfers.end());
    return true;
  }
  if (ev.type != PropertyNotify) return false;
  if (ev.xproperty.window == s.clipWindow) return true;
  for (auto it = s.clipTransfers.begin(); it != s.clipTransfers.end(); ++it) {
    if (it->requestor != ev.xproperty.window || it->property != ev.xproperty.atom) continue;
    if (ev.xproperty.state != PropertyDelete) return true;
    const std::size_t n = std::min(X11ClipChunk(s), it->data.size() - it->offset);
    XChangeProperty(s.display, it->requestor, it->property, it->type, 8, PropModeReplace,
                    it->data.data() + it->offset, static_cast<int>(n));
    it->offset += n;
    if (n == 0) {  // the empty piece ends the transfer
      const Window requestor = it->requestor;
      s.clipTransfers.erase(it);
      if (std::none_of(s.clipTransfers.begin(), s.clipTransfers.end(),
                       [&](const X11ClipTransfer& t) { return t.requestor == requestor; }))
        XSelectInput(s.display, requestor, NoEventMask);
    }
    XFlush(s.display);
    return true;
  }
  return false;
}

// Asks the tray host to take an icon window in.
void X11DockTrayIcon(X11State& s, Window icon, Window manager) {
  XEvent dock{};
  dock.xclient.type = ClientMessage;
  dock.xclient.window = manager;
  dock.xclient.message_type = s.atoms[kAtomTrayOpcode];
  dock.xclient.format = 32;
  dock.xclient.data.l[0] = CurrentTime;
  dock.xclient.data.l[1] = 0;  // SYSTEM_TRAY_REQUEST_DOCK
  dock.xclient.data.l[2] = static_cast<long>(icon);
  XSendEvent(s.display, manager, False, NoEventMask, &dock);
}

Window X11TrayManager(X11State& s) {
  return XGetSelectionOwner(s.display, s.atoms[kAtomTraySelection]);
}

// A tray host that starts (again) announces itself on the root: every icon we show docks in it.
// One that ends hands our icon windows back to the root, mapped: they stay out of sight until the
// next host takes them in.
bool X11TrayHostEvent(X11State& s, XEvent& ev) {
  if (ev.type == ClientMessage && ev.xclient.window == s.root) {
    if (ev.xclient.message_type != s.atoms[kAtomManager] ||
        static_cast<Atom>(ev.xclient.data.l[1]) != s.atoms[kAtomTraySelection])
      return false;
    // An icon already sent to this host waits for it: asked twice, a host may take it in and
    // then drop it.
    Window manager = static_cast<Window>(ev.xclient.data.l[2]);
    for (X11TrayIcon& icon : s.trayIcons)
      if (icon.dockedTo != manager) {
        X11DockTrayIcon(s, icon.window, manager);
        icon.dockedTo = manager;
      }
    XFlush(s.display);
    return true;
  }
  if (ev.type == ReparentNotify && ev.xreparent.parent == s.root) {
    for (X11TrayIcon& icon : s.trayIcons)
      if (icon.window == ev.xreparent.window) {
        icon.dockedTo = 0;
        XUnmapWindow(s.display, icon.window);
        XFlush(s.display);
        return true;
      }
  }
  return false;
}

X11TrayIcon* X11FindTrayIcon(X11State& s, Window window) {
  for (X11TrayIcon& icon : s.trayIcons)
    if (icon.window == window) return &icon;
  return nullptr;
}

// Paints a tray icon's picture centred in its window, leaving the see-through pixels to the tray's
// own background (the window's background is its parent's).
void X11PaintTrayIcon(X11State& s, const X11TrayIcon& icon) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(s.display, icon.window, &a) || a.map_state != IsViewable) return;
  XClearWindow(s.display, icon.window);
  const PixelImage& p = icon.argb;
  if (p.width <= 0 || p.height <= 0) return;
  const int x0 = (a.width - p.width) / 2, y0 = (a.height - p.height) / 2;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      std::uint32_t px = p.pixels[static_cast<std::size_t>(y) * p.width + x];
      if ((px >> 24) < 128) continue;
      XSetForeground(s.display, s.gc, px & 0xFFFFFF);
      XDrawPoint(s.display, icon.window, s.gc, x0 + x, y0 + y);
    }
}

// Events of our tray icon windows: painting and clicks (reported for the icon's owner).
bool X11TrayEvent(X11State& s, XEvent& ev, std::vector<RawEvent>& out) {
  X11TrayIcon* icon = X11FindTrayIcon(s, ev.xany.window);
  if (!icon) return false;
  switch (ev.type) {
    case kX11ExposeEvent:
      if (ev.xexpose.count == 0) X11PaintTrayIcon(s, *icon);
      break;
    case MapNotify:
    case ConfigureNotify: X11PaintTrayIcon(s, *icon); break;
    case ButtonPress:
    case ButtonRelease: {
      if (ev.xbutton.button != Button1 && ev.xbutton.button != Button3) break;
      RawEvent e;
      e.kind = ev.type == ButtonPress ? RawEventKind::TrayButtonDown : RawEventKind::TrayButtonUp;
      e.surface = icon->owner;
      e.key = static_cast<int>(icon->id);
      e.button = ev.xbutton.button == Button1 ? 1 : 3;
      e.x = ev.xbutton.x_root;
      e.y = ev.xbutton.y_root;
      out.push_back(e);
      break;
    }
    default: break;
  }
  return true;
}

void X11Translate(X11State& s, XEvent& ev, std::vector<RawEvent>& out) {
  if (ev.type == GenericEvent && ev.xcookie.extension == s.xiOpcode) {
    if (XGetEventData(s.display, &ev.xcookie)) {
      X11TranslateRaw(s, static_cast<XIRawEvent*>(ev.xcookie.data), out);
      XFreeEventData(s.display, &ev.xcookie);
    }
    return;
  }
  if (ev.type == MappingNotify) {
    XRefreshKeyboardMapping(&ev.xmapping);
    return;
  }
  s.watch->Note(ev);
  if (X11TrayHostEvent(s, ev) || X11TrayEvent(s, ev, out) || X11ClipboardEvent(s, ev)) return;
  auto found = s.byWindow.find(ev.xany.window);
  if (found == s.byWindow.end()) return;
  RawEvent e;
  e.surface = found->second;
  switch (ev.type) {
    case kX11ExposeEvent: {
      // A series of exposes is reported once, as the bounds of its rectangles.
      X11Surface& f = s.surfaces[e.surface];
      RECT r{ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width, ev.xexpose.y + ev.xexpose.height};
      if (f.exposed.left < f.exposed.right)
        r = RECT{std::min(r.left, f.exposed.left), std::min(r.top, f.exposed.top), std::max(r.right, f.exposed.right),
                 std::max(r.bottom, f.exposed.bottom)};
      f.exposed = r;
      if (ev.xexpose.count != 0) return;
      f.exposed = RECT{};
      e.kind = RawEventKind::Expose;
      e.x = r.left;
      e.y = r.top;
      e.width = r.right - r.left;
      e.height = r.bottom - r.top;
      break;
    }
    case ButtonPress:
    case ButtonRelease: {
      e.x = ev.xbutton.x_root;
      e.y = ev.xbutton.y_root;
      unsigned b = ev.xbutton.button;
      if (b == Button4 || b == Button5) {
        if (ev.type == ButtonRelease) return;
        e.kind = RawEventKind::Wheel;
        e.delta = b == Button4 ? WHEEL_DELTA : -WHEEL_DELTA;
        break;
      }
      if (b < 1 || b > 3) return;
      e.kind = ev.type == ButtonPress ? RawEventKind::ButtonDown : RawEventKind::ButtonUp;
      e.button = static_cast<int>(b);
      break;
    }
    case MotionNotify:
      e.kind = RawEventKind::PointerMotion;
      e.x = ev.xmotion.x_root;
      e.y = ev.xmotion.y_root;
      break;
    case EnterNotify:
    case LeaveNotify:
      e.kind = RawEventKind::PointerMotion;
      e.x = ev.xcrossing.x_root;
      e.y = ev.xcrossing.y_root;
      break;
    case KeyPress:
    case KeyRelease: {
      if (ev.type == KeyRelease && XEventsQueued(s.display, QueuedAfterReading)) {
        // An auto-repeat is a release followed at once by a press of the same key: keep the press.
        XEvent next;
        XPeekEvent(s.display, &next);
        if (next.type == KeyPress && next.xkey.keycode == ev.xkey.keycode && next.xkey.time == ev.xkey.time) return;
      }
      e.kind = ev.type == KeyPress ? RawEventKind::KeyDown : RawEventKind::KeyUp;
      X11PushKeys(s, e, ev.xkey.keycode, out);
      if (ev.type == KeyPress) {
        RawEvent text;
        text.kind = RawEventKind::Text;
        text.surface = e.surface;
        text.text = X11KeyText(s, e.surface, ev.xkey);
        if (!text.text.empty()) out.push_back(std::move(text));
      }
      return;
    }
    case FocusIn:
    case FocusOut: {
      auto it = s.surfaces.find(e.surface);
      if (it == s.surfaces.end() || !it->second.ic) return;
      if (ev.type == FocusIn) XSetICFocus(it->second.ic);
      else XUnsetICFocus(it->second.ic);
      return;
    }
    case ClientMessage:
      if (s.dnd->Handle(ev, ev.xany.window, e.surface, out)) return;
      if (ev.xclient.message_type != s.atoms[kAtomWmProtocols] || ev.xclient.format != 32 ||
          static_cast<Atom>(ev.xclient.data.l[0]) != s.atoms[kAtomWmDeleteWindow])
        return;
      e.kind = RawEventKind::CloseRequest;
      break;
    default: return;
  }
  out.push_back(e);
}

}  // namespace

std::unique_ptr<X11Backend> X11Backend::Open(std::string& error) {
  const char* name = std::getenv("DISPLAY");
  Display* display = XOpenDisplay(name);
  if (!display) {
    error = std::string("cannot open the X display \"") + (name ? name : "") + "\"";
    return nullptr;
  }
  int opcode = 0, event = 0, err = 0, major = 2, minor = 1;
  if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &err) ||
      XIQueryVersion(display, &major, &minor) != Success) {
    XCloseDisplay(display);
    error = "the X server has no XInput2 extension";
    return nullptr;
  }
  int shapeEvent = 0, shapeError = 0;
  if (!XShapeQueryExtension(display, &shapeEvent, &shapeError)) {
    XCloseDisplay(display);
    error = "the X server has no shape extension";
    return nullptr;
  }
  XSetErrorHandler(X11ErrorHandler);
  XSetIOErrorHandler(X11IoErrorHandler);

  auto s = std::make_unique<X11State>();
  s->display = display;
  s->xiOpcode = opcode;
  s->screen = DefaultScreen(display);
  s->root = RootWindow(display, s->screen);
  s->visual = DefaultVisual(display, s->screen);
  s->depth = DefaultDepth(display, s->screen);
  XInternAtoms(display, const_cast<char**>(kX11AtomNames), kAtomCount, False, s->atoms);
  const std::string tray = "_NET_SYSTEM_TRAY_S" + std::to_string(s->screen);
  s->atoms[kAtomTraySelection] = XInternAtom(display, tray.c_str(), False);
  XVisualInfo argb;
  if (XMatchVisualInfo(display, s->screen, 32, TrueColor, &argb)) {
    s->argbVisual = argb.visual;
    s->argbColormap = XCreateColormap(display, s->root, argb.visual, AllocNone);
  }
  s->gc = XCreateGC(display, s->root, 0, nullptr);
  XSetWindowAttributes clip{};
  clip.event_mask = PropertyChangeMask;
  s->clipWindow = XCreateWindow(display, s->root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &clip);
  s->reader = std::make_unique<X11SelectionReader>(display, s->clipWindow);
  s->dnd = std::make_unique<X11Dnd>(display, *s->reader);
  s->watch = std::make_unique<X11DesktopWatch>(display, s->root);
  s->shmAvailable = XShmQueryExtension(display) != 0;
  if (s->shmAvailable) s->shmCompletionEvent = XShmGetEventBase(display) + ShmCompletion;
  XDamageQueryExtension(display, &s->damageEvent, &s->damageError);
  int fixesError = 0;
  if (XFixesQueryExtension(display, &s->fixesEvent, &fixesError))
    XFixesSelectSelectionInput(display, s->root, XInternAtom(display, "CLIPBOARD", False),
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
  else
    s->fixesEvent = -1;
  // Typed text comes through an input method where one opens; the plain key lookup serves otherwise.
  if (XSupportsLocale() && XSetLocaleModifiers("")) s->im = XOpenIM(display, nullptr, nullptr, nullptr);
  if (!s->im && XSetLocaleModifiers("@im=none")) s->im = XOpenIM(display, nullptr, nullptr, nullptr);

  s->epollFd = ::epoll_create1(EPOLL_CLOEXEC);
  s->queuedFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  epoll_event in{};
  in.events = EPOLLIN;
  ::epoll_ctl(s->epollFd, EPOLL_CTL_ADD, ConnectionNumber(display), &in);
  ::epoll_ctl(s->epollFd, EPOLL_CTL_ADD, s->queuedFd, &in);
  ::epoll_ctl(s->epollFd, EPOLL_CTL_ADD, s->watch->TimerDescriptor(), &in);
  return std::unique_ptr<X11Backend>(new X11Backend(std::move(s)));
}

std::unique_ptr<X11Backend> X11Backend::OpenOrExit() {
  std::string error;
  std::unique_ptr<X11Backend> backend = Open(error);
  if (!backend) {
    std::fprintf(stderr, "zurerer: %s; an X11 session with XInput2 is needed.\n", error.c_str());
    std::exit(3);
  }
  return backend;
}

X11Backend::X11Backend(std::unique_ptr<X11State> state) : s_(std::move(state)) {}

X11Backend::~X11Backend() {
  X11State& s = *s_;
  for (auto& [h, f] : s.surfaces) {
    X11ReleaseShm(s, f);
    if (f.ic) XDestroyIC(f.ic);
    XDestroyWindow(s.display, f.window);
  }
  X11ReleaseCaptureShm(s);
  if (s.im) XCloseIM(s.im);
  if (s.cursor) XFreeCursor(s.display, s.cursor);
  XFreeGC(s.display, s.gc);
  if (s.argbGc) XFreeGC(s.display, s.argbGc);
  if (s.argbColormap) XFreeColormap(s.display, s.argbColormap);
  XCloseDisplay(s.display);
  ::close(s.epollFd);
  ::close(s.queuedFd);
}

SIZE X11Backend::ScreenSize() {
  X11State& s = *s_;
  SIZE size{DisplayWidth(s.display, s.screen), DisplayHeight(s.display, s.screen)};
  // The primary output, where one is set up.
  if (XRRScreenResources* res = XRRGetScreenResourcesCurrent(s.display, s.root)) {
    RROutput primary = XRRGetOutputPrimary(s.display, s.root);
    if (primary) {
      if (XRROutputInfo* out = XRRGetOutputInfo(s.display, res, primary)) {
        if (out->crtc)
          if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(s.display, res, out->crtc)) {
            if (crtc->width > 0 && crtc->height > 0)
              size = SIZE{static_cast<LONG>(crtc->width), static_cast<LONG>(crtc->height)};
            XRRFreeCrtcInfo(crtc);
          }
        XRRFreeOutputInfo(out);
      }
    }
    XRRFreeScreenResources(res);
  }
  X11NoteQueued(s);
  return size;
}

RECT X11Backend::WorkArea() {
  X11State& s = *s_;
  SIZE screen = ScreenSize();
  RECT area{0, 0, screen.cx, screen.cy};
  long desktop = 0;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(s.display, s.root, s.atoms[kAtomNetCurrentDesktop], 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success && data) {
    if (count == 1 && format == 32) desktop = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  data = nullptr;
  bool fromManager = false;
  if (XGetWindowProperty(s.display, s.root, s.atoms[kAtomNetWorkarea], 0, 4 * 64, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success && data) {
    if (format == 32 && desktop >= 0 && count >= static_cast<unsigned long>(desktop * 4 + 4)) {
      const long* v = reinterpret_cast<long*>(data) + desktop * 4;
      if (v[2] > 0 && v[3] > 0) {
        area = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
                    static_cast<LONG>(v[1] + v[3])};
        fromManager = true;
      }
    }
    XFree(data);
  }
  X11NoteQueued(s);
  if (fromManager) return area;
  // No window manager keeps a work area: our own reserved edges are left out.
  for (const auto& [surface, r] : s.struts) {
    if (r.left <= 0 && r.right >= screen.cx) {
      if (r.top <= 0) area.top = std::max(area.top, r.bottom);
      else area.bottom = std::min(area.bottom, r.top);
    } else if (r.top <= 0 && r.bottom >= screen.cy) {
      if (r.left <= 0) area.left = std::max(area.left, r.right);
      else area.right = std::min(area.right, r.left);
    }
  }
  return area;
}

void X11Backend::CreateSurface(HWND surface, const RECT& screenRect, DWORD style, DWORD exStyle) {
  X11State& s = *s_;
  // A surface made again (another visual, say) keeps taking drops as it did.
  bool acceptsDrops = false;
  if (auto old = s.surfaces.find(surface); old != s.surfaces.end()) {
    acceptsDrops = old->second.acceptsDrops;
    DestroySurface(surface);
  }
  X11Surface& f = s.surfaces[surface];
  f.handle = surface;
  f.rect = screenRect;
  f.style = style;
  f.exStyle = exStyle;
  f.overrideRedirect = X11WantsOverrideRedirect(s, surface, style, exStyle);
  f.topmost = (exStyle & WS_EX_TOPMOST) != 0;
  f.toolWindow = (exStyle & WS_EX_TOOLWINDOW) != 0;
  f.argb = X11WantsArgb(s, exStyle);

  XSetWindowAttributes a{};
  unsigned long mask = CWEventMask | CWOverrideRedirect | CWBitGravity | CWBackingStore;
  a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                 LeaveWindowMask | KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask |
                 PropertyChangeMask;
  a.override_redirect = f.overrideRedirect ? True : False;
  a.bit_gravity = NorthWestGravity;
  a.backing_store = NotUseful;
  Visual* visual = s.visual;
  int depth = s.depth;
  if (f.argb) {
    visual = s.argbVisual;
    depth = 32;
    a.colormap = s.argbColormap;
    a.border_pixel = 0;
    a.background_pixel = 0;
    mask |= CWColormap | CWBorderPixel | CWBackPixel;
  }
  if (s.cursor) {
    a.cursor = s.cursor;
    mask |= CWCursor;
  }
  f.window = XCreateWindow(s.display, s.root, screenRect.left, screenRect.top, static_cast<unsigned>(X11Width(screenRect)),
                           static_cast<unsigned>(X11Height(screenRect)), 0, depth, InputOutput, visual, mask, &a);
  s.byWindow[f.window] = surface;
  s.watch->AddSurface(surface, f.window, screenRect, !f.overrideRedirect);
  if (s.im) {
    f.ic = XCreateIC(s.im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, f.window,
                     XNFocusWindow, f.window, nullptr);
    long filterMask = 0;
    if (f.ic && !XGetICValues(f.ic, XNFilterEvents, &filterMask, nullptr) && filterMask)
      XSelectInput(s.display, f.window, static_cast<long>(a.event_mask) | filterMask);
  }

  Atom protocols[] = {s.atoms[kAtomWmDeleteWindow]};
  XSetWMProtocols(s.display, f.window, protocols, 1);
  char resName[] = "zurerer";
  char resClass[] = "Zurerer";
  XClassHint hint{resName, resClass};
  XSetClassHint(s.display, f.window, &hint);
  long pid = static_cast<long>(::getpid());
  X11SetCardinals(s, f.window, s.atoms[kAtomNetWmPid], &pid, 1);
  // The machine the process runs on goes with its id: a window manager needs both to end a client
  // that no longer answers.
  char host[256] = {};
  if (::gethostname(host, sizeof(host) - 1) == 0 && host[0]) {
    char* hosts[] = {host};
    XTextProperty machine{};
    if (XStringListToTextProperty(hosts, 1, &machine)) {
      XSetWMClientMachine(s.display, f.window, &machine);
      XFree(machine.value);
    }
  }
  // Shown normally when mapped; a window that never takes activation asks for no keyboard.
  XWMHints wmHints{};
  wmHints.flags = InputHint | StateHint;
  wmHints.input = (exStyle & WS_EX_NOACTIVATE) ? False : True;
  wmHints.initial_state = NormalState;
  XSetWMHints(s.display, f.window, &wmHints);
  // Our own code draws every frame: no decorations from a window manager.
  long motif[5] = {2, 0, 0, 0, 0};
  XChangeProperty(s.display, f.window, s.atoms[kAtomMotifHints], s.atoms[kAtomMotifHints], 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(motif), 5);
  // The window manager places it where our code says.
  XSizeHints size{};
  size.flags = USPosition | PPosition;
  size.x = screenRect.left;
  size.y = screenRect.top;
  XSetWMNormalHints(s.display, f.window, &size);
  X11ApplyHints(s, f);
  if (acceptsDrops) AcceptDrops(surface, true);
  XFlush(s.display);
  X11NoteQueued(s);
}

void X11Backend::DestroySurface(HWND surface) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end()) return;
  if (s.grabbed == it->second.window) GrabPointer(nullptr);
  X11ReleaseShm(s, it->second);
  if (it->second.ic) XDestroyIC(it->second.ic);
  XDestroyWindow(s.display, it->second.window);
  s.byWindow.erase(it->second.window);
  s.watch->RemoveSurface(surface);
  s.struts.erase(surface);
  s.surfaces.erase(it);
  XFlush(s.display);
  X11NoteQueued(s);
}

void X11Backend::SetSurfaceGeometry(HWND surface, const RECT& screenRect) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end()) return;
  const RECT& r = it->second.rect;
  if (r.left == screenRect.left && r.top == screenRect.top && r.right == screenRect.right &&
      r.bottom == screenRect.bottom)
    return;
  it->second.rect = screenRect;
  s.watch->AskedGeometry(surface, screenRect);
  XMoveResizeWindow(s.display, it->second.window, screenRect.left, screenRect.top,
                    static_cast<unsigned>(X11Width(screenRect)), static_cast<unsigned>(X11Height(screenRect)));
  XFlush(s.display);
}

// Puts our mapped windows above everything in our order, raising each from the back to the front.
// A raise is the one stacking request a window manager honours for the windows it frames (sibling
// restacking fails once it has reparented them); unmanaged windows are raised directly.
void X11Restack(X11State& s) {
  for (auto h = s.stack.rbegin(); h != s.stack.rend(); ++h) {
    auto it = s.surfaces.find(*h);
    if (it != s.surfaces.end()) XRaiseWindow(s.display, it->second.window);
  }
}

void X11Backend::RestackSurfaces(const std::vector<HWND>& frontToBack) {
  X11State& s = *s_;
  s.stack = frontToBack;
  X11Restack(s);
  XFlush(s.display);
}

void X11Backend::MapSurface(HWND surface) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end() || it->second.mapped) return;
  it->second.mapped = true;
  it->second.iconic = false;
  s.watch->AskedShown(surface, true);
  XMapWindow(s.display, it->second.window);
  // A window manager stacks a window it maps as it likes: put ours back in our order.
  X11Restack(s);
  XFlush(s.display);
}

void X11Backend::UnmapSurface(HWND surface) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it != s.surfaces.end() && it->second.iconic) {
    // Hidden while minimised: the window leaves the window manager's icons too, so that a task bar
    // cannot bring it back.
    it->second.iconic = false;
    s.watch->AskedShown(surface, false);
    XWithdrawWindow(s.display, it->second.window, s.screen);
    XFlush(s.display);
    X11NoteQueued(s);
    return;
  }
  if (it == s.surfaces.end() || !it->second.mapped) return;
  it->second.mapped = false;
  s.watch->AskedShown(surface, false);
  if (s.grabbed == it->second.window) GrabPointer(nullptr);
  XUnmapWindow(s.display, it->second.window);
  // A hidden window's picture is not kept.
  X11ReleaseShm(s, it->second);
  it->second.shown = PixelImage{};
  XFlush(s.display);
  X11NoteQueued(s);
}

void X11Backend::IconifySurface(HWND surface) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end() || !it->second.mapped) return;
  // A window manager keeps a managed window as an icon; without one (or for a window no manager
  // handles) the window is simply taken off the screen.
  const bool managed = !it->second.overrideRedirect &&
                       XGetSelectionOwner(s.display, XInternAtom(s.display, ("WM_S" + std::to_string(s.screen)).c_str(),
                                                                 False)) != None;
  if (!managed) {
    UnmapSurface(surface);
    return;
  }
  it->second.mapped = false;
  it->second.iconic = true;
  s.watch->AskedIconic(surface);
  if (s.grabbed == it->second.window) GrabPointer(nullptr);
  XIconifyWindow(s.display, it->second.window, s.screen);
  X11ReleaseShm(s, it->second);
  it->second.shown = PixelImage{};
  XFlush(s.display);
  X11NoteQueued(s);
}

void X11Backend::SetSurfaceHints(HWND surface, bool topmost, bool toolWindow) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end()) return;
  it->second.topmost = topmost;
  it->second.toolWindow = toolWindow;
  X11ApplyHints(s, it->second);
  XFlush(s.display);
}

namespace {

// Gives a window a property as another window has it, or takes it away when that one has none.
void X11CopyProperty(X11State& s, Window from, Window to, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(s.display, from, property, 0, 16L << 20, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      type != 0 && data)
    XChangeProperty(s.display, to, property, type, format, PropModeReplace, data, static_cast<int>(count));
  else
    XDeleteProperty(s.display, to, property);
  if (data) XFree(data);
}

}  // namespace

void X11Backend::SetSurfaceStyle(HWND surface, DWORD style, DWORD exStyle) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end()) return;
  it->second.style = style;
  it->second.exStyle = exStyle;
  if (X11WantsArgb(s, exStyle) == it->second.argb &&
      X11WantsOverrideRedirect(s, surface, style, exStyle) == it->second.overrideRedirect)
    return;
  MoveToNewWindow(surface);
}

void X11Backend::MoveToNewWindow(HWND surface) {
  // The visual, whether a window manager takes the window in and what kind of window it takes it
  // for are fixed when an X window is made (or mapped): the surface moves to a new one, which takes
  // over what the old one had and showed before the old one goes, so that nothing shows through in
  // between.
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(s.display, &focus, &revert);
  X11Surface old = std::move(s.surfaces.extract(it).mapped());
  s.byWindow.erase(old.window);
  CreateSurface(surface, old.rect, old.style, old.exStyle);
  X11Surface& f = s.surfaces.at(surface);
  for (Atom property : {s.atoms[kAtomNetWmName], static_cast<Atom>(XA_WM_NAME), s.atoms[kAtomNetWmIcon],
                        static_cast<Atom>(XA_WM_TRANSIENT_FOR), s.atoms[kAtomNetWmOpacity],
                        s.atoms[kAtomNetStrutPartial], s.atoms[kAtomNetStrut]})
    X11CopyProperty(s, old.window, f.window, property);
  // The surfaces this one owns stay above the new window.
  for (auto& [h, other] : s.surfaces) {
    Window owner = 0;
    if (h != surface && XGetTransientForHint(s.display, other.window, &owner) && owner == old.window)
      XSetTransientForHint(s.display, other.window, f.window);
  }
  f.bounding = std::move(old.bounding);
  f.input = std::move(old.input);
  f.useColorKey = old.useColorKey;
  f.key = old.key;
  f.shown = std::move(old.shown);
  X11ApplyShape(s, f);
  if (old.acceptsDrops) AcceptDrops(surface, true);
  if (old.mapped) {
    f.mapped = true;
    XMapWindow(s.display, f.window);
    X11Restack(s);
    if (!f.shown.pixels.empty()) {
      X11EnsureShm(s, f, f.shown.width, f.shown.height);
      X11PutRect(s, f, RECT{0, 0, f.shown.width, f.shown.height});
    }
    if (focus == old.window) SetInputFocus(surface);
  }
  if (s.grabbed == old.window) {
    s.grabbed = 0;
    GrabPointer(surface);
  }
  X11ReleaseShm(s, old);
  if (old.ic) XDestroyIC(old.ic);
  XDestroyWindow(s.display, old.window);
  XSync(s.display, False);
  X11NoteQueued(s);
}

void X11Backend::SetSurfaceShape(HWND surface, const ShapeMask& bounding, const ShapeMask& input) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end()) return;
  it->second.bounding = bounding;
  it->second.input = input;
  X11ApplyShape(s, it->second);
  XFlush(s.display);
}

void X11Backend::SetSurfaceLayering(HWND surface, bool useAlpha, BYTE alpha, bool useColorKey, COLORREF key) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end()) return;
  X11Surface& f = it->second;
  if (useAlpha && alpha < 255) {
    long opacity = static_cast<long>(static_cast<unsigned long>(alpha) * 0xFFFFFFFFul / 255);
    X11SetCardinals(s, f.window, s.atoms[kAtomNetWmOpacity], &opacity, 1);
  } else {
    XDeleteProperty(s.display, f.window, s.atoms[kAtomNetWmOpacity]);
  }
  std::uint32_t pixel = ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
  bool changed = f.useColorKey != useColorKey || (useColorKey && f.key != pixel);
  f.useColorKey = useColorKey;
  f.key = pixel;
  if (changed) {
    X11ApplyShape(s, f);
    if (f.argb && f.mapped && !f.shown.pixels.empty()) X11PutRect(s, f, RECT{0, 0, f.shown.width, f.shown.height});
  }
  XFlush(s.display);
  // Waiting for the shared image to be read may have queued events.
  X11NoteQueued(s);
}

void X11Backend::Present(HWND surface, const PixelImage& backBuffer, const std::vector<RECT>& damage) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end() || backBuffer.width <= 0 || backBuffer.height <= 0) return;
  X11Surface& f = it->second;
  RECT bounds{0, 0, backBuffer.width, backBuffer.height};
  std::vector<RECT> rects;
  std::vector<RECT> keyChanges;
  bool resized = f.shown.width != backBuffer.width || f.shown.height != backBuffer.height;
  if (resized) {
    rects.push_back(bounds);
  } else {
    for (const RECT& d : damage) {
      RECT r;
      if (X11Intersect(d, bounds, r)) rects.push_back(r);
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
    X11ApplyShape(s, f);
  } else {
    // Only where keyed pixels came or went.
    for (const RECT& r : keyChanges) {
      X11UpdateShapeKind(s, f, ShapeBounding, f.bounding, r);
      X11UpdateShapeKind(s, f, ShapeInput, f.input, r);
    }
  }
  X11EnsureShm(s, f, backBuffer.width, backBuffer.height);
  X11PutRects(s, f, rects, copyWhilePutting ? &backBuffer : nullptr);
  XFlush(s.display);
  X11NoteQueued(s);
}

namespace {

// The part of the screen the given windows cover (their shapes, not their whole rectangles).
Region X11UncoveredRegion(X11State& s, const std::vector<X11Surface*>& windows) {
  Region region = XCreateRegion();
  for (const X11Surface* f : windows) {
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(s.display, f->window, ShapeBounding, &count, &ordering);
    for (int i = 0; i < count; ++i) {
      XRectangle r = rects[i];
      r.x = static_cast<short>(r.x + f->rect.left);
      r.y = static_cast<short>(r.y + f->rect.top);
      XUnionRectWithRegion(&r, region, region);
    }
    if (rects) XFree(rects);
  }
  XRectangle screen{0, 0, static_cast<unsigned short>(DisplayWidth(s.display, s.screen)),
                    static_cast<unsigned short>(DisplayHeight(s.display, s.screen))};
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
void X11WaitUntilDrawn(X11State& s, Region pending) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto lastDrawn = start;
  for (;;) {
    const auto now = Clock::now();
    const auto quiet = now - lastDrawn;
    if (now - start >= std::chrono::milliseconds(500)) return;
    if (XEmptyRegion(pending) ? quiet >= std::chrono::milliseconds(50) : quiet >= std::chrono::milliseconds(200))
      return;
    XSync(s.display, False);
    XEvent ev;
    bool any = false;
    while (XCheckTypedEvent(s.display, s.damageEvent + XDamageNotify, &ev)) {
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

}  // namespace

namespace {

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

// Reads the area of the root (inside the screen) into the capture: through the shared capture
// image, packed to the area's width, or else over the connection.
void X11ReadRoot(X11State& s, const RECT& area, PixelImage& out, const RECT& at) {
  const int w = area.right - area.left;
  const int h = area.bottom - area.top;
  if (XImage* shared = X11CaptureImage(s)) {
    const int fullWidth = shared->width;
    const int fullHeight = shared->height;
    const int fullStride = shared->bytes_per_line;
    shared->width = w;
    shared->height = h;
    shared->bytes_per_line = w * (shared->bits_per_pixel / 8);
    const bool read = XShmGetImage(s.display, s.root, shared, area.left, area.top, AllPlanes) != 0;
    if (read) X11CopyImageRows(shared, area, out, at);
    shared->width = fullWidth;
    shared->height = fullHeight;
    shared->bytes_per_line = fullStride;
    if (read) return;
  }
  XImage* image = XGetImage(s.display, s.root, area.left, area.top, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
  if (!image) return;
  X11CopyImageRows(image, area, out, at);
  XDestroyImage(image);
}

}  // namespace

PixelImage X11Backend::CaptureScreen(const RECT& screenRect, const std::vector<HWND>& leaveOut) {
  X11State& s = *s_;
  PixelImage out;
  out.width = std::max(0, static_cast<int>(screenRect.right - screenRect.left));
  out.height = std::max(0, static_cast<int>(screenRect.bottom - screenRect.top));
  const std::size_t count = static_cast<std::size_t>(out.width) * out.height;
  if (count == 0) return out;

  std::vector<X11Surface*> hidden;
  for (HWND h : leaveOut) {
    auto it = s.surfaces.find(h);
    if (it != s.surfaces.end() && it->second.mapped) hidden.push_back(&it->second);
  }
  // Without a compositor the windows we uncover show their last pixels until their programs draw
  // them again (a window with no background keeps ours): the screen's changes are followed from
  // before the windows go, and the capture waits until every uncovered pixel has been drawn.
  const bool compositor = X11CompositorRunning(s);
  Region uncovered = nullptr;
  Damage drawn = 0;
  if (!hidden.empty() && !compositor && s.damageEvent) {
    uncovered = X11UncoveredRegion(s, hidden);
    drawn = XDamageCreate(s.display, s.root, XDamageReportRawRectangles);
    XSync(s.display, False);
    XEvent old;
    while (XCheckTypedEvent(s.display, s.damageEvent + XDamageNotify, &old)) {
    }
  }
  for (X11Surface* f : hidden) XUnmapWindow(s.display, f->window);
  if (!hidden.empty()) {
    XSync(s.display, False);
    // Our windows that were under the hidden ones are shown again at once from what they last
    // presented; exposes are left in the queue for the other programs' windows.
    XEvent ev;
    std::vector<XEvent> kept;
    while (XCheckTypedEvent(s.display, kX11ExposeEvent, &ev)) {
      auto found = s.byWindow.find(ev.xexpose.window);
      if (found != s.byWindow.end()) {
        X11Surface& f = s.surfaces[found->second];
        if (f.mapped && !f.shown.pixels.empty()) {
          RECT r{ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width, ev.xexpose.y + ev.xexpose.height};
          RECT clipped;
          if (X11Intersect(r, RECT{0, 0, f.shown.width, f.shown.height}, clipped)) {
            X11PutRect(s, f, clipped);
            if (uncovered) {
              // This part of the uncovered screen is ours and drawn already.
              XRectangle ours{static_cast<short>(clipped.left + f.rect.left),
                              static_cast<short>(clipped.top + f.rect.top),
                              static_cast<unsigned short>(clipped.right - clipped.left),
                              static_cast<unsigned short>(clipped.bottom - clipped.top)};
              Region drawnByUs = XCreateRegion();
              XUnionRectWithRegion(&ours, drawnByUs, drawnByUs);
              XSubtractRegion(uncovered, drawnByUs, uncovered);
              XDestroyRegion(drawnByUs);
            }
          }
        }
      }
      kept.push_back(ev);
    }
    for (auto i = kept.rbegin(); i != kept.rend(); ++i) XPutBackEvent(s.display, &*i);
    XSync(s.display, False);
    if (drawn) {
      // Only what other programs (or the server's background) must draw again is waited for.
      if (!XEmptyRegion(uncovered)) X11WaitUntilDrawn(s, uncovered);
      XDamageDestroy(s.display, drawn);
    }
    if (compositor && s.damageEvent) {
      // A compositor paints the screen on its own time: wait, within a bound, until the root has
      // been quiet for a moment.
      Damage damage = XDamageCreate(s.display, s.root, XDamageReportNonEmpty);
      auto start = std::chrono::steady_clock::now();
      auto quietSince = start;
      while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500)) {
        XSync(s.display, False);
        bool damaged = false;
        while (XCheckTypedEvent(s.display, s.damageEvent + XDamageNotify, &ev)) damaged = true;
        if (damaged) {
          XDamageSubtract(s.display, damage, 0, 0);
          quietSince = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - quietSince >= std::chrono::milliseconds(50)) {
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      XDamageDestroy(s.display, damage);
    }
  }

  SIZE screen{DisplayWidth(s.display, s.screen), DisplayHeight(s.display, s.screen)};
  RECT area;
  if (X11Intersect(screenRect, RECT{0, 0, screen.cx, screen.cy}, area)) {
    X11ReadRoot(s, area, out, screenRect);
  }
  out.pixels.resize(count);  // black where nothing could be read
  for (X11Surface* f : hidden) XMapWindow(s.display, f->window);
  if (uncovered) XDestroyRegion(uncovered);
  XFlush(s.display);
  X11NoteQueued(s);
  return out;
}

void X11Backend::SetPointerLook(const PointerLook* look) {
  X11State& s = *s_;
  Cursor old = s.cursor;
  s.cursor = look ? X11MakeCursor(s, *look) : X11HiddenCursor(s);
  for (auto& [h, f] : s.surfaces) XDefineCursor(s.display, f.window, s.cursor);
  if (old) XFreeCursor(s.display, old);
  XFlush(s.display);
}

void X11Backend::SetSurfaceOwner(HWND surface, HWND owner) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end()) return;
  // A window manager keeps a transient window above the window it is transient for.
  auto found = owner ? s.surfaces.find(owner) : s.surfaces.end();
  if (found != s.surfaces.end())
    XSetTransientForHint(s.display, it->second.window, found->second.window);
  else
    XDeleteProperty(s.display, it->second.window, XA_WM_TRANSIENT_FOR);
  XFlush(s.display);
}

void X11Backend::SetSurfaceIcon(HWND surface, const PixelImage* argb) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end()) return;
  if (!argb || argb->width <= 0 || argb->height <= 0) {
    XDeleteProperty(s.display, it->second.window, s.atoms[kAtomNetWmIcon]);
  } else {
    // Width, height, then the pixels as 0xAARRGGBB, one per 32-bit item.
    std::vector<long> data;
    data.reserve(2 + argb->pixels.size());
    data.push_back(argb->width);
    data.push_back(argb->height);
    for (std::uint32_t p : argb->pixels) data.push_back(static_cast<long>(p));
    X11SetCardinals(s, it->second.window, s.atoms[kAtomNetWmIcon], data.data(), static_cast<int>(data.size()));
  }
  XFlush(s.display);
}

POINT X11Backend::PointerPosition() {
  X11State& s = *s_;
  POINT at{};
  X11PointerOverOurs(s, at);
  X11NoteQueued(s);
  return at;
}

void X11Backend::WarpPointer(POINT p) {
  X11State& s = *s_;
  if (s.confined) {
    p.x = std::clamp(p.x, s.confine.left, std::max(s.confine.left, s.confine.right - 1));
    p.y = std::clamp(p.y, s.confine.top, std::max(s.confine.top, s.confine.bottom - 1));
  }
  XWarpPointer(s.display, 0, s.root, 0, 0, 0, 0, p.x, p.y);
  XFlush(s.display);
}

void X11Backend::ConfinePointer(const RECT* screenRect) {
  X11State& s = *s_;
  s.confined = screenRect != nullptr;
  if (screenRect) {
    s.confine = *screenRect;
    WarpPointer(PointerPosition());
  }
}

void X11Backend::GrabPointer(HWND surface) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (!surface || it == s.surfaces.end()) {
    if (s.grabbed) XUngrabPointer(s.display, CurrentTime);
    s.grabbed = 0;
    XFlush(s.display);
    return;
  }
  // Pointer events then go to this window wherever the pointer is (capture, menus, move loops).
  int result = XGrabPointer(s.display, it->second.window, False,
                            ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask,
                            GrabModeAsync, GrabModeAsync, 0, s.cursor, CurrentTime);
  s.grabbed = result == GrabSuccess ? it->second.window : 0;
  X11NoteQueued(s);
}

void X11Backend::SetInputFocus(HWND surface) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it != s.surfaces.end()) s.watch->AskedFocus(surface);
  if (!surface || it == s.surfaces.end() || !it->second.mapped) return;
  X11Surface& f = it->second;
  // A managed window asks the window manager; an override-redirect one (which no manager gives
  // the keyboard to) and any window without a manager take the focus directly.
  if (!f.overrideRedirect) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = f.window;
    e.xclient.message_type = s.atoms[kAtomNetActiveWindow];
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;
    XSendEvent(s.display, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  }
  // Mapping is asynchronous: the window must be viewable before it can have the focus.
  XWindowAttributes attributes{};
  XSync(s.display, False);
  if (XGetWindowAttributes(s.display, f.window, &attributes) && attributes.map_state == IsViewable)
    XSetInputFocus(s.display, f.window, RevertToParent, CurrentTime);
  XFlush(s.display);
  X11NoteQueued(s);
}

void X11Backend::SubscribeGlobalInput(bool on) {
  X11State& s = *s_;
  if (s.globalInput == on) return;
  s.globalInput = on;
  X11SelectRawInput(s, on);
  if (on) {
    // Modifiers pressed or released while nobody listened: the global key state starts from the
    // keyboard as it is now.
    char keymap[32] = {};
    XQueryKeymap(s.display, keymap);
    bool down[3] = {};
    const int modifiers[3] = {VK_SHIFT, VK_CONTROL, VK_MENU};
    for (unsigned code = 8; code < 256; ++code) {
      if (!(keymap[code / 8] & (1 << (code % 8)))) continue;
      for (int vk : X11VirtualKeys(s, code))
        for (int i = 0; i < 3; ++i)
          if (vk == modifiers[i]) down[i] = true;
    }
    for (int i = 0; i < 3; ++i) {
      RawEvent e;
      e.kind = down[i] ? RawEventKind::KeyDown : RawEventKind::KeyUp;
      e.key = modifiers[i];
      e.globalOnly = true;
      s.pending.push_back(e);
    }
    std::uint64_t one = 1;
    if (!s.queuedRaised && ::write(s.queuedFd, &one, sizeof(one)) == sizeof(one)) s.queuedRaised = true;
  }
  XFlush(s.display);
}

void X11Backend::AcceptDrops(HWND surface, bool accept) {
  auto it = s_->surfaces.find(surface);
  if (it == s_->surfaces.end()) return;
  it->second.acceptsDrops = accept;
  s_->dnd->SetAware(it->second.window, accept);
}

void X11Backend::AnswerDrag(DWORD effect) { s_->dnd->Answer(effect); }

void X11Backend::SetStrut(HWND surface, const RECT* reserved) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end()) return;
  Window w = it->second.window;
  const bool wasDock = s.struts.count(surface) != 0;
  // Window managers read the window type when they map a window: a shown window that becomes a
  // dock, or stops being one, is shown again as a new X window, as is one that stops or starts
  // being override-redirect.
  auto retype = [&] {
    X11Surface& f = s.surfaces.at(surface);
    const bool overrideRedirect = X11WantsOverrideRedirect(s, surface, f.style, f.exStyle);
    const bool dock = s.struts.count(surface) != 0;
    if (overrideRedirect != f.overrideRedirect || (f.mapped && !f.overrideRedirect && dock != wasDock))
      MoveToNewWindow(surface);
    else
      X11ApplyHints(s, f);
  };
  if (!reserved) {
    s.struts.erase(surface);
    XDeleteProperty(s.display, w, s.atoms[kAtomNetStrutPartial]);
    XDeleteProperty(s.display, w, s.atoms[kAtomNetStrut]);
    retype();
    XFlush(s.display);
    return;
  }
  s.struts[surface] = *reserved;
  SIZE screen = ScreenSize();
  const RECT& r = *reserved;
  long strut[12] = {};
  // left, right, top, bottom, then the start and end of each edge's range.
  if (r.top <= 0 && r.bottom >= screen.cy) {
    if (r.left <= 0) strut[0] = r.right, strut[4] = r.top, strut[5] = r.bottom - 1;
    else strut[1] = screen.cx - r.left, strut[6] = r.top, strut[7] = r.bottom - 1;
  } else if (r.top <= 0) {
    strut[2] = r.bottom, strut[8] = r.left, strut[9] = r.right - 1;
  } else {
    strut[3] = screen.cy - r.top, strut[10] = r.left, strut[11] = r.right - 1;
  }
  X11SetCardinals(s, w, s.atoms[kAtomNetStrutPartial], strut, 12);
  X11SetCardinals(s, w, s.atoms[kAtomNetStrut], strut, 4);
  retype();
  XFlush(s.display);
}

int X11Backend::EventDescriptor() { return s_->epollFd; }

namespace {

// The settled changes the desktop made to our windows, kept in our picture of the surfaces so that
// the window system applying them asks nothing of the server.
void X11FollowDesktop(X11State& s, std::vector<RawEvent>& out) {
  std::size_t first = out.size();
  s.watch->Report(out);
  for (std::size_t i = first; i < out.size(); ++i) {
    auto it = s.surfaces.find(out[i].surface);
    if (it == s.surfaces.end()) continue;
    X11Surface& f = it->second;
    switch (out[i].kind) {
      case RawEventKind::SurfaceConfigured:
        f.rect = RECT{out[i].x, out[i].y, out[i].x + out[i].width, out[i].y + out[i].height};
        break;
      case RawEventKind::SurfaceMinimized:
        f.mapped = false;
        f.iconic = true;
        if (s.grabbed == f.window) {
          XUngrabPointer(s.display, CurrentTime);
          s.grabbed = 0;
        }
        X11ReleaseShm(s, f);
        f.shown = PixelImage{};
        break;
      case RawEventKind::SurfaceRestored:
        f.mapped = true;
        f.iconic = false;
        break;
      default: break;
    }
  }
  X11NoteQueued(s);
}

}  // namespace

void X11Backend::TakeEvents(std::vector<RawEvent>& out) {
  X11State& s = *s_;
  std::uint64_t value = 0;
  if (s.queuedRaised) {
    [[maybe_unused]] auto n = ::read(s.queuedFd, &value, sizeof(value));
    s.queuedRaised = false;
  }
  for (RawEvent& e : s.pending) out.push_back(std::move(e));
  s.pending.clear();
  while (XPending(s.display)) {
    XEvent ev;
    XNextEvent(s.display, &ev);
    if (XFilterEvent(&ev, 0)) continue;  // taken by the input method (a compose sequence, say)
    X11Translate(s, ev, out);
  }
  X11FollowDesktop(s, out);
}

bool X11Backend::ReportsTypedText() { return true; }

unsigned X11Backend::ClipboardGeneration() {
  X11State& s = *s_;
  if (s.fixesEvent < 0) return ++s.clipGeneration;
  // Owner changes that reached the server before this question are counted first.
  XSync(s.display, False);
  XEvent ev;
  while (XCheckTypedEvent(s.display, s.fixesEvent + XFixesSelectionNotify, &ev)) {
    ++s.clipGeneration;
    s.clipKnown = false;
  }
  X11NoteQueued(s);
  return s.clipGeneration;
}

namespace {

// The server's time now: the time stamp of a property change of ours, which the server reports at
// once (the round trip brings the event in).
Time X11ServerTime(X11State& s) {
  XChangeProperty(s.display, s.clipWindow, s.atoms[kAtomTimeProbe], XA_INTEGER, 8, PropModeAppend, nullptr, 0);
  XSync(s.display, False);
  Time time = CurrentTime;
  XEvent ev;
  while (XCheckTypedWindowEvent(s.display, s.clipWindow, PropertyNotify, &ev))
    if (ev.xproperty.atom == s.atoms[kAtomTimeProbe]) time = ev.xproperty.time;
  X11NoteQueued(s);
  return time;
}

}  // namespace

void X11Backend::ClaimClipboard() {
  X11State& s = *s_;
  s.clipTransfers.clear();
  // Taken at a real time stamp, which answers TIMESTAMP and tells later requests from earlier ones.
  s.clipTime = X11ServerTime(s);
  XSetSelectionOwner(s.display, s.atoms[kAtomClipboard], s.clipWindow, s.clipTime);
  XFlush(s.display);
}

bool X11Backend::ForeignClipboard() {
  X11State& s = *s_;
  ClipboardGeneration();
  if (s.fixesEvent >= 0 && s.clipKnown) return s.clipForeign;
  Window owner = XGetSelectionOwner(s.display, s.atoms[kAtomClipboard]);
  s.clipForeign = owner != None && owner != s.clipWindow;
  s.clipKnown = true;
  s.clipTargets.clear();
  s.clipTextSource.clear();
  if (s.clipForeign) s.clipTargets = ReadForeignTargets();
  return s.clipForeign;
}

std::vector<std::string> X11Backend::ForeignClipboardTargets() {
  X11State& s = *s_;
  if (!ForeignClipboard()) return {};
  return s.clipTargets;
}

std::vector<std::string> X11Backend::ReadForeignTargets() {
  X11State& s = *s_;
  std::vector<std::string> names;
  std::vector<BYTE> bytes;
  if (!ReadForeignClipboard("TARGETS", bytes)) return names;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    Atom atom = static_cast<Atom>(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) |
                                  (static_cast<std::uint32_t>(bytes[i + 3]) << 24));
    x11LastError = 0;
    char* name = atom ? XGetAtomName(s.display, atom) : nullptr;
    if (name) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  // Text offered only in an older type is read as that type and handed on as UTF-8.
  auto offered = [&](const char* type) { return std::find(names.begin(), names.end(), type) != names.end(); };
  if (!offered("UTF8_STRING") && !offered("text/plain;charset=utf-8"))
    for (const char* legacy : {"STRING", "TEXT", "COMPOUND_TEXT", "text/plain"})
      if (offered(legacy)) {
        s.clipTextSource = legacy;
        names.emplace_back("UTF8_STRING");
        break;
      }
  return names;
}

namespace {

// Text of an older type as UTF-8: Latin-1 for STRING, compound text decoded, other bytes (UTF-8,
// plain text) as they are. False when compound text does not decode.
bool X11TextAsUtf8(X11State& s, const X11SelectionData& data, std::vector<BYTE>& utf8) {
  if (data.type == XA_STRING) {
    // Latin-1 is the first 256 code points.
    const std::string text = ToUtf8(std::u16string(data.bytes.begin(), data.bytes.end()));
    utf8.assign(text.begin(), text.end());
    return true;
  }
  if (data.type != s.atoms[kAtomCompoundText]) {
    utf8 = data.bytes;
    return true;
  }
  std::vector<BYTE> bytes(data.bytes);
  XTextProperty property{bytes.data(), static_cast<Atom>(data.type), 8, bytes.size()};
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(s.display, &property, &list, &count) < Success) return false;
  utf8.clear();
  for (int i = 0; i < count; ++i) utf8.insert(utf8.end(), list[i], list[i] + std::strlen(list[i]));
  if (list) XFreeStringList(list);
  return true;
}

}  // namespace

bool X11Backend::ReadForeignClipboard(const std::string& target, std::vector<BYTE>& bytes) {
  X11State& s = *s_;
  X11SelectionData data;
  const bool legacyText = target == "UTF8_STRING" && !s.clipTextSource.empty();
  const std::string asked = legacyText ? s.clipTextSource : target;
  // However long the data takes in all, each piece of it comes within a bounded wait.
  bool ok = s.reader->Read(s.atoms[kAtomClipboard], XInternAtom(s.display, asked.c_str(), False), CurrentTime,
                           std::chrono::steady_clock::time_point::max(), SIZE_MAX, data);
  if (ok && legacyText) ok = X11TextAsUtf8(s, data, bytes);
  else bytes = ok ? std::move(data.bytes) : std::vector<BYTE>{};
  if (!ok) bytes.clear();
  X11NoteQueued(s);
  return ok;
}

bool X11Backend::TrayAvailable() { return X11TrayManager(*s_) != None; }

bool X11Backend::ShowTrayIcon(HWND owner, UINT id, const PixelImage& argb, const std::u16string& tip) {
  X11State& s = *s_;
  for (X11TrayIcon& icon : s.trayIcons)
    if (icon.owner == owner && icon.id == id) {
      icon.argb = argb;
      std::string utf8 = ToUtf8(tip);
      XChangeProperty(s.display, icon.window, s.atoms[kAtomNetWmName], s.atoms[kAtomUtf8String], 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
      X11PaintTrayIcon(s, icon);
      XFlush(s.display);
      return true;
    }
  Window manager = X11TrayManager(s);
  if (manager == None) return false;
  X11TrayIcon icon{owner, id, 0, argb};
  XSetWindowAttributes a{};
  a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
  a.background_pixmap = ParentRelative;
  const int size = std::max({argb.width, argb.height, 16});
  icon.window = XCreateWindow(s.display, s.root, 0, 0, static_cast<unsigned>(size), static_cast<unsigned>(size), 0,
                              CopyFromParent, InputOutput, CopyFromParent, CWEventMask | CWBackPixmap, &a);
  // A tray host sizes the slot from the icon window's size hints.
  XSizeHints hints{};
  hints.flags = PMinSize | PBaseSize;
  hints.min_width = hints.min_height = hints.base_width = hints.base_height = size;
  XSetWMNormalHints(s.display, icon.window, &hints);
  std::string utf8 = ToUtf8(tip);
  XChangeProperty(s.display, icon.window, s.atoms[kAtomNetWmName], s.atoms[kAtomUtf8String], 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  // XEmbed version 0, mapped once the tray has taken it in.
  long info[2] = {0, 1};
  XChangeProperty(s.display, icon.window, s.atoms[kAtomXembedInfo], s.atoms[kAtomXembedInfo], 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(info), 2);
  X11DockTrayIcon(s, icon.window, manager);
  icon.dockedTo = manager;
  XFlush(s.display);
  s.trayIcons.push_back(icon);
  X11NoteQueued(s);
  return true;
}

void X11Backend::RemoveTrayIcon(HWND owner, UINT id) {
  X11State& s = *s_;
  for (auto it = s.trayIcons.begin(); it != s.trayIcons.end(); ++it)
    if (it->owner == owner && it->id == id) {
      XDestroyWindow(s.display, it->window);
      s.trayIcons.erase(it);
      XFlush(s.display);
      return;
    }
}

void X11Backend::SetSurfaceTitle(HWND surface, const std::u16string& title) {
  X11State& s = *s_;
  auto it = s.surfaces.find(surface);
  if (it == s.surfaces.end()) return;
  std::string utf8 = ToUtf8(title);
  Window w = it->second.window;
  XChangeProperty(s.display, w, s.atoms[kAtomNetWmName], s.atoms[kAtomUtf8String], 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  // WM_NAME for window managers that read only that: Latin-1 where it fits, compound text where that
  // holds every character, UTF-8 otherwise (an en dash, say), so that no character is lost.
  Atom type = 0;
  std::vector<BYTE> name;
  if (!X11IccText(s, utf8, XStdICCTextStyle, type, name)) {
    type = s.atoms[kAtomUtf8String];
    name.assign(utf8.begin(), utf8.end());
  }
  XChangeProperty(s.display, w, XA_WM_NAME, type, 8, PropModeReplace, name.data(), static_cast<int>(name.size()));
  XFlush(s.display);
  X11NoteQueued(s);
}

unsigned long X11Backend::NativeWindow(HWND surface) const {
  auto it = s_->surfaces.find(surface);
  return it == s_->surfaces.end() ? 0 : it->second.window;
}

std::size_t X11Backend::ClipboardTransfersInProgress() const { return s_->clipTransfers.size(); }

}  // namespace zurerer::window
