/*
 * Runs a second X connection beside the program under test: it fakes input through XTest, reads
 * the screen, queries properties and the window tree, and plays other programs (a plain window, a
 * tray, a clipboard reader and owner, a pager or window manager sending requests). Every method
 * goes through the one XTestConnection that Open creates, which holds the display, the root and
 * the windows these roles create, so Open must succeed before any other call. Most calls end with
 * XSync, so the server has acted on them before the caller checks the result. The clipboard owner
 * alone runs on a thread with a second connection of its own, until StopClipboardOwner or the
 * destructor stops it. Reading our clipboard is split into a Begin call and repeated Done polls,
 * made while the caller pumps the program's loop.
 */
#include "tests/e2e/XTestClient.h"

#include "tests/e2e/PngFile.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

namespace e2e {

// State shared by all methods; the window and pixmap fields are 0 until the call that creates
// them.
struct XTestConnection {
  Display* display = nullptr;
  Window root = 0;
  // The other program's override-redirect window; 0 when none is shown, which TakeOtherClicks and
  // GrabPointerOnOtherWindow check.
  Window other = 0;
  // Button presses counted from the other window's event queue, reset whenever that window is
  // replaced or hidden.
  int otherClicks = 0;
  // The root background pixmap last published, kept so that the next SetRootColour can free it.
  Pixmap rootTile = 0;
  // 0 until StartTrayHost; TrayIcons returns an empty list while it is 0.
  Window tray = 0;
  // Reading our clipboard.
  Window reader = 0;
  // True between an INCR marker and the empty piece that ends the transfer; it makes
  // ClipboardReadDone skip waiting for SelectionNotify.
  bool readingIncr = false;
  // Pieces of an INCR transfer gathered so far.
  std::string readBytes;
  // Owning the clipboard on a thread with its own connection.
  std::thread owner;
  // Cleared by StopClipboardOwner; the owner thread checks it between its short polls.
  std::atomic<bool> ownerRunning{false};
  // Counts every SelectionRequest the owner thread saw, refused ones included.
  std::atomic<int> ownerRequests{0};
};

// XOpenDisplay(nullptr) connects to the server that the DISPLAY environment variable names.
bool XTestClient::Open(std::string& error) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    error = "no X display";
    return false;
  }
  int event = 0, err = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &event, &err, &major, &minor)) {
    XCloseDisplay(d);
    error = "no XTest extension";
    return false;
  }
  // c_ is created only once both checks pass, so a failed Open leaves the client without a
  // connection.
  c_ = std::make_unique<XTestConnection>();
  c_->display = d;
  c_->root = DefaultRootWindow(d);
  return true;
}

XTestClient::XTestClient() = default;

XTestClient::~XTestClient() {
  // The owner thread uses its own display, but it is joined before this connection closes so that
  // no thread outlives the client.
  if (c_) StopClipboardOwner();
  if (c_ && c_->display) XCloseDisplay(c_->display);
}

void XTestClient::MoveTo(int x, int y) {
  // A screen number of -1 makes XTest move the pointer on the screen it is on now.
  XTestFakeMotionEvent(c_->display, -1, x, y, CurrentTime);
  XSync(c_->display, False);
}

void XTestClient::Button(int button, bool down) {
  XTestFakeButtonEvent(c_->display, static_cast<unsigned>(button), down ? True : False, CurrentTime);
  XSync(c_->display, False);
}

void XTestClient::Click(int x, int y, int button) {
  // The pointer moves first so that the press and release land on (x, y).
  MoveTo(x, y);
  Button(button, true);
  Button(button, false);
}

void XTestClient::Key(const std::string& keysymName, bool down) {
  // The name becomes a key code through the server's current keyboard mapping, so the key is
  // whichever one types that symbol now.
  KeySym sym = XStringToKeysym(keysymName.c_str());
  KeyAt(XKeysymToKeycode(c_->display, sym), down);
}

void XTestClient::KeyAt(unsigned keycode, bool down) {
  XTestFakeKeyEvent(c_->display, keycode, down ? True : False, CurrentTime);
  XSync(c_->display, False);
}

std::vector<std::uint32_t> XTestClient::Grab(int x, int y, int width, int height) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height, 0);
  // Requests sent earlier (input, maps, paints) reach the server before the image is read.
  XSync(c_->display, False);
  XImage* image = XGetImage(c_->display, c_->root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  // When the image can't be read, the caller gets all zeros of the requested size.
  if (!image) return out;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      out[static_cast<std::size_t>(j) * width + i] = static_cast<std::uint32_t>(XGetPixel(image, i, j) & 0xFFFFFF);
  XDestroyImage(image);
  return out;
}

