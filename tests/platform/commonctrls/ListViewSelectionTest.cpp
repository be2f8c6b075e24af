// The list view's selection and key rules on their own, over a bare item table and a host that
// writes down what the parent would be told: no window is made.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/window/controls/ListViewSelection.h"

namespace {

using zurerer::controls::ListClickSelect;
using zurerer::controls::ListFindByChar;
using zurerer::controls::ListKeyGrid;
using zurerer::controls::ListKeyTarget;
using zurerer::controls::ListMoveTo;
using zurerer::controls::ListNextItem;
using zurerer::controls::ListSelectionHost;
using zurerer::controls::ListSelectOnly;
using zurerer::controls::ListSelectRange;
using zurerer::controls::ListSetState;
using zurerer::controls::ListSpace;
using zurerer::controls::ListViewItem;
using zurerer::controls::ListViewState;

// Item states written one letter an item: '.' none, 's' selected, 'f' focused, 'b' both.
ListViewState Items(const std::string& states, int anchor = -1) {
  // Each letter gives one item, so "s.b.." is five items with item 0 selected and item 2 selected
  // and focused; the anchor is set only from the argument, never from the letters.
  ListViewState s;
  for (std::size_t i = 0; i < states.size(); ++i) {
    ListViewItem it;
    it.subs.resize(1);
    // Item data is 100 plus the index, so the host's check that param equals 100 + item catches
    // any question or notice that passes the wrong item's data.
    it.param = static_cast<LPARAM>(100 + i);
    char c = states[i];
    it.state = (c == 's' || c == 'b' ? LVIS_SELECTED : 0u) | (c == 'f' || c == 'b' ? LVIS_FOCUSED : 0u);
    // If several letters carry the focus, the list's focus index ends on the last of them.
    if (it.state & LVIS_FOCUSED) s.focus = static_cast<int>(i);
    s.items.push_back(it);
  }
  s.anchor = anchor;
  return s;
}

// Reads the states back in the letters Items takes, so a result can be compared with one string.
std::string States(const ListViewState& s) {
  std::string out;
  for (const ListViewItem& it : s.items) {
    bool sel = it.state & LVIS_SELECTED;
    bool foc = it.state & LVIS_FOCUSED;
    out += sel && foc ? 'b' : sel ? 's' : foc ? 'f' : '.';
  }
  return out;
}

// Writes "?i" for each question to the parent (refused ones as "!i") and "=i" for each change
// told, with the item's data checked against its index.
class RecordingHost final : public ListSelectionHost {
 public:
  // What SingleSelection answers; the helpers are expected to keep at most one item selected when
  // it is true.
  bool single = false;
  // Items whose every question is refused, whatever the change asked.
  std::set<int> refused;
  // Questions and notices in the order they came, each followed by a space, e.g. "?0 =0 !2 ".
  std::string log;

