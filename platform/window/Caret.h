// The caret of the window system: at most one window owns it at a time. The owner draws it where
// its text is; HideCaret/ShowCaret decide whether it shows.
#pragma once

#include "platform/base/WinTypes.h"

namespace zurerer::window {

// A window that draws a caret takes it when it gets the focus (shown) and drops it when it
// loses the focus.
void CaretTake(HWND owner);
void CaretDrop(HWND owner);
// Whether `owner` owns the caret and it is not hidden.
bool CaretShown(HWND owner);

}  // namespace zurerer::window
