// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11Clipboard.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/base/ByteOrder.h"
#include "platform/base/WideString.h"
#include "platform/window/ClipboardExport.h"
#include "platform/window/x11/X11Connection.h"
#include "platform/window/x11/X11SelectionReader.h"
#include "platform/window/x11/X11Text.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace zurerer::window {

X11Clipboard::X11Clipboard(X11Connection& connection) : c_(connection) {
  Display* display = c_.XDisplay();
  XSetWindowAttributes clip{};
  clip.event_mask = PropertyChangeMask;
  window_ = XCreateWindow(display, c_.Root(), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &clip);
  reader_ = std::make_unique<X11SelectionReader>(display, window_);
  int fixesError = 0;
  if (XFixesQueryExtension(display, &fixesEvent_, &fixesError))
    XFixesSelectSelectionInput(display, c_.Root(), XInternAtom(display, "CLIPBOARD", False),
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
  else
    fixesEvent_ = -1;
}

X11Clipboard::~X11Clipboard() = default;

// The largest piece of clipboard data sent in one property; more goes in pieces (INCR).
std::size_t X11Clipboard::Chunk() const {
  return std::min<std::size_t>(static_cast<std::size_t>(XMaxRequestSize(c_.XDisplay())) * 4 - 1024, 256 * 1024);
}

// Writes the bytes of one answer into the requestor's property, in pieces (INCR) when they are
// large; the requestor is watched so that a transfer to one that goes away is dropped.
void X11Clipboard::PutAnswer(unsigned long requestor, unsigned long property, unsigned long type,
                             std::vector<BYTE> bytes) {
  Display* display = c_.XDisplay();
  if (bytes.size() > Chunk()) {
    // Whether the requestor still exists is known once the server has taken the selection: a
    // requestor already gone takes nothing, one that goes later is reported destroyed.
    X11Connection::ClearError();
    XSelectInput(display, requestor, PropertyChangeMask | StructureNotifyMask);
    long size = static_cast<long>(bytes.size());
    XChangeProperty(display, requestor, property, c_.AtomOf(kAtomIncr), 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&size), 1);
    XSync(display, False);
    c_.NoteQueued();
    if (X11Connection::LastError() == BadWindow) return;
    transfers_.push_back(Transfer{requestor, property, type, std::move(bytes), 0});
    return;
  }
  XChangeProperty(display, requestor, property, type, 8, PropModeReplace, bytes.data(), static_cast<int>(bytes.size()));
}

// The older text types a program may ask for instead of UTF-8.
bool X11Clipboard::LegacyTextTarget(unsigned long target) const {
  return target == XA_STRING || target == c_.AtomOf(kAtomText) || target == c_.AtomOf(kAtomCompoundText) ||
         target == c_.AtomOf(kAtomTextPlain);
}

// Our clipboard's text in one of the older text types: Latin-1 for STRING (characters it lacks
// become '?'), Latin-1 or compound text for TEXT (UTF-8 where neither holds every character) and
// COMPOUND_TEXT (refused then), the UTF-8 bytes for text/plain.
bool X11Clipboard::LegacyText(unsigned long target, unsigned long& type, std::vector<BYTE>& bytes) {
  std::vector<BYTE> utf8;
  if (!ClipboardExport("UTF8_STRING", utf8)) return false;
  const std::string text(utf8.begin(), utf8.end());
  if (target == c_.AtomOf(kAtomTextPlain)) {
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
  const bool compoundOnly = target == c_.AtomOf(kAtomCompoundText);
  if (X11IccText(c_, text, compoundOnly, type, bytes)) return true;
  if (compoundOnly) return false;
  type = c_.AtomOf(kAtomUtf8String);
  bytes = std::move(utf8);
  return true;
}

// Converts our clipboard to one target into a property of the requestor; false when we have no
// such type.
bool X11Clipboard::Convert(unsigned long requestor, unsigned long target, unsigned long property) {
  Display* display = c_.XDisplay();
  if (target == c_.AtomOf(kAtomTargets)) {
    std::vector<unsigned long> targets{c_.AtomOf(kAtomTargets), c_.AtomOf(kAtomTimestamp), c_.AtomOf(kAtomMultiple)};
    for (const std::string& name : ClipboardExportTargets()) {
      targets.push_back(XInternAtom(display, name.c_str(), False));
      if (name == "UTF8_STRING")
        for (unsigned long legacy : {static_cast<unsigned long>(XA_STRING), c_.AtomOf(kAtomText),
                                     c_.AtomOf(kAtomCompoundText), c_.AtomOf(kAtomTextPlain)})
          targets.push_back(legacy);
    }
    c_.SetAtoms(requestor, property, targets);
    return true;
  }
  if (target == c_.AtomOf(kAtomTimestamp)) {
    long time = static_cast<long>(time_);
    XChangeProperty(display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&time), 1);
    return true;
  }
  unsigned long type = target;
  std::vector<BYTE> bytes;
  if (LegacyTextTarget(target)) {
    if (!LegacyText(target, type, bytes)) return false;
  } else {
    char* name = XGetAtomName(display, target);
    if (!name) return false;
    bool exported = ClipboardExport(name, bytes);
    XFree(name);
    if (!exported) return false;
  }
  PutAnswer(requestor, property, type, std::move(bytes));
  return true;
}

