// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11Surfaces.h"

#include <unistd.h>

#include <algorithm>

#include "platform/base/RectFunctions.h"
#include "platform/base/WideString.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/x11/X11Connection.h"
#include "platform/window/x11/X11Cursors.h"
#include "platform/window/x11/X11DesktopWatch.h"
#include "platform/window/x11/X11Dnd.h"
#include "platform/window/x11/X11Input.h"
#include "platform/window/x11/X11SurfacePixels.h"
#include "platform/window/x11/X11Text.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zurerer::window {
namespace {

int X11SurfaceWidth(const RECT& r) { return std::max(1, static_cast<int>(r.right - r.left)); }
int X11SurfaceHeight(const RECT& r) { return std::max(1, static_cast<int>(r.bottom - r.top)); }

// Gives a window a property as another window has it, or takes it away when that one has none.
void X11CopyProperty(Display* display, Window from, Window to, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, from, property, 0, 16L << 20, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      type != 0 && data)
    XChangeProperty(display, to, property, type, format, PropModeReplace, data, static_cast<int>(count));
  else
    XDeleteProperty(display, to, property);
  if (data) XFree(data);
}

}  // namespace

X11Surfaces::X11Surfaces(X11Connection& connection, X11DesktopWatch& watch, X11Dnd& dnd, X11SurfacePixels& pixels,
                         X11Input& input, X11Cursors& cursors)
    : c_(connection), watch_(watch), dnd_(dnd), pixels_(pixels), input_(input), cursors_(cursors) {}

X11Surfaces::~X11Surfaces() {
  for (auto& [h, f] : surfaces_) {
    pixels_.Release(f);
    input_.CloseInputContext(f);
    XDestroyWindow(c_.XDisplay(), f.window);
  }
}

X11Surface* X11Surfaces::Find(HWND surface) {
  auto it = surfaces_.find(surface);
  return it == surfaces_.end() ? nullptr : &it->second;
}

HWND X11Surfaces::SurfaceOf(unsigned long window) const {
  auto it = byWindow_.find(window);
  return it == byWindow_.end() ? nullptr : it->second;
}

void X11Surfaces::ForEach(const std::function<void(X11Surface&)>& visit) {
  for (auto& [h, f] : surfaces_) visit(f);
}

// Layered windows get an alpha channel when a compositor can use it.
bool X11Surfaces::WantsArgb(DWORD exStyle) const {
  return (exStyle & WS_EX_LAYERED) && c_.ArgbVisual() && c_.CompositorRunning();
}

// Effect windows (popups with no caption that are layered, tools or topmost) are placed by us
// and never decorated or moved by a window manager. A window that reserves a strip of the screen
// is never one of them: only a window manager keeps the strip free.
bool X11Surfaces::WantsOverrideRedirect(HWND surface, DWORD style, DWORD exStyle) const {
  if (!(style & WS_POPUP) || (style & WS_CAPTION) == WS_CAPTION || struts_.count(surface)) return false;
  return (exStyle & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE)) != 0;
}

// Window type and state as hints for a window manager: set as properties before mapping, asked
// for by client messages while mapped.
void X11Surfaces::ApplyHints(X11Surface& f) {
  Atom type = c_.AtomOf(kAtomNetWmTypeNormal);
  if (struts_.count(f.handle)) type = c_.AtomOf(kAtomNetWmTypeDock);
  else if (f.toolWindow) type = c_.AtomOf(kAtomNetWmTypeUtility);
  c_.SetAtoms(f.window, c_.AtomOf(kAtomNetWmWindowType), {type});

  const SIZE screen = c_.DisplaySize();
  bool fullscreen = (f.style & WS_POPUP) && f.rect.left <= 0 && f.rect.top <= 0 && f.rect.right >= screen.cx &&
                    f.rect.bottom >= screen.cy;
  std::vector<std::pair<Atom, bool>> states = {{c_.AtomOf(kAtomNetWmStateAbove), f.topmost},
                                               {c_.AtomOf(kAtomNetWmStateSkipTaskbar), f.toolWindow},
                                               {c_.AtomOf(kAtomNetWmStateFullscreen), fullscreen}};
  std::vector<unsigned long> on;
  for (auto& [atom, set] : states)
    if (set) on.push_back(atom);
  c_.SetAtoms(f.window, c_.AtomOf(kAtomNetWmState), on);
  if (!f.mapped || f.overrideRedirect) return;
  for (auto& [atom, set] : states) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = f.window;
    e.xclient.message_type = c_.AtomOf(kAtomNetWmState);
    e.xclient.format = 32;
    e.xclient.data.l[0] = set ? 1 : 0;
    e.xclient.data.l[1] = static_cast<long>(atom);
    e.xclient.data.l[3] = 1;
    XSendEvent(c_.XDisplay(), c_.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  }
}

