// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11Connection.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>

namespace zurerer::window {
namespace {

// Format-32 property data goes to Xlib as an array of long, so the reinterpret casts in
// SetCardinals and SetAtoms rely on this size match.
static_assert(sizeof(Atom) == sizeof(unsigned long) && sizeof(Window) == sizeof(unsigned long),
              "X ids are held as unsigned long outside the native files");

// Each name's position here is the index its atom gets in atoms_, since XInternAtoms in Open fills
// atoms_ in this order; the per-screen tray and compositor selections are interned separately.
const char* const kX11AtomNames[kAtomCount] = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_PID", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE",
    "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_DOCK", "_NET_ACTIVE_WINDOW", "_NET_WM_WINDOW_OPACITY",
    "_NET_WORKAREA", "_NET_CURRENT_DESKTOP", "_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT",
    "_MOTIF_WM_HINTS", "_NET_WM_NAME", "UTF8_STRING", "_NET_WM_ICON", "_NET_SYSTEM_TRAY_OPCODE", "_XEMBED_INFO",
    "CLIPBOARD", "TARGETS", "INCR", "MANAGER", "TIMESTAMP", "MULTIPLE", "TEXT", "COMPOUND_TEXT", "text/plain",
    "_ZURERER_TIME"};

// File-global: every connection shares it. The handler stores a code only when the error reaches
// the client, and 0 means none seen since ClearError.
int x11LastError = 0;
// Returning instead of calling Xlib's default handler, which prints and exits, lets a failed
// request leave only its code behind.
int X11ErrorHandler(Display*, XErrorEvent* e) {
  x11LastError = e->error_code;
  return 0;
}
// A lost connection cannot be resumed; _Exit ends the process without atexit handlers or static
// destructors.
int X11IoErrorHandler(Display*) {
  std::fputs("zurerer: the connection to the X server was lost\n", stderr);
  std::_Exit(1);
}

}  // namespace

std::unique_ptr<X11Connection> X11Connection::Open(std::string& error) {
  // DISPLAY may be unset; the error text then shows an empty name.
  const char* name = std::getenv("DISPLAY");
  Display* display = XOpenDisplay(name);
  if (!display) {
    error = std::string("cannot open the X display \"") + (name ? name : "") + "\"";
    return nullptr;
  }
  // major and minor go in as the XInput version we speak and come back as the server's.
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
  // Installed only once both extensions are present, and process-wide.
  XSetErrorHandler(X11ErrorHandler);
  XSetIOErrorHandler(X11IoErrorHandler);

  std::unique_ptr<X11Connection> c(new X11Connection);
  c->display_ = display;
  c->xiOpcode_ = opcode;
  c->screen_ = DefaultScreen(display);
  c->root_ = RootWindow(display, c->screen_);
  c->visual_ = DefaultVisual(display, c->screen_);
  c->depth_ = DefaultDepth(display, c->screen_);
  XInternAtoms(display, const_cast<char**>(kX11AtomNames), kAtomCount, False, c->atoms_);
  const std::string tray = "_NET_SYSTEM_TRAY_S" + std::to_string(c->screen_);
  c->atoms_[kAtomTraySelection] = XInternAtom(display, tray.c_str(), False);
  const std::string compositor = "_NET_WM_CM_S" + std::to_string(c->screen_);
  c->atoms_[kAtomCompositorSelection] = XInternAtom(display, compositor.c_str(), False);
  XVisualInfo argb;
  // A 32-bit TrueColor visual for windows with alpha; such windows need their own colormap.
  // Without one both stay at their defaults, and the destructor frees the colormap only if it was
  // made.
  if (XMatchVisualInfo(display, c->screen_, 32, TrueColor, &argb)) {
    c->argbVisual_ = argb.visual;
    c->argbColormap_ = XCreateColormap(display, c->root_, argb.visual, AllocNone);
  }
  c->gc_ = XCreateGC(display, c->root_, 0, nullptr);
  c->shmAvailable_ = XShmQueryExtension(display) != 0;
  // The completion event's number is the extension's event base plus ShmCompletion.
  if (c->shmAvailable_) c->shmCompletionEvent_ = XShmGetEventBase(display) + ShmCompletion;

  // One epoll set holds the X socket and the eventfd, so a single wait wakes for server input, for
  // events Xlib already queued and for posted events.
  c->epollFd_ = ::epoll_create1(EPOLL_CLOEXEC);
  c->queuedFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  c->WatchDescriptor(ConnectionNumber(display));
  c->WatchDescriptor(c->queuedFd_);
  return c;
}

X11Connection::~X11Connection() {
  XFreeGC(display_, gc_);
  if (argbColormap_) XFreeColormap(display_, argbColormap_);
  XCloseDisplay(display_);
  ::close(epollFd_);
  ::close(queuedFd_);
}

int X11Connection::LastError() { return x11LastError; }

void X11Connection::ClearError() { x11LastError = 0; }

SIZE X11Connection::DisplaySize() const {
  return SIZE{DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
}

bool X11Connection::CompositorRunning() const { return XGetSelectionOwner(display_, atoms_[kAtomCompositorSelection]) != 0; }

// A window manager owns the per-screen WM_Sn selection, for example WM_S0 on screen 0; the atom is
// interned on each call.
bool X11Connection::WindowManagerRunning() const {
  return XGetSelectionOwner(display_, XInternAtom(display_, ("WM_S" + std::to_string(screen_)).c_str(), False)) !=
         None;
}

void X11Connection::SetCardinals(unsigned long window, unsigned long property, const long* values, int count) const {
  XChangeProperty(display_, window, property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values), count);
}

void X11Connection::SetAtoms(unsigned long window, unsigned long property,
                             const std::vector<unsigned long>& values) const {
  XChangeProperty(display_, window, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

void X11Connection::WatchDescriptor(int fd) const {
  epoll_event in{};
  in.events = EPOLLIN;
  ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &in);
}

void X11Connection::NoteQueued() {
  // QueuedAlready looks only at Xlib's queue without reading the socket; events already read off
  // the socket leave it unreadable, so the eventfd stands in. queuedRaised_ keeps at most one
  // write outstanding until TakePosted.
  if (queuedRaised_ || XEventsQueued(display_, QueuedAlready) == 0) return;
  std::uint64_t one = 1;
  if (::write(queuedFd_, &one, sizeof(one)) == sizeof(one)) queuedRaised_ = true;
}

void X11Connection::Post(RawEvent event) {
  posted_.push_back(std::move(event));
  std::uint64_t one = 1;
  // Shares the eventfd with NoteQueued, so one wake covers both kinds of pending work.
  if (!queuedRaised_ && ::write(queuedFd_, &one, sizeof(one)) == sizeof(one)) queuedRaised_ = true;
}

void X11Connection::TakePosted(std::vector<RawEvent>& out) {
  std::uint64_t value = 0;
  if (queuedRaised_) {
    // Reading resets the eventfd counter to 0, so the descriptor stops being readable; it is read
    // only when raised because an empty nonblocking read fails.
    [[maybe_unused]] auto n = ::read(queuedFd_, &value, sizeof(value));
    queuedRaised_ = false;
  }
  // Posted events keep their order.
  for (RawEvent& e : posted_) out.push_back(std::move(e));
  posted_.clear();
}

}  // namespace zurerer::window
