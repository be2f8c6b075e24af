// The list view's selection and key rules over its items alone: which item a key moves to, what a
// click, Space or a range does to the items' states, and the rules every state change keeps (one
// focused item; one selected item in a single-selection list). Nothing here knows a window: the
// host asks the parent, repaints and reports back.
#pragma once

#include "platform/window/WinUser.h"
#include "platform/window/controls/ListViewState.h"

namespace zurerer::controls {

// What the selection rules need of the list window around them.
class ListSelectionHost {
 public:
  virtual bool SingleSelection() const = 0;
  // Asks the parent before an item's state changes; true when it refuses.
  virtual bool Refuses(int item, UINT newState, UINT oldState, LPARAM param) = 0;
  // False once the list has been destroyed (by a parent answering a notification).
  virtual bool Alive() const = 0;
  // Tells that an item's state has changed.
  virtual void Changed(int item, UINT newState, UINT oldState, LPARAM param) = 0;

 protected:
  ~ListSelectionHost() = default;
};

// How the items are laid out for the keys: one item a line in report view, a grid in icon view.
struct ListKeyGrid {
  bool report = true;
  int columns = 1;       // items a line in icon view
  int linesPerPage = 1;  // whole lines the view shows
};

int ListCount(const ListViewState& s);
bool ListValid(const ListViewState& s, int i);

// Changes the state bits of one item, asking the host first; false when refused or gone.
bool ListChangeState(ListViewState& s, ListSelectionHost& host, int i, UINT state, UINT mask);
// As ListChangeState, for every item when i is -1.
void ListSetState(ListViewState& s, ListSelectionHost& host, int i, UINT state, UINT mask);
// Selects and focuses one item, dropping the selection and focus of every other one.
void ListSelectOnly(ListViewState& s, ListSelectionHost& host, int item);
// Selects the range from the anchor to item (only that range) and focuses item.
void ListSelectRange(ListViewState& s, ListSelectionHost& host, int item);

// The item a navigation key moves the focus to; -1 when it moves nowhere, -2 for other keys.
int ListKeyTarget(const ListViewState& s, const ListKeyGrid& grid, int vk);
// Moves to the target of a navigation key: Shift selects the range, Ctrl moves only the focus.
void ListMoveTo(ListViewState& s, ListSelectionHost& host, int target, bool shift, bool ctrl);
// Space selects the focused item; Ctrl+Space toggles it.
void ListSpace(ListViewState& s, ListSelectionHost& host, bool ctrl);
// What a left or right click on item (-1 for none) does to the selection, with the MK_* keys held.
void ListClickSelect(ListViewState& s, ListSelectionHost& host, int item, bool right, WPARAM keys);
// The next item after the focus, round from the top, whose label starts with c; -1 when none.
int ListFindByChar(const ListViewState& s, char16_t c);
// The next item after start with the LVNI_* flags.
int ListNextItem(const ListViewState& s, int start, UINT flags);

}  // namespace zurerer::controls
