// The "SysListView32" class: items with sub-items in report view (rows under a column header) and
// icon view (a grid of large icons with their labels), image lists, selection and focus with the
// mouse and the keyboard, sorting through a caller's comparison, hit tests, label editing in an
// "Edit" child, and the LVN_*/NM_* notifications to the parent.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/CommonControlClasses.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/controls/ListViewState.h"
#include "platform/window/controls/ScrollBar.h"
#include "platform/window/imagelist/ImageList.h"

namespace zurerer::controls {
namespace {

constexpr UINT_PTR kListEditTimer = 0x4C45;
constexpr int kListIconCell = 75;
constexpr int kListIconSize = 32;
constexpr int kListLabelPad = 2;
constexpr int kListColumnScrollLine = 8;  // pixels per line of the horizontal bar

using LvState = ListViewState;

DWORD ListStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }
bool ListReport(HWND hwnd) { return (ListStyle(hwnd) & LVS_TYPEMASK) == LVS_REPORT; }
int ListCount(const LvState& s) { return static_cast<int>(s.items.size()); }
bool ListValid(const LvState& s, int i) { return i >= 0 && i < ListCount(s); }
bool ListInRect(const RECT* r, POINT p) { return p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom; }

// A DC of the list with its font selected; restores and releases itself.
class ListDC {
 public:
  ListDC(HWND hwnd, const LvState& s) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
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

int ListTextHeight(HWND hwnd, const LvState& s) {
  ListDC dc(hwnd, s);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc.get(), &tm);
  return std::max<int>(1, tm.tmHeight);
}

int ListTextWidth(HWND hwnd, const LvState& s, const std::u16string& text) {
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
void ListMeasure(HWND hwnd, LvState& s) {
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

int ListTop(HWND hwnd, const LvState& s) {
  return ListReport(hwnd) && !(ListStyle(hwnd) & LVS_NOCOLUMNHEADER) ? s.headerHeight : 0;
}

int ListIconColumns(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max<int>(1, (client.right - client.left) / kListIconCell);
}

// The lines the view scrolls by: rows in report view, rows of icons in icon view.
int ListLineHeight(HWND hwnd, const LvState& s) { return ListReport(hwnd) ? s.rowHeight : s.iconCellHeight; }
int ListLineOf(HWND hwnd, int item) { return ListReport(hwnd) ? item : item / ListIconColumns(hwnd); }
int ListLineCount(HWND hwnd, const LvState& s) {
  if (ListReport(hwnd)) return ListCount(s);
  int per = ListIconColumns(hwnd);
  return (ListCount(s) + per - 1) / per;
}
int ListLinesPerPage(HWND hwnd, const LvState& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max(1, (client.bottom - ListTop(hwnd, s)) / ListLineHeight(hwnd, s));
}

// The whole item's rectangle in client coordinates.
RECT ListItemBounds(HWND hwnd, const LvState& s, int item) {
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
RECT ListCellRect(HWND hwnd, const LvState& s, int item, int column) {
  RECT r = ListItemBounds(hwnd, s, item);
  int x = r.left;
  for (int c = 0; c < column; ++c) x += s.columns[static_cast<std::size_t>(c)].width;
  r.left = x;
  r.right = x + s.columns[static_cast<std::size_t>(column)].width;
  return r;
}

RECT ListIconRect(HWND hwnd, const LvState& s, int item) {
  RECT b = ListItemBounds(hwnd, s, item);
  if (ListReport(hwnd)) {
    SIZE size = ListImageSize(s.small);
    return RECT{b.left + 2, b.top + 1, b.left + 2 + size.cx, b.top + 1 + size.cy};
  }
  int x = b.left + (kListIconCell - kListIconSize) / 2;
  return RECT{x, b.top + 2, x + kListIconSize, b.top + 2 + kListIconSize};
}

RECT ListLabelRect(HWND hwnd, const LvState& s, int item) {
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
// room from the client area, so the decision starts from the area without them.
void ListUpdateBars(HWND hwnd, LvState& s) {
  if (s.settingBars) return;
  s.settingBars = true;
  DWORD style = ListStyle(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  int barHeight = GetSystemMetrics(SM_CYHSCROLL);
  int fullWidth = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
  int fullHeight = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
  bool report = ListReport(hwnd);
  int line = ListLineHeight(hwnd, s);
  int top = ListTop(hwnd, s);
  int width = report && !s.columns.empty() ? ListTotalWidth(s) : 0;
  auto linesFor = [&](int roomWidth) {
    if (report) return ListCount(s);
    int per = std::max(1, roomWidth / kListIconCell);
    return (ListCount(s) + per - 1) / per;
  };
  auto overflows = [&](int roomWidth, int roomHeight) {
    return static_cast<long long>(linesFor(roomWidth)) * line > roomHeight - top;
  };
  bool scrolls = !(style & LVS_NOSCROLL);
  bool needV = scrolls && overflows(fullWidth, fullHeight);
  bool needH = scrolls && width > fullWidth - (needV ? barWidth : 0);
  if (needH && !needV) needV = overflows(fullWidth - barWidth, fullHeight - barHeight);
  int roomWidth = fullWidth - (needV ? barWidth : 0);
  int roomHeight = fullHeight - (needH ? barHeight : 0);
  int lines = linesFor(roomWidth);
  int page = std::max(1, (roomHeight - top) / line);
  int topLine = std::clamp(s.topLine, 0, std::max(0, lines - page));
  int xScroll = std::clamp(s.xScroll, 0, std::max(0, width - roomWidth));
  bool moved = topLine != s.topLine || xScroll != s.xScroll;
  s.topLine = topLine;
  s.xScroll = xScroll;
  SCROLLINFO vertical{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  if (needV) {
    vertical.nMax = lines - 1;
    vertical.nPage = static_cast<UINT>(page);
    vertical.nPos = topLine;
  }
  SetScrollInfo(hwnd, SB_VERT, &vertical, TRUE);
  SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  if (needH) {
    horizontal.nMax = width - 1;
    horizontal.nPage = static_cast<UINT>(std::max(0, roomWidth));
    horizontal.nPos = xScroll;
  }
  SetScrollInfo(hwnd, SB_HORZ, &horizontal, TRUE);
  s.settingBars = false;
  if (moved) {
    ListMeasure(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

// Scrolls so the item's line is in view.
void ListEnsureVisible(HWND hwnd, LvState& s, int item) {
  if (!ListValid(s, item)) return;
  int line = ListLineOf(hwnd, item);
  int page = ListLinesPerPage(hwnd, s);
  int top = s.topLine;
  if (line < top) top = line;
  else if (line >= top + page) top = line - page + 1;
  if (top != s.topLine) {
    s.topLine = top;
    ListUpdateBars(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

void ListScrollLines(HWND hwnd, LvState& s, int lines) {
  int most = std::max(0, ListLineCount(hwnd, s) - ListLinesPerPage(hwnd, s));
  int top = std::clamp(s.topLine + lines, 0, most);
  if (top == s.topLine) return;
  s.topLine = top;
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Scrolls the columns of a report view sideways by dx pixels.
void ListScrollColumns(HWND hwnd, LvState& s, int dx) {
  RECT client;
  GetClientRect(hwnd, &client);
  int width = ListReport(hwnd) && !s.columns.empty() ? ListTotalWidth(s) : 0;
  int x = std::clamp(s.xScroll + dx, 0, std::max(0, width - client.right));
  if (x == s.xScroll) return;
  s.xScroll = x;
  ListMeasure(hwnd, s);
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The move a WM_VSCROLL/WM_HSCROLL code asks for, in the bar's units.
int ListScrollAmount(HWND hwnd, int bar, UINT code, int current, int line, int page, int end) {
  switch (code) {
    case SB_LINEUP: return -line;
    case SB_LINEDOWN: return line;
    case SB_PAGEUP: return -page;
    case SB_PAGEDOWN: return page;
    case SB_TOP: return -current;
    case SB_BOTTOM: return end - current;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, bar, &info);
      return info.nTrackPos - current;
    }
    default: return 0;
  }
}

// ---- notifications ----

LRESULT ListNotifyItem(HWND hwnd, UINT code, int item, int subItem, UINT newState, UINT oldState, UINT changed,
                       LPARAM param) {
  NMLISTVIEW nm{};
  nm.iItem = item;
  nm.iSubItem = subItem;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = changed;
  nm.lParam = param;
  return SendNotify(hwnd, code, &nm.hdr);
}

void ListNotifyActivate(HWND hwnd, UINT code, int item, int subItem, POINT pt) {
  NMITEMACTIVATE nm{};
  nm.iItem = item;
  nm.iSubItem = subItem;
  nm.ptAction = pt;
  SendNotify(hwnd, code, &nm.hdr);
}

// Changes the state bits of one item, asking the parent first; false when the parent refused.
bool ListChangeState(HWND hwnd, LvState& s, int i, UINT state, UINT mask) {
  ListViewItem& it = s.items[static_cast<std::size_t>(i)];
  UINT old = it.state;
  UINT now = (old & ~mask) | (state & mask);
  if (now == old) return true;
  if (ListNotifyItem(hwnd, LVN_ITEMCHANGING, i, 0, now, old, LVIF_STATE, it.param)) return false;
  if (!IsWindow(hwnd) || !ListValid(s, i)) return false;
  // Only one item has the focus; a single-selection list has only one selected item.
  if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED) && ListValid(s, s.focus) && s.focus != i)
    ListChangeState(hwnd, s, s.focus, 0, LVIS_FOCUSED);
  if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (ListStyle(hwnd) & LVS_SINGLESEL))
    for (int j = 0; j < ListCount(s); ++j)
      if (j != i && (s.items[static_cast<std::size_t>(j)].state & LVIS_SELECTED)) ListChangeState(hwnd, s, j, 0, LVIS_SELECTED);
  if (!ListValid(s, i)) return false;
  ListViewItem& item = s.items[static_cast<std::size_t>(i)];
  item.state = now;
  if (now & LVIS_FOCUSED) s.focus = i;
  else if (s.focus == i) s.focus = -1;
  InvalidateRect(hwnd, nullptr, TRUE);
  ListNotifyItem(hwnd, LVN_ITEMCHANGED, i, 0, now, old, LVIF_STATE, item.param);
  return true;
}

void ListSetState(HWND hwnd, LvState& s, int i, UINT state, UINT mask) {
  if (i == -1) {
    for (int j = 0; j < ListCount(s); ++j) ListChangeState(hwnd, s, j, state, mask);
  } else if (ListValid(s, i)) {
    ListChangeState(hwnd, s, i, state, mask);
  }
}

// Selects and focuses one item, dropping the selection and focus of every other one.
void ListSelectOnly(HWND hwnd, LvState& s, int item) {
  for (int j = 0; j < ListCount(s); ++j)
    if (j != item && (s.items[static_cast<std::size_t>(j)].state & (LVIS_SELECTED | LVIS_FOCUSED)))
      ListChangeState(hwnd, s, j, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (ListValid(s, item)) ListChangeState(hwnd, s, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  s.anchor = item;
}

// Selects the range from the anchor to item (only that range) and focuses item.
void ListSelectRange(HWND hwnd, LvState& s, int item) {
  if (!ListValid(s, s.anchor) || (ListStyle(hwnd) & LVS_SINGLESEL)) {
    ListSelectOnly(hwnd, s, item);
    return;
  }
  int a = std::min(s.anchor, item);
  int b = std::max(s.anchor, item);
  for (int j = 0; j < ListCount(s); ++j) ListChangeState(hwnd, s, j, (j >= a && j <= b) ? LVIS_SELECTED : 0, LVIS_SELECTED);
  ListChangeState(hwnd, s, item, LVIS_FOCUSED, LVIS_FOCUSED);
}

// ---- item text and fields ----

std::u16string& ListSubText(ListViewItem& it, int sub) {
  if (static_cast<int>(it.subs.size()) <= sub) it.subs.resize(static_cast<std::size_t>(sub) + 1);
  return it.subs[static_cast<std::size_t>(sub)].text;
}

int ListCopyText(const std::u16string& text, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  int n = std::min<int>(static_cast<int>(text.size()), size - 1);
  text.copy(buffer, static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

const std::u16string& ListText(const LvState& s, int item, int sub) {
  static const std::u16string empty;
  const ListViewItem& it = s.items[static_cast<std::size_t>(item)];
  if (sub < 0 || sub >= static_cast<int>(it.subs.size())) return empty;
  return it.subs[static_cast<std::size_t>(sub)].text;
}

int ListImageOf(const LvState& s, int item, int sub) {
  const ListViewItem& it = s.items[static_cast<std::size_t>(item)];
  if (sub < 0 || sub >= static_cast<int>(it.subs.size())) return I_IMAGENONE;
  return it.subs[static_cast<std::size_t>(sub)].image;
}

BOOL ListSetItem(HWND hwnd, LvState& s, const LVITEMW& item) {
  if (!ListValid(s, item.iItem) || item.iSubItem < 0) return FALSE;
  ListViewItem& it = s.items[static_cast<std::size_t>(item.iItem)];
  if (item.mask & LVIF_TEXT) ListSubText(it, item.iSubItem) = item.pszText ? item.pszText : u"";
  if (item.mask & LVIF_IMAGE) {
    ListSubText(it, item.iSubItem);
    it.subs[static_cast<std::size_t>(item.iSubItem)].image = item.iImage;
  }
  if (item.iSubItem == 0) {
    if (item.mask & LVIF_PARAM) it.param = item.lParam;
    if (item.mask & LVIF_STATE) {
      if (!ListChangeState(hwnd, s, item.iItem, item.state, item.stateMask)) return FALSE;
    }
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

BOOL ListGetItem(const LvState& s, LVITEMW& item) {
  if (!ListValid(s, item.iItem)) return FALSE;
  const ListViewItem& it = s.items[static_cast<std::size_t>(item.iItem)];
  if (item.mask & LVIF_TEXT) ListCopyText(ListText(s, item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
  if (item.mask & LVIF_IMAGE) item.iImage = ListImageOf(s, item.iItem, item.iSubItem);
  if (item.mask & LVIF_PARAM) item.lParam = it.param;
  if (item.mask & LVIF_STATE) item.state = it.state & item.stateMask;
  return TRUE;
}

int ListInsertItem(HWND hwnd, LvState& s, const LVITEMW& item) {
  if (item.iSubItem != 0) return -1;
  int at = std::clamp(item.iItem, 0, ListCount(s));
  ListViewItem it;
  it.subs.resize(1);
  if (item.mask & LVIF_TEXT) it.subs[0].text = item.pszText ? item.pszText : u"";
  if (item.mask & LVIF_IMAGE) it.subs[0].image = item.iImage;
  if (item.mask & LVIF_PARAM) it.param = item.lParam;
  UINT state = (item.mask & LVIF_STATE) ? (item.state & item.stateMask) : 0;
  s.items.insert(s.items.begin() + at, it);
  if (s.focus >= at) ++s.focus;
  if (s.anchor >= at) ++s.anchor;
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  ListNotifyItem(hwnd, LVN_INSERTITEM, at, 0, 0, 0, 0, it.param);
  if (state && IsWindow(hwnd) && ListValid(s, at)) ListChangeState(hwnd, s, at, state, state);
  return at;
}

void ListCancelEdit(HWND hwnd, LvState& s);

BOOL ListDeleteItem(HWND hwnd, LvState& s, int i) {
  if (!ListValid(s, i)) return FALSE;
  if (s.editItem == i) ListCancelEdit(hwnd, s);
  ListNotifyItem(hwnd, LVN_DELETEITEM, i, 0, 0, 0, 0, s.items[static_cast<std::size_t>(i)].param);
  if (!IsWindow(hwnd) || !ListValid(s, i)) return FALSE;
  s.items.erase(s.items.begin() + i);
  if (s.focus == i) s.focus = -1;
  else if (s.focus > i) --s.focus;
  if (s.anchor == i) s.anchor = -1;
  else if (s.anchor > i) --s.anchor;
  if (s.editItem > i) --s.editItem;
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

BOOL ListDeleteAll(HWND hwnd, LvState& s) {
  ListCancelEdit(hwnd, s);
  // A parent that answers TRUE to LVN_DELETEALLITEMS wants no LVN_DELETEITEM per item.
  bool quiet = ListNotifyItem(hwnd, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, 0) != 0;
  if (!IsWindow(hwnd)) return FALSE;
  if (!quiet) {
    for (int i = 0; i < ListCount(s); ++i)
      ListNotifyItem(hwnd, LVN_DELETEITEM, i, 0, 0, 0, 0, s.items[static_cast<std::size_t>(i)].param);
    if (!IsWindow(hwnd)) return FALSE;
  }
  s.items.clear();
  s.focus = s.anchor = -1;
  s.topLine = 0;
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

int ListNextItem(const LvState& s, int start, UINT flags) {
  for (int i = std::max(0, start + 1); i < ListCount(s); ++i) {
    UINT st = s.items[static_cast<std::size_t>(i)].state;
    if ((flags & LVNI_SELECTED) && !(st & LVIS_SELECTED)) continue;
    if ((flags & LVNI_FOCUSED) && !(st & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

// ---- columns ----

int ListInsertColumn(HWND hwnd, LvState& s, int at, const LVCOLUMNW& col) {
  if (at < 0) return -1;
  at = std::min(at, static_cast<int>(s.columns.size()));
  ListViewColumn c;
  if (col.mask & LVCF_TEXT) c.text = col.pszText ? col.pszText : u"";
  if (col.mask & LVCF_WIDTH) c.width = std::max(0, col.cx);
  if (col.mask & LVCF_FMT) c.fmt = col.fmt;
  s.columns.insert(s.columns.begin() + at, c);
  // Sub-item texts follow their column; the first column always holds the item labels.
  if (at > 0)
    for (ListViewItem& it : s.items)
      if (static_cast<int>(it.subs.size()) > at) it.subs.insert(it.subs.begin() + at, ListViewSubItem{});
  ListMeasure(hwnd, s);
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (s.header) InvalidateRect(s.header, nullptr, TRUE);
  return at;
}

int ListAutoWidth(HWND hwnd, const LvState& s, int column, bool useHeader) {
  int width = 0;
  for (int i = 0; i < ListCount(s); ++i) width = std::max(width, ListTextWidth(hwnd, s, ListText(s, i, column)));
  width += 12;
  if (column == 0 && s.small) width += ListImageSize(s.small).cx + 2;
  if (useHeader)
    width = std::max(width, ListTextWidth(hwnd, s, s.columns[static_cast<std::size_t>(column)].text) + 12);
  return width;
}

BOOL ListSetColumnWidth(HWND hwnd, LvState& s, int column, int width) {
  if (column < 0 || column >= static_cast<int>(s.columns.size())) return FALSE;
  if (width == LVSCW_AUTOSIZE) width = ListAutoWidth(hwnd, s, column, false);
  else if (width == LVSCW_AUTOSIZE_USEHEADER) width = ListAutoWidth(hwnd, s, column, true);
  s.columns[static_cast<std::size_t>(column)].width = std::max(0, width);
  ListMeasure(hwnd, s);
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (s.header) InvalidateRect(s.header, nullptr, TRUE);
  return TRUE;
}

// ---- hit testing ----

int ListHitTest(HWND hwnd, const LvState& s, LVHITTESTINFO& info) {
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

// ---- sorting ----

void ListSort(HWND hwnd, LvState& s, PFNLVCOMPARE compare, LPARAM data) {
  if (!compare) return;
  std::stable_sort(s.items.begin(), s.items.end(), [&](const ListViewItem& a, const ListViewItem& b) {
    return compare(a.param, b.param, data) < 0;
  });
  s.focus = s.anchor = -1;
  for (int i = 0; i < ListCount(s); ++i)
    if (s.items[static_cast<std::size_t>(i)].state & LVIS_FOCUSED) s.focus = s.anchor = i;
  InvalidateRect(hwnd, nullptr, TRUE);
}

// ---- label editing ----

LRESULT ListEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

void ListEndEdit(HWND hwnd, LvState& s, bool keep) {
  if (!s.edit || s.ending) return;
  s.ending = true;
  HWND edit = s.edit;
  int item = s.editItem;
  std::u16string text;
  int n = GetWindowTextLengthW(edit);
  text.resize(static_cast<std::size_t>(n) + 1);
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), n + 1)));
  bool hadFocus = GetFocus() == edit;
  NMLVDISPINFOW nm{};
  nm.item.mask = LVIF_TEXT | LVIF_PARAM;
  nm.item.iItem = item;
  nm.item.pszText = keep ? text.data() : nullptr;
  nm.item.cchTextMax = static_cast<int>(text.size());
  nm.item.lParam = ListValid(s, item) ? s.items[static_cast<std::size_t>(item)].param : 0;
  LRESULT accept = SendNotify(hwnd, LVN_ENDLABELEDITW, &nm.hdr);
  if (!IsWindow(hwnd)) return;
  if (keep && accept && ListValid(s, item)) ListSubText(s.items[static_cast<std::size_t>(item)], 0) = text;
  s.edit = nullptr;
  s.editItem = -1;
  DestroyWindow(edit);
  s.ending = false;
  if (hadFocus) SetFocus(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void ListCancelEdit(HWND hwnd, LvState& s) { ListEndEdit(hwnd, s, false); }

HWND ListEditLabel(HWND hwnd, LvState& s, int item) {
  ListEndEdit(hwnd, s, true);
  if (!ListValid(s, item)) return nullptr;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  ListEnsureVisible(hwnd, s, item);
  NMLVDISPINFOW nm{};
  std::u16string text = ListText(s, item, 0);
  nm.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  nm.item.iItem = item;
  nm.item.pszText = text.data();
  nm.item.cchTextMax = static_cast<int>(text.size()) + 1;
  nm.item.state = s.items[static_cast<std::size_t>(item)].state;
  nm.item.lParam = s.items[static_cast<std::size_t>(item)].param;
  if (SendNotify(hwnd, LVN_BEGINLABELEDITW, &nm.hdr)) return nullptr;
  if (!IsWindow(hwnd) || !ListValid(s, item)) return nullptr;
  RECT r = ListLabelRect(hwnd, s, item);
  int textHeight = ListTextHeight(hwnd, s);
  int width = std::max<int>(r.right - r.left, ListTextWidth(hwnd, s, text) + 16);
  int top = ListReport(hwnd) ? r.top + (r.bottom - r.top - textHeight - 4) / 2 : r.top;
  HWND edit = CreateWindowExW(0, u"Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                              r.left - 2, top, width + 4, textHeight + 4, hwnd, nullptr, nullptr, nullptr);
  if (!edit) return nullptr;
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(CommonControlFont(s.font)), FALSE);
  s.editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListEditProc)));
  s.edit = edit;
  s.editItem = item;
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
  return edit;
}

// The label editor: Enter keeps the text, Escape drops it, and leaving it keeps it.
LRESULT ListEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND list = GetParent(edit);
  LvState* s = ControlState<LvState>(list);
  WNDPROC base = s ? s->editProc : DefWindowProcW;
  switch (message) {
    case WM_GETDLGCODE: return CallWindowProcW(base, edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (s && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        ListEndEdit(list, *s, wParam == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == u'\r' || wParam == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: {
      LRESULT r = CallWindowProcW(base, edit, message, wParam, lParam);
      if (s && s->edit == edit) ListEndEdit(list, *s, true);
      return r;
    }
    default: break;
  }
  return CallWindowProcW(base, edit, message, wParam, lParam);
}

// ---- painting ----

void ListDrawImage(HIMAGELIST images, int index, HDC dc, int x, int y) {
  if (images && index >= 0) ImageList_Draw(images, index, dc, x, y, ILD_TRANSPARENT);
}

void ListPaint(HWND hwnd, LvState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  bool enabled = IsWindowEnabled(hwnd);
  FillRect(dc, &client, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  HGDIOBJ oldFont = SelectObject(dc, CommonControlFont(s.font));
  SetBkMode(dc, TRANSPARENT);
  bool report = ListReport(hwnd);
  bool showSel = s.focused || (ListStyle(hwnd) & LVS_SHOWSELALWAYS);
  int top = ListTop(hwnd, s);
  HRGN clip = CreateRectRgn(0, top, client.right, client.bottom);
  SelectClipRgn(dc, clip);
  for (int i = 0; i < ListCount(s); ++i) {
    RECT bounds = ListItemBounds(hwnd, s, i);
    if (bounds.bottom <= top) continue;
    if (bounds.top >= client.bottom) {
      if (report) break;
      continue;
    }
    const ListViewItem& it = s.items[static_cast<std::size_t>(i)];
    bool selected = showSel && (it.state & LVIS_SELECTED);
    COLORREF selBack = GetSysColor(s.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    COLORREF selText = GetSysColor(s.focused ? COLOR_HIGHLIGHTTEXT : enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    COLORREF plain = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    RECT icon = ListIconRect(hwnd, s, i);
    RECT label = ListLabelRect(hwnd, s, i);
    if (report) {
      if (s.columns.empty()) continue;
      ListDrawImage(s.small, ListImageOf(s, i, 0), dc, icon.left, icon.top);
      RECT cell0 = ListCellRect(hwnd, s, i, 0);
      RECT hilite{label.left, bounds.top, std::max(label.left, cell0.right), bounds.bottom};
      if (selected) {
        HBRUSH b = CreateSolidBrush(selBack);
        FillRect(dc, &hilite, b);
        DeleteObject(b);
      }
      for (std::size_t c = 0; c < s.columns.size(); ++c) {
        RECT cell = ListCellRect(hwnd, s, i, static_cast<int>(c));
        RECT text = c == 0 ? label : cell;
        text.left += c == 0 ? kListLabelPad : 6;
        text.right -= kListLabelPad;
        UINT align = s.columns[c].fmt == LVCFMT_RIGHT    ? DT_RIGHT
                     : s.columns[c].fmt == LVCFMT_CENTER ? DT_CENTER
                                                          : DT_LEFT;
        SetTextColor(dc, c == 0 && selected ? selText : plain);
        const std::u16string& t = ListText(s, i, static_cast<int>(c));
        DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &text,
                  align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      }
      if (s.focused && (it.state & LVIS_FOCUSED) && s.editItem != i) DrawFocusRect(dc, &hilite);
    } else {
      ListDrawImage(s.normal, ListImageOf(s, i, 0), dc, icon.left, icon.top);
      const std::u16string& t = ListText(s, i, 0);
      RECT text = label;
      DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &text,
                DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | DT_CALCRECT);
      int width = std::min<int>(text.right - text.left + 4, label.right - label.left);
      RECT box{label.left + (label.right - label.left - width) / 2, label.top, 0,
               std::min(label.bottom, text.bottom + 2)};
      box.right = box.left + width;
      if (selected) {
        HBRUSH b = CreateSolidBrush(selBack);
        FillRect(dc, &box, b);
        DeleteObject(b);
      }
      SetTextColor(dc, selected ? selText : plain);
      RECT inner{box.left + 2, box.top + 1, box.right - 2, box.bottom};
      DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &inner,
                DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
      if (s.focused && (it.state & LVIS_FOCUSED) && s.editItem != i) DrawFocusRect(dc, &box);
    }
  }
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// ---- input ----

int ListKeyTarget(HWND hwnd, LvState& s, int vk) {
  int n = ListCount(s);
  if (n == 0) return -1;
  int cur = ListValid(s, s.focus) ? s.focus : -1;
  int step = ListReport(hwnd) ? 1 : ListIconColumns(hwnd);
  int page = ListLinesPerPage(hwnd, s) * step;
  switch (vk) {
    case VK_DOWN: return cur < 0 ? 0 : std::min(n - 1, cur + step);
    case VK_UP: return cur < 0 ? 0 : std::max(0, cur - step);
    case VK_RIGHT: return ListReport(hwnd) ? -1 : (cur < 0 ? 0 : std::min(n - 1, cur + 1));
    case VK_LEFT: return ListReport(hwnd) ? -1 : (cur < 0 ? 0 : std::max(0, cur - 1));
    case VK_HOME: return 0;
    case VK_END: return n - 1;
    case VK_NEXT: return cur < 0 ? 0 : std::min(n - 1, cur + std::max(step, page - step));
    case VK_PRIOR: return cur < 0 ? 0 : std::max(0, cur - std::max(step, page - step));
    default: return -2;
  }
}

void ListKey(HWND hwnd, LvState& s, int vk, LPARAM lParam) {
  NMLVKEYDOWN nm{};
  nm.wVKey = static_cast<WORD>(vk);
  nm.flags = static_cast<UINT>(HIWORD(static_cast<DWORD>(lParam)));
  SendNotify(hwnd, LVN_KEYDOWN, &nm.hdr);
  if (!IsWindow(hwnd)) return;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  if (vk == VK_RETURN) {
    NMHDR hdr{};
    SendNotify(hwnd, NM_RETURN, &hdr);
    return;
  }
  if (vk == VK_F2) {
    if ((ListStyle(hwnd) & LVS_EDITLABELS) && ListValid(s, s.focus)) ListEditLabel(hwnd, s, s.focus);
    return;
  }
  if (vk == VK_SPACE) {
    if (!ListValid(s, s.focus)) return;
    bool on = s.items[static_cast<std::size_t>(s.focus)].state & LVIS_SELECTED;
    if (ctrl) ListChangeState(hwnd, s, s.focus, on ? 0 : LVIS_SELECTED, LVIS_SELECTED);
    else if (!on) ListChangeState(hwnd, s, s.focus, LVIS_SELECTED, LVIS_SELECTED);
    s.anchor = s.focus;
    return;
  }
  int target = ListKeyTarget(hwnd, s, vk);
  if (target < 0) return;
  if (shift) ListSelectRange(hwnd, s, target);
  else if (ctrl) ListChangeState(hwnd, s, target, LVIS_FOCUSED, LVIS_FOCUSED);
  else ListSelectOnly(hwnd, s, target);
  ListEnsureVisible(hwnd, s, target);
}

// Typing a character focuses and selects the next item whose label starts with it.
void ListChar(HWND hwnd, LvState& s, char16_t c) {
  if (c < 0x20) return;
  int n = ListCount(s);
  char16_t want[2] = {c, 0};
  for (int k = 1; k <= n; ++k) {
    int i = ((ListValid(s, s.focus) ? s.focus : -1) + k) % n;
    const std::u16string& t = ListText(s, i, 0);
    if (t.empty()) continue;
    char16_t first[2] = {t[0], 0};
    if (_tcsicmp(first, want) == 0) {
      ListSelectOnly(hwnd, s, i);
      ListEnsureVisible(hwnd, s, i);
      return;
    }
  }
}

void ListMouseDown(HWND hwnd, LvState& s, UINT message, WPARAM keys, POINT p) {
  bool hadFocus = s.focused;
  ListEndEdit(hwnd, s, true);
  if (!IsWindow(hwnd)) return;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (!IsWindow(hwnd)) return;
  LVHITTESTINFO hit{};
  hit.pt = p;
  int item = ListHitTest(hwnd, s, hit);
  bool right = message == WM_RBUTTONDOWN;
  if (message == WM_LBUTTONDBLCLK) {
    KillTimer(hwnd, kListEditTimer);
    ListNotifyActivate(hwnd, NM_DBLCLK, item, hit.iSubItem, p);
    return;
  }
  bool wasOnlyFocus = ListValid(s, item) && item == s.focus &&
                      (s.items[static_cast<std::size_t>(item)].state & LVIS_SELECTED) && hadFocus;
  if (!ListValid(s, item)) {
    if (!(keys & (MK_CONTROL | MK_SHIFT))) ListSetState(hwnd, s, -1, 0, LVIS_SELECTED);
  } else if (right) {
    if (!(s.items[static_cast<std::size_t>(item)].state & LVIS_SELECTED)) ListSelectOnly(hwnd, s, item);
    else ListChangeState(hwnd, s, item, LVIS_FOCUSED, LVIS_FOCUSED);
  } else if (keys & MK_SHIFT) {
    ListSelectRange(hwnd, s, item);
  } else if (keys & MK_CONTROL) {
    bool on = s.items[static_cast<std::size_t>(item)].state & LVIS_SELECTED;
    ListChangeState(hwnd, s, item, (on ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    s.anchor = item;
  } else {
    ListSelectOnly(hwnd, s, item);
  }
  if (!IsWindow(hwnd)) return;
  if (ListValid(s, item)) ListEnsureVisible(hwnd, s, item);
  // A second click on the label of the focused, selected item starts editing once the double-click
  // time has passed without a second click.
  if (!right && wasOnlyFocus && !(keys & (MK_CONTROL | MK_SHIFT)) && hit.flags == LVHT_ONITEMLABEL &&
      (ListStyle(hwnd) & LVS_EDITLABELS))
    SetTimer(hwnd, kListEditTimer, GetDoubleClickTime(), nullptr);
  ListNotifyActivate(hwnd, right ? NM_RCLICK : NM_CLICK, item, hit.iSubItem, p);
}

void ListDestroy(HWND hwnd, LvState& s) {
  if (!(ListStyle(hwnd) & LVS_SHAREIMAGELISTS)) {
    for (HIMAGELIST list : {s.normal, s.small, s.state})
      if (list) ImageList_Destroy(list);
  }
  s.normal = s.small = s.state = nullptr;
}

}  // namespace

int ListTotalWidth(const ListViewState& s) {
  int width = 0;
  for (const ListViewColumn& c : s.columns) width += c.width;
  return width;
}

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LvState* s = ControlState<LvState>(hwnd);
  if (message == WM_NCCREATE) {
    CreateControlState<LvState>(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      s->header = CreateWindowExW(0, u"SysHeader32", u"", WS_CHILD, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
      ListMeasure(hwnd, *s);
      return 0;
    case WM_DESTROY: KillTimer(hwnd, kListEditTimer); return 0;
    case WM_NCDESTROY:
      ListDestroy(hwnd, *s);
      DestroyControlState<LvState>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SIZE:
    case WM_STYLECHANGED:
      ListMeasure(hwnd, *s);
      // A bar shown or hidden by ListUpdateBars resizes the client area on the way.
      if (!s->settingBars) ListUpdateBars(hwnd, *s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      ListMeasure(hwnd, *s);
      ListUpdateBars(hwnd, *s);
      if (s->header) InvalidateRect(s->header, nullptr, TRUE);
      if (LOWORD(static_cast<UINT_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_PAINT: ListPaint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: {
      s->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      NMHDR hdr{};
      SendNotify(hwnd, NM_SETFOCUS, &hdr);
      return 0;
    }
    case WM_KILLFOCUS: {
      s->focused = false;
      KillTimer(hwnd, kListEditTimer);
      InvalidateRect(hwnd, nullptr, TRUE);
      NMHDR hdr{};
      SendNotify(hwnd, NM_KILLFOCUS, &hdr);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      ListMouseDown(hwnd, *s, message, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_TIMER:
      if (wParam == kListEditTimer) {
        KillTimer(hwnd, kListEditTimer);
        if (ListValid(*s, s->focus)) ListEditLabel(hwnd, *s, s->focus);
        return 0;
      }
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_MOUSEWHEEL:
      ListScrollLines(hwnd, *s, -3 * static_cast<SHORT>(HIWORD(static_cast<DWORD>(wParam))) / 120);
      return 0;
    case WM_VSCROLL: {
      ListEndEdit(hwnd, *s, true);
      if (!IsWindow(hwnd)) return 0;
      int page = ListLinesPerPage(hwnd, *s);
      ListScrollLines(hwnd, *s,
                      ListScrollAmount(hwnd, SB_VERT, LOWORD(static_cast<DWORD>(wParam)), s->topLine, 1, page,
                                       ListLineCount(hwnd, *s) - page));
      return 0;
    }
    case WM_HSCROLL: {
      ListEndEdit(hwnd, *s, true);
      if (!IsWindow(hwnd)) return 0;
      RECT client;
      GetClientRect(hwnd, &client);
      ListScrollColumns(hwnd, *s,
                        ListScrollAmount(hwnd, SB_HORZ, LOWORD(static_cast<DWORD>(wParam)), s->xScroll,
                                         kListColumnScrollLine, client.right, ListTotalWidth(*s) - client.right));
      return 0;
    }
    case WM_KEYDOWN: ListKey(hwnd, *s, static_cast<int>(wParam), lParam); return 0;
    case WM_CHAR: ListChar(hwnd, *s, static_cast<char16_t>(wParam)); return 0;
    case WM_NOTIFY: {
      auto* nm = reinterpret_cast<NMHEADERW*>(lParam);
      if (nm && nm->hdr.hwndFrom == s->header && nm->hdr.code == HDN_ITEMCLICKW && !(ListStyle(hwnd) & LVS_NOSORTHEADER))
        ListNotifyItem(hwnd, LVN_COLUMNCLICK, -1, nm->iItem, 0, 0, 0, 0);
      else if (nm && nm->hdr.hwndFrom == s->header && nm->hdr.code == HDN_ENDTRACKW) {
        ListUpdateBars(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    }
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == LVSIL_NORMAL ? s->normal : wParam == LVSIL_SMALL ? s->small : s->state);
    case LVM_SETIMAGELIST: {
      auto list = reinterpret_cast<HIMAGELIST>(lParam);
      HIMAGELIST* slot = wParam == LVSIL_NORMAL ? &s->normal : wParam == LVSIL_SMALL ? &s->small : &s->state;
      HIMAGELIST old = *slot;
      *slot = list;
      ListMeasure(hwnd, *s);
      ListUpdateBars(hwnd, *s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETITEMCOUNT: return ListCount(*s);
    case LVM_INSERTITEMW: return lParam ? ListInsertItem(hwnd, *s, *reinterpret_cast<const LVITEMW*>(lParam)) : -1;
    case LVM_SETITEMW: return lParam ? ListSetItem(hwnd, *s, *reinterpret_cast<const LVITEMW*>(lParam)) : FALSE;
    case LVM_GETITEMW: return lParam ? ListGetItem(*s, *reinterpret_cast<LVITEMW*>(lParam)) : FALSE;
    case LVM_SETITEMTEXTW: {
      if (!lParam) return FALSE;
      LVITEMW item = *reinterpret_cast<const LVITEMW*>(lParam);
      item.iItem = static_cast<int>(wParam);
      item.mask = LVIF_TEXT;
      return ListSetItem(hwnd, *s, item);
    }
    case LVM_GETITEMTEXTW: {
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      int i = static_cast<int>(wParam);
      if (!item || !ListValid(*s, i)) return 0;
      return ListCopyText(ListText(*s, i, item->iSubItem), item->pszText, item->cchTextMax);
    }
    case LVM_SETITEMSTATE: {
      auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      if (!item) return FALSE;
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (i != -1 && !ListValid(*s, i)) return FALSE;
      ListSetState(hwnd, *s, i, item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE: {
      int i = static_cast<int>(wParam);
      return ListValid(*s, i) ? static_cast<LRESULT>(s->items[static_cast<std::size_t>(i)].state & static_cast<UINT>(lParam)) : 0;
    }
    case LVM_DELETEITEM: return ListDeleteItem(hwnd, *s, static_cast<int>(wParam));
    case LVM_DELETEALLITEMS: return ListDeleteAll(hwnd, *s);
    case LVM_GETNEXTITEM: return ListNextItem(*s, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(s->items.begin(), s->items.end(),
                           [](const ListViewItem& it) { return (it.state & LVIS_SELECTED) != 0; });
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      int i = static_cast<int>(wParam);
      if (!r || !ListValid(*s, i)) return FALSE;
      int code = r->left;
      *r = code == LVIR_ICON ? ListIconRect(hwnd, *s, i) : code == LVIR_LABEL ? ListLabelRect(hwnd, *s, i) : ListItemBounds(hwnd, *s, i);
      return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
      return lParam ? ListHitTest(hwnd, *s, *reinterpret_cast<LVHITTESTINFO*>(lParam)) : -1;
    case LVM_ENSUREVISIBLE: ListEnsureVisible(hwnd, *s, static_cast<int>(wParam)); return ListValid(*s, static_cast<int>(wParam));
    case LVM_GETTOPINDEX:
      return ListReport(hwnd) ? s->topLine : s->topLine * ListIconColumns(hwnd);
    case LVM_INSERTCOLUMNW:
      return lParam ? ListInsertColumn(hwnd, *s, static_cast<int>(wParam), *reinterpret_cast<const LVCOLUMNW*>(lParam)) : -1;
    case LVM_DELETECOLUMN: {
      int c = static_cast<int>(wParam);
      if (c < 0 || c >= static_cast<int>(s->columns.size())) return FALSE;
      s->columns.erase(s->columns.begin() + c);
      for (ListViewItem& it : s->items) {
        if (c == 0) ListSubText(it, 0).clear();
        else if (static_cast<int>(it.subs.size()) > c) it.subs.erase(it.subs.begin() + c);
      }
      ListMeasure(hwnd, *s);
      ListUpdateBars(hwnd, *s);
      InvalidateRect(hwnd, nullptr, TRUE);
      if (s->header) InvalidateRect(s->header, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETCOLUMNW: {
      auto* col = reinterpret_cast<LVCOLUMNW*>(lParam);
      int c = static_cast<int>(wParam);
      if (!col || c < 0 || c >= static_cast<int>(s->columns.size())) return FALSE;
      const ListViewColumn& lc = s->columns[static_cast<std::size_t>(c)];
      if (col->mask & LVCF_TEXT) ListCopyText(lc.text, col->pszText, col->cchTextMax);
      if (col->mask & LVCF_WIDTH) col->cx = lc.width;
      if (col->mask & LVCF_FMT) col->fmt = lc.fmt;
      if (col->mask & LVCF_SUBITEM) col->iSubItem = c;
      return TRUE;
    }
    case LVM_SETCOLUMNW: {
      auto* col = reinterpret_cast<const LVCOLUMNW*>(lParam);
      int c = static_cast<int>(wParam);
      if (!col || c < 0 || c >= static_cast<int>(s->columns.size())) return FALSE;
      ListViewColumn& lc = s->columns[static_cast<std::size_t>(c)];
      if (col->mask & LVCF_TEXT) lc.text = col->pszText ? col->pszText : u"";
      if (col->mask & LVCF_FMT) lc.fmt = col->fmt;
      if (col->mask & LVCF_WIDTH) return ListSetColumnWidth(hwnd, *s, c, col->cx);
      InvalidateRect(hwnd, nullptr, TRUE);
      if (s->header) InvalidateRect(s->header, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH: {
      int c = static_cast<int>(wParam);
      return c >= 0 && c < static_cast<int>(s->columns.size()) ? s->columns[static_cast<std::size_t>(c)].width : 0;
    }
    case LVM_SETCOLUMNWIDTH: return ListSetColumnWidth(hwnd, *s, static_cast<int>(wParam), static_cast<int>(static_cast<short>(LOWORD(static_cast<DWORD>(lParam)))));
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(s->header);
    case LVM_SORTITEMS:
      ListSort(hwnd, *s, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
      return TRUE;
    case LVM_EDITLABELW: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (i == -1) {
        ListCancelEdit(hwnd, *s);
        return 0;
      }
      return reinterpret_cast<LRESULT>(ListEditLabel(hwnd, *s, i));
    }
    case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(s->edit);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls
