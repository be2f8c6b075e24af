// The screen's work area as the window system keeps it, offered to the desktop services (the desk
// bars): what the desktop leaves free for windows (the work area a window manager keeps, or the
// whole screen) less the strips along the screen's edges that our own windows reserve.
#pragma once

#include "platform/base/WinTypes.h"

namespace zurerer::window {

RECT WorkArea();
// The screen's size as the display reports it now.
SIZE CurrentScreenSize();
// Reserves a strip along an edge of the screen for a top-level window of ours, which a desktop that
// keeps such strips then keeps other windows out of; nullptr gives it back. The strip goes with the
// window's surface.
void ReserveScreenStrip(HWND hwnd, const RECT* strip);

// The area less a strip of the screen: the edge the strip spans whole and touches is moved in
// past it; a strip that spans no edge whole leaves the area as it is.
RECT LeaveOutStrip(const RECT& area, SIZE screen, const RECT& strip);

}  // namespace zurerer::window