bool XTestClient::SaveScreen(const std::string& path) {
  int width = DisplayWidth(c_->display, DefaultScreen(c_->display));
  int height = DisplayHeight(c_->display, DefaultScreen(c_->display));
  // The whole default screen is read in one grab and written as a PNG of the same size.
  return WritePng(path, width, height, Grab(0, 0, width, height));
}

void XTestClient::ShowOtherWindow(int x, int y, int width, int height, std::uint32_t rgb) {
  Display* d = c_->display;
  // Only one other window exists at a time: showing it again replaces the previous one and resets
  // its click count.
  if (c_->other) XDestroyWindow(d, c_->other);
  c_->otherClicks = 0;
  XSetWindowAttributes a{};
  a.background_pixel = rgb;
  // ButtonPress feeds TakeOtherClicks; Exposure is selected with nothing in this file reading it.
  a.event_mask = ButtonPressMask | ExposureMask;
  // Override-redirect keeps a window manager from framing or moving the window, so it appears at
  // once, at exactly (x, y).
  a.override_redirect = True;
  c_->other = XCreateWindow(d, c_->root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask | CWOverrideRedirect,
                            &a);
  XMapRaised(d, c_->other);
  // The map is synced before focus is set, because X refuses focus on a window that is not yet
  // viewable.
  XSync(d, False);
  // RevertToParent hands the focus to the root once this window is destroyed; FocusLeftOtherWindow
  // does not count the root as having left.
  XSetInputFocus(d, c_->other, RevertToParent, CurrentTime);
  XSync(d, False);
}

int XTestClient::TakeOtherClicks() {
  if (!c_->other) return 0;
  XSync(c_->display, False);
  XEvent e;
  while (XCheckTypedWindowEvent(c_->display, c_->other, ButtonPress, &e)) ++c_->otherClicks;
  int n = c_->otherClicks;
  c_->otherClicks = 0;
  return n;
}

