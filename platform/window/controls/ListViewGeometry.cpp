/*
 * Turns a list's scroll position, columns and measures, together with a ListFrame describing the
 * client area, into lines, rectangles and hit tests. Report view stacks rows of height rowHeight
 * below the optional header and shifts them left by xScroll. Icon view fills rows of fixed-width
 * cells left to right. Every rectangle depends on topLine, so it holds only until the next scroll.
 */
#include "platform/window/controls/ListViewGeometry.h"

#include <algorithm>

namespace zurerer::controls {
namespace {

// Half-open: the right and bottom edges lie outside.
bool ListInRect(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

int ListTop(const ListFrame& f, const ListViewState& s) { return f.header ? s.headerHeight : 0; }

// At least one icon a row even when the client is narrower than a cell: width 300 gives 4.
int ListIconColumns(const ListFrame& f) { return std::max<int>(1, f.width / kListIconCell); }

int ListLineHeight(const ListFrame& f, const ListViewState& s) { return f.report ? s.rowHeight : s.iconCellHeight; }
int ListLineOf(const ListFrame& f, int item) { return f.report ? item : item / ListIconColumns(f); }
int ListLineCount(const ListFrame& f, const ListViewState& s) {
  if (f.report) return ListCount(s);
  int per = ListIconColumns(f);
  // Rounds up: 9 items at 4 a row make 3 lines.
  return (ListCount(s) + per - 1) / per;
}
int ListLinesPerPage(const ListFrame& f, const ListViewState& s) {
  // Never below 1, so a page always moves at least one line.
  return std::max(1, (f.height - ListTop(f, s)) / ListLineHeight(f, s));
}

ListKeyGrid ListKeyGridOf(const ListFrame& f, const ListViewState& s) {
  return ListKeyGrid{f.report, ListIconColumns(f), ListLinesPerPage(f, s)};
}

RECT ListItemBounds(const ListFrame& f, const ListViewState& s, int item) {
  if (f.report) {
    // Rows above topLine get negative y, and rows past the view lie below the client area.
    int y = ListTop(f, s) + (item - s.topLine) * s.rowHeight;
    int width = s.columns.empty() ? 0 : ListTotalWidth(s);
    return RECT{-s.xScroll, y, -s.xScroll + width, y + s.rowHeight};
  }
  int per = ListIconColumns(f);
  int x = (item % per) * kListIconCell;
  // Item 6 at 4 a row with topLine 1 lies at x 150, y 0.
  int y = (item / per - s.topLine) * s.iconCellHeight;
  return RECT{x, y, x + kListIconCell, y + s.iconCellHeight};
}

RECT ListCellRect(const ListFrame& f, const ListViewState& s, int item, int column) {
  RECT r = ListItemBounds(f, s, item);
  int x = r.left;
  // Expects column to index an existing column.
  for (int c = 0; c < column; ++c) x += s.columns[static_cast<std::size_t>(c)].width;
  r.left = x;
  r.right = x + s.columns[static_cast<std::size_t>(column)].width;
  return r;
}

RECT ListIconRect(const ListFrame& f, const ListViewState& s, int item) {
  RECT b = ListItemBounds(f, s, item);
  if (f.report) return RECT{b.left + 2, b.top + 1, b.left + 2 + f.smallImage.cx, b.top + 1 + f.smallImage.cy};
  int x = b.left + (kListIconCell - kListIconSize) / 2;
  return RECT{x, b.top + 2, x + kListIconSize, b.top + 2 + kListIconSize};
}

RECT ListLabelRect(const ListFrame& f, const ListViewState& s, int item) {
  RECT b = ListItemBounds(f, s, item);
  if (f.report) {
    RECT icon = ListIconRect(f, s, item);
    // The label starts after the small icon when a small image list is set, and ends at column 0's
    // right edge.
    int left = s.small ? icon.right + 2 : b.left + 2;
    int right = s.columns.empty() ? left : ListCellRect(f, s, item, 0).right;
    return RECT{left, b.top, std::max(left, right), b.bottom};
  }
  return RECT{b.left + 1, b.top + kListIconSize + 6, b.right - 1, b.bottom - 2};
}

int ListHitTest(const ListFrame& f, const ListViewState& s, LVHITTESTINFO& info) {
  info.iItem = -1;
  info.iSubItem = 0;
  info.flags = 0;
  POINT p = info.pt;
  // A point outside the client area sets only these position flags and tests no item.
  if (p.y < ListTop(f, s)) info.flags |= LVHT_ABOVE;
  if (p.y >= f.height) info.flags |= LVHT_BELOW;
  if (p.x < 0) info.flags |= LVHT_TOLEFT;
  if (p.x >= f.width) info.flags |= LVHT_TORIGHT;
  if (info.flags) return -1;
  bool hasIcon = f.report ? s.small != nullptr : s.normal != nullptr;
  for (int i = 0; i < ListCount(s); ++i) {
    RECT icon = ListIconRect(f, s, i);
    RECT label = ListLabelRect(f, s, i);
    if (f.report) {
      RECT row = ListItemBounds(f, s, i);
      if (!ListInRect(row, p)) continue;
      int x = row.left;
      for (std::size_t c = 0; c < s.columns.size(); ++c) {
        // The sub-item is the column whose span holds x; it stays 0 when x lies past every column.
        if (p.x >= x && p.x < x + s.columns[c].width) info.iSubItem = static_cast<int>(c);
        x += s.columns[c].width;
      }
      // In column 0 the icon wins, then anything from the label's left edge on; the gap before the
      // label is LVHT_ONITEM. Past the last column the row counts as nowhere.
      if (info.iSubItem == 0 && p.x < x) {
        if (hasIcon && ListInRect(icon, p)) info.flags = LVHT_ONITEMICON;
        else if (p.x >= label.left) info.flags = LVHT_ONITEMLABEL;
        else info.flags = LVHT_ONITEM;
      } else if (p.x < x) {
        info.flags = LVHT_ONITEMLABEL;
      } else {
        info.flags = LVHT_NOWHERE;
        info.iSubItem = 0;
        return -1;
      }
      info.iItem = i;
      return i;
    }
    // Icon view tests the icon, then the label; the margins of a cell miss.
    if (hasIcon && ListInRect(icon, p)) {
      info.flags = LVHT_ONITEMICON;
    } else if (ListInRect(label, p)) {
      info.flags = LVHT_ONITEMLABEL;
    } else {
      continue;
    }
    info.iItem = i;
    return i;
  }
  info.flags = LVHT_NOWHERE;
  return -1;
}

int ListTotalWidth(const ListViewState& s) {
  int width = 0;
  for (const ListViewColumn& c : s.columns) width += c.width;
  return width;
}

}  // namespace zurerer::controls
