// What the desktop changes about our X windows: the window manager (or another program) activating
// ours or another program's window, moving, sizing, minimising, maximising and restoring ours, and the work
// area changing. Our own requests are recorded so that their echoes are not reported; a change seen
// while a request of ours is still on its way is reported only if it stays once the request has
// had its time to arrive.
#pragma once

#include <memory>
#include <vector>

#include "platform/window/Backend.h"

struct _XDisplay;
union _XEvent;

namespace zurerer::window {

struct X11DesktopWatchState;

class X11DesktopWatch {
 public:
  // Selects property and structure changes on the root window.
  X11DesktopWatch(_XDisplay* display, unsigned long root);
  ~X11DesktopWatch();
  X11DesktopWatch(const X11DesktopWatch&) = delete;
  X11DesktopWatch& operator=(const X11DesktopWatch&) = delete;

  // Readable while a postponed check is due: part of the back end's event descriptor.
  int TimerDescriptor() const;

  // The X window showing a surface; managed: a window manager may handle it (not override-redirect).
  // The window must select FocusChangeMask, StructureNotifyMask and PropertyChangeMask.
  void AddSurface(HWND surface, unsigned long window, const RECT& rect, bool managed);
  void RemoveSurface(HWND surface);

  // Requests of ours: a new geometry, the window mapped (or back from its icon) or withdrawn,
  // minimised, given the keyboard.
  void AskedGeometry(HWND surface, const RECT& rect);
  void AskedShown(HWND surface, bool shown);
  void AskedIconic(HWND surface);
  void AskedFocus(HWND surface);

  // Looks at an event of the connection; it stays for the back end's other handlers.
  void Note(const _XEvent& event);
  // Appends the settled changes seen since the last call: surface changes first, then activation,
  // then the work area.
  void Report(std::vector<RawEvent>& out);

 private:
  std::unique_ptr<X11DesktopWatchState> s_;
};

}  // namespace zurerer::window