bool XTestClient::GrabPointerOnOtherWindow() {
  if (!c_->other) return false;
  // Only presses, releases and motion are grabbed, asynchronously, with no confinement and no
  // cursor change.
  const int result = XGrabPointer(c_->display, c_->other, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                  GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
  XSync(c_->display, False);
  return result == GrabSuccess;
}

void XTestClient::UngrabPointer() {
  XUngrabPointer(c_->display, CurrentTime);
  XSync(c_->display, False);
}

void XTestClient::HideOtherWindow() {
  if (!c_->other) return;
  // Destroying the window rather than unmapping it leaves the next ShowOtherWindow nothing to
  // reuse.
  XDestroyWindow(c_->display, c_->other);
  c_->other = 0;
  c_->otherClicks = 0;
  XSync(c_->display, False);
}

bool XTestClient::SelectionOwned(const std::string& selection) {
  // An owner exists when the server reports a window for the selection; the atom is created if it
  // does not exist yet.
  return XGetSelectionOwner(c_->display, XInternAtom(c_->display, selection.c_str(), False)) != None;
}

std::vector<std::uint32_t> XTestClient::CursorImage(int& width, int& height) {
  std::vector<std::uint32_t> out;
  width = height = 0;
  XFixesCursorImage* image = XFixesGetCursorImage(c_->display);
  if (!image) return out;
  width = image->width;
  height = image->height;
  // XFixes gives one unsigned long per pixel; each holds a 32-bit ARGB value, which is truncated
  // to 32 bits here.
  for (int i = 0; i < width * height; ++i) out.push_back(static_cast<std::uint32_t>(image->pixels[i]));
  XFree(image);
  return out;
}

void XTestClient::StartTrayHost(int x, int y) {
  Display* d = c_->display;
  XSetWindowAttributes a{};
  // The tray is 240 wide, room for ten 24x24 icons side by side.
  a.background_pixel = 0x808080;
  a.override_redirect = True;
  c_->tray = XCreateWindow(d, c_->root, x, y, 240, 24, 0, CopyFromParent, InputOutput, CopyFromParent,
                           CWBackPixel | CWOverrideRedirect, &a);
  XMapRaised(d, c_->tray);
  Atom selection = XInternAtom(d, "_NET_SYSTEM_TRAY_S0", False);
  // Owning _NET_SYSTEM_TRAY_S0 makes icon programs send their dock requests to this window.
  XSetSelectionOwner(d, selection, c_->tray, CurrentTime);
  XSync(d, False);
}

std::vector<unsigned long> XTestClient::TrayIcons() {
  Display* d = c_->display;
  std::vector<unsigned long> icons;
  if (!c_->tray) return icons;
  XSync(d, False);
  Atom opcode = XInternAtom(d, "_NET_SYSTEM_TRAY_OPCODE", False);
  XEvent e;
  // Dock requests are sent to the tray with no event mask, which delivers them to this client, its
  // creator, whatever mask the window has.
  while (XCheckTypedWindowEvent(d, c_->tray, ClientMessage, &e)) {
    // Only system-tray opcode messages with opcode 0 (a dock request) are handled; data.l[2]
    // carries the icon window.
    if (e.xclient.message_type != opcode || e.xclient.data.l[1] != 0) continue;
    Window icon = static_cast<Window>(e.xclient.data.l[2]);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // The number of icons already docked sets the new icon's place: the first goes at x 0, the
    // second at x 24, and so on.
    XQueryTree(d, c_->tray, &root, &parent, &children, &count);
    if (children) XFree(children);
    XReparentWindow(d, icon, c_->tray, static_cast<int>(24 * count), 0);
    XResizeWindow(d, icon, 24, 24);
    XMapWindow(d, icon);
  }
  XSync(d, False);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  // The answer is the tray's children after the docking, in the stacking order that XQueryTree
  // gives.
  if (XQueryTree(d, c_->tray, &root, &parent, &children, &count) && children) {
    icons.assign(children, children + count);
    XFree(children);
  }
  return icons;
}

bool XTestClient::WindowManagerMapsWindows() {
  Display* d = c_->display;
  // A plain window that is not override-redirect, so a window manager holding the root's redirect
  // gets its map request.
  Window probe = XCreateSimpleWindow(d, c_->root, 0, 0, 10, 10, 0, 0, 0);
  bool shown = false;
  // A manager that is still starting may drop a map request: ask again now and then.
  for (int i = 0; i < 250 && !shown; ++i) {
    if (i % 10 == 0) {
      // Unmapping first makes the next map a fresh request, even if an earlier one was dropped.
      XUnmapWindow(d, probe);
      XMapWindow(d, probe);
      XSync(d, False);
    }
    XWindowAttributes a{};
    XGetWindowAttributes(d, probe, &a);
    // The probe counts as shown once the server reports it viewable.
    shown = a.map_state == IsViewable;
    if (!shown) ::usleep(20000);
  }
  XDestroyWindow(d, probe);
  XSync(d, False);
  return shown;
}

void XTestClient::BeginClipboardRead(const std::string& target) {
  Display* d = c_->display;
  // The reader window is made once and reused; PropertyChangeMask lets INCR pieces be seen as new
  // property values.
  if (!c_->reader) {
    XSetWindowAttributes a{};
    a.event_mask = PropertyChangeMask;
    c_->reader = XCreateWindow(d, c_->root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &a);
  }
  c_->readingIncr = false;
  c_->readBytes.clear();
  Atom property = XInternAtom(d, "E2E_PASTE", False);
  // A value left from an earlier read is deleted, so it can't be taken for the answer.
  XDeleteProperty(d, c_->reader, property);
  // The clipboard owner is asked to write the data for this target into E2E_PASTE on the reader;
  // it answers with SelectionNotify.
  XConvertSelection(d, XInternAtom(d, "CLIPBOARD", False), XInternAtom(d, target.c_str(), False), property,
                    c_->reader, CurrentTime);
  XSync(d, False);
}

namespace {

// Takes (and deletes) a property as bytes: 8-bit data as it is, atoms and numbers as 4 bytes each.
std::string TakeProperty(Display* d, Window w, Atom property, Atom& type) {
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string out;
  // Passing True deletes the property as it is read, and for an INCR transfer that deletion asks
  // the owner for the next piece. The length is counted in 32-bit units.
  if (XGetWindowProperty(d, w, property, 0, 0x7FFFFFF, True, AnyPropertyType, &type, &format, &count, &after,
                         &data) != Success || !data)
    return out;
  // Format 8 is copied byte for byte; other formats than 8 and 32 give an empty string.
  if (format == 8) out.assign(reinterpret_cast<char*>(data), count);
  if (format == 32)
    for (unsigned long i = 0; i < count; ++i) {
      // Xlib hands format-32 data to the client as an array of long, even where long is 8 bytes
      // wide, so each item is narrowed to 4 bytes in native order.
      std::uint32_t v = static_cast<std::uint32_t>(reinterpret_cast<long*>(data)[i]);
      out.append(reinterpret_cast<const char*>(&v), 4);
    }
  XFree(data);
  return out;
}

}  // namespace

bool XTestClient::ClipboardReadDone(std::string& bytes, bool& refused) {
  Display* d = c_->display;
  bytes.clear();
  refused = false;
  Atom property = XInternAtom(d, "E2E_PASTE", False);
  XSync(d, False);
  XEvent e;
  // The first answer is a SelectionNotify; once an INCR has begun, only property changes matter.
  if (!c_->readingIncr) {
    if (!XCheckTypedWindowEvent(d, c_->reader, SelectionNotify, &e)) return false;
    // A None property is the owner's refusal of the target: not done, with refused set.
    if (e.xselection.property == None) {
      refused = true;
      return false;
    }
    Atom type = None;
    std::string first = TakeProperty(d, c_->reader, property, type);
    // A value that is not an INCR marker is the whole answer.
    if (type != XInternAtom(d, "INCR", False)) {
      bytes = first;
      return true;
    }
    c_->readingIncr = true;  // the pieces follow as new values of the property
  }
  // Each new value of E2E_PASTE is one piece; taking it deletes it, which asks the owner for the
  // next.
  while (XCheckTypedWindowEvent(d, c_->reader, PropertyNotify, &e)) {
    if (e.xproperty.atom != property || e.xproperty.state != PropertyNewValue) continue;
    Atom type = None;
    std::string piece = TakeProperty(d, c_->reader, property, type);
    // A notify whose value was already taken and deleted by the time it was read gives type None
    // and is skipped.
    if (type == None) continue;  // a value already taken (the INCR marker)
    // An empty piece marks the end of an INCR transfer. With 150000 bytes in 64 KiB pieces, the
    // pieces arrive as 65536, 65536 and 18928 bytes, then the empty one ends the read.
    if (piece.empty()) {
      c_->readingIncr = false;
      bytes = c_->readBytes;
      return true;
    }
    c_->readBytes += piece;
  }
  XSync(d, False);
  return false;
}

void XTestClient::BeginClipboardReadMany(const std::vector<std::string>& targets) {
  Display* d = c_->display;
  if (!c_->reader) {
    XSetWindowAttributes a{};
    a.event_mask = PropertyChangeMask;
    c_->reader = XCreateWindow(d, c_->root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &a);
  }
  c_->readingIncr = false;
  c_->readBytes.clear();
  std::vector<long> pairs;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // Target i's answer goes to its own property E2E_MANY_i, deleted first so a target the owner
    // never writes reads as "".
    Atom result = XInternAtom(d, ("E2E_MANY_" + std::to_string(i)).c_str(), False);
    XDeleteProperty(d, c_->reader, result);
    // The pairs alternate target and result property. For {"UTF8_STRING", "TARGETS"} they are
    // UTF8_STRING, E2E_MANY_0, TARGETS, E2E_MANY_1.
    pairs.push_back(static_cast<long>(XInternAtom(d, targets[i].c_str(), False)));
    pairs.push_back(static_cast<long>(result));
  }
  Atom property = XInternAtom(d, "E2E_PASTE", False);
  // MULTIPLE reads its (target, property) pairs from the property named in the request, as
  // ATOM_PAIR data of format 32.
  XChangeProperty(d, c_->reader, property, XInternAtom(d, "ATOM_PAIR", False), 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
  // ClipboardReadDone then sees the SelectionNotify; the single-target property there holds the
  // pair list and not the data.
  XConvertSelection(d, XInternAtom(d, "CLIPBOARD", False), XInternAtom(d, "MULTIPLE", False), property, c_->reader,
                    CurrentTime);
  XSync(d, False);
}

std::vector<std::string> XTestClient::ClipboardManyResults(std::size_t count) {
  Display* d = c_->display;
  std::vector<std::string> results;
  for (std::size_t i = 0; i < count; ++i) {
    Atom type = None;
    Atom result = XInternAtom(d, ("E2E_MANY_" + std::to_string(i)).c_str(), False);
    // Each property is taken and deleted; a type the owner refused or never wrote gives an empty
    // string.
    results.push_back(TakeProperty(d, c_->reader, result, type));
  }
  return results;
}

void XTestClient::StartClipboardOwner(const std::string& utf8) {
  // A running owner is stopped first, so at most one owner thread exists.
  StopClipboardOwner();
  // The thread gets its own connection and never touches c_->display, which the caller's thread
  // goes on using.
  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  Window root = DefaultRootWindow(d);
  // An input-only 1x1 window off screen is enough to own a selection.
  Window w = XCreateWindow(d, root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
  Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  XSetSelectionOwner(d, clipboard, w, CurrentTime);
  XSync(d, False);
  c_->ownerRunning = true;
  c_->ownerRequests = 0;
  // The text is captured by value, so the thread keeps its own copy whatever becomes of the
  // caller's string.
  c_->owner = std::thread([this, d, w, clipboard, utf8] {
    const Atom targets = XInternAtom(d, "TARGETS", False), text = XInternAtom(d, "UTF8_STRING", False);
    const Atom incr = XInternAtom(d, "INCR", False);
    // Text longer than 64 KiB goes by INCR in 64 KiB pieces; shorter text goes in one property.
    constexpr std::size_t kPiece = 64 * 1024;
    struct Transfer {
      Window requestor;
      Atom property;
      std::size_t offset;
    };
    // INCR transfers in progress, one per requestor window and property, with the offset of the
    // next piece.
    std::vector<Transfer> transfers;
    while (c_->ownerRunning) {
      // All queued events are handled before the thread waits again.
      while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == SelectionRequest) {
          ++c_->ownerRequests;
          const XSelectionRequestEvent& r = e.xselectionrequest;
          // The reply starts with property None, which is a refusal; it is filled in only for a
          // target that gets served.
          XSelectionEvent reply{SelectionNotify, 0, True, d, r.requestor, r.selection, r.target, None, r.time};
          if (r.selection == clipboard && r.target == targets) {
            // TARGETS is answered with the two targets this owner serves.
            Atom offer[2] = {targets, text};
            XChangeProperty(d, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(offer), 2);
            reply.property = r.property;
          } else if (r.selection == clipboard && r.target == text) {
            if (utf8.size() > kPiece) {
              // The owner has to see the requestor delete the property, so it selects
              // PropertyChangeMask on a window that belongs to another client.
              XSelectInput(d, r.requestor, PropertyChangeMask);
              long size = static_cast<long>(utf8.size());
              // The INCR marker carries the total size in bytes; the pieces follow one deletion at
              // a time.
              XChangeProperty(d, r.requestor, r.property, incr, 32, PropModeReplace,
                              reinterpret_cast<unsigned char*>(&size), 1);
              transfers.push_back(Transfer{r.requestor, r.property, 0});
            } else {
              XChangeProperty(d, r.requestor, r.property, text, 8, PropModeReplace,
                              reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
            }
            reply.property = r.property;
          }
          XSendEvent(d, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        } else if (e.type == PropertyNotify && e.xproperty.state == PropertyDelete) {
          for (auto t = transfers.begin(); t != transfers.end(); ++t) {
            if (t->requestor != e.xproperty.window || t->property != e.xproperty.atom) continue;
            // Once the offset reaches the end, n is 0: an empty property is written, which ends
            // the transfer, and the entry is dropped.
            std::size_t n = std::min(kPiece, utf8.size() - t->offset);
            XChangeProperty(d, t->requestor, t->property, text, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(utf8.data() + t->offset), static_cast<int>(n));
            t->offset += n;
            // The loop stops right after the erase, so the removed entry is never reached again.
            if (n == 0) transfers.erase(t);
            break;
          }
        }
        // Flushing after each event sends replies and pieces out before the thread waits in poll.
        XFlush(d);
      }
      // Poll waits at most 5 ms for input, so a stop request is noticed within about that time.
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      ::poll(&p, 1, 5);
    }
    // The window and the connection are closed on the thread that used them, which releases the
    // selection.
    XDestroyWindow(d, w);
    XCloseDisplay(d);
  });
}

int XTestClient::ClipboardRequestsServed() const { return c_->ownerRequests; }

void XTestClient::StopClipboardOwner() {
  // Does nothing when no owner thread was started or it was already joined.
  if (!c_->owner.joinable()) return;
  c_->ownerRunning = false;
  c_->owner.join();
}

bool XTestClient::RootHasProperty(const std::string& property) {
  int count = 0;
  Atom* names = XListProperties(c_->display, c_->root, &count);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) {
    // Properties are compared by name, because the list holds atoms.
    char* name = XGetAtomName(c_->display, names[i]);
    found = name && property == name;
    if (name) XFree(name);
  }
  if (names) XFree(names);
  return found;
}

void XTestClient::SetRootColour(std::uint32_t rgb) {
  Display* d = c_->display;
  // A one-pixel tile, published the way desktop-background setters do, so a compositor (which
  // paints the root itself) shows the same colour as the bare server.
  Pixmap tile = XCreatePixmap(d, c_->root, 1, 1, static_cast<unsigned>(DefaultDepth(d, DefaultScreen(d))));
  GC gc = XCreateGC(d, tile, 0, nullptr);
  XSetForeground(d, gc, rgb);
  XFillRectangle(d, tile, gc, 0, 0, 1, 1);
  XFreeGC(d, gc);
  XSetWindowBackgroundPixmap(d, c_->root, tile);
  // Both root-pixmap properties point at the same one-pixel tile.
  for (const char* name : {"_XROOTPMAP_ID", "_XSETROOT_ID"})
    XChangeProperty(d, c_->root, XInternAtom(d, name, False), XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&tile), 1);
  // The old tile is freed only after the root and the properties point at the new one.
  if (c_->rootTile) XFreePixmap(d, c_->rootTile);
  c_->rootTile = tile;
  // Clearing repaints the root with the new background now.
  XClearWindow(d, c_->root);
  XSync(d, False);
}

}  // namespace e2e

