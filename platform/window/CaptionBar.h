// The caption bar of a WS_CAPTION window, drawn by our own frame: the bar in the active or
// inactive colour, the small icon, the title and the close, maximise and minimise buttons, with
// the buttons' hit test and press.
#pragma once

#include "platform/window/WinUser.h"

namespace zurerer::window {

// Draws the caption bar on the window's DC (window coordinates).
void PaintCaptionBar(HWND hwnd, HDC dc, bool active);
// HTCLOSE, HTMAXBUTTON or HTMINBUTTON for a screen point on a caption button, else HTNOWHERE.
LRESULT CaptionButtonAt(HWND hwnd, POINT screen);
// Holds a caption button pressed while the mouse button is down; letting go on it sends the
// button's WM_SYSCOMMAND. A greyed button does nothing.
void TrackCaptionButton(HWND hwnd, LRESULT hit);

}  // namespace zurerer::window
