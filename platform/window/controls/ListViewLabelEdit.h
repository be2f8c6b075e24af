// Editing an item's label in an "Edit" child over it: the parent may refuse to start and may
// refuse the new text; Enter keeps the text, Escape drops it, and leaving the editor keeps it.
#pragma once

#include "platform/window/WinUser.h"
#include "platform/window/controls/ListViewState.h"

namespace zurerer::controls {

// Ends the editing under way, if any, keeping its text when keep is set and the parent agrees.
void ListEndEdit(HWND hwnd, ListViewState& s, bool keep);
void ListCancelEdit(HWND hwnd, ListViewState& s);
// Starts editing an item's label; the editor, or nullptr when refused.
HWND ListEditLabel(HWND hwnd, ListViewState& s, int item);

}  // namespace zurerer::controls