// Several targets in one request: the requestor's property lists (target, property) pairs; each
// is converted, and the property of a pair we cannot convert becomes None.
bool X11Clipboard::ConvertMultiple(unsigned long requestor, unsigned long property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(c_.XDisplay(), requestor, property, 0, 1L << 16, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) != Success ||
      !data || format != 32) {
    if (data) XFree(data);
    return false;
  }
  std::vector<Atom> pairs(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count - count % 2);
  XFree(data);
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const bool done =
        pairs[i] != c_.AtomOf(kAtomMultiple) && pairs[i + 1] != None && Convert(requestor, pairs[i], pairs[i + 1]);
    if (!done) pairs[i + 1] = None;
  }
  XChangeProperty(c_.XDisplay(), requestor, property, type, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
  return true;
}

// Answers another program's request for our clipboard. A request made before we took the
// clipboard is refused: it was meant for its owner then.
void X11Clipboard::Serve(const XEvent& request) {
  const XSelectionRequestEvent& r = request.xselectionrequest;
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = c_.XDisplay();
  reply.requestor = r.requestor;
  reply.selection = r.selection;
  reply.target = r.target;
  reply.time = r.time;
  reply.property = None;
  // An old requestor names no property: the target's name serves.
  const Atom property = r.property != None ? r.property : r.target;
  const bool current = r.time == CurrentTime || r.time >= time_;
  if (r.selection == c_.AtomOf(kAtomClipboard) && r.owner == window_ && current) {
    const bool done = r.target == c_.AtomOf(kAtomMultiple)
                          ? r.property != None && ConvertMultiple(r.requestor, r.property)
                          : Convert(r.requestor, r.target, property);
    if (done) reply.property = property;
  }
  XSendEvent(c_.XDisplay(), r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(c_.XDisplay());
}

bool X11Clipboard::Handle(XEvent& ev) {
  Display* display = c_.XDisplay();
  if (fixesEvent_ >= 0 && ev.type == fixesEvent_ + XFixesSelectionNotify) {
    ++generation_;
    known_ = false;
    return true;
  }
  if (ev.type == SelectionRequest && ev.xselectionrequest.owner == window_) {
    Serve(ev);
    return true;
  }
  if (ev.type == SelectionClear && ev.xselectionclear.window == window_) return true;
  if (ev.type == DestroyNotify) {
    // A requestor that went away in the middle of a transfer takes no more pieces.
    const Window gone = ev.xdestroywindow.window;
    auto from = std::remove_if(transfers_.begin(), transfers_.end(),
                               [&](const Transfer& t) { return t.requestor == gone; });
    if (from == transfers_.end()) return false;
    transfers_.erase(from, transfers_.end());
    return true;
  }
  if (ev.type != PropertyNotify) return false;
  if (ev.xproperty.window == window_) return true;
  for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
    if (it->requestor != ev.xproperty.window || it->property != ev.xproperty.atom) continue;
    if (ev.xproperty.state != PropertyDelete) return true;
    const std::size_t n = std::min(Chunk(), it->data.size() - it->offset);
    XChangeProperty(display, it->requestor, it->property, it->type, 8, PropModeReplace, it->data.data() + it->offset,
                    static_cast<int>(n));
    it->offset += n;
    if (n == 0) {  // the empty piece ends the transfer
      const Window requestor = it->requestor;
      transfers_.erase(it);
      if (std::none_of(transfers_.begin(), transfers_.end(),
                       [&](const Transfer& t) { return t.requestor == requestor; }))
        XSelectInput(display, requestor, NoEventMask);
    }
    XFlush(display);
    return true;
  }
  return false;
}

