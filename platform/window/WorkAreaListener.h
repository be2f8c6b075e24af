// Work area changes as the window system offers them to the desktop services: the listener is
// called on the UI thread each time the desktop reports a new work area, after our top-level windows
// have heard WM_SETTINGCHANGE (SPI_SETWORKAREA). One listener; nullptr removes it.
#pragma once

namespace zurerer::window {

void SetWorkAreaListener(void (*listener)());

}  // namespace zurerer::window