void X11Surfaces::Create(HWND surface, const RECT& screenRect, DWORD style, DWORD exStyle) {
  Display* display = c_.XDisplay();
  // A surface made again (another visual, say) keeps taking drops as it did.
  bool acceptsDrops = false;
  if (auto old = surfaces_.find(surface); old != surfaces_.end()) {
    acceptsDrops = old->second.acceptsDrops;
    Destroy(surface);
  }
  X11Surface& f = surfaces_[surface];
  f.handle = surface;
  f.rect = screenRect;
  f.style = style;
  f.exStyle = exStyle;
  f.overrideRedirect = WantsOverrideRedirect(surface, style, exStyle);
  f.topmost = (exStyle & WS_EX_TOPMOST) != 0;
  f.toolWindow = (exStyle & WS_EX_TOOLWINDOW) != 0;
  f.argb = WantsArgb(exStyle);

  XSetWindowAttributes a{};
  unsigned long mask = CWEventMask | CWOverrideRedirect | CWBitGravity | CWBackingStore;
  a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                 LeaveWindowMask | KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask |
                 PropertyChangeMask;
  a.override_redirect = f.overrideRedirect ? True : False;
  a.bit_gravity = NorthWestGravity;
  a.backing_store = NotUseful;
  Visual* visual = static_cast<Visual*>(c_.PlainVisual());
  int depth = c_.PlainDepth();
  if (f.argb) {
    visual = static_cast<Visual*>(c_.ArgbVisual());
    depth = 32;
    a.colormap = c_.ArgbColormap();
    a.border_pixel = 0;
    a.background_pixel = 0;
    mask |= CWColormap | CWBorderPixel | CWBackPixel;
  }
  if (cursors_.Current()) {
    a.cursor = cursors_.Current();
    mask |= CWCursor;
  }
  f.window = XCreateWindow(display, c_.Root(), screenRect.left, screenRect.top,
                           static_cast<unsigned>(X11SurfaceWidth(screenRect)),
                           static_cast<unsigned>(X11SurfaceHeight(screenRect)), 0, depth, InputOutput, visual, mask, &a);
  byWindow_[f.window] = surface;
  watch_.AddSurface(surface, f.window, screenRect, !f.overrideRedirect);
  input_.OpenInputContext(f, static_cast<long>(a.event_mask));

  Atom protocols[] = {c_.AtomOf(kAtomWmDeleteWindow)};
  XSetWMProtocols(display, f.window, protocols, 1);
  char resName[] = "zurerer";
  char resClass[] = "Zurerer";
  XClassHint hint{resName, resClass};
  XSetClassHint(display, f.window, &hint);
  long pid = static_cast<long>(::getpid());
  c_.SetCardinals(f.window, c_.AtomOf(kAtomNetWmPid), &pid, 1);
  // The machine the process runs on goes with its id: a window manager needs both to end a client
  // that no longer answers.
  char host[256] = {};
  if (::gethostname(host, sizeof(host) - 1) == 0 && host[0]) {
    char* hosts[] = {host};
    XTextProperty machine{};
    if (XStringListToTextProperty(hosts, 1, &machine)) {
      XSetWMClientMachine(display, f.window, &machine);
      XFree(machine.value);
    }
  }
  // Shown normally when mapped; a window that never takes activation asks for no keyboard.
  XWMHints wmHints{};
  wmHints.flags = InputHint | StateHint;
  wmHints.input = (exStyle & WS_EX_NOACTIVATE) ? False : True;
  wmHints.initial_state = NormalState;
  XSetWMHints(display, f.window, &wmHints);
  // Our own code draws every frame: no decorations from a window manager.
  long motif[5] = {2, 0, 0, 0, 0};
  XChangeProperty(display, f.window, c_.AtomOf(kAtomMotifHints), c_.AtomOf(kAtomMotifHints), 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(motif), 5);
  // The window manager places it where our code says.
  XSizeHints size{};
  size.flags = USPosition | PPosition;
  size.x = screenRect.left;
  size.y = screenRect.top;
  XSetWMNormalHints(display, f.window, &size);
  ApplyHints(f);
  if (acceptsDrops) AcceptDrops(surface, true);
  XFlush(display);
  c_.NoteQueued();
}

