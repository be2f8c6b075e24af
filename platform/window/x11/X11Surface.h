// What the X11 back end knows of one top-level surface: the X window showing it, how it was made,
// what it last showed and the window manager's picture of it.
#pragma once

#include <cstdint>

#include "platform/window/Backend.h"
#include "platform/window/x11/X11SharedImage.h"

struct _XIC;

namespace zurerer::window {

struct X11Surface {
  HWND handle = nullptr;
  unsigned long window = 0;
  bool argb = false;
  bool overrideRedirect = false;
  bool mapped = false;
  bool iconic = false;  // minimised: a window manager keeps it as an icon
  RECT rect{};
  DWORD style = 0;
  DWORD exStyle = 0;
  bool topmost = false;
  bool toolWindow = false;
  ShapeMask bounding;
  ShapeMask input;
  bool useColorKey = false;
  std::uint32_t key = 0;  // 0x00RRGGBB
  PixelImage shown;       // what was presented last, for exposes during a capture and the key mask
  // The surface's size in shared memory, when shared memory works.
  X11SharedImage shm;
  RECT exposed{};  // the bounds of a series of exposes not yet reported
  // The input context that turns this window's key presses into text (none without an input method).
  _XIC* ic = nullptr;
  // Whether the surface takes drops from other programs: kept here so that a new X window made
  // for the surface takes them too.
  bool acceptsDrops = false;
};

}  // namespace zurerer::window