namespace e2e {

std::vector<std::string> XTestClient::AtomsOf(unsigned long window, const std::string& property) {
  std::vector<std::string> out;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Atom name = XInternAtom(c_->display, property.c_str(), False);
  // Reads at most 64 atoms, and only from a property of type ATOM.
  if (XGetWindowProperty(c_->display, window, name, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) !=
          Success || !data)
    return out;
  for (unsigned long i = 0; i < count; ++i) {
    char* text = XGetAtomName(c_->display, reinterpret_cast<Atom*>(data)[i]);
    // An atom without a name gives an empty string, so positions still line up with the property.
    out.push_back(text ? text : "");
    if (text) XFree(text);
  }
  XFree(data);
  return out;
}

std::vector<long> XTestClient::NumbersOf(unsigned long window, const std::string& property) {
  std::vector<long> out;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Atom name = XInternAtom(c_->display, property.c_str(), False);
  // Any type is read, but only format-32 values are kept, at most 64 of them.
  if (XGetWindowProperty(c_->display, window, name, 0, 64, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) != Success || !data)
    return out;
  if (format == 32)
    for (unsigned long i = 0; i < count; ++i) out.push_back(reinterpret_cast<long*>(data)[i]);
  XFree(data);
  return out;
}

std::string XTestClient::ClassOf(unsigned long window) {
  XClassHint hint{};
  if (!XGetClassHint(c_->display, window, &hint)) return "";
  // Joined as "name/class", with a missing half left empty: res_name "foo" and res_class "Foo"
  // give "foo/Foo".
  std::string out = std::string(hint.res_name ? hint.res_name : "") + "/" + (hint.res_class ? hint.res_class : "");
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return out;
}

int XTestClient::DepthOf(unsigned long window) {
  XWindowAttributes attributes{};
  // 0 also stands for a window that could not be queried.
  return XGetWindowAttributes(c_->display, window, &attributes) ? attributes.depth : 0;
}

bool XTestClient::OverrideRedirectOf(unsigned long window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(c_->display, window, &attributes) && attributes.override_redirect;
}

std::string XTestClient::TextOf(unsigned long window, const std::string& property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Atom name = XInternAtom(c_->display, property.c_str(), False);
  // Reads up to 1024 longs (4096 bytes) of any type.
  if (XGetWindowProperty(c_->display, window, name, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) != Success || !data)
    return "";
  // Only format-8 data is returned; a property of another format reads as "".
  std::string out(reinterpret_cast<char*>(data), format == 8 ? count : 0);
  XFree(data);
  return out;
}

namespace {
// Declared here so PlaceOf can use it; it is defined in the unnamed namespace below, which is the
// same namespace in this file.
int XTestIgnoreErrors(Display*, XErrorEvent*);
}  // namespace

bool XTestClient::PlaceOf(unsigned long window, int& x, int& y, int& width, int& height) {
  Display* d = c_->display;
  // Errors are ignored while the window is queried, because it may already be gone.
  auto previous = XSetErrorHandler(XTestIgnoreErrors);
  XWindowAttributes a{};
  Window child = 0;
  // Translating (0, 0) to the root gives the window's place on screen, counting any window manager
  // frame it sits in.
  bool ok = XGetWindowAttributes(d, window, &a) && XTranslateCoordinates(d, window, c_->root, 0, 0, &x, &y, &child);
  // Syncing before the handler is restored makes any error from these requests arrive while they
  // are ignored.
  XSync(d, False);
  XSetErrorHandler(previous);
  // When the query failed the attributes stay zeroed, so width and height come back as 0.
  width = a.width;
  height = a.height;
  return ok;
}

void XTestClient::SendDeleteWindow(unsigned long window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  // WM_PROTOCOLS with WM_DELETE_WINDOW in data.l[0] is the close request that ICCCM window
  // managers send.
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(c_->display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(c_->display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With no event mask the message goes to the client that created the window.
  XSendEvent(c_->display, window, False, NoEventMask, &e);
  XSync(c_->display, False);
}

void XTestClient::PublishWorkArea(int x, int y, int width, int height) {
  // _NET_WORKAREA holds one x, y, width, height group per desktop; a single group covers desktop
  // 0.
  long area[4] = {x, y, width, height};
  XChangeProperty(c_->display, c_->root, XInternAtom(c_->display, "_NET_WORKAREA", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(area), 4);
  XSync(c_->display, False);
}

}  // namespace e2e

namespace e2e {
namespace {

// Windows may go away while we walk the tree: errors on them are ignored meanwhile.
int XTestIgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Every viewable window under top, depth first, that passes the test.
void XTestWalkShown(Display* d, Window top, const std::function<bool(Window)>& pass, std::vector<unsigned long>& out) {
  // Walks the tree from top, checking each child.
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, top, &root, &parent, &children, &count)) return;
  // The children are copied and the Xlib list freed before the recursion, so no list is held
  // across the calls below.
  std::vector<Window> below(children, children + count);
  if (children) XFree(children);
  for (Window w : below) {
    XWindowAttributes a{};
    // A window that is not viewable is skipped with its whole subtree, since nothing under it can
    // be viewable.
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) continue;
    // Windows come out depth first, each parent before its children, siblings in XQueryTree's
    // bottom-to-top stacking order.
    if (pass(w)) out.push_back(w);
    XTestWalkShown(d, w, pass, out);
  }
}

std::vector<unsigned long> XTestShownWindows(Display* d, Window root, const std::function<bool(Window)>& pass) {
  // Errors from earlier requests are handled by the previous handler before the ignoring one is
  // set.
  XSync(d, False);
  auto previous = XSetErrorHandler(XTestIgnoreErrors);
  std::vector<unsigned long> out;
  XTestWalkShown(d, root, pass, out);
  // Errors from the walk reach the ignoring handler before the previous one comes back.
  XSync(d, False);
  XSetErrorHandler(previous);
  return out;
}

// The keys (key code and level) that type a key symbol now.
bool XTestFindKey(Display* d, KeySym sym, KeyCode& code, int& level) {
  int low = 0, high = 0, perCode = 0;
  XDisplayKeycodes(d, &low, &high);
  KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(low), high - low + 1, &perCode);
  bool found = false;
  // Codes are searched from the lowest, only on levels 0 and 1, and the first match wins, level 0
  // before level 1 within a code. Level 1 means the key is typed with Shift.
  for (int k = 0; k <= high - low && !found; ++k)
    for (int l = 0; l < std::min(perCode, 2) && !found; ++l)
      if (map[k * perCode + l] == sym) {
        code = static_cast<KeyCode>(low + k);
        level = l;
        found = true;
      }
  XFree(map);
  return found;
}

// A key code with no symbols at all, bound to sym; 0 when there is none.
KeyCode XTestBindSpareKey(Display* d, KeySym sym) {
  int low = 0, high = 0, perCode = 0;
  XDisplayKeycodes(d, &low, &high);
  KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(low), high - low + 1, &perCode);
  KeyCode spare = 0;
  // Searched from the highest code down, for a code whose every level is NoSymbol.
  for (int k = high - low; k >= 0 && !spare; --k) {
    bool empty = true;
    for (int l = 0; l < perCode; ++l) empty = empty && map[k * perCode + l] == NoSymbol;
    if (empty) spare = static_cast<KeyCode>(low + k);
  }
  XFree(map);
  if (!spare) return 0;
  // The symbol goes on both levels, so the key types it with or without Shift, and XTestFindKey
  // finds it on level 0.
  KeySym both[2] = {sym, sym};
  XChangeKeyboardMapping(d, spare, 2, both, 1);
  XSync(d, False);
  return spare;
}

}  // namespace

