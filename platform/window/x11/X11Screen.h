// The screen as X shows it: the size of its primary output, the work area a window manager keeps
// (the whole screen when none does), and captures of what the user sees,
// with our own windows left out where asked. The root is read through one shared image of the
// screen's size, kept between captures.
#pragma once

#include <vector>

#include "platform/window/Backend.h"
#include "platform/window/x11/X11SharedImage.h"

namespace zurerer::window {

class X11Connection;
class X11SurfacePixels;
class X11Surfaces;

class X11Screen {
 public:
  X11Screen(X11Connection& connection, X11Surfaces& surfaces, X11SurfacePixels& pixels);
  ~X11Screen();
  X11Screen(const X11Screen&) = delete;
  X11Screen& operator=(const X11Screen&) = delete;

  SIZE Size();
  RECT WorkArea();
  PixelImage Capture(const RECT& screenRect, const std::vector<HWND>& leaveOut);

 private:
  void ReadRoot(const RECT& area, PixelImage& out, const RECT& at);

  X11Connection& c_;
  X11Surfaces& surfaces_;
  X11SurfacePixels& pixels_;
  int damageEvent_ = 0;  // 0: the server has no damage extension
  X11SharedImage captureImage_;
};

}  // namespace zurerer::window
