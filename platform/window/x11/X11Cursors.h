// The pointer's look on our X windows: the server's font cursors for the system shapes, picture
// cursors through XRender (with alpha), and an empty cursor for a hidden pointer.
#pragma once

#include "platform/window/Backend.h"

namespace zurerer::window {

class X11Connection;
class X11Surfaces;

class X11Cursors {
 public:
  X11Cursors(X11Connection& connection, X11Surfaces& surfaces) : c_(connection), surfaces_(surfaces) {}
  ~X11Cursors();
  X11Cursors(const X11Cursors&) = delete;
  X11Cursors& operator=(const X11Cursors&) = delete;

  // Shows the look on every window of ours (nullptr: hidden).
  void SetLook(const PointerLook* look);
  // The cursor our windows show (0: the server's default), for a new window and a pointer grab.
  unsigned long Current() const { return cursor_; }

 private:
  unsigned long Hidden();
  unsigned long Make(const PointerLook& look);

  X11Connection& c_;
  X11Surfaces& surfaces_;
  unsigned long cursor_ = 0;
};

}  // namespace zurerer::window
