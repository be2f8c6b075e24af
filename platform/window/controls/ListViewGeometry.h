// Where a list view's items lie, from the frame they are laid out in and the list's own state:
// the lines it scrolls by, the rectangles of an item, its icon, label and cells in report and icon
// view, and what lies under a point. Nothing here knows a window.
#pragma once

#include "platform/window/WinUser.h"
#include "platform/window/controls/ListViewSelection.h"
#include "platform/window/controls/ListViewState.h"

namespace zurerer::controls {

constexpr int kListIconCell = 75;
constexpr int kListIconSize = 32;

// What the layout needs of the window: its view, whether the column header shows, its client area
// and the size of the small images.
struct ListFrame {
  bool report = true;
  bool header = false;
  int width = 0;
  int height = 0;
  SIZE smallImage{0, 0};
};

// The top of the rows: below the header when it shows.
int ListTop(const ListFrame& f, const ListViewState& s);
// Icons a line in icon view.
int ListIconColumns(const ListFrame& f);

// The lines the view scrolls by: rows in report view, rows of icons in icon view.
int ListLineHeight(const ListFrame& f, const ListViewState& s);
int ListLineOf(const ListFrame& f, int item);
int ListLineCount(const ListFrame& f, const ListViewState& s);
int ListLinesPerPage(const ListFrame& f, const ListViewState& s);
// The layout the navigation keys move over.
ListKeyGrid ListKeyGridOf(const ListFrame& f, const ListViewState& s);

// The whole item's rectangle in client coordinates.
RECT ListItemBounds(const ListFrame& f, const ListViewState& s, int item);
// An item's cell in a column, in client coordinates.
RECT ListCellRect(const ListFrame& f, const ListViewState& s, int item, int column);
RECT ListIconRect(const ListFrame& f, const ListViewState& s, int item);
RECT ListLabelRect(const ListFrame& f, const ListViewState& s, int item);
// Fills info from info.pt; the item under the point or -1.
int ListHitTest(const ListFrame& f, const ListViewState& s, LVHITTESTINFO& info);

}  // namespace zurerer::controls
