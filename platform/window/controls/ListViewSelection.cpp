/*
 * Keeps the items' selected and focused bits and the list's focus and anchor indices, asking a
 * ListSelectionHost before each change and telling it after. Every change goes through
 * ListChangeState. It lets the host veto the change, keeps a single focused item and, in
 * single-selection lists, a single selected one. The click, key and range helpers are built on it.
 * Host callbacks can delete items or destroy the window, so indices are checked again after each
 * call into the host.
 */
#include "platform/window/controls/ListViewSelection.h"

#include <algorithm>

#include "platform/base/WideString.h"

namespace zurerer::controls {

int ListCount(const ListViewState& s) { return static_cast<int>(s.items.size()); }
bool ListValid(const ListViewState& s, int i) { return i >= 0 && i < ListCount(s); }

namespace {

UINT& StateOf(ListViewState& s, int i) { return s.items[static_cast<std::size_t>(i)].state; }

}  // namespace

bool ListChangeState(ListViewState& s, ListSelectionHost& host, int i, UINT state, UINT mask) {
  ListViewItem& it = s.items[static_cast<std::size_t>(i)];
  UINT old = it.state;
  // Only the bits in mask change; e.g. old SELECTED|FOCUSED with state 0 and mask SELECTED gives
  // FOCUSED.
  UINT now = (old & ~mask) | (state & mask);
  // An unchanged state counts as success and sends nothing.
  if (now == old) return true;
  if (host.Refuses(i, now, old, it.param)) return false;
  // The host's handler may have destroyed the window or removed the item.
  if (!host.Alive() || !ListValid(s, i)) return false;
  // Only one item has the focus: when the item holding it may not give it up, this item does not
  // take it. A single-selection list has only one selected item.
  int held = s.focus;
  if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED) && ListValid(s, held) && held != i) {
    ListChangeState(s, host, held, 0, LVIS_FOCUSED);
    // The focus is taken from its holder first; if the holder keeps it, this item drops its focus
    // bit, and the call fails when nothing else is left to change.
    if (ListValid(s, held) && (StateOf(s, held) & LVIS_FOCUSED)) now &= ~LVIS_FOCUSED;
    if (now == old) return false;
  }
  // Other selected items are cleared one at a time through the same path, each with its own
  // notifications.
  if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && host.SingleSelection())
    for (int j = 0; j < ListCount(s); ++j)
      if (j != i && (StateOf(s, j) & LVIS_SELECTED)) ListChangeState(s, host, j, 0, LVIS_SELECTED);
  // Item i may have been removed while the other items changed.
  if (!ListValid(s, i)) return false;
  ListViewItem& item = s.items[static_cast<std::size_t>(i)];
  item.state = now;
  if (now & LVIS_FOCUSED) s.focus = i;
  else if (s.focus == i) s.focus = -1;
  host.Changed(i, now, old, item.param);
  return true;
}

void ListSetState(ListViewState& s, ListSelectionHost& host, int i, UINT state, UINT mask) {
  // Index -1 applies the change to every item in turn.
  if (i == -1) {
    for (int j = 0; j < ListCount(s); ++j) ListChangeState(s, host, j, state, mask);
  } else if (ListValid(s, i)) {
    ListChangeState(s, host, i, state, mask);
  }
}

