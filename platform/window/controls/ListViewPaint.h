// Painting a list view: rows and cells under the header in report view, icons over their wrapped
// labels in icon view, the selection in the highlight colours while the list has the focus (in
// the button face colour otherwise, with LVS_SHOWSELALWAYS) and the focus rectangle.
#pragma once

#include "platform/window/WinUser.h"
#include "platform/window/controls/ListViewState.h"

namespace zurerer::controls {

void ListPaint(HWND hwnd, ListViewState& s);

}  // namespace zurerer::controls
