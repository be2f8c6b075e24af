// An image in memory shared with the X server (MIT-SHM): written by us and put on a window, or
// filled by the server from the root, without the pixels crossing the connection.
#pragma once

#include <memory>

struct _XImage;

namespace zurerer::window {

class X11Connection;

class X11SharedImage {
 public:
  X11SharedImage();
  ~X11SharedImage();
  X11SharedImage(X11SharedImage&&) noexcept;
  X11SharedImage& operator=(X11SharedImage&&) noexcept;

  // Makes the image width x height for the visual (an Xlib Visual*) and depth, keeping one of that
  // size. False when it cannot be had: without 32-bit pixels, or when the server cannot attach the
  // segment (a remote server: the connection then stops offering shared memory to everyone).
  bool Fit(X11Connection& connection, void* visual, int depth, int width, int height);
  void Release(X11Connection& connection);

  _XImage* Image() const;
  unsigned long Segment() const;
  // Whether the server may still be reading the image (a put whose completion event has not come).
  bool busy = false;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace zurerer::window
