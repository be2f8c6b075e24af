// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11Backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/window/x11/X11Clipboard.h"
#include "platform/window/x11/X11Connection.h"
#include "platform/window/x11/X11Cursors.h"
#include "platform/window/x11/X11DesktopWatch.h"
#include "platform/window/x11/X11Dnd.h"
#include "platform/window/x11/X11Input.h"
#include "platform/window/x11/X11Screen.h"
#include "platform/window/x11/X11SurfacePixels.h"
#include "platform/window/x11/X11Surfaces.h"
#include "platform/window/x11/X11Tray.h"

#include <X11/Xlib.h>

// The event type's name is also one of our raw event kinds.
constexpr int kX11ExposeEvent = Expose;
#undef Expose

namespace zurerer::window {

// The components, each owning its own state. They are made in this order and end in the reverse
// one: the windows go before the input method, the cursor and the connection they were made with. A
// component may hold a reference to one made after it; it uses it only once all are made.
struct X11Components {
  // Members are built in their declaration order, not the order written here, so the connection is
  // moved in first and every later member can be handed it.
  explicit X11Components(std::unique_ptr<X11Connection> c)
      : connection(std::move(c)),
        clipboard(*connection),
        dnd(connection->XDisplay(), clipboard.Reader()),
        watch(connection->XDisplay(), connection->Root()),
        cursors(*connection, surfaces),
        input(*connection, surfaces, cursors, watch),
        pixels(*connection),
        surfaces(*connection, watch, dnd, pixels, input, cursors),
        screen(*connection, surfaces, pixels),
        tray(*connection) {
    // The event loop's one descriptor also becomes ready when the desktop watch's timer fires, so
    // timed work runs without a separate wait.
    connection->WatchDescriptor(watch.TimerDescriptor());
  }

