/*
 * Plays the source side of an XDND drag in tests. One X connection owns a 1x1 window and the
 * XdndSelection, and only a background thread reads it: the thread answers conversion requests,
 * streams long data by INCR as the requestor deletes each piece, and records XdndStatus and
 * XdndFinished replies. A second connection sends the drag's client messages from the test's
 * thread. Whatever the thread records sits under the shared mutex. The thread starts only when
 * both connections opened, and the destructor stops and joins it before either display is closed.
 */
#include "tests/e2e/XdndSource.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace e2e {

struct XdndSourceConnections {
  Display* served = nullptr;  // the source window's connection, used only by the thread
  Display* sender = nullptr;  // the test's side: sends the drag's messages
  Window window = 0;
  Window target = 0;
  std::vector<std::pair<std::string, std::string>> offers;
  // Same order as offers, so index i names offers[i].
  std::vector<Atom> offerAtoms;
  Atom selection = 0;
  XdndSource::Serving serving = XdndSource::Serving::Whole;
  // Guards statuses, finishes, requests and piecesSent, which the thread writes and the accessors
  // read; transfers is touched only by the thread.
  mutable std::mutex mutex;
  std::vector<XdndSource::Answer> statuses;
  std::vector<XdndSource::Answer> finishes;
  std::vector<std::string> requests;
  // Data going to the drop target in pieces (INCR): the next piece follows when the target has
  // taken the last one.
  struct Transfer {
    Window requestor = 0;
    Atom property = 0;
    Atom type = 0;
    std::string bytes;
    std::size_t offset = 0;
  };
  std::vector<Transfer> transfers;
  int piecesSent = 0;
  // Set by the destructor and checked once per pass of the serving loop.
  std::atomic<bool> stop{false};
  std::thread thread;
};