void X11Surfaces::Destroy(HWND surface) {
  auto it = surfaces_.find(surface);
  if (it == surfaces_.end()) return;
  input_.ReleaseGrabOf(it->second.window);
  pixels_.Release(it->second);
  input_.CloseInputContext(it->second);
  XDestroyWindow(c_.XDisplay(), it->second.window);
  byWindow_.erase(it->second.window);
  watch_.RemoveSurface(surface);
  struts_.erase(surface);
  surfaces_.erase(it);
  XFlush(c_.XDisplay());
  c_.NoteQueued();
}

void X11Surfaces::SetGeometry(HWND surface, const RECT& screenRect) {
  X11Surface* f = Find(surface);
  if (!f || EqualRect(&f->rect, &screenRect)) return;
  f->rect = screenRect;
  watch_.AskedGeometry(surface, screenRect);
  XMoveResizeWindow(c_.XDisplay(), f->window, screenRect.left, screenRect.top,
                    static_cast<unsigned>(X11SurfaceWidth(screenRect)),
                    static_cast<unsigned>(X11SurfaceHeight(screenRect)));
  XFlush(c_.XDisplay());
}

// Puts our mapped windows above everything in our order, raising each from the back to the front.
// A raise is the one stacking request a window manager honours for the windows it frames (sibling
// restacking fails once it has reparented them); unmanaged windows are raised directly.
void X11Surfaces::RaiseInOrder() {
  for (auto h = stack_.rbegin(); h != stack_.rend(); ++h)
    if (X11Surface* f = Find(*h)) XRaiseWindow(c_.XDisplay(), f->window);
}

void X11Surfaces::Restack(const std::vector<HWND>& frontToBack) {
  stack_ = frontToBack;
  RaiseInOrder();
  XFlush(c_.XDisplay());
}

void X11Surfaces::Map(HWND surface) {
  X11Surface* f = Find(surface);
  if (!f || f->mapped) return;
  f->mapped = true;
  f->iconic = false;
  watch_.AskedShown(surface, true);
  XMapWindow(c_.XDisplay(), f->window);
  // A window manager stacks a window it maps as it likes: put ours back in our order.
  RaiseInOrder();
  XFlush(c_.XDisplay());
}

void X11Surfaces::Unmap(HWND surface) {
  X11Surface* f = Find(surface);
  if (f && f->iconic) {
    // Hidden while minimised: the window leaves the window manager's icons too, so that a task bar
    // cannot bring it back.
    f->iconic = false;
    watch_.AskedShown(surface, false);
    XWithdrawWindow(c_.XDisplay(), f->window, c_.ScreenNumber());
    XFlush(c_.XDisplay());
    c_.NoteQueued();
    return;
  }
  if (!f || !f->mapped) return;
  f->mapped = false;
  watch_.AskedShown(surface, false);
  input_.ReleaseGrabOf(f->window);
  XUnmapWindow(c_.XDisplay(), f->window);
  pixels_.Forget(*f);
  XFlush(c_.XDisplay());
  c_.NoteQueued();
}

void X11Surfaces::Iconify(HWND surface) {
  X11Surface* f = Find(surface);
  if (!f || !f->mapped) return;
  // A window manager keeps a managed window as an icon; without one (or for a window no manager
  // handles) the window is simply taken off the screen.
  if (f->overrideRedirect || !c_.WindowManagerRunning()) {
    Unmap(surface);
    return;
  }
  f->mapped = false;
  f->iconic = true;
  watch_.AskedIconic(surface);
  input_.ReleaseGrabOf(f->window);
  XIconifyWindow(c_.XDisplay(), f->window, c_.ScreenNumber());
  pixels_.Forget(*f);
  XFlush(c_.XDisplay());
  c_.NoteQueued();
}

