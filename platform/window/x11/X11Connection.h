// The connection to the X server that every part of the X11 back end shares: the display with the
// extensions we need, the screen's root, visuals and plain GC, the atoms we intern, the last error
// the server reported, and the one descriptor the event loop waits on (the connection, events Xlib
// already read during a round trip, and events we make ourselves).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/Backend.h"

struct _XDisplay;
struct _XGC;

namespace zurerer::window {

enum X11Atom {
  kAtomWmProtocols, kAtomWmDeleteWindow, kAtomNetWmPid, kAtomNetWmState, kAtomNetWmStateAbove,
  kAtomNetWmStateFullscreen, kAtomNetWmStateSkipTaskbar, kAtomNetWmWindowType, kAtomNetWmTypeNormal,
  kAtomNetWmTypeUtility, kAtomNetWmTypeDock, kAtomNetActiveWindow, kAtomNetWmOpacity, kAtomNetWorkarea,
  kAtomNetCurrentDesktop, kAtomNetStrutPartial, kAtomNetStrut, kAtomMotifHints, kAtomNetWmName,
  kAtomUtf8String, kAtomNetWmIcon, kAtomTrayOpcode, kAtomXembedInfo, kAtomClipboard, kAtomTargets, kAtomIncr,
  kAtomManager, kAtomTimestamp, kAtomMultiple, kAtomText, kAtomCompoundText, kAtomTextPlain, kAtomTimeProbe,
  kAtomCount,
  kAtomTraySelection = kAtomCount,  // _NET_SYSTEM_TRAY_S<screen>, interned with the screen's number
  kAtomCompositorSelection,          // _NET_WM_CM_S<screen>, likewise
  kAtomSlots
};

class X11Connection {
 public:
  // Connects to the display named by DISPLAY, which must have XInput2 and the shape extension. On
  // failure returns nullptr and says why in error.
  static std::unique_ptr<X11Connection> Open(std::string& error);
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  _XDisplay* XDisplay() const { return display_; }
  int ScreenNumber() const { return screen_; }
  unsigned long Root() const { return root_; }
  // Xlib's Visual pointers (a type only the X headers can name): the default visual, and a 32-bit
  // one with alpha (nullptr when the server has none) with its colour map.
  void* PlainVisual() const { return visual_; }
  int PlainDepth() const { return depth_; }
  void* ArgbVisual() const { return argbVisual_; }
  unsigned long ArgbColormap() const { return argbColormap_; }
  _XGC* Gc() const { return gc_; }
  int XInputOpcode() const { return xiOpcode_; }
  unsigned long AtomOf(X11Atom which) const { return atoms_[which]; }

  // Shared memory images: whether they work with this server (a remote one refuses them), and the
  // type of the event that says the server has read one.
  bool SharedMemory() const { return shmAvailable_; }
  void SharedMemoryFailed() { shmAvailable_ = false; }
  int SharedMemoryCompletionEvent() const { return shmCompletionEvent_; }

  // Requests that fail (a window another client destroyed, a focus on an unviewable window) do not
  // end the program; the last error code is kept for the calls that check (0: none since cleared).
  static int LastError();
  static void ClearError();

  // The X screen's whole size (every output together).
  SIZE DisplaySize() const;
  // Whether a compositing manager and a window manager own their selections on our screen.
  bool CompositorRunning() const;
  bool WindowManagerRunning() const;

  // Property helpers: 32-bit cardinals and atoms.
  void SetCardinals(unsigned long window, unsigned long property, const long* values, int count) const;
  void SetAtoms(unsigned long window, unsigned long property, const std::vector<unsigned long>& values) const;

  // The descriptor the event loop waits on; another descriptor whose readiness means work for us.
  int EventDescriptor() const { return epollFd_; }
  void WatchDescriptor(int fd) const;
  // Keeps the descriptor readable while Xlib holds events it read during a round trip: call after
  // anything that may have waited for the server.
  void NoteQueued();
  // An event of our own making, taken before the connection's events.
  void Post(RawEvent event);
  // Moves our own events to out and lowers the flag that said there were some.
  void TakePosted(std::vector<RawEvent>& out);

 private:
  X11Connection() = default;

  _XDisplay* display_ = nullptr;
  int screen_ = 0;
  unsigned long root_ = 0;
  void* visual_ = nullptr;
  int depth_ = 24;
  void* argbVisual_ = nullptr;
  unsigned long argbColormap_ = 0;
  _XGC* gc_ = nullptr;
  int xiOpcode_ = 0;
  bool shmAvailable_ = false;
  int shmCompletionEvent_ = 0;
  unsigned long atoms_[kAtomSlots]{};
  int epollFd_ = -1;
  int queuedFd_ = -1;
  bool queuedRaised_ = false;
  std::vector<RawEvent> posted_;
};

}  // namespace zurerer::window
