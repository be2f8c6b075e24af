// How a list view measures itself in its window: its style, the row and header heights from its
// font and image lists, the header placed over the rows, and the frame its items are laid out in.
#pragma once

#include <string>

#include "platform/window/WinUser.h"
#include "platform/window/controls/ListViewGeometry.h"
#include "platform/window/controls/ListViewState.h"

namespace zurerer::controls {

DWORD ListStyle(HWND hwnd);
bool ListReport(HWND hwnd);

int ListTextHeight(HWND hwnd, const ListViewState& s);
int ListTextWidth(HWND hwnd, const ListViewState& s, const std::u16string& text);
SIZE ListImageSize(HIMAGELIST list);
// Recomputes the row and header heights from the font and the image lists, and places the header.
void ListMeasure(HWND hwnd, ListViewState& s);
// The frame the items are laid out in now.
ListFrame ListFrameOf(HWND hwnd, const ListViewState& s);

}  // namespace zurerer::controls