void ListSelectOnly(ListViewState& s, ListSelectionHost& host, int item) {
  // Both bits are cleared on every other item before they are set on the target, so the old focus
  // holder gives up the focus first; the anchor moves to the target even when it is invalid.
  for (int j = 0; j < ListCount(s); ++j)
    if (j != item && (StateOf(s, j) & (LVIS_SELECTED | LVIS_FOCUSED)))
      ListChangeState(s, host, j, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (ListValid(s, item)) ListChangeState(s, host, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  s.anchor = item;
}

void ListSelectRange(ListViewState& s, ListSelectionHost& host, int item) {
  // Without a valid anchor, or with single selection, a range becomes a plain selection.
  if (!ListValid(s, s.anchor) || host.SingleSelection()) {
    ListSelectOnly(s, host, item);
    return;
  }
  int a = std::min(s.anchor, item);
  int b = std::max(s.anchor, item);
  // Selects exactly the items from the anchor to item and clears the rest, keeping the anchor for
  // the next Shift move; e.g. anchor 3 and item 7 select 3 to 7.
  for (int j = 0; j < ListCount(s); ++j)
    ListChangeState(s, host, j, (j >= a && j <= b) ? LVIS_SELECTED : 0, LVIS_SELECTED);
  ListChangeState(s, host, item, LVIS_FOCUSED, LVIS_FOCUSED);
}

int ListKeyTarget(const ListViewState& s, const ListKeyGrid& grid, int vk) {
  int n = ListCount(s);
  if (n == 0) return -1;
  int cur = ListValid(s, s.focus) ? s.focus : -1;
  // In icon view a vertical move crosses a line of grid.columns items, while a report line holds
  // one item.
  int step = grid.report ? 1 : grid.columns;
  int page = grid.linesPerPage * step;
  switch (vk) {
    // With no focused item, every movement key lands on the first item.
    case VK_DOWN: return cur < 0 ? 0 : std::min(n - 1, cur + step);
    case VK_UP: return cur < 0 ? 0 : std::max(0, cur - step);
    // Left and right give -1 in report view, while -2 marks a key that is not a movement key.
    case VK_RIGHT: return grid.report ? -1 : (cur < 0 ? 0 : std::min(n - 1, cur + 1));
    case VK_LEFT: return grid.report ? -1 : (cur < 0 ? 0 : std::max(0, cur - 1));
    case VK_HOME: return 0;
    case VK_END: return n - 1;
    // A page moves one line less than a page, but at least one line; e.g. 10 lines per page in
    // report view moves 9 items.
    case VK_NEXT: return cur < 0 ? 0 : std::min(n - 1, cur + std::max(step, page - step));
    case VK_PRIOR: return cur < 0 ? 0 : std::max(0, cur - std::max(step, page - step));
    default: return -2;
  }
}

void ListMoveTo(ListViewState& s, ListSelectionHost& host, int target, bool shift, bool ctrl) {
  // Shift extends from the anchor, Ctrl moves only the focus, and no modifier selects the target
  // alone.
  if (shift) ListSelectRange(s, host, target);
  else if (ctrl) ListChangeState(s, host, target, LVIS_FOCUSED, LVIS_FOCUSED);
  else ListSelectOnly(s, host, target);
}

void ListSpace(ListViewState& s, ListSelectionHost& host, bool ctrl) {
  if (!ListValid(s, s.focus)) return;
  bool on = StateOf(s, s.focus) & LVIS_SELECTED;
  // Ctrl+Space toggles the selection, while plain Space only selects.
  if (ctrl) ListChangeState(s, host, s.focus, on ? 0 : LVIS_SELECTED, LVIS_SELECTED);
  else if (!on) ListChangeState(s, host, s.focus, LVIS_SELECTED, LVIS_SELECTED);
  s.anchor = s.focus;
}

void ListClickSelect(ListViewState& s, ListSelectionHost& host, int item, bool right, WPARAM keys) {
  if (!ListValid(s, item)) {
    // A click away from every item clears the selection unless Ctrl or Shift is held.
    if (!(keys & (MK_CONTROL | MK_SHIFT))) ListSetState(s, host, -1, 0, LVIS_SELECTED);
  } else if (right) {
    // A right click on a selected item keeps the selection and only moves the focus.
    if (!(StateOf(s, item) & LVIS_SELECTED)) ListSelectOnly(s, host, item);
    else ListChangeState(s, host, item, LVIS_FOCUSED, LVIS_FOCUSED);
  } else if (keys & MK_SHIFT) {
    ListSelectRange(s, host, item);
  } else if (keys & MK_CONTROL) {
    bool on = StateOf(s, item) & LVIS_SELECTED;
    // Ctrl+click toggles the item's selection, gives it the focus and makes it the anchor.
    ListChangeState(s, host, item, (on ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    s.anchor = item;
  } else {
    ListSelectOnly(s, host, item);
  }
}

int ListFindByChar(const ListViewState& s, char16_t c) {
  if (c < 0x20) return -1;
  int n = ListCount(s);
  char16_t want[2] = {c, 0};
  for (int k = 1; k <= n; ++k) {
    // The search starts after the focused item and wraps around, visiting each item once; with no
    // focus it starts at 0.
    int i = ((ListValid(s, s.focus) ? s.focus : -1) + k) % n;
    const std::vector<ListViewSubItem>& subs = s.items[static_cast<std::size_t>(i)].subs;
    if (subs.empty() || subs[0].text.empty()) continue;
    char16_t first[2] = {subs[0].text[0], 0};
    // The first characters are compared with _tcsicmp, which ignores case.
    if (_tcsicmp(first, want) == 0) return i;
  }
  return -1;
}

int ListNextItem(const ListViewState& s, int start, UINT flags) {
  // The search starts after start, so -1 starts at 0; with no flags the next item matches.
  for (int i = std::max(0, start + 1); i < ListCount(s); ++i) {
    UINT st = s.items[static_cast<std::size_t>(i)].state;
    if ((flags & LVNI_SELECTED) && !(st & LVIS_SELECTED)) continue;
    if ((flags & LVNI_FOCUSED) && !(st & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

}  // namespace zurerer::controls
