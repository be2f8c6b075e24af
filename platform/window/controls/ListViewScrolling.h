// How a list view scrolls: its own bars kept in step with the view, bringing an item into view,
// and the moves of the wheel and of the bars' codes.
#pragma once

#include "platform/window/WinUser.h"
#include "platform/window/controls/ListViewState.h"

namespace zurerer::controls {

constexpr int kListColumnScrollLine = 8;  // pixels per line of the horizontal bar

// Shows the window's own bars where the lines or the columns do not fit (unless LVS_NOSCROLL),
// keeps their range, page and position in step with the view (lines for the vertical bar, pixels
// for the horizontal one), and keeps the view within what there is to show. The bars take their
// room from the client area, so the decision starts from the area without them.
void ListUpdateBars(HWND hwnd, ListViewState& s);
// Scrolls so the item's line is in view.
void ListEnsureVisible(HWND hwnd, ListViewState& s, int item);
void ListScrollLines(HWND hwnd, ListViewState& s, int lines);
// Scrolls the columns of a report view sideways by dx pixels.
void ListScrollColumns(HWND hwnd, ListViewState& s, int dx);
// The move a WM_VSCROLL/WM_HSCROLL code asks for, in the bar's units.
int ListScrollAmount(HWND hwnd, int bar, UINT code, int current, int line, int page, int end);

}  // namespace zurerer::controls
