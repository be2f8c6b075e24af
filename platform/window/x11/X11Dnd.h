// The drop-target side of the XDND protocol for our X windows: other programs drag data over
// them, we fetch it once per drag and report drag motion, leave and drop as raw events. The
// source hears our answer to each position and to the drop once the window system has worked it
// out; a position or drop whose data we could not get is refused at once.
#pragma once

#include <memory>
#include <vector>

#include "platform/window/Backend.h"

struct _XDisplay;
union _XEvent;

namespace zurerer::window {

struct X11DndState;

class X11SelectionReader;

class X11Dnd {
 public:
  // The drag's data is read through `reader`.
  X11Dnd(_XDisplay* display, X11SelectionReader& reader);
  ~X11Dnd();
  X11Dnd(const X11Dnd&) = delete;
  X11Dnd& operator=(const X11Dnd&) = delete;

  // Marks an X window as taking drops (XdndAware) or takes the mark away.
  void SetAware(unsigned long window, bool aware);
  // Takes a client message of the protocol sent to `window`, which shows `surface`; false for
  // any other event.
  bool Handle(const _XEvent& event, unsigned long window, HWND surface, std::vector<RawEvent>& out);
  // Answers the oldest DragMotion or Drop reported and not yet answered: accepted as a copy when
  // the effect holds DROPEFFECT_COPY, refused otherwise.
  void Answer(DWORD effect);

 private:
  std::unique_ptr<X11DndState> s_;
};

}  // namespace zurerer::window
