// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11Tray.h"

#include <algorithm>

#include "platform/base/WideString.h"
#include "platform/window/x11/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The event type's name is also one of our raw event kinds.
constexpr int kX11TrayExposeEvent = Expose;
#undef Expose

namespace zurerer::window {

// Asks the tray host to take an icon window in.
void X11Tray::Dock(unsigned long icon, unsigned long manager) {
  XEvent dock{};
  dock.xclient.type = ClientMessage;
  dock.xclient.window = manager;
  dock.xclient.message_type = c_.AtomOf(kAtomTrayOpcode);
  dock.xclient.format = 32;
  dock.xclient.data.l[0] = CurrentTime;
  dock.xclient.data.l[1] = 0;  // SYSTEM_TRAY_REQUEST_DOCK
  dock.xclient.data.l[2] = static_cast<long>(icon);
  XSendEvent(c_.XDisplay(), manager, False, NoEventMask, &dock);
}

unsigned long X11Tray::Manager() { return XGetSelectionOwner(c_.XDisplay(), c_.AtomOf(kAtomTraySelection)); }

bool X11Tray::Available() { return Manager() != None; }

// A tray host that starts (again) announces itself on the root: every icon we show docks in it.
// One that ends hands our icon windows back to the root, mapped: they stay out of sight until the
// next host takes them in.
bool X11Tray::HostEvent(XEvent& ev) {
  if (ev.type == ClientMessage && ev.xclient.window == c_.Root()) {
    if (ev.xclient.message_type != c_.AtomOf(kAtomManager) ||
        static_cast<Atom>(ev.xclient.data.l[1]) != c_.AtomOf(kAtomTraySelection))
      return false;
    // An icon already sent to this host waits for it: asked twice, a host may take it in and
    // then drop it.
    Window manager = static_cast<Window>(ev.xclient.data.l[2]);
    for (Icon& icon : icons_)
      if (icon.dockedTo != manager) {
        Dock(icon.window, manager);
        icon.dockedTo = manager;
      }
    XFlush(c_.XDisplay());
    return true;
  }
  if (ev.type == ReparentNotify && ev.xreparent.parent == c_.Root()) {
    for (Icon& icon : icons_)
      if (icon.window == ev.xreparent.window) {
        icon.dockedTo = 0;
        XUnmapWindow(c_.XDisplay(), icon.window);
        XFlush(c_.XDisplay());
        return true;
      }
  }
  return false;
}

// Paints a tray icon's picture centred in its window, leaving the see-through pixels to the tray's
// own background (the window's background is its parent's).
void X11Tray::Paint(const Icon& icon) {
  Display* display = c_.XDisplay();
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display, icon.window, &a) || a.map_state != IsViewable) return;
  XClearWindow(display, icon.window);
  const PixelImage& p = icon.argb;
  if (p.width <= 0 || p.height <= 0) return;
  const int x0 = (a.width - p.width) / 2, y0 = (a.height - p.height) / 2;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      std::uint32_t px = p.pixels[static_cast<std::size_t>(y) * p.width + x];
      if ((px >> 24) < 128) continue;
      XSetForeground(display, c_.Gc(), px & 0xFFFFFF);
      XDrawPoint(display, icon.window, c_.Gc(), x0 + x, y0 + y);
    }
}

bool X11Tray::Handle(XEvent& ev, std::vector<RawEvent>& out) {
  if (HostEvent(ev)) return true;
  auto found = std::find_if(icons_.begin(), icons_.end(), [&](const Icon& i) { return i.window == ev.xany.window; });
  if (found == icons_.end()) return false;
  const Icon& icon = *found;
  switch (ev.type) {
    case kX11TrayExposeEvent:
      if (ev.xexpose.count == 0) Paint(icon);
      break;
    case MapNotify:
    case ConfigureNotify: Paint(icon); break;
    case ButtonPress:
    case ButtonRelease: {
      if (ev.xbutton.button != Button1 && ev.xbutton.button != Button3) break;
      RawEvent e;
      e.kind = ev.type == ButtonPress ? RawEventKind::TrayButtonDown : RawEventKind::TrayButtonUp;
      e.surface = icon.owner;
      e.key = static_cast<int>(icon.id);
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

bool X11Tray::Show(HWND owner, UINT id, const PixelImage& argb, const std::u16string& tip) {
  Display* display = c_.XDisplay();
  const std::string utf8 = ToUtf8(tip);
  auto setTip = [&](Window window) {
    XChangeProperty(display, window, c_.AtomOf(kAtomNetWmName), c_.AtomOf(kAtomUtf8String), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  };
  for (Icon& icon : icons_)
    if (icon.owner == owner && icon.id == id) {
      icon.argb = argb;
      setTip(icon.window);
      Paint(icon);
      XFlush(display);
      return true;
    }
  Window manager = Manager();
  if (manager == None) return false;
  Icon icon{owner, id, 0, argb};
  XSetWindowAttributes a{};
  a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
  a.background_pixmap = ParentRelative;
  const int size = std::max({argb.width, argb.height, 16});
  icon.window = XCreateWindow(display, c_.Root(), 0, 0, static_cast<unsigned>(size), static_cast<unsigned>(size), 0,
                              CopyFromParent, InputOutput, CopyFromParent, CWEventMask | CWBackPixmap, &a);
  // A tray host sizes the slot from the icon window's size hints.
  XSizeHints hints{};
  hints.flags = PMinSize | PBaseSize;
  hints.min_width = hints.min_height = hints.base_width = hints.base_height = size;
  XSetWMNormalHints(display, icon.window, &hints);
  setTip(icon.window);
  // XEmbed version 0, mapped once the tray has taken it in.
  long info[2] = {0, 1};
  XChangeProperty(display, icon.window, c_.AtomOf(kAtomXembedInfo), c_.AtomOf(kAtomXembedInfo), 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(info), 2);
  Dock(icon.window, manager);
  icon.dockedTo = manager;
  XFlush(display);
  icons_.push_back(icon);
  c_.NoteQueued();
  return true;
}

void X11Tray::Remove(HWND owner, UINT id) {
  for (auto it = icons_.begin(); it != icons_.end(); ++it)
    if (it->owner == owner && it->id == id) {
      XDestroyWindow(c_.XDisplay(), it->window);
      icons_.erase(it);
      XFlush(c_.XDisplay());
      return;
    }
}

}  // namespace zurerer::window
