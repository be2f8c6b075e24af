// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11Dnd.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <string>

#include "platform/base/WideString.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/x11/UriList.h"
#include "platform/window/x11/X11SelectionReader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zurerer::window {
namespace {

// The version of the protocol we speak; sources speak the lower of theirs and ours.
constexpr long kDndVersion = 5;
// How long fetching a drag's data may take in all before the drag is refused.
constexpr int kDndFetchLimitMs = 2000;
// The most we take from one drag.
constexpr std::size_t kDndMaxBytes = 64u << 20;

// Our own registered format for shapes, offered by our other instances under its name.
constexpr char16_t kDndShapeFormat[] = u"Dariv Shape";

enum DndAtomIndex {
  kDndAware, kDndEnter, kDndPosition, kDndStatus, kDndLeave, kDndDrop, kDndFinished, kDndSelection,
  kDndTypeList, kDndActionCopy, kDndUriList, kDndTextUtf8, kDndUtf8String, kDndShape, kDndMetafile, kDndAtomCount
};

const char* const kDndAtomNames[kDndAtomCount] = {
    "XdndAware", "XdndEnter", "XdndPosition", "XdndStatus", "XdndLeave", "XdndDrop", "XdndFinished",
    "XdndSelection", "XdndTypeList", "XdndActionCopy", "text/uri-list",
    "text/plain;charset=utf-8", "UTF8_STRING", "Dariv Shape", "image/x-emf"};

struct DndDrag {
  Window source = 0;
  Window window = 0;
  HWND surface = nullptr;
  std::vector<Atom> types;
  bool fetched = false;
  std::shared_ptr<const DropData> data;
  bool reported = false;  // a DragMotion went out, so a leave or drop must follow
  int x = 0;
  int y = 0;
};

std::string DndLocalHost() {
  char name[256] = {};
  if (::gethostname(name, sizeof(name) - 1) != 0) return {};
  return name;
}

}  // namespace

// A position or drop reported to the window system whose answer the source still waits for.
struct DndAwaited {
  Window source = 0;
  Window window = 0;
  bool drop = false;
};

struct X11DndState {
  Display* display = nullptr;
  X11SelectionReader* reader = nullptr;
  Atom atoms[kDndAtomCount]{};
  DndDrag drag;
  std::deque<DndAwaited> awaited;
  std::string localHost;
};

namespace {

using DndClock = std::chrono::steady_clock;

// Asks the drag source for the data as `target`, waiting at most until `end`; false on refusal,
// timeout, data too big to take or data that is not bytes of that type.
bool DndConvert(X11DndState& s, Atom target, Time time, DndClock::time_point end, std::string& bytes) {
  X11SelectionData data;
  if (!s.reader->Read(s.atoms[kDndSelection], target, time, end, kDndMaxBytes, data) || data.format != 8 ||
      data.type != target)
    return false;
  bytes.assign(data.bytes.begin(), data.bytes.end());
  return true;
}

bool DndOffers(const X11DndState& s, Atom type) {
  for (Atom t : s.drag.types)
    if (t == type) return true;
  return false;
}

// The drag's data in the best form we take: our shapes, then files, then text, then a metafile
// (the order in which pasting takes them, files aside).
std::shared_ptr<const DropData> DndFetch(X11DndState& s, Time time) {
  const DndClock::time_point end = DndClock::now() + std::chrono::milliseconds(kDndFetchLimitMs);
  std::string bytes;
  if (DndOffers(s, s.atoms[kDndShape]) && DndConvert(s, s.atoms[kDndShape], time, end, bytes)) {
    auto data = std::make_shared<DropData>();
    data->formats.emplace_back(RegisterClipboardFormatW(kDndShapeFormat), std::vector<BYTE>(bytes.begin(), bytes.end()));
    return data;
  }
  if (DndOffers(s, s.atoms[kDndUriList]) && DndConvert(s, s.atoms[kDndUriList], time, end, bytes)) {
    std::vector<std::u16string> files = ParseUriList(bytes, s.localHost);
    if (!files.empty()) return std::make_shared<DropData>(DropData::FromFiles(files));
  }
  for (int text : {kDndTextUtf8, kDndUtf8String}) {
    if (!DndOffers(s, s.atoms[text]) || !DndConvert(s, s.atoms[text], time, end, bytes)) continue;
    while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
    std::u16string wide = FromUtf8(bytes);
    wide.push_back(u'\0');
    const auto* raw = reinterpret_cast<const BYTE*>(wide.data());
    auto data = std::make_shared<DropData>();
    data->formats.emplace_back(CF_UNICODETEXT, std::vector<BYTE>(raw, raw + wide.size() * sizeof(char16_t)));
    return data;
  }
  // A metafile travels as its records; bytes that make no metafile are not taken.
  if (DndOffers(s, s.atoms[kDndMetafile]) && DndConvert(s, s.atoms[kDndMetafile], time, end, bytes)) {
    std::vector<BYTE> records(bytes.begin(), bytes.end());
    HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(records.size()), records.data());
    if (!metafile) return nullptr;
    DeleteEnhMetaFile(metafile);
    auto data = std::make_shared<DropData>();
    data->formats.emplace_back(CF_ENHMETAFILE, std::move(records));
    return data;
  }
  return nullptr;
}

// A message from our window `from` to the drag source's window.
void DndSend(X11DndState& s, Window from, Window to, int message, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = to;
  e.xclient.message_type = s.atoms[message];
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(from);
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(s.display, to, False, NoEventMask, &e);
  XFlush(s.display);
}