  // Declared first, so it is made first and destroyed last, after every component that uses its
  // display.
  std::unique_ptr<X11Connection> connection;
  X11Clipboard clipboard;
  X11Dnd dnd;
  X11DesktopWatch watch;
  X11Cursors cursors;
  X11Input input;
  X11SurfacePixels pixels;
  X11Surfaces surfaces;
  X11Screen screen;
  X11Tray tray;
};

namespace {

// Hands one event of the connection to the component it belongs to.
void X11Dispatch(X11Components& p, XEvent& ev, std::vector<RawEvent>& out) {
  // Events taken as global input go no further. A keyboard mapping change only refreshes Xlib's
  // own key tables.
  if (p.input.TranslateGlobal(ev, out)) return;
  if (ev.type == MappingNotify) {
    XRefreshKeyboardMapping(&ev.xmapping);
    return;
  }
  // The desktop watch sees every remaining event, including those the tray or clipboard take next.
  p.watch.Note(ev);
  if (p.tray.Handle(ev, out) || p.clipboard.Handle(ev)) return;
  // Events for windows that are not our surfaces, such as the clipboard's hidden window, end here.
  HWND surface = p.surfaces.SurfaceOf(ev.xany.window);
  if (!surface) return;
  if (ev.type == kX11ExposeEvent) {
    // A series of exposes is reported once, as the bounds of its rectangles.
    RECT series;
    // X gives origin and size; the RECT keeps exclusive right and bottom edges. For example, x 10
    // and width 5 give left 10 and right 15.
    const RECT r{ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width, ev.xexpose.y + ev.xexpose.height};
    // A count of 0 marks the series' last rectangle. Only when Exposed answers true does series
    // hold the bounds to report.
    if (!p.surfaces.Exposed(surface, r, ev.xexpose.count == 0, series)) return;
    RawEvent e;
    e.kind = RawEventKind::Expose;
    e.surface = surface;
    e.x = series.left;
    e.y = series.top;
    // Bounds {10,20,40,60} give width 30 and height 40.
    e.width = series.right - series.left;
    e.height = series.bottom - series.top;
    out.push_back(e);
    return;
  }
  if (ev.type == ClientMessage) {
    // Drag-and-drop messages go to dnd first. Of the rest, only a 32-bit WM_PROTOCOLS message
    // carrying WM_DELETE_WINDOW becomes a close request; any other client message is dropped.
    if (p.dnd.Handle(ev, ev.xany.window, surface, out)) return;
    if (ev.xclient.message_type != p.connection->AtomOf(kAtomWmProtocols) || ev.xclient.format != 32 ||
        static_cast<Atom>(ev.xclient.data.l[0]) != p.connection->AtomOf(kAtomWmDeleteWindow))
      return;
    RawEvent e;
    e.kind = RawEventKind::CloseRequest;
    e.surface = surface;
    out.push_back(e);
    return;
  }
  // Whatever else reaches a surface is treated as core keyboard or pointer input.
  p.input.TranslateCore(ev, surface, out);
}

}  // namespace

// When the connection cannot be made, error holds the reason from X11Connection::Open and no
// components are built.
std::unique_ptr<X11Backend> X11Backend::Open(std::string& error) {
  std::unique_ptr<X11Connection> connection = X11Connection::Open(error);
  if (!connection) return nullptr;
  return std::unique_ptr<X11Backend>(new X11Backend(std::make_unique<X11Components>(std::move(connection))));
}

std::unique_ptr<X11Backend> X11Backend::OpenOrExit() {
  std::string error;
  std::unique_ptr<X11Backend> backend = Open(error);
  if (!backend) {
    // The reason from Open is printed before the process ends with status 3.
    std::fprintf(stderr, "zurerer: %s; an X11 session with XInput2 is needed.\n", error.c_str());
    std::exit(3);
  }
  return backend;
}

X11Backend::X11Backend(std::unique_ptr<X11Components> components) : p_(std::move(components)) {}

X11Backend::~X11Backend() = default;

SIZE X11Backend::ScreenSize() { return p_->screen.Size(); }
RECT X11Backend::WorkArea() { return p_->screen.WorkArea(); }
PixelImage X11Backend::CaptureScreen(const RECT& screenRect, const std::vector<HWND>& leaveOut) {
  return p_->screen.Capture(screenRect, leaveOut);
}

// Asking about the compositor may wait on the server. NoteQueued then keeps the event descriptor
// readable for any events Xlib read meanwhile.
bool X11Backend::CompositorRunning() {
  const bool runs = p_->connection->CompositorRunning();
  p_->connection->NoteQueued();
  return runs;
}

void X11Backend::CreateSurface(HWND surface, const RECT& screenRect, DWORD style, DWORD exStyle) {
  p_->surfaces.Create(surface, screenRect, style, exStyle);
}
void X11Backend::DestroySurface(HWND surface) { p_->surfaces.Destroy(surface); }
void X11Backend::SetSurfaceGeometry(HWND surface, const RECT& screenRect) {
  p_->surfaces.SetGeometry(surface, screenRect);
}
void X11Backend::RestackSurfaces(const std::vector<HWND>& frontToBack) { p_->surfaces.Restack(frontToBack); }
void X11Backend::MapSurface(HWND surface) { p_->surfaces.Map(surface); }
void X11Backend::UnmapSurface(HWND surface) { p_->surfaces.Unmap(surface); }
void X11Backend::IconifySurface(HWND surface) { p_->surfaces.Iconify(surface); }
void X11Backend::SetSurfaceHints(HWND surface, bool topmost, bool toolWindow) {
  p_->surfaces.SetHints(surface, topmost, toolWindow);
}
void X11Backend::SetSurfaceStyle(HWND surface, DWORD style, DWORD exStyle) {
  p_->surfaces.SetStyle(surface, style, exStyle);
}
void X11Backend::SetSurfaceOwner(HWND surface, HWND owner) { p_->surfaces.SetOwner(surface, owner); }
void X11Backend::SetSurfaceTitle(HWND surface, const std::u16string& title) { p_->surfaces.SetTitle(surface, title); }
void X11Backend::SetSurfaceIcon(HWND surface, const PixelImage* argb) { p_->surfaces.SetIcon(surface, argb); }
void X11Backend::AcceptDrops(HWND surface, bool accept) { p_->surfaces.AcceptDrops(surface, accept); }
void X11Backend::SetStrut(HWND surface, const RECT* reserved) {
  // An unknown surface is ignored. A null reserved clears the strut and passes an empty size;
  // otherwise the whole screen size is passed.
  if (!p_->surfaces.Find(surface)) return;
  p_->surfaces.SetStrut(surface, reserved, reserved ? p_->screen.Size() : SIZE{});
}

void X11Backend::SetSurfaceShape(HWND surface, const ShapeMask& bounding, const ShapeMask& input) {
  // Find gives null for an unknown surface, so shape, layering and present requests for one do
  // nothing.
  if (X11Surface* f = p_->surfaces.Find(surface)) p_->pixels.SetShape(*f, bounding, input);
}
void X11Backend::SetSurfaceLayering(HWND surface, bool useAlpha, BYTE alpha, bool useColorKey, KeyPixel key) {
  if (X11Surface* f = p_->surfaces.Find(surface)) p_->pixels.SetLayering(*f, useAlpha, alpha, useColorKey, key.pixel);
}
void X11Backend::Present(HWND surface, const PixelImage& backBuffer, const std::vector<RECT>& damage) {
  if (X11Surface* f = p_->surfaces.Find(surface)) p_->pixels.Present(*f, backBuffer, damage);
}

void X11Backend::SetPointerLook(const PointerLook* look) { p_->cursors.SetLook(look); }
POINT X11Backend::PointerPosition() { return p_->input.PointerPosition(); }
void X11Backend::WarpPointer(POINT screenPoint) { p_->input.WarpPointer(screenPoint); }
void X11Backend::ConfinePointer(const RECT* screenRect) { p_->input.ConfinePointer(screenRect); }
void X11Backend::GrabPointer(HWND surface) { p_->input.GrabPointer(surface); }
void X11Backend::SetInputFocus(HWND surface) { p_->input.SetInputFocus(surface); }
void X11Backend::SubscribeGlobalInput(bool on) { p_->input.SubscribeGlobalInput(on); }
// Typed text is always reported, so callers need not build text from key events.
bool X11Backend::ReportsTypedText() { return true; }

void X11Backend::AnswerDrag(DWORD effect) { p_->dnd.Answer(effect); }

void X11Backend::ClaimClipboard() { p_->clipboard.Claim(); }
unsigned X11Backend::ClipboardGeneration() { return p_->clipboard.Generation(); }
bool X11Backend::ForeignClipboard() { return p_->clipboard.Foreign(); }
std::vector<std::string> X11Backend::ForeignClipboardTargets() { return p_->clipboard.ForeignTargets(); }
bool X11Backend::ReadForeignClipboard(const std::string& target, std::vector<BYTE>& bytes) {
  return p_->clipboard.ReadForeign(target, bytes);
}

bool X11Backend::TrayAvailable() { return p_->tray.Available(); }
bool X11Backend::ShowTrayIcon(HWND owner, UINT id, const PixelImage& argb, const std::u16string& tip) {
  return p_->tray.Show(owner, id, argb, tip);
}
void X11Backend::RemoveTrayIcon(HWND owner, UINT id) { p_->tray.Remove(owner, id); }

int X11Backend::EventDescriptor() { return p_->connection->EventDescriptor(); }

// Events posted by our own code come out before those from the server.
void X11Backend::TakeEvents(std::vector<RawEvent>& out) {
  X11Components& p = *p_;
  Display* display = p.connection->XDisplay();
  p.connection->TakePosted(out);
  // XPending may read more from the connection, so the loop drains everything already available.
  while (XPending(display)) {
    XEvent ev;
    XNextEvent(display, &ev);
    // Window 0 lets the input method filter for whichever window has focus; a filtered event is
    // dropped.
    if (XFilterEvent(&ev, 0)) continue;  // taken by the input method (a compose sequence, say)
    X11Dispatch(p, ev, out);
  }
  // The settled changes the desktop made to our windows, kept in our picture of the surfaces so that
  // the window system applying them asks nothing of the server.
  const std::size_t first = out.size();
  p.watch.Report(out);
  for (std::size_t i = first; i < out.size(); ++i) {
    p.surfaces.FollowDesktop(out[i]);
    p.input.FollowDesktop(out[i]);
  }
  // The loop and the watch's report may both talk to the server. Any events Xlib then holds must
  // keep the descriptor readable for the next wait.
  p.connection->NoteQueued();
}

unsigned long X11Backend::NativeWindow(HWND surface) const {
  const X11Surface* f = p_->surfaces.Find(surface);
  // 0 when the surface is unknown.
  return f ? f->window : 0;
}

// The count of large clipboard answers still being sent in pieces.
std::size_t X11Backend::ClipboardTransfersInProgress() const { return p_->clipboard.TransfersInProgress(); }

}  // namespace zurerer::window
