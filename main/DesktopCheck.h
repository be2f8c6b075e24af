// Whether this desktop can show the program at all: it runs on an X server (Xorg, or XWayland). A
// session without one, no DISPLAY at all or a Wayland session that offers no X11, is told so in one
// line on standard error before anything starts.
#pragma once

#include <string>

// The exit code of a start without a usable X display, the same as when the display named cannot
// be opened.
inline constexpr int kNoX11ExitCode = 3;

// The line to write when the program cannot run on this desktop; empty when it can. The virtual
// desktop of the tests (ZURERER_BACKEND=headless) needs no display.
std::string MissingDesktopLine();