namespace {

// Atom 0 gives "", which is how an Answer reports no action.
std::string XdndSourceAtomName(Display* d, Atom atom) {
  if (!atom) return "";
  char* name = XGetAtomName(d, atom);
  std::string out = name ? name : "";
  if (name) XFree(name);
  return out;
}

// Data longer than this goes in pieces of this size, as sources do with data beyond what one
// request to the server carries.
constexpr std::size_t kXdndSourcePiece = 64 * 1024;

// Puts the requested data on the requestor's property: whole, or the INCR marker with its size,
// after which the pieces follow.
void XdndSourcePut(XdndSourceConnections& c, Window requestor, Atom property, Atom type, const std::string& bytes) {
  Display* d = c.served;
  // Exactly 65536 bytes still goes whole; 65537 goes by INCR.
  if (bytes.size() <= kXdndSourcePiece) {
    XChangeProperty(d, requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return;
  }
  // Deletions on the requestor's window now arrive as PropertyNotify on the served connection,
  // which is what drives the next piece.
  XSelectInput(d, requestor, PropertyChangeMask);
  long size = static_cast<long>(bytes.size());
  // The INCR marker holds the total size as one format-32 item; Xlib takes format-32 data as
  // longs.
  XChangeProperty(d, requestor, property, XInternAtom(d, "INCR", False), 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&size), 1);
  // Offset 0: the first piece goes out when the requestor deletes this marker.
  c.transfers.push_back(XdndSourceConnections::Transfer{requestor, property, type, bytes, 0});
}

// The requestor took the last piece: the next one, the empty one that ends the transfer after it.
void XdndSourceNextPiece(XdndSourceConnections& c, const XPropertyEvent& e) {
  // The source's own writes raise NewValue events, which are ignored here.
  if (e.state != PropertyDelete) return;
  Display* d = c.served;
  for (auto t = c.transfers.begin(); t != c.transfers.end(); ++t) {
    if (t->requestor != e.window || t->property != e.atom) continue;
    // FirstPieceOnly sends the piece at offset 0, then never another, and the transfer stays open.
    if (c.serving == XdndSource::Serving::FirstPieceOnly && t->offset > 0) return;
    // Once offset reaches the size, n is 0 and the empty property ends the transfer; 150000 bytes
    // go as 65536, 65536, 18928, then empty.
    const std::size_t n = std::min(kXdndSourcePiece, t->bytes.size() - t->offset);
    XChangeProperty(d, t->requestor, t->property, t->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(t->bytes.data() + t->offset), static_cast<int>(n));
    t->offset += n;
    // Only non-empty pieces count, so the 150000-byte example ends with 3.
    if (n > 0) {
      std::lock_guard<std::mutex> lock(c.mutex);
      ++c.piecesSent;
    } else {
      XSelectInput(d, t->requestor, NoEventMask);
      // The return right after the erase keeps the invalidated iterator unused.
      c.transfers.erase(t);
    }
    XFlush(d);
    return;
  }
}

void XdndSourceServe(XdndSourceConnections& c) {
  Display* d = c.served;
  const Atom status = XInternAtom(d, "XdndStatus", False);
  const Atom finished = XInternAtom(d, "XdndFinished", False);
  while (!c.stop) {
    // Drains every queued event before waiting on the socket again.
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type == PropertyNotify) {
        XdndSourceNextPiece(c, ev.xproperty);
      } else if (ev.type == SelectionRequest) {
        const XSelectionRequestEvent& r = ev.xselectionrequest;
        {
          std::lock_guard<std::mutex> lock(c.mutex);
          // Recorded for every request, including those left unanswered or matching no offer.
          c.requests.push_back(XdndSourceAtomName(d, r.target));
        }
        // Never: no SelectionNotify is sent, so the requestor waits.
        if (c.serving == XdndSource::Serving::Never) continue;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        // Property 0 tells the requestor the conversion failed; it stays 0 when no offer matches.
        reply.xselection.property = 0;
        // With duplicate names, each match writes the property, and the last one replaces the
        // earlier.
        for (std::size_t i = 0; i < c.offers.size(); ++i)
          if (c.offerAtoms[i] == r.target) {
            XdndSourcePut(c, r.requestor, r.property, r.target, c.offers[i].second);
            reply.xselection.property = r.property;
          }
        XSendEvent(d, r.requestor, False, NoEventMask, &reply);
        XFlush(d);
      } else if (ev.type == ClientMessage && (ev.xclient.message_type == status || ev.xclient.message_type == finished)) {
        bool isStatus = ev.xclient.message_type == status;
        XdndSource::Answer a;
        // Bit 0 of l[1] is the accept flag in both messages; the action is in l[4] for a status
        // and in l[2] for a finish.
        a.accept = (ev.xclient.data.l[1] & 1) != 0;
        a.action = XdndSourceAtomName(d, static_cast<Atom>(ev.xclient.data.l[isStatus ? 4 : 2]));
        std::lock_guard<std::mutex> lock(c.mutex);
        (isStatus ? c.statuses : c.finishes).push_back(a);
      }
    }
    // Waits up to 10 ms for input, which bounds how long the loop takes to see stop.
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    ::poll(&p, 1, 10);
  }
}

void XdndSourceSend(XdndSourceConnections& c, const char* message, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = c.target;
  e.xclient.message_type = XInternAtom(c.sender, message, False);
  e.xclient.format = 32;
  // l[0] names the source window, so the target's replies come to the window the thread reads.
  e.xclient.data.l[0] = static_cast<long>(c.window);
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(c.sender, c.target, False, NoEventMask, &e);
  // Returns only after the server has processed the send.
  XSync(c.sender, False);
}

}  // namespace

