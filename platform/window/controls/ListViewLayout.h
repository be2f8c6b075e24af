// Where a list view puts things: the row and header heights from its font and image lists, the
// lines it scrolls by, the rectangles of an item, its icon, label and cells in report and icon
// view, and what lies under a point.
#pragma once

#include <string>

#include "platform/window/WinUser.h"
#include "platform/window/controls/ListViewSelection.h"
#include "platform/window/controls/ListViewState.h"

namespace zurerer::controls {

constexpr int kListIconCell = 75;
constexpr int kListIconSize = 32;

DWORD ListStyle(HWND hwnd);
bool ListReport(HWND hwnd);
bool ListInRect(const RECT* r, POINT p);

int ListTextHeight(HWND hwnd, const ListViewState& s);
int ListTextWidth(HWND hwnd, const ListViewState& s, const std::u16string& text);
SIZE ListImageSize(HIMAGELIST list);
// Recomputes the row and header heights from the font and the image lists, and places the header.
void ListMeasure(HWND hwnd, ListViewState& s);
// The top of the rows: below the header when it shows.
int ListTop(HWND hwnd, const ListViewState& s);
int ListIconColumns(HWND hwnd);

// The lines the view scrolls by: rows in report view, rows of icons in icon view.
int ListLineHeight(HWND hwnd, const ListViewState& s);
int ListLineOf(HWND hwnd, int item);
int ListLineCount(HWND hwnd, const ListViewState& s);
int ListLinesPerPage(HWND hwnd, const ListViewState& s);
// The layout the navigation keys move over.
ListKeyGrid ListKeyGridOf(HWND hwnd, const ListViewState& s);

// The whole item's rectangle in client coordinates.
RECT ListItemBounds(HWND hwnd, const ListViewState& s, int item);
// An item's cell in a column, in client coordinates.
RECT ListCellRect(HWND hwnd, const ListViewState& s, int item, int column);
RECT ListIconRect(HWND hwnd, const ListViewState& s, int item);
RECT ListLabelRect(HWND hwnd, const ListViewState& s, int item);
// Fills info from info.pt; the item under the point or -1.
int ListHitTest(HWND hwnd, const ListViewState& s, LVHITTESTINFO& info);

}  // namespace zurerer::controls