void X11Surfaces::SetHints(HWND surface, bool topmost, bool toolWindow) {
  X11Surface* f = Find(surface);
  if (!f) return;
  f->topmost = topmost;
  f->toolWindow = toolWindow;
  ApplyHints(*f);
  XFlush(c_.XDisplay());
}

void X11Surfaces::SetStyle(HWND surface, DWORD style, DWORD exStyle) {
  X11Surface* f = Find(surface);
  if (!f) return;
  f->style = style;
  f->exStyle = exStyle;
  if (WantsArgb(exStyle) == f->argb && WantsOverrideRedirect(surface, style, exStyle) == f->overrideRedirect) return;
  MoveToNewWindow(surface);
}

void X11Surfaces::MoveToNewWindow(HWND surface) {
  // The visual, whether a window manager takes the window in and what kind of window it takes it
  // for are fixed when an X window is made (or mapped): the surface moves to a new one, which takes
  // over what the old one had and showed before the old one goes, so that nothing shows through in
  // between.
  Display* display = c_.XDisplay();
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  X11Surface old = std::move(surfaces_.extract(surface).mapped());
  byWindow_.erase(old.window);
  Create(surface, old.rect, old.style, old.exStyle);
  X11Surface& f = surfaces_.at(surface);
  for (Atom property : {c_.AtomOf(kAtomNetWmName), static_cast<Atom>(XA_WM_NAME), c_.AtomOf(kAtomNetWmIcon),
                        static_cast<Atom>(XA_WM_TRANSIENT_FOR), c_.AtomOf(kAtomNetWmOpacity),
                        c_.AtomOf(kAtomNetStrutPartial), c_.AtomOf(kAtomNetStrut)})
    X11CopyProperty(display, old.window, f.window, property);
  // The surfaces this one owns stay above the new window.
  for (auto& [h, other] : surfaces_) {
    Window owner = 0;
    if (h != surface && XGetTransientForHint(display, other.window, &owner) && owner == old.window)
      XSetTransientForHint(display, other.window, f.window);
  }
  f.bounding = std::move(old.bounding);
  f.input = std::move(old.input);
  f.useColorKey = old.useColorKey;
  f.key = old.key;
  f.shown = std::move(old.shown);
  pixels_.ApplyShape(f);
  if (old.acceptsDrops) AcceptDrops(surface, true);
  if (old.mapped) {
    f.mapped = true;
    XMapWindow(display, f.window);
    RaiseInOrder();
    pixels_.ShowAllAgain(f);
    // Also when a window manager has not yet granted the keyboard the old window was asked for:
    // the old window's request goes with it.
    if (focus == old.window || input_.KeyboardMeantFor(surface)) input_.SetInputFocus(surface);
  }
  input_.MoveGrab(old.window, surface);
  pixels_.Release(old);
  input_.CloseInputContext(old);
  XDestroyWindow(display, old.window);
  XSync(display, False);
  c_.NoteQueued();
}

void X11Surfaces::SetOwner(HWND surface, HWND owner) {
  X11Surface* f = Find(surface);
  if (!f) return;
  // A window manager keeps a transient window above the window it is transient for.
  X11Surface* o = owner ? Find(owner) : nullptr;
  if (o) XSetTransientForHint(c_.XDisplay(), f->window, o->window);
  else XDeleteProperty(c_.XDisplay(), f->window, XA_WM_TRANSIENT_FOR);
  XFlush(c_.XDisplay());
}