XdndSource::XdndSource(std::vector<std::pair<std::string, std::string>> offers, Serving serving)
    : c_(std::make_unique<XdndSourceConnections>()) {
  c_->offers = std::move(offers);
  c_->serving = serving;
  c_->served = XOpenDisplay(nullptr);
  c_->sender = XOpenDisplay(nullptr);
  // With either connection missing no thread starts and Ok() reports false; the destructor closes
  // whichever one opened.
  if (!c_->served || !c_->sender) return;
  Display* d = c_->served;
  c_->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  for (const auto& [name, bytes] : c_->offers) c_->offerAtoms.push_back(XInternAtom(d, name.c_str(), False));
  // Lists every offer in order, for targets told by the enter message to read it.
  XChangeProperty(d, c_->window, XInternAtom(d, "XdndTypeList", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(c_->offerAtoms.data()), static_cast<int>(c_->offerAtoms.size()));
  c_->selection = XInternAtom(d, "XdndSelection", False);
  // Owning XdndSelection routes the target's conversion requests to this window's connection.
  XSetSelectionOwner(d, c_->selection, c_->window, CurrentTime);
  XSync(d, False);
  // The thread holds a reference to *c_, which outlives it because the destructor joins first.
  c_->thread = std::thread(XdndSourceServe, std::ref(*c_));
}

XdndSource::~XdndSource() {
  // Joinable only when the constructor got as far as starting the thread.
  if (c_->thread.joinable()) {
    c_->stop = true;
    c_->thread.join();
  }
  if (c_->served) {
    if (c_->window) XDestroyWindow(c_->served, c_->window);
    XCloseDisplay(c_->served);
  }
  if (c_->sender) XCloseDisplay(c_->sender);
}

bool XdndSource::Ok() const { return c_->thread.joinable(); }

void XdndSource::Enter(unsigned long target) {
  c_->target = target;
  const std::size_t n = c_->offerAtoms.size();
  long types[3] = {};
  for (std::size_t i = 0; i < n && i < 3; ++i) types[i] = static_cast<long>(c_->offerAtoms[i]);
  // l[1] holds version 5 in the top byte and bit 0 for more than three types: with five offers it
  // is 0x05000001 and l[2..4] carry the first three; unused slots stay 0.
  XdndSourceSend(*c_, "XdndEnter", (5L << 24) | (n > 3 ? 1 : 0), types[0], types[1], types[2]);
}

void XdndSource::Position(int x, int y) {
  // x goes in the high 16 bits and y in the low: (100, 200) gives 6553800.
  XdndSourceSend(*c_, "XdndPosition", 0, (static_cast<long>(x) << 16) | y, CurrentTime,
                 static_cast<long>(XInternAtom(c_->sender, "XdndActionMove", False)));
}

void XdndSource::Leave() { XdndSourceSend(*c_, "XdndLeave", 0, 0, 0, 0); }

void XdndSource::Drop() { XdndSourceSend(*c_, "XdndDrop", 0, CurrentTime, 0, 0); }

// Returns a copy taken under the lock, so the caller never reads while the thread appends.
std::vector<XdndSource::Answer> XdndSource::Statuses() const {
  std::lock_guard<std::mutex> lock(c_->mutex);
  return c_->statuses;
}

std::vector<XdndSource::Answer> XdndSource::Finishes() const {
  std::lock_guard<std::mutex> lock(c_->mutex);
  return c_->finishes;
}

std::vector<std::string> XdndSource::Requests() const {
  std::lock_guard<std::mutex> lock(c_->mutex);
  return c_->requests;
}

int XdndSource::PiecesSent() const {
  std::lock_guard<std::mutex> lock(c_->mutex);
  return c_->piecesSent;
}

long XdndSource::AwareVersion(unsigned long window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long version = -1;
  // Reads only the first item of XdndAware through the sender connection; a missing property,
  // another type or format, or no item leaves -1.
  if (XGetWindowProperty(c_->sender, window, XInternAtom(c_->sender, "XdndAware", False), 0, 1, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data && type == XA_ATOM && format == 32 && count == 1)
    version = static_cast<long>(*reinterpret_cast<const unsigned long*>(data));
  if (data) XFree(data);
  return version;
}

}  // namespace e2e