std::vector<unsigned long> XTestClient::ShownWindowsTitled(const std::string& title) {
  return XTestShownWindows(c_->display, c_->root, [&](Window w) {
    std::string name = TextOf(w, "_NET_WM_NAME");
    if (name.empty()) name = TextOf(w, "WM_NAME");
    return name == title;
  });
}

std::vector<unsigned long> XTestClient::ShownWindowsOf(long pid) {
  return XTestShownWindows(c_->display, c_->root, [&](Window w) {
    std::vector<long> owner = NumbersOf(w, "_NET_WM_PID");
    return owner.size() == 1 && owner[0] == pid;
  });
}

namespace {

// Windows under top whose id has this base, at any depth.
int XTestCountWindows(Display* d, Window top, unsigned long mask, unsigned long base) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, top, &root, &parent, &children, &count)) return 0;
  std::vector<Window> below(children, children + count);
  if (children) XFree(children);
  int found = 0;
  // A window counts when its id with the mask bits cleared equals the base; its subtree is
  // searched as well, whether it matches or not.
  for (Window w : below) found += ((w & ~mask) == base ? 1 : 0) + XTestCountWindows(d, w, mask, base);
  return found;
}

}  // namespace

int XTestClient::WindowsOfClientOf(unsigned long window) {
  Display* d = c_->display;
  XSync(d, False);
  // Windows may vanish during the walk, so errors are ignored until the final sync.
  auto previous = XSetErrorHandler(XTestIgnoreErrors);
  XWindowAttributes a{};
  const bool there = XGetWindowAttributes(d, window, &a) != 0;
  // The bits that number one client's resources, as the server told us when we connected (the
  // connection keeps them after its resource base).
  const unsigned long mask = reinterpret_cast<_XPrivDisplay>(d)->private4;
  // The base is the window's id with the mask bits cleared. With a mask of 0x1FFFFF, window
  // 0x2A00005 gives base 0x2A00000, and every window from 0x2A00000 to 0x2BFFFFF is counted. A
  // window that can't be queried gives 0.
  const int count = there ? XTestCountWindows(d, c_->root, mask, window & ~mask) : 0;
  XSync(d, False);
  XSetErrorHandler(previous);
  return count;
}