void X11Surfaces::SetTitle(HWND surface, const std::u16string& title) {
  X11Surface* f = Find(surface);
  if (!f) return;
  std::string utf8 = ToUtf8(title);
  XChangeProperty(c_.XDisplay(), f->window, c_.AtomOf(kAtomNetWmName), c_.AtomOf(kAtomUtf8String), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  // WM_NAME for window managers that read only that: Latin-1 where it fits, compound text where that
  // holds every character, UTF-8 otherwise (an en dash, say), so that no character is lost.
  unsigned long type = 0;
  std::vector<BYTE> name;
  if (!X11IccText(c_, utf8, false, type, name)) {
    type = c_.AtomOf(kAtomUtf8String);
    name.assign(utf8.begin(), utf8.end());
  }
  XChangeProperty(c_.XDisplay(), f->window, XA_WM_NAME, type, 8, PropModeReplace, name.data(),
                  static_cast<int>(name.size()));
  XFlush(c_.XDisplay());
  c_.NoteQueued();
}

void X11Surfaces::SetIcon(HWND surface, const PixelImage* argb) {
  X11Surface* f = Find(surface);
  if (!f) return;
  if (!argb || argb->width <= 0 || argb->height <= 0) {
    XDeleteProperty(c_.XDisplay(), f->window, c_.AtomOf(kAtomNetWmIcon));
  } else {
    // Width, height, then the pixels as 0xAARRGGBB, one per 32-bit item.
    std::vector<long> data;
    data.reserve(2 + argb->pixels.size());
    data.push_back(argb->width);
    data.push_back(argb->height);
    for (std::uint32_t p : argb->pixels) data.push_back(static_cast<long>(p));
    c_.SetCardinals(f->window, c_.AtomOf(kAtomNetWmIcon), data.data(), static_cast<int>(data.size()));
  }
  XFlush(c_.XDisplay());
}

void X11Surfaces::AcceptDrops(HWND surface, bool accept) {
  X11Surface* f = Find(surface);
  if (!f) return;
  f->acceptsDrops = accept;
  dnd_.SetAware(f->window, accept);
}

void X11Surfaces::SetStrut(HWND surface, const RECT* reserved, SIZE screen) {
  X11Surface* found = Find(surface);
  if (!found) return;
  Display* display = c_.XDisplay();
  Window w = found->window;
  const bool wasDock = struts_.count(surface) != 0;
  // Window managers read the window type when they map a window: a shown window that becomes a
  // dock, or stops being one, is shown again as a new X window, as is one that stops or starts
  // being override-redirect.
  auto retype = [&] {
    X11Surface& f = surfaces_.at(surface);
    const bool overrideRedirect = WantsOverrideRedirect(surface, f.style, f.exStyle);
    const bool dock = struts_.count(surface) != 0;
    if (overrideRedirect != f.overrideRedirect || (f.mapped && !f.overrideRedirect && dock != wasDock))
      MoveToNewWindow(surface);
    else
      ApplyHints(f);
  };
  if (!reserved) {
    struts_.erase(surface);
    XDeleteProperty(display, w, c_.AtomOf(kAtomNetStrutPartial));
    XDeleteProperty(display, w, c_.AtomOf(kAtomNetStrut));
    retype();
    XFlush(display);
    return;
  }
  struts_[surface] = *reserved;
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
  c_.SetCardinals(w, c_.AtomOf(kAtomNetStrutPartial), strut, 12);
  c_.SetCardinals(w, c_.AtomOf(kAtomNetStrut), strut, 4);
  retype();
  XFlush(display);
}

bool X11Surfaces::Exposed(HWND surface, const RECT& exposed, bool last, RECT& series) {
  X11Surface& f = surfaces_[surface];
  RECT r = exposed;
  if (f.exposed.left < f.exposed.right)
    r = RECT{std::min(r.left, f.exposed.left), std::min(r.top, f.exposed.top), std::max(r.right, f.exposed.right),
             std::max(r.bottom, f.exposed.bottom)};
  f.exposed = r;
  if (!last) return false;
  f.exposed = RECT{};
  series = r;
  return true;
}

void X11Surfaces::FollowDesktop(const RawEvent& change) {
  X11Surface* f = Find(change.surface);
  if (!f) return;
  switch (change.kind) {
    case RawEventKind::SurfaceConfigured:
      f->rect = RECT{change.x, change.y, change.x + change.width, change.y + change.height};
      break;
    case RawEventKind::SurfaceMinimized:
      f->mapped = false;
      f->iconic = true;
      input_.ReleaseGrabOf(f->window);
      pixels_.Forget(*f);
      break;
    case RawEventKind::SurfaceRestored:
      f->mapped = true;
      f->iconic = false;
      break;
    default: break;
  }
}

}  // namespace zurerer::window
