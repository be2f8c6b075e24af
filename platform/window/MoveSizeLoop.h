// Our own modal loop that moves or sizes a window with the mouse, as a press on its caption or
// sizing frame starts it.
#pragma once

#include "platform/base/WinTypes.h"

namespace zurerer::window {

// hit: HTCAPTION moves; HTLEFT..HTBOTTOMRIGHT size from that edge. start: the pointer, screen.
void RunMoveSizeLoop(HWND hwnd, LRESULT hit, POINT start);

}  // namespace zurerer::window