  bool SingleSelection() const override { return single; }
  // Returns true to refuse; the log letter shows which answer was given.
  bool Refuses(int item, UINT, UINT, LPARAM param) override {
    EXPECT_EQ(param, 100 + item);
    bool no = refused.count(item) != 0;
    log += (no ? "!" : "?") + std::to_string(item) + " ";
    return no;
  }
  bool Alive() const override { return true; }
  void Changed(int item, UINT, UINT, LPARAM param) override {
    EXPECT_EQ(param, 100 + item);
    log += "=" + std::to_string(item) + " ";
  }
};

TEST(ListViewSelectionTest, KeysMoveTheFocusOverRowsAndTheIconGrid) {
  struct Case {
    const char* name;
    ListKeyGrid grid;
    int count;
    int focus;
    int vk;
    int want;
  };
  // Fields in order: report view, items a line, lines a page.
  const ListKeyGrid report{true, 1, 4};
  const ListKeyGrid icons{false, 3, 2};  // three icons a line, two lines a page
  // A want of -1 means no item to move to and -2 means the key is not a navigation key. Page down
  // moves a page less one line: from 1 on a 4-line page it reaches 1 + 4 - 1 = 4. In the grid, a
  // 2-line page moves one line of 3, so 1 goes to 4. Down from 6 in the 8-item grid would reach 9
  // and is held at 7.
  const Case cases[] = {
      {"down", report, 10, 2, VK_DOWN, 3},
      {"down at the end stays", report, 10, 9, VK_DOWN, 9},
      {"up at the top stays", report, 10, 0, VK_UP, 0},
      {"down without a focus takes the first", report, 10, -1, VK_DOWN, 0},
      {"up without a focus takes the first", report, 10, -1, VK_UP, 0},
      {"right in report view moves nowhere", report, 10, 2, VK_RIGHT, -1},
      {"left in report view moves nowhere", report, 10, 2, VK_LEFT, -1},
      {"home", report, 10, 5, VK_HOME, 0},
      {"end", report, 10, 5, VK_END, 9},
      {"page down moves a page less one line", report, 10, 1, VK_NEXT, 4},
      {"page down stops at the last", report, 10, 8, VK_NEXT, 9},
      {"page up stops at the first", report, 10, 2, VK_PRIOR, 0},
      {"page up", report, 10, 7, VK_PRIOR, 4},
      {"page of one line still moves one", ListKeyGrid{true, 1, 1}, 10, 3, VK_NEXT, 4},
      {"an empty list has no target", report, 0, -1, VK_DOWN, -1},
      {"other keys are not navigation", report, 10, 2, 'A', -2},
      {"down in the grid goes a line", icons, 8, 1, VK_DOWN, 4},
      {"down from the last line stops at the last item", icons, 8, 6, VK_DOWN, 7},
      {"up in the grid goes a line", icons, 8, 4, VK_UP, 1},
      {"right in the grid", icons, 8, 2, VK_RIGHT, 3},
      {"left in the grid", icons, 8, 3, VK_LEFT, 2},
      {"left at the first stays", icons, 8, 0, VK_LEFT, 0},
      {"page down in the grid moves a page less one line", icons, 20, 1, VK_NEXT, 4},
  };
  for (const Case& c : cases) {
    // A fresh list for each case; the focus is written straight into the state, since Items takes
    // it only from the letters.
    ListViewState s = Items(std::string(static_cast<std::size_t>(c.count), '.'));
    s.focus = c.focus;
    EXPECT_EQ(ListKeyTarget(s, c.grid, c.vk), c.want) << c.name;
  }
}

TEST(ListViewSelectionTest, ClicksSelectByTheKeysHeld) {
  struct Case {
    const char* name;
    const char* before;
    int anchor;
    bool single;
    int item;
    bool right;
    WPARAM keys;
    const char* after;
    int anchorAfter;
  };
  const Case cases[] = {
      {"plain click selects only the item", "s.bs.", 2, false, 1, false, 0, ".b...", 1},
      {"click on nothing drops the selection, keeps the focus", "s.bs.", 2, false, -1, false, 0, "..f..", 2},
      {"ctrl click on nothing keeps everything", "s.bs.", 2, false, -1, false, MK_CONTROL, "s.bs.", 2},
      {"shift click on nothing keeps everything", "s.bs.", 2, false, -1, false, MK_SHIFT, "s.bs.", 2},
      {"ctrl click adds an item and moves the focus", "s.b..", 2, false, 4, false, MK_CONTROL, "s.s.b", 4},
      {"ctrl click takes a selected item out", "s.s.f", 4, false, 2, false, MK_CONTROL, "s.f..", 2},
      {"shift click selects from the anchor", "..b..", 2, false, 4, false, MK_SHIFT, "..ssb", 2},
      {"shift click upwards from the anchor", "s...b", 3, false, 1, false, MK_SHIFT, ".bss.", 3},
      {"shift click without an anchor selects only", "s.s..", -1, false, 3, false, MK_SHIFT, "...b.", 3},
      {"shift click in a single-selection list selects only", "..b..", 2, true, 4, false, MK_SHIFT, "....b", 4},
      {"right click on a selected item only focuses it", "s.b..", 2, false, 0, true, 0, "b.s..", 2},
      {"right click on an unselected item selects only it", "s.b..", 2, false, 3, true, 0, "...b.", 3},
      {"ctrl click in a single-selection list keeps one", "b....", 0, true, 3, false, MK_CONTROL, "...b.", 3},
  };
  for (const Case& c : cases) {
    ListViewState s = Items(c.before, c.anchor);
    RecordingHost host;
    host.single = c.single;
    // Argument order is the item clicked (-1 for none), whether it was the right button, and the
    // mouse-key flags of the message.
    ListClickSelect(s, host, c.item, c.right, c.keys);
    EXPECT_EQ(States(s), c.after) << c.name;
    EXPECT_EQ(s.anchor, c.anchorAfter) << c.name;
    // The expected focus comes from the after string: its first 'f' or 'b', or -1 when there is
    // none, so "..f.." expects 2.
    std::size_t focus = std::string(c.after).find_first_of("fb");
    EXPECT_EQ(s.focus, focus == std::string::npos ? -1 : static_cast<int>(focus)) << c.name;
  }
}

TEST(ListViewSelectionTest, NavigationKeysAndSpaceSelectByTheKeysHeld) {
  struct Case {
    const char* name;
    const char* before;
    int anchor;
    int target;  // -1: Space
    bool shift;
    bool ctrl;
    const char* after;
    int anchorAfter;
  };
  const Case cases[] = {
      {"arrow selects only the target", "s.b..", 2, 3, false, false, "...b.", 3},
      {"shift arrow extends from the anchor", "..b..", 2, 3, true, false, "..sb.", 2},
      {"shift arrow back over the anchor shrinks the range", "..ssb", 2, 1, true, false, ".bs..", 2},
      {"ctrl arrow moves only the focus", "s.b..", 2, 3, false, true, "s.sf.", 2},
      {"space selects the focused item", "s.f..", 0, -1, false, false, "s.b..", 2},
      {"space leaves a selected focused item", "s.b..", 0, -1, false, false, "s.b..", 2},
      {"ctrl space takes the focused item out", "s.b..", 0, -1, false, true, "s.f..", 2},
      {"ctrl space puts the focused item in", "s.f..", 0, -1, false, true, "s.b..", 2},
      {"space without a focus does nothing", "s....", 0, -1, false, false, "s....", 0},
  };
  for (const Case& c : cases) {
    ListViewState s = Items(c.before, c.anchor);
    RecordingHost host;
    // A negative target stands for the Space key; otherwise the focus moves to the target with the
    // Shift and Ctrl flags held.
    if (c.target < 0) ListSpace(s, host, c.ctrl);
    else ListMoveTo(s, host, c.target, c.shift, c.ctrl);
    EXPECT_EQ(States(s), c.after) << c.name;
    EXPECT_EQ(s.anchor, c.anchorAfter) << c.name;
  }
}

TEST(ListViewSelectionTest, EachChangeAsksFirstAndTellsAfterwardsInOrder) {
  struct Case {
    const char* name;
    const char* before;
    bool single;
    std::set<int> refused;
    int item;  // selected alone, or with -1 every item unselected
    const char* after;
    const char* log;
  };
  // In each log, an item's question comes before its notice, and a refused item is logged with "!"
  // and gets no notice. When item 2 may not lose the focus, it is asked twice and item 3 is
  // selected without the focus.
  const Case cases[] = {
      {"the old focus is dropped inside the new item's change", "s.b..", false, {}, 3, "...b.",
       "?0 =0 ?2 =2 ?3 =3 "},
      {"an item already in that state is not asked about", "...b.", false, {}, 3, "...b.", ""},
      {"moving the focus drops it from the old item first", "f....", false, {}, 4, "....b", "?0 =0 ?4 =4 "},
      {"a refused item keeps its state and the others still change", "s.b..", false, {0}, 3, "s..b.",
       "!0 ?2 =2 ?3 =3 "},
      {"an item that may not lose the focus keeps it alone", "s.b..", false, {2}, 3, "..bs.",
       "?0 =0 !2 ?3 !2 =3 "},
      {"the refused new item leaves nothing selected", "s.b..", false, {3}, 3, ".....", "?0 =0 ?2 =2 !3 "},
      {"unselecting all asks only the selected items", "s.bs.", false, {}, -1, "..f..", "?0 =0 ?2 =2 ?3 =3 "},
  };
  for (const Case& c : cases) {
    ListViewState s = Items(c.before);
    RecordingHost host;
    host.single = c.single;
    host.refused = c.refused;
    // Item -1 with value 0 and mask LVIS_SELECTED clears the selection of every item; the focus
    // bit is outside the mask and stays.
    if (c.item < 0) ListSetState(s, host, -1, 0, LVIS_SELECTED);
    else ListSelectOnly(s, host, c.item);
    EXPECT_EQ(States(s), c.after) << c.name;
    EXPECT_EQ(host.log, c.log) << c.name;
    // At most one item has the focus, and it is the one the list knows as focused.
    std::string after = States(s);
    std::size_t focused = after.find_first_of("fb");
    // When nothing is focused, npos as the start makes this search return npos too, so the check
    // passes; otherwise it looks past the first focused item for a second one.
    EXPECT_EQ(after.find_first_of("fb", focused == std::string::npos ? focused : focused + 1), std::string::npos)
        << c.name;
    EXPECT_EQ(s.focus, focused == std::string::npos ? -1 : static_cast<int>(focused)) << c.name;
  }
}

TEST(ListViewSelectionTest, SingleSelectionAndOneFocusHoldForEveryStateChange) {
  ListViewState s = Items("s.f..");
  RecordingHost host;
  host.single = true;
  // The arguments are the item, the new state bits and the mask of bits to change, so both the
  // selection and the focus are set on item 3.
  ListSetState(s, host, 3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(States(s), "...b.");
  EXPECT_EQ(s.focus, 3);
  // The item's own change is asked first; the focus and the other selection go inside it.
  EXPECT_EQ(host.log, "?3 ?2 =2 ?0 =0 =3 ");

  // Cleared so the next log holds only the select-all call.
  host.log.clear();
  // Selecting every item of a single-selection list leaves the last one selected, the focus where it was.
  ListSetState(s, host, -1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(States(s), "...fs");
  EXPECT_EQ(s.focus, 3);
  EXPECT_EQ(host.log, "?0 ?3 =3 =0 ?1 ?0 =0 =1 ?2 ?1 =1 =2 ?3 ?2 =2 =3 ?4 ?3 =3 =4 ");
}

TEST(ListViewSelectionTest, ARangeRefusedInThePartsKeepsTheRest) {
  ListViewState s = Items("s.f...", 2);
  RecordingHost host;
  // Item 0 lies outside the range 2 to 5 and would be unselected; item 4 lies inside and would be
  // selected. Both refuse, and the other changes still go through.
  host.refused = {0, 4};
  ListSelectRange(s, host, 5);
  EXPECT_EQ(States(s), "s.ss.b");  // 0 stays in, 4 stays out, the focus moved to 5
  EXPECT_EQ(s.anchor, 2);
  EXPECT_EQ(s.focus, 5);
}

TEST(ListViewSelectionTest, TypedCharactersFindTheNextLabel) {
  struct Case {
    const char* name;
    int focus;
    char16_t c;
    int want;
  };
  // Labels: "apple", "", "Banana", "avocado", "cherry"
  const Case cases[] = {
      {"after the focus", 0, u'a', 3},
      {"ignores case", 0, u'b', 2},
      {"wraps round to the top", 3, u'a', 0},
      {"finds the focused item itself last", 4, u'c', 4},
      {"without a focus starts at the top", -1, u'a', 0},
      {"no label starts with it", 0, u'z', -1},
      {"control characters find nothing", 0, u'\b', -1},
  };
  ListViewState s = Items(".....");
  // Item 1's empty label has no first letter, so no character ever finds it.
  const char16_t* labels[] = {u"apple", u"", u"Banana", u"avocado", u"cherry"};
  for (int i = 0; i < 5; ++i) s.items[static_cast<std::size_t>(i)].subs[0].text = labels[i];
  // The search starts after the focus and wraps round, so the focused item is tried last: from 3,
  // 'a' passes 4 and finds 0.
  for (const Case& c : cases) {
    s.focus = c.focus;
    EXPECT_EQ(ListFindByChar(s, c.c), c.want) << c.name;
  }
  // A list with no items finds nothing rather than failing.
  EXPECT_EQ(ListFindByChar(ListViewState{}, u'a'), -1);
}

TEST(ListViewSelectionTest, NextItemFollowsTheFlags) {
  struct Case {
    int start;
    UINT flags;
    int want;
  };
  const Case cases[] = {
      {-1, LVNI_ALL, 0},         {0, LVNI_ALL, 1},      {4, LVNI_ALL, -1},
      {-1, LVNI_SELECTED, 1},    {1, LVNI_SELECTED, 3}, {3, LVNI_SELECTED, -1},
      {-1, LVNI_FOCUSED, 3},     {-5, LVNI_FOCUSED, 3}, {-1, LVNI_SELECTED | LVNI_FOCUSED, 3},
  };
  // Items 1 and 3 are selected and 3 alone is focused, so the selected search from -1 finds 1, the
  // focused search finds 3, and both flags together also find only 3. A start below -1, as -5,
  // still searches from the top.
  ListViewState s = Items(".s.b.");
  for (const Case& c : cases)
    EXPECT_EQ(ListNextItem(s, c.start, c.flags), c.want) << c.start << " " << c.flags;
}

}  // namespace