// The types a source offers: up to three in the enter message, or all of them in XdndTypeList.
void DndReadTypes(X11DndState& s, const XClientMessageEvent& m) {
  s.drag.types.clear();
  if (m.data.l[1] & 1) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(s.display, s.drag.source, s.atoms[kDndTypeList], 0, 1024, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data && type == XA_ATOM && format == 32) {
      const auto* atoms = reinterpret_cast<const unsigned long*>(data);
      s.drag.types.assign(atoms, atoms + count);
    }
    if (data) XFree(data);
    return;
  }
  for (int i = 2; i <= 4; ++i)
    if (m.data.l[i]) s.drag.types.push_back(static_cast<Atom>(m.data.l[i]));
}

void DndLeaveReported(X11DndState& s, std::vector<RawEvent>& out) {
  if (s.drag.reported) {
    RawEvent e;
    e.kind = RawEventKind::DragLeave;
    e.surface = s.drag.surface;
    out.push_back(e);
  }
  s.drag = DndDrag{};
}

}  // namespace

X11Dnd::X11Dnd(_XDisplay* display, X11SelectionReader& reader) : s_(std::make_unique<X11DndState>()) {
  s_->display = display;
  s_->reader = &reader;
  s_->localHost = DndLocalHost();
  XInternAtoms(display, const_cast<char**>(kDndAtomNames), kDndAtomCount, False, s_->atoms);
}

X11Dnd::~X11Dnd() = default;

void X11Dnd::SetAware(unsigned long window, bool aware) {
  if (!window) return;
  X11DndState& s = *s_;
  if (aware) {
    Atom version = static_cast<Atom>(kDndVersion);
    XChangeProperty(s.display, window, s.atoms[kDndAware], XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
  } else {
    XDeleteProperty(s.display, window, s.atoms[kDndAware]);
  }
  XFlush(s.display);
}

bool X11Dnd::Handle(const _XEvent& event, unsigned long window, HWND surface, std::vector<RawEvent>& out) {
  X11DndState& s = *s_;
  if (event.type != ClientMessage || event.xclient.format != 32) return false;
  const XClientMessageEvent& m = event.xclient;
  const Atom type = m.message_type;
  const Window source = static_cast<Window>(m.data.l[0]);
  if (type == s.atoms[kDndEnter]) {
    DndLeaveReported(s, out);
    s.drag.source = source;
    s.drag.window = window;
    s.drag.surface = surface;
    DndReadTypes(s, m);
    return true;
  }
  if (type == s.atoms[kDndPosition]) {
    if (source != s.drag.source || window != s.drag.window) {
      // Positions from a drag we never saw entering: refused.
      DndSend(s, window, source, kDndStatus, 2, 0, 0, 0);
      return true;
    }
    s.drag.x = static_cast<int>((static_cast<unsigned long>(m.data.l[2]) >> 16) & 0xFFFF);
    s.drag.y = static_cast<int>(static_cast<unsigned long>(m.data.l[2]) & 0xFFFF);
    if (!s.drag.fetched) {
      s.drag.fetched = true;
      s.drag.data = DndFetch(s, static_cast<Time>(m.data.l[3]));
    }
    if (!s.drag.data) {
      // Nothing to offer the window system: refused at once.
      DndSend(s, window, source, kDndStatus, 2, 0, 0, 0);
      return true;
    }
    RawEvent e;
    e.kind = RawEventKind::DragMotion;
    e.surface = surface;
    e.x = s.drag.x;
    e.y = s.drag.y;
    if (!s.drag.reported) e.data = s.drag.data;
    s.drag.reported = true;
    out.push_back(std::move(e));
    s.awaited.push_back(DndAwaited{source, window, false});
    return true;
  }
  if (type == s.atoms[kDndLeave]) {
    if (source == s.drag.source) DndLeaveReported(s, out);
    return true;
  }
  if (type == s.atoms[kDndDrop]) {
    if (source != s.drag.source || window != s.drag.window) {
      DndSend(s, window, source, kDndFinished, 0, 0, 0, 0);
      return true;
    }
    if (!s.drag.fetched) {
      s.drag.fetched = true;
      s.drag.data = DndFetch(s, static_cast<Time>(m.data.l[2]));
    }
    if (s.drag.data) {
      RawEvent e;
      e.kind = RawEventKind::Drop;
      e.surface = surface;
      e.x = s.drag.x;
      e.y = s.drag.y;
      if (!s.drag.reported) e.data = s.drag.data;
      out.push_back(std::move(e));
      s.awaited.push_back(DndAwaited{source, window, true});
    } else {
      DndSend(s, window, source, kDndFinished, 0, 0, 0, 0);
    }
    s.drag = DndDrag{};
    return true;
  }
  return false;
}

void X11Dnd::Answer(DWORD effect) {
  X11DndState& s = *s_;
  if (s.awaited.empty()) return;
  const DndAwaited a = s.awaited.front();
  s.awaited.pop_front();
  // Data from another program is only ever copied. A status asks for the next position wherever
  // the pointer goes (bit 1); a finished drop tells the source it may let its data go.
  const bool accept = (effect & DROPEFFECT_COPY) != 0;
  const long action = accept ? static_cast<long>(s.atoms[kDndActionCopy]) : 0;
  if (a.drop) DndSend(s, a.window, a.source, kDndFinished, accept ? 1 : 0, action, 0, 0);
  else DndSend(s, a.window, a.source, kDndStatus, (accept ? 1 : 0) | 2, 0, 0, action);
}

}  // namespace zurerer::window
