// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11SelectionReader.h"

#include <poll.h>

#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zurerer::window {
namespace {

using SelectionClock = std::chrono::steady_clock;

// The longest we wait for the owner's answer or for one piece of it.
constexpr std::chrono::milliseconds kSelectionPieceWait{2000};
// The most one property read asks for, in 32-bit units (what the protocol's length field holds).
constexpr unsigned long kSelectionMaxUnits = 0x7FFFFFF;

struct SelectionWait {
  Window window;
  int type;
  Atom selection;
  Atom target;
  Atom property;
};

Bool SelectionIsAwaited(Display*, XEvent* e, XPointer arg) {
  const auto* w = reinterpret_cast<const SelectionWait*>(arg);
  if (e->type != w->type || e->xany.window != w->window) return False;
  if (e->type == SelectionNotify)
    return e->xselection.selection == w->selection && e->xselection.target == w->target ? True : False;
  return e->xproperty.atom == w->property && e->xproperty.state == PropertyNewValue ? True : False;
}

// Waits for the awaited event, at most the time of one piece and never past `end`.
bool SelectionWaitFor(Display* d, SelectionWait& wait, SelectionClock::time_point end, XEvent& out) {
  const SelectionClock::time_point limit = std::min(SelectionClock::now() + kSelectionPieceWait, end);
  for (;;) {
    if (XCheckIfEvent(d, &out, SelectionIsAwaited, reinterpret_cast<XPointer>(&wait))) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - SelectionClock::now()).count();
    if (left <= 0) return false;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 10)));
  }
}

// Takes the property's value away, appending its items to `into` (type 0 when there is none);
// false when it cannot be read or holds more than `room` bytes.
bool SelectionTake(Display* d, Window w, Atom property, std::size_t room, X11SelectionData& into) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const unsigned long units = static_cast<unsigned long>(std::min<std::size_t>(room / 4 + 1, kSelectionMaxUnits));
  if (XGetWindowProperty(d, w, property, 0, static_cast<long>(units), True, AnyPropertyType, &type, &format, &count,
                         &after, &data) != Success)
    return false;
  const std::size_t itemSize = format == 32 ? 4 : format == 16 ? 2 : 1;
  const bool fits = after == 0 && count <= room / itemSize;
  if (fits && data) {
    into.type = type;
    into.format = format;
    if (format == 8) {
      into.bytes.insert(into.bytes.end(), data, data + count);
    } else if (format == 16) {
      const auto* items = reinterpret_cast<const short*>(data);
      for (unsigned long i = 0; i < count; ++i)
        for (int b = 0; b < 2; ++b) into.bytes.push_back(static_cast<BYTE>((items[i] >> (8 * b)) & 0xFF));
    } else if (format == 32) {
      const auto* items = reinterpret_cast<const long*>(data);
      for (unsigned long i = 0; i < count; ++i)
        for (int b = 0; b < 4; ++b) into.bytes.push_back(static_cast<BYTE>((items[i] >> (8 * b)) & 0xFF));
    }
  } else if (fits) {
    into.type = type;
  }
  if (data) XFree(data);
  // A value too long to take whole is not deleted by the read itself.
  if (!fits) XDeleteProperty(d, w, property);
  return fits;
}

}  // namespace

X11SelectionReader::X11SelectionReader(_XDisplay* display, unsigned long window)
    : display_(display), window_(window), property_(XInternAtom(display, "ZURERER_SELECTION", False)) {}

bool X11SelectionReader::Read(unsigned long selection, unsigned long target, unsigned long time,
                              std::chrono::steady_clock::time_point end, std::size_t maxBytes, X11SelectionData& out) {
  Display* d = display_;
  out = X11SelectionData{};
  // What an earlier read left behind when it gave up must not pass for this one's answer.
  XEvent ev;
  while (XCheckTypedWindowEvent(d, window_, PropertyNotify, &ev) ||
         XCheckTypedWindowEvent(d, window_, SelectionNotify, &ev)) {
  }
  XDeleteProperty(d, window_, property_);
  XConvertSelection(d, selection, target, property_, window_, time);
  XFlush(d);
  SelectionWait answer{window_, SelectionNotify, selection, target, property_};
  if (!SelectionWaitFor(d, answer, end, ev) || ev.xselection.property == 0) return false;
  if (!SelectionTake(d, window_, property_, maxBytes, out) || out.type == 0) return false;
  const Atom incr = XInternAtom(d, "INCR", False);
  if (out.type != incr) return true;
  // In pieces: deleting the marker asks for the first piece, each new value is the next piece and
  // an empty one the end. A notice of a value that is gone already (the marker's own) is passed over.
  out = X11SelectionData{};
  SelectionWait piece{window_, PropertyNotify, selection, target, property_};
  for (;;) {
    if (!SelectionWaitFor(d, piece, end, ev)) {
      XDeleteProperty(d, window_, property_);
      return false;
    }
    X11SelectionData part;
    if (!SelectionTake(d, window_, property_, maxBytes - out.bytes.size(), part)) return false;
    if (part.type == 0) continue;
    out.type = part.type;
    out.format = part.format;
    if (part.bytes.empty()) return true;
    out.bytes.insert(out.bytes.end(), part.bytes.begin(), part.bytes.end());
  }
}

}  // namespace zurerer::window
