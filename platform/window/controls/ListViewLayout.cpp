#include "platform/window/controls/ListViewLayout.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/CommonControlClasses.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/imagelist/ImageList.h"

namespace zurerer::controls {

DWORD ListStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }
bool ListReport(HWND hwnd) { return (ListStyle(hwnd) & LVS_TYPEMASK) == LVS_REPORT; }
bool ListInRect(const RECT* r, POINT p) { return p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom; }


namespace {

// A DC of the list with its font selected; restores and releases itself.
class ListDC {
 public:
  ListDC(HWND hwnd, const ListViewState& s) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    old_ = SelectObject(dc_, CommonControlFont(s.font));
  }
  ~ListDC() {
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  ListDC(const ListDC&) = delete;
  ListDC& operator=(const ListDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

int ListTextHeight(HWND hwnd, const ListViewState& s) {
  ListDC dc(hwnd, s);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc.get(), &tm);
  return std::max<int>(1, tm.tmHeight);
}

int ListTextWidth(HWND hwnd, const ListViewState& s, const std::u16string& text) {
  ListDC dc(hwnd, s);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

SIZE ListImageSize(HIMAGELIST list) {
  int cx = 0;
  int cy = 0;
  if (list) ImageList_GetIconSize(list, &cx, &cy);
  return SIZE{cx, cy};
}

// Recomputes the row and header heights from the font and the image lists, and places the header.
void ListMeasure(HWND hwnd, ListViewState& s) {
  int text = ListTextHeight(hwnd, s);
  s.rowHeight = std::max<int>(text, ListImageSize(s.small).cy) + 2;
  s.headerHeight = text + 6;
  s.iconCellHeight = kListIconSize + 6 + 2 * text + 4;
  if (!s.header) return;
  RECT client;
  GetClientRect(hwnd, &client);
  bool shown = ListReport(hwnd) && !(ListStyle(hwnd) & LVS_NOCOLUMNHEADER);
  SetWindowPos(s.header, nullptr, -s.xScroll, 0, std::max<int>(client.right + s.xScroll, ListTotalWidth(s)),
               s.headerHeight, SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

int ListTop(HWND hwnd, const ListViewState& s) {
  return ListReport(hwnd) && !(ListStyle(hwnd) & LVS_NOCOLUMNHEADER) ? s.headerHeight : 0;
}

int ListIconColumns(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max<int>(1, (client.right - client.left) / kListIconCell);
}

// The lines the view scrolls by: rows in report view, rows of icons in icon view.
int ListLineHeight(HWND hwnd, const ListViewState& s) { return ListReport(hwnd) ? s.rowHeight : s.iconCellHeight; }
int ListLineOf(HWND hwnd, int item) { return ListReport(hwnd) ? item : item / ListIconColumns(hwnd); }
int ListLineCount(HWND hwnd, const ListViewState& s) {
  if (ListReport(hwnd)) return ListCount(s);
  int per = ListIconColumns(hwnd);
  return (ListCount(s) + per - 1) / per;
}
int ListLinesPerPage(HWND hwnd, const ListViewState& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max(1, (client.bottom - ListTop(hwnd, s)) / ListLineHeight(hwnd, s));
}


ListKeyGrid ListKeyGridOf(HWND hwnd, const ListViewState& s) {
  return ListKeyGrid{ListReport(hwnd), ListIconColumns(hwnd), ListLinesPerPage(hwnd, s)};
}

// The whole item's rectangle in client coordinates.
RECT ListItemBounds(HWND hwnd, const ListViewState& s, int item) {
  if (ListReport(hwnd)) {
    int y = ListTop(hwnd, s) + (item - s.topLine) * s.rowHeight;
    int width = s.columns.empty() ? 0 : ListTotalWidth(s);
    return RECT{-s.xScroll, y, -s.xScroll + width, y + s.rowHeight};
  }
  int per = ListIconColumns(hwnd);
  int x = (item % per) * kListIconCell;
  int y = (item / per - s.topLine) * s.iconCellHeight;
  return RECT{x, y, x + kListIconCell, y + s.iconCellHeight};
}

// Left edge and width of a column in client coordinates.
RECT ListCellRect(HWND hwnd, const ListViewState& s, int item, int column) {
  RECT r = ListItemBounds(hwnd, s, item);
  int x = r.left;
  for (int c = 0; c < column; ++c) x += s.columns[static_cast<std::size_t>(c)].width;
  r.left = x;
  r.right = x + s.columns[static_cast<std::size_t>(column)].width;
  return r;
}

RECT ListIconRect(HWND hwnd, const ListViewState& s, int item) {
  RECT b = ListItemBounds(hwnd, s, item);
  if (ListReport(hwnd)) {
    SIZE size = ListImageSize(s.small);
    return RECT{b.left + 2, b.top + 1, b.left + 2 + size.cx, b.top + 1 + size.cy};
  }
  int x = b.left + (kListIconCell - kListIconSize) / 2;
  return RECT{x, b.top + 2, x + kListIconSize, b.top + 2 + kListIconSize};
}

RECT ListLabelRect(HWND hwnd, const ListViewState& s, int item) {
  RECT b = ListItemBounds(hwnd, s, item);
  if (ListReport(hwnd)) {
    RECT icon = ListIconRect(hwnd, s, item);
    int left = s.small ? icon.right + 2 : b.left + 2;
    int right = s.columns.empty() ? left : ListCellRect(hwnd, s, item, 0).right;
    return RECT{left, b.top, std::max(left, right), b.bottom};
  }
  return RECT{b.left + 1, b.top + kListIconSize + 6, b.right - 1, b.bottom - 2};
}

// Shows the window's own bars where the lines or the columns do not fit (unless LVS_NOSCROLL),
// keeps their range, page and position in step with the view (lines for the vertical bar, pixels
// for the horizontal one), and keeps the view within what there is to show. The bars take their

int ListHitTest(HWND hwnd, const ListViewState& s, LVHITTESTINFO& info) {
  info.iItem = -1;
  info.iSubItem = 0;
  info.flags = 0;
  RECT client;
  GetClientRect(hwnd, &client);
  POINT p = info.pt;
  if (p.y < ListTop(hwnd, s)) info.flags |= LVHT_ABOVE;
  if (p.y >= client.bottom) info.flags |= LVHT_BELOW;
  if (p.x < 0) info.flags |= LVHT_TOLEFT;
  if (p.x >= client.right) info.flags |= LVHT_TORIGHT;
  if (info.flags) return -1;
  for (int i = 0; i < ListCount(s); ++i) {
    RECT icon = ListIconRect(hwnd, s, i);
    RECT label = ListLabelRect(hwnd, s, i);
    bool hasIcon = ListReport(hwnd) ? s.small != nullptr : s.normal != nullptr;
    if (ListReport(hwnd)) {
      RECT row = ListItemBounds(hwnd, s, i);
      if (!ListInRect(&row, p)) continue;
      int x = row.left;
      for (std::size_t c = 0; c < s.columns.size(); ++c) {
        if (p.x >= x && p.x < x + s.columns[c].width) info.iSubItem = static_cast<int>(c);
        x += s.columns[c].width;
      }
      if (info.iSubItem == 0 && p.x < x) {
        if (hasIcon && ListInRect(&icon, p)) info.flags = LVHT_ONITEMICON;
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
    if (hasIcon && ListInRect(&icon, p)) {
      info.flags = LVHT_ONITEMICON;
    } else if (ListInRect(&label, p)) {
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
