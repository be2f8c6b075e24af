// Painting the "Edit" control: the background in the control colour its parent chooses, the
// lines in three runs (before, inside and after the selection), stars for a password and the caret.
#pragma once

#include "platform/window/WinUser.h"
#include "platform/window/controls/EditModel.h"

namespace zurerer::controls {

void EditPaint(HWND hwnd, EditState& s);

}  // namespace zurerer::controls