void XTestClient::Type(const std::string& utf8) {
  Display* d = c_->display;
  std::vector<KeySym> syms;
  for (std::size_t i = 0; i < utf8.size();) {
    // One UTF-8 sequence to a code point (the text was checked when the script was read).
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte sets the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
    // otherwise four.
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The lead keeps its low bits (0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes), and each following
    // byte adds six bits. The bytes E2 82 AC give 0x2 << 6 | 0x02 = 0x82, then 0x82 << 6 | 0x2C =
    // 0x20AC.
    unsigned long point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    // A sequence cut short by the end of the string uses the bytes that are there.
    for (int k = 1; k < length && i + k < utf8.size(); ++k) point = point << 6 | (utf8[i + k] & 0x3F);
    i += static_cast<std::size_t>(length);
    // Newline and tab become Return and Tab, and printable ASCII and Latin-1 keep their code point
    // as the symbol. Other characters use the 0x01000000 range of Unicode key symbols, so U+20AC
    // becomes 0x010020AC.
    syms.push_back(point == '\n' ? XK_Return
                   : point == '\t' ? XK_Tab
                   : (point >= 0x20 && point < 0x7F) || (point >= 0xA0 && point <= 0xFF) ? point
                                                                                          : 0x01000000 | point);
  }
  // Characters without a key get spare keys of their own first (a key once bound keeps its
  // character), and the program is given a moment to take in the new mapping before the presses.
  bool bound = false;
  for (KeySym sym : syms) {
    KeyCode code = 0;
    int level = 0;
    // A character is bound only when no key types it yet; a failed binding leaves bound as it was.
    if (!XTestFindKey(d, sym, code, level)) bound = XTestBindSpareKey(d, sym) != 0 || bound;
  }
  // Waiting 100 ms gives the program time to take in the mapping change before any press that
  // relies on it.
  if (bound) ::usleep(100000);
  KeyCode shift = XKeysymToKeycode(d, XStringToKeysym("Shift_L"));
  for (KeySym sym : syms) {
    KeyCode code = 0;
    int level = 0;
    // A character that still has no key, because no spare code was left, is skipped without
    // typing.
    if (!XTestFindKey(d, sym, code, level)) continue;
    // Characters found on level 1 are typed with Shift_L held around the key.
    if (level == 1) KeyAt(shift, true);
    KeyAt(code, true);
    KeyAt(code, false);
    if (level == 1) KeyAt(shift, false);
  }
}

}  // namespace e2e

