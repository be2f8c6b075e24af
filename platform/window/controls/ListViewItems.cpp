/*
 * Adds, changes, reads, removes and sorts a list's items and columns in its ListViewState. Each
 * item holds a vector of sub-items whose slot 0 is the label; the vector grows only when a slot
 * past its end is written. Mutators renumber focus, anchor and the edited item, refresh scroll
 * bars and invalidate. Wherever the parent is notified, the window and index are checked again
 * afterwards, since the parent may destroy the window or change items.
 */
#include "platform/window/controls/ListViewItems.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/window/controls/ListViewLabelEdit.h"
#include "platform/window/controls/ListViewLayout.h"
#include "platform/window/controls/ListViewNotify.h"
#include "platform/window/controls/ListViewScrolling.h"

namespace zurerer::controls {

std::u16string& ListSubText(ListViewItem& it, int sub) {
  // Grows the item so the slot exists; expects sub to be non-negative.
  if (static_cast<int>(it.subs.size()) <= sub) it.subs.resize(static_cast<std::size_t>(sub) + 1);
  return it.subs[static_cast<std::size_t>(sub)].text;
}

int ListCopyText(const std::u16string& text, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Truncates to fit with a terminator: 10 characters into a buffer of 5 copies 4.
  int n = std::min<int>(static_cast<int>(text.size()), size - 1);
  text.copy(buffer, static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

const std::u16string& ListText(const ListViewState& s, int item, int sub) {
  // A missing sub-item reads as this shared empty string, so a reference can still be returned;
  // item must be valid.
  static const std::u16string empty;
  const ListViewItem& it = s.items[static_cast<std::size_t>(item)];
  if (sub < 0 || sub >= static_cast<int>(it.subs.size())) return empty;
  return it.subs[static_cast<std::size_t>(sub)].text;
}

int ListImageOf(const ListViewState& s, int item, int sub) {
  const ListViewItem& it = s.items[static_cast<std::size_t>(item)];
  if (sub < 0 || sub >= static_cast<int>(it.subs.size())) return I_IMAGENONE;
  return it.subs[static_cast<std::size_t>(sub)].image;
}

BOOL ListSetItem(HWND hwnd, ListViewState& s, const LVITEMW& item) {
  if (!ListValid(s, item.iItem) || item.iSubItem < 0) return FALSE;
  ListViewItem& it = s.items[static_cast<std::size_t>(item.iItem)];
  // A null pszText stores an empty string.
  if (item.mask & LVIF_TEXT) ListSubText(it, item.iSubItem) = item.pszText ? item.pszText : u"";
  if (item.mask & LVIF_IMAGE) {
    // Called only to make the slot exist before the image is written.
    ListSubText(it, item.iSubItem);
    it.subs[static_cast<std::size_t>(item.iSubItem)].image = item.iImage;
  }
  // Param and state belong to the item itself, so they are set only through sub-item 0.
  if (item.iSubItem == 0) {
    if (item.mask & LVIF_PARAM) it.param = item.lParam;
    if (item.mask & LVIF_STATE) {
      ListWindowHost host(hwnd);
      // If ListChangeState fails the answer is FALSE, while the text, image and param set above
      // are kept.
      if (!ListChangeState(s, host, item.iItem, item.state, item.stateMask)) return FALSE;
    }
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

BOOL ListGetItem(const ListViewState& s, LVITEMW& item) {
  if (!ListValid(s, item.iItem)) return FALSE;
  const ListViewItem& it = s.items[static_cast<std::size_t>(item.iItem)];
  if (item.mask & LVIF_TEXT) ListCopyText(ListText(s, item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
  if (item.mask & LVIF_IMAGE) item.iImage = ListImageOf(s, item.iItem, item.iSubItem);
  if (item.mask & LVIF_PARAM) item.lParam = it.param;
  if (item.mask & LVIF_STATE) item.state = it.state & item.stateMask;
  return TRUE;
}

int ListInsertItem(HWND hwnd, ListViewState& s, const LVITEMW& item) {
  if (item.iSubItem != 0) return -1;
  // Out-of-range positions are clamped: 99 in a list of 5 appends at 5, and -3 inserts at 0.
  int at = std::clamp(item.iItem, 0, ListCount(s));
  ListViewItem it;
  it.subs.resize(1);
  if (item.mask & LVIF_TEXT) it.subs[0].text = item.pszText ? item.pszText : u"";
  if (item.mask & LVIF_IMAGE) it.subs[0].image = item.iImage;
  if (item.mask & LVIF_PARAM) it.param = item.lParam;
  // The state is held back and applied after LVN_INSERTITEM, through ListChangeState, once the
  // item exists.
  UINT state = (item.mask & LVIF_STATE) ? (item.state & item.stateMask) : 0;
  s.items.insert(s.items.begin() + at, it);
  // Focus and anchor at or after the slot move down one so they keep their items.
  if (s.focus >= at) ++s.focus;
  if (s.anchor >= at) ++s.anchor;
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  ListNotifyItem(hwnd, LVN_INSERTITEM, at, 0, 0, 0, 0, it.param);
  // The parent may have removed items or destroyed the list during LVN_INSERTITEM.
  if (state && IsWindow(hwnd) && ListValid(s, at)) {
    ListWindowHost host(hwnd);
    ListChangeState(s, host, at, state, state);
  }
  return at;
}

BOOL ListDeleteItem(HWND hwnd, ListViewState& s, int i) {
  if (!ListValid(s, i)) return FALSE;
  // An edit of the item being deleted is cancelled before the parent hears of the deletion.
  if (s.editItem == i) ListCancelEdit(hwnd, s);
  ListNotifyItem(hwnd, LVN_DELETEITEM, i, 0, 0, 0, 0, s.items[static_cast<std::size_t>(i)].param);
  // The notification may have destroyed the window or shortened the list.
  if (!IsWindow(hwnd) || !ListValid(s, i)) return FALSE;
  s.items.erase(s.items.begin() + i);
  if (s.focus == i) s.focus = -1;
  else if (s.focus > i) --s.focus;
  if (s.anchor == i) s.anchor = -1;
  else if (s.anchor > i) --s.anchor;
  // An edit of the deleted item itself was cancelled above, so only a later edited item needs
  // renumbering.
  if (s.editItem > i) --s.editItem;
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

BOOL ListDeleteAll(HWND hwnd, ListViewState& s) {
  ListCancelEdit(hwnd, s);
  // A parent that answers TRUE to LVN_DELETEALLITEMS wants no LVN_DELETEITEM per item.
  bool quiet = ListNotifyItem(hwnd, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0, 0) != 0;
  if (!IsWindow(hwnd)) return FALSE;
  if (!quiet) {
    // Notifications carry each item's index before anything is removed.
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

int ListInsertColumn(HWND hwnd, ListViewState& s, int at, const LVCOLUMNW& col) {
  // A negative position fails; one past the end appends.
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

int ListAutoWidth(HWND hwnd, const ListViewState& s, int column, bool useHeader) {
  int width = 0;
  for (int i = 0; i < ListCount(s); ++i) width = std::max(width, ListTextWidth(hwnd, s, ListText(s, i, column)));
  // 12 pixels of padding; column 0 also leaves room for the small image plus 2.
  width += 12;
  if (column == 0 && s.small) width += ListImageSize(s.small).cx + 2;
  if (useHeader)
    width = std::max(width, ListTextWidth(hwnd, s, s.columns[static_cast<std::size_t>(column)].text) + 12);
  return width;
}

BOOL ListSetColumnWidth(HWND hwnd, ListViewState& s, int column, int width) {
  if (column < 0 || column >= static_cast<int>(s.columns.size())) return FALSE;
  // The auto-size codes measure every item's text in this column, and with USEHEADER the header
  // text as well.
  if (width == LVSCW_AUTOSIZE) width = ListAutoWidth(hwnd, s, column, false);
  else if (width == LVSCW_AUTOSIZE_USEHEADER) width = ListAutoWidth(hwnd, s, column, true);
  s.columns[static_cast<std::size_t>(column)].width = std::max(0, width);
  ListMeasure(hwnd, s);
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (s.header) InvalidateRect(s.header, nullptr, TRUE);
  return TRUE;
}

BOOL ListDeleteColumn(HWND hwnd, ListViewState& s, int c) {
  if (c < 0 || c >= static_cast<int>(s.columns.size())) return FALSE;
  s.columns.erase(s.columns.begin() + c);
  for (ListViewItem& it : s.items) {
    // Deleting column 0 only clears the labels: slot 0 stays the label and later sub-items keep
    // their slots.
    if (c == 0) ListSubText(it, 0).clear();
    else if (static_cast<int>(it.subs.size()) > c) it.subs.erase(it.subs.begin() + c);
  }
  ListMeasure(hwnd, s);
  ListUpdateBars(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (s.header) InvalidateRect(s.header, nullptr, TRUE);
  return TRUE;
}

BOOL ListGetColumn(const ListViewState& s, int c, LVCOLUMNW& col) {
  if (c < 0 || c >= static_cast<int>(s.columns.size())) return FALSE;
  const ListViewColumn& lc = s.columns[static_cast<std::size_t>(c)];
  if (col.mask & LVCF_TEXT) ListCopyText(lc.text, col.pszText, col.cchTextMax);
  if (col.mask & LVCF_WIDTH) col.cx = lc.width;
  if (col.mask & LVCF_FMT) col.fmt = lc.fmt;
  if (col.mask & LVCF_SUBITEM) col.iSubItem = c;
  return TRUE;
}

BOOL ListSetColumn(HWND hwnd, ListViewState& s, int c, const LVCOLUMNW& col) {
  if (c < 0 || c >= static_cast<int>(s.columns.size())) return FALSE;
  ListViewColumn& lc = s.columns[static_cast<std::size_t>(c)];
  if (col.mask & LVCF_TEXT) lc.text = col.pszText ? col.pszText : u"";
  if (col.mask & LVCF_FMT) lc.fmt = col.fmt;
  // The width goes through ListSetColumnWidth, which also repaints the list and the header.
  if (col.mask & LVCF_WIDTH) return ListSetColumnWidth(hwnd, s, c, col.cx);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (s.header) InvalidateRect(s.header, nullptr, TRUE);
  return TRUE;
}

void ListSort(HWND hwnd, ListViewState& s, PFNLVCOMPARE compare, LPARAM data) {
  if (!compare) return;
  // A stable sort keeps equal items in their order; the comparison sees only the items' params.
  std::stable_sort(s.items.begin(), s.items.end(), [&](const ListViewItem& a, const ListViewItem& b) {
    return compare(a.param, b.param, data) < 0;
  });
  // Focus and anchor move to the last item found with LVIS_FOCUSED, or stay -1 when none has it.
  s.focus = s.anchor = -1;
  for (int i = 0; i < ListCount(s); ++i)
    if (s.items[static_cast<std::size_t>(i)].state & LVIS_FOCUSED) s.focus = s.anchor = i;
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace zurerer::controls
