// Tray icons on X11: small windows of ours docked in the XEmbed system tray, painted with their
// pictures and reporting their clicks for their owner. Their size hints give the tray host the slot
// size, and they dock again in a tray host that starts after them.
#pragma once

#include <string>
#include <vector>

#include "platform/window/Backend.h"

union _XEvent;

namespace zurerer::window {

class X11Connection;

class X11Tray {
 public:
  explicit X11Tray(X11Connection& connection) : c_(connection) {}
  X11Tray(const X11Tray&) = delete;
  X11Tray& operator=(const X11Tray&) = delete;

  bool Available();
  bool Show(HWND owner, UINT id, const PixelImage& argb, const std::u16string& tip);
  void Remove(HWND owner, UINT id);
  // A tray host starting or ending, and the events of our icon windows (painting, clicks); false
  // for any other event.
  bool Handle(_XEvent& ev, std::vector<RawEvent>& out);

 private:
  // An icon docked in the desktop's tray: its own small window, which the tray takes in.
  struct Icon {
    HWND owner = nullptr;
    UINT id = 0;
    unsigned long window = 0;
    PixelImage argb;
    unsigned long dockedTo = 0;  // the tray host asked to take it in (0: none, or it ended)
  };

  unsigned long Manager();
  void Dock(unsigned long icon, unsigned long manager);
  void Paint(const Icon& icon);
  bool HostEvent(_XEvent& ev);

  X11Connection& c_;
  std::vector<Icon> icons_;
};

}  // namespace zurerer::window