namespace e2e {
namespace {

// Sends a 32-bit client message about window to the root, where window managers listen.
void XTestSendToRoot(Display* d, Window root, Window window, const char* type, long first, long second) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, type, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = first;
  e.xclient.data.l[1] = second;
  // The substructure masks deliver the message to the client that selects them on the root, the
  // window manager; without one, nobody acts on it.
  XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(d, False);
}

}  // namespace

bool XTestClient::FocusLeftOtherWindow() {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(c_->display, &focus, &revert);
  // None and PointerRoot are the server's special focus values; the root is where the focus
  // reverts once the other window is gone.
  return focus != None && focus != PointerRoot && focus != c_->root && focus != c_->other;
}

void XTestClient::GiveFocus(unsigned long window) {
  // Sets the focus directly, the way another program can, without asking a window manager.
  XSetInputFocus(c_->display, window, RevertToParent, CurrentTime);
  XSync(c_->display, False);
}

void XTestClient::AskActivation(unsigned long window) {
  // Source indication 2 marks the request as coming from a pager; the timestamp is CurrentTime.
  XTestSendToRoot(c_->display, c_->root, window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

void XTestClient::AskIconify(unsigned long window) {
  // ICCCM's WM_CHANGE_STATE with IconicState in data.l[0] asks the window manager to minimise the
  // window.
  XTestSendToRoot(c_->display, c_->root, window, "WM_CHANGE_STATE", IconicState, 0);
}

void XTestClient::MoveWindow(unsigned long window, int x, int y, int width, int height) {
  // With a window manager running, the server hands this request to it for windows it manages, so
  // the manager carries it out.
  XMoveResizeWindow(c_->display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(c_->display, False);
}

}  // namespace e2e
