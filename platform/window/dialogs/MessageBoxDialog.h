// The message box a user sees: a modal window with the caption, the icon its type names, the text
// wrapped to a readable width and the buttons of its type, the default one focused. Enter presses
// the focused button, Esc answers Cancel (or OK when that is the only button), Alt and a button's
// underlined letter press that button. The owner's top-level window is disabled while it shows.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace zurerer::dialogs {

// Shows the box and returns the button chosen (IDOK, IDCANCEL, IDYES, ...). A box ended without a
// choice (the program quits while it shows) answers what leaves things as they are: Cancel, No,
// Abort or OK, as the type has.
int RunMessageBox(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type);

}  // namespace zurerer::dialogs