unsigned X11Clipboard::Generation() {
  if (fixesEvent_ < 0) return ++generation_;
  // Owner changes that reached the server before this question are counted first.
  XSync(c_.XDisplay(), False);
  XEvent ev;
  while (XCheckTypedEvent(c_.XDisplay(), fixesEvent_ + XFixesSelectionNotify, &ev)) {
    ++generation_;
    known_ = false;
  }
  c_.NoteQueued();
  return generation_;
}

// The server's time now: the time stamp of a property change of ours, which the server reports at
// once (the round trip brings the event in).
unsigned long X11Clipboard::ServerTime() {
  Display* display = c_.XDisplay();
  XChangeProperty(display, window_, c_.AtomOf(kAtomTimeProbe), XA_INTEGER, 8, PropModeAppend, nullptr, 0);
  XSync(display, False);
  Time time = CurrentTime;
  XEvent ev;
  while (XCheckTypedWindowEvent(display, window_, PropertyNotify, &ev))
    if (ev.xproperty.atom == c_.AtomOf(kAtomTimeProbe)) time = ev.xproperty.time;
  c_.NoteQueued();
  return time;
}

void X11Clipboard::Claim() {
  transfers_.clear();
  // Taken at a real time stamp, which answers TIMESTAMP and tells later requests from earlier ones.
  time_ = ServerTime();
  XSetSelectionOwner(c_.XDisplay(), c_.AtomOf(kAtomClipboard), window_, time_);
  XFlush(c_.XDisplay());
}

bool X11Clipboard::Foreign() {
  Generation();
  if (fixesEvent_ >= 0 && known_) return foreign_;
  Window owner = XGetSelectionOwner(c_.XDisplay(), c_.AtomOf(kAtomClipboard));
  foreign_ = owner != None && owner != window_;
  known_ = true;
  targets_.clear();
  textSource_.clear();
  if (foreign_) targets_ = ReadForeignTargets();
  return foreign_;
}

std::vector<std::string> X11Clipboard::ForeignTargets() {
  if (!Foreign()) return {};
  return targets_;
}

std::vector<std::string> X11Clipboard::ReadForeignTargets() {
  std::vector<std::string> names;
  std::vector<BYTE> bytes;
  if (!ReadForeign("TARGETS", bytes)) return names;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    const Atom atom = ReadLe32(&bytes[i]);
    X11Connection::ClearError();
    char* name = atom ? XGetAtomName(c_.XDisplay(), atom) : nullptr;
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
        textSource_ = legacy;
        names.emplace_back("UTF8_STRING");
        break;
      }
  return names;
}

bool X11Clipboard::ReadForeign(const std::string& target, std::vector<BYTE>& bytes) {
  X11SelectionData data;
  const bool legacyText = target == "UTF8_STRING" && !textSource_.empty();
  const std::string asked = legacyText ? textSource_ : target;
  // However long the data takes in all, each piece of it comes within a bounded wait.
  bool ok = reader_->Read(c_.AtomOf(kAtomClipboard), XInternAtom(c_.XDisplay(), asked.c_str(), False), CurrentTime,
                          std::chrono::steady_clock::time_point::max(), SIZE_MAX, data);
  if (ok && legacyText) ok = X11TextAsUtf8(c_, data, bytes);
  else bytes = ok ? std::move(data.bytes) : std::vector<BYTE>{};
  if (!ok) bytes.clear();
  c_.NoteQueued();
  return ok;
}

}  // namespace zurerer::window
