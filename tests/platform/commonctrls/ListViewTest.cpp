/*
 * Drives a list-view control through messages, simulated mouse and keyboard input and screen
 * pixels, and checks both its answers and the notifications its parent receives. The fixture
 * builds a two-column report list with MakeList and wraps the common item messages (text, state,
 * rectangles, selection) so each test can compare results with layout arithmetic based on
 * TextHeight. Notes() holds the notifications recorded so far and Answers() sets what the parent
 * returns for a code. An answer, once set, stays for the rest of the test. Later tests read the
 * list's own scroll bars from its window style, client rectangle and GetScrollInfo.
 */
#include "platform/window/controls/ScrollBar.h"
#include "platform/window/imagelist/ImageList.h"
#include "tests/platform/commonctrls/CommonControlTestSupport.h"

namespace cctest {
namespace {

// Both bits together: State asks LVM_GETITEMSTATE for only these two, so other state bits never
// reach a comparison, and expected notes use the pair as the new or old state.
constexpr UINT kSelFocus = LVIS_SELECTED | LVIS_FOCUSED;

class ListViewTest : public CommonControlTest {
 protected:
  // A report view of 300 x 200 at (10, 10) with the columns "Name" (100) and "Size" (80) and the
  // items alpha, beta, gamma, delta whose data is 10 times their index.
  HWND MakeList(DWORD style = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS, int count = 4) {
    // The rectangle makes the list 300 by 200; later tests rely on those sizes for row counts and
    // scroll-bar positions.
    HWND list = Make(u"SysListView32", u"", style, RECT{10, 10, 310, 210}, 500);
    AddColumn(list, 0, u"Name", 100);
    AddColumn(list, 1, u"Size", 80);
    const char16_t* names[] = {u"alpha", u"beta", u"gamma", u"delta"};
    for (int i = 0; i < count; ++i) {
      // Items past the fourth are named "item" plus a letter chosen by i mod 26, so i = 30 gives
      // "iteme" and names can repeat.
      std::u16string name = i < 4 ? names[i] : u"item" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = i;
      // The pointer into the local string stays valid because SendMessageW returns only after the
      // insert is handled.
      item.pszText = name.data();
      // The item data rises with the index (0, 10, 20, 30), which is what CompareDescending later
      // sorts on.
      item.lParam = 10 * i;
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      // The size digit is i mod 10, so item 13 reads "3 KB" and the four named items read "0 KB"
      // to "3 KB".
      std::u16string size = std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u" KB";
      SetSub(list, i, 1, size);
    }
    // Pumping first delivers any notifications the inserts caused, and clearing afterwards leaves
    // only those caused by the test's own actions.
    wt::PumpMessages();
    Notes().clear();
    return list;
  }
  static void AddColumn(HWND list, int at, std::u16string text, int width) {
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = text.data();
    col.cx = width;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&col));
  }
  static void SetSub(HWND list, int item, int sub, std::u16string text) {
    LVITEMW it{};
    it.iSubItem = sub;
    it.pszText = text.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
  }
  static std::u16string TextOf(HWND list, int item, int sub = 0) {
    // The buffer is zeroed, so if nothing is written the result is empty; longer labels are cut to
    // the 64 characters allowed by cchTextMax.
    char16_t buffer[64] = {};
    LVITEMW it{};
    it.iSubItem = sub;
    it.pszText = buffer;
    it.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
    return buffer;
  }
  static UINT State(HWND list, int item) {
    return static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(item), kSelFocus));
  }
  static RECT ItemRect(HWND list, int item, int code = LVIR_BOUNDS) {
    // LVM_GETITEMRECT reads which part of the item to measure from left on input, so the code is
    // stored there.
    RECT r{code, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // Clicks the middle of an item's label.
  static void ClickItem(HWND list, int item) {
    RECT r = ItemRect(list, item, LVIR_LABEL);
    // The point is 10 pixels into the label, not its horizontal middle, so it lands on the label
    // even in narrow columns.
    ClickAt(list, r.left + 10, (r.top + r.bottom) / 2);
  }
  static std::vector<int> Selected(HWND list) {
    std::vector<int> out;
    // Starting at -1 searches from the first item; each found index becomes the next start, and
    // the loop stops when -1 comes back.
    for (int i = -1; (i = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0;)
      out.push_back(i);
    return out;
  }
};

TEST_F(ListViewTest, ReportRowsSitUnderTheHeaderAndSpanTheColumns) {
  HWND list = MakeList();
  int th = TextHeight();
  int header = th + 6;
  int row = th + 2;
  // With a text height of 13 the header is 19 and a row 15, so item 1 spans 34 to 49; its width of
  // 180 is the 100 and 80 of the two columns.
  RECT expected{0, header + row, 180, header + 2 * row};
  RECT got = ItemRect(list, 1);
  EXPECT_EQ(got.left, expected.left);
  EXPECT_EQ(got.top, expected.top);
  EXPECT_EQ(got.right, expected.right);
  EXPECT_EQ(got.bottom, expected.bottom);
  auto header_ = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header_, nullptr);
  EXPECT_TRUE(IsWindowVisible(header_));
  EXPECT_EQ(SendMessageW(header_, HDM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(TextOf(list, 2), u"gamma");
  EXPECT_EQ(TextOf(list, 2, 1), u"2 KB");
  // Without a header the rows start at the top; the header window stays, hidden.
  HWND bare = MakeList(LVS_REPORT | LVS_NOCOLUMNHEADER);
  EXPECT_EQ(ItemRect(bare, 0).top, 0);
  EXPECT_FALSE(IsWindowVisible(reinterpret_cast<HWND>(SendMessageW(bare, LVM_GETHEADER, 0, 0))));
}

TEST_F(ListViewTest, ClicksSelectAndNotifyInOrder) {
  HWND list = MakeList();
  ClickItem(list, 1);
  EXPECT_EQ(GetFocus(), list);
  // The first click gives the list the focus, then item 1 goes from no state to selected and
  // focused, and the click itself is reported last.
  std::vector<Note> expected = {
      {NM_SETFOCUS},
      {LVN_ITEMCHANGING, 1, 0, kSelFocus, 0},
      {LVN_ITEMCHANGED, 1, 0, kSelFocus, 0},
      {NM_CLICK, 1, 0},
  };
  EXPECT_EQ(Notes(), expected);
  Notes().clear();
  ClickItem(list, 3);
  // Before item 3 gains selection and focus, item 1 loses both, each with its own changing and
  // changed pair.
  expected = {
      {LVN_ITEMCHANGING, 1, 0, 0, kSelFocus}, {LVN_ITEMCHANGED, 1, 0, 0, kSelFocus},
      {LVN_ITEMCHANGING, 3, 0, kSelFocus, 0}, {LVN_ITEMCHANGED, 3, 0, kSelFocus, 0},
      {NM_CLICK, 3, 0},
  };
  EXPECT_EQ(Notes(), expected);
  // Shift extends from the anchor, Ctrl toggles one item and moves the focus to it.
  ClickWith(VK_SHIFT, list, ItemRect(list, 1, LVIR_LABEL).left + 10, ItemRect(list, 1).top + 3);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);
  ClickWith(VK_CONTROL, list, ItemRect(list, 2, LVIR_LABEL).left + 10, ItemRect(list, 2).top + 3);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
  // The Ctrl click leaves item 2 focused but no longer selected, so the count drops from three to
  // two.
  EXPECT_EQ(State(list, 2), static_cast<UINT>(LVIS_FOCUSED));
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 2);
  // A click below the items clears the selection and reports no item.
  Notes().clear();
  // At y = 190 the point is below the four rows, so the click has no item.
  ClickAt(list, 50, 190);
  EXPECT_TRUE(Selected(list).empty());
  EXPECT_EQ(NotesOf({NM_CLICK}), (std::vector<Note>{{NM_CLICK, -1, 0}}));
  // A double click reports the item under the pointer.
  Notes().clear();
  RECT r = ItemRect(list, 0, LVIR_LABEL);
  POINT p = At(list, r.left + 10, r.top + 3);
  // Two clicks at one point without advancing the clock count as a double click.
  wt::Click(p.x, p.y);
  wt::Click(p.x, p.y);
  wt::PumpMessages();
  EXPECT_EQ(NotesOf({NM_CLICK, NM_DBLCLK}), (std::vector<Note>{{NM_CLICK, 0, 0}, {NM_DBLCLK, 0, 0}}));
}

TEST_F(ListViewTest, SingleSelectionListKeepsOneSelectedItem) {
  HWND list = MakeList(LVS_REPORT | LVS_SINGLESEL);
  ClickItem(list, 0);
  ClickWith(VK_CONTROL, list, ItemRect(list, 2, LVIR_LABEL).left + 10, ItemRect(list, 2).top + 3);
  EXPECT_EQ(Selected(list), (std::vector<int>{2}));
  LVITEMW item{};
  item.state = LVIS_SELECTED;
  item.stateMask = LVIS_SELECTED;
  // Selecting item 3 by message also clears item 2, keeping one selection.
  SendMessageW(list, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(Selected(list), (std::vector<int>{3}));
}

TEST_F(ListViewTest, ParentCanRefuseAStateChange) {
  HWND list = MakeList();
  // A TRUE answer to LVN_ITEMCHANGING refuses the change, so no LVN_ITEMCHANGED follows and the
  // item keeps no state.
  Answers()[LVN_ITEMCHANGING] = TRUE;
  ClickItem(list, 2);
  EXPECT_EQ(State(list, 2), 0u);
  EXPECT_TRUE(NotesOf({LVN_ITEMCHANGED}).empty());
  LVITEMW item{};
  item.mask = LVIF_STATE;
  item.iItem = 1;
  item.state = item.stateMask = LVIS_SELECTED;
  // LVM_SETITEMW reports the refusal by returning FALSE.
  EXPECT_EQ(SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)), FALSE);
  EXPECT_EQ(State(list, 1), 0u);
}

TEST_F(ListViewTest, KeysMoveTheFocusAndReachTheParentFirst) {
  HWND list = MakeList();
  SetFocus(list);
  wt::PumpMessages();
  struct Case {
    std::vector<int> keys;  // a negative key is held with Shift
    std::vector<int> selected;
    int focus;
  } cases[] = {
      {{VK_DOWN}, {0}, 0},
      {{VK_DOWN, VK_DOWN}, {1}, 1},
      {{VK_END}, {3}, 3},
      {{VK_HOME, -VK_DOWN, -VK_DOWN}, {0, 1, 2}, 2},
      {{VK_END, VK_UP, -VK_HOME}, {0, 1, 2}, 0},
  };
  // Each case starts from nothing selected and no focus; in the first, Down with no focused item
  // focuses item 0 instead of moving.
  for (const Case& c : cases) {
    LVITEMW clear{};
    clear.stateMask = kSelFocus;
    // Index -1 with state 0 over the kSelFocus mask clears both bits on every item.
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
    for (int k : c.keys) {
      if (k < 0) {
        wt::KeyDown(VK_SHIFT);
        Key(-k);
        wt::KeyUp(VK_SHIFT);
      } else {
        Key(k);
      }
    }
    EXPECT_EQ(Selected(list), c.selected) << "case with " << c.keys.size() << " keys";
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), c.focus);
  }
  Notes().clear();
  Key(VK_RETURN);
  Key(VK_DELETE);
  // Each key reaches the parent first as LVN_KEYDOWN with no item; Return adds NM_RETURN after its
  // key note, and Delete adds nothing.
  EXPECT_EQ(NotesOf({LVN_KEYDOWN, NM_RETURN}),
            (std::vector<Note>{{LVN_KEYDOWN, -1, 0, 0, 0, VK_RETURN}, {NM_RETURN}, {LVN_KEYDOWN, -1, 0, 0, 0, VK_DELETE}}));
  // A typed letter selects the next item starting with it.
  Key('D');
  EXPECT_EQ(Selected(list), (std::vector<int>{3}));
  // The list asks the dialog manager for arrows and characters only, so Tab and Enter still reach
  // a dialog.
  EXPECT_EQ(SendMessageW(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListViewTest, InsertAndDeleteKeepTheFocusOnItsItem) {
  HWND list = MakeList();
  ClickItem(list, 2);
  Notes().clear();
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = 0;
  item.pszText = const_cast<LPWSTR>(u"first");
  item.lParam = 99;
  EXPECT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
  // Gamma, focused at 2, moves to 3 when "first" is inserted before it; deleting alpha at 1 brings
  // it back to 2.
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);
  EXPECT_EQ(SendMessageW(list, LVM_DELETEITEM, 1, 0), TRUE);
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
  EXPECT_EQ(TextOf(list, 2), u"gamma");
  // An index past the end fails and sends no notification, which the exact note list below
  // confirms.
  EXPECT_EQ(SendMessageW(list, LVM_DELETEITEM, 9, 0), FALSE);
  EXPECT_EQ(Notes(), (std::vector<Note>{{LVN_INSERTITEM, 0}, {LVN_DELETEITEM, 1}}));
  // Deleting all: one LVN_DELETEALLITEMS, then one LVN_DELETEITEM per item unless the parent
  // answered TRUE.
  Notes().clear();
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  // Five notes: one LVN_DELETEALLITEMS and one LVN_DELETEITEM for each of the four remaining
  // items.
  EXPECT_EQ(Notes().size(), 5u);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
  HWND other = MakeList();
  Answers()[LVN_DELETEALLITEMS] = TRUE;
  // MakeList cleared the notes, so with TRUE answered the single LVN_DELETEALLITEMS is all that is
  // seen.
  SendMessageW(other, LVM_DELETEALLITEMS, 0, 0);
  EXPECT_EQ(Notes(), (std::vector<Note>{{LVN_DELETEALLITEMS, -1}}));
}

// Returns 1 when a < b, so larger data sorts first, and the result is multiplied by sign; with a
// sign of 1 the data 30, 20, 10, 0 give delta, gamma, beta, alpha.
int CompareDescending(LPARAM a, LPARAM b, LPARAM sign) { return static_cast<int>((a < b ? 1 : a > b ? -1 : 0) * sign); }

TEST_F(ListViewTest, SortItemsOrdersByTheCallbackAndKeepsTheFocusedItem) {
  HWND list = MakeList();
  ClickItem(list, 1);
  // The wParam of 1 reaches CompareDescending as its sign.
  SendMessageW(list, LVM_SORTITEMS, 1, reinterpret_cast<LPARAM>(CompareDescending));
  std::vector<std::u16string> order;
  for (int i = 0; i < 4; ++i) order.push_back(TextOf(list, i));
  EXPECT_EQ(order, (std::vector<std::u16string>{u"delta", u"gamma", u"beta", u"alpha"}));
  EXPECT_EQ(TextOf(list, 0, 1), u"3 KB");
  // The focused beta moves from index 1 to 2 with the sort, and Down then moves on from 2 to 3.
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
  Key(VK_DOWN);
  EXPECT_EQ(Selected(list), (std::vector<int>{3}));
}

TEST_F(ListViewTest, HitTestNamesThePartUnderThePoint) {
  HWND list = MakeList();
  // A single 16 by 16 image in one colour; as the small list it gives report rows an icon 16
  // pixels wide.
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  zurerer::window::ImageListAddPixels(images, std::vector<std::uint32_t>(256, 0xFFFF0000));
  SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
  RECT row = ItemRect(list, 1);
  RECT icon = ItemRect(list, 1, LVIR_ICON);
  EXPECT_EQ(icon.right - icon.left, 16);
  struct Case {
    POINT pt;
    int item;
    int sub;
    UINT flags;
  } cases[] = {
      {{icon.left + 3, row.top + 3}, 1, 0, LVHT_ONITEMICON},
      {{icon.right + 8, row.top + 3}, 1, 0, LVHT_ONITEMLABEL},
      {{130, row.top + 3}, 1, 1, LVHT_ONITEMLABEL},
      {{250, row.top + 3}, -1, 0, LVHT_NOWHERE},
      {{50, 190}, -1, 0, LVHT_NOWHERE},
      {{50, 2}, -1, 0, LVHT_ABOVE},
  };
  for (const Case& c : cases) {
    LVHITTESTINFO info{};
    info.pt = c.pt;
    EXPECT_EQ(SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item);
    EXPECT_EQ(info.iItem, c.item);
    EXPECT_EQ(info.iSubItem, c.sub);
    EXPECT_EQ(info.flags, c.flags) << c.pt.x << "," << c.pt.y;
  }
  // Without LVS_SHAREIMAGELISTS the list destroys its image lists with itself.
  std::size_t lists = zurerer::LiveHandleCount(zurerer::HandleKind::ImageList);
  DestroyWindow(list);
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::ImageList), lists - 1);
}

TEST_F(ListViewTest, SelectionColoursFollowFocusAndShowSelAlways) {
  HWND shown = MakeList(LVS_REPORT | LVS_SHOWSELALWAYS);
  // This list lacks LVS_SHOWSELALWAYS and sits below the first one, so its selection shows only
  // while it has the focus.
  HWND hidden = Make(u"SysListView32", u"", LVS_REPORT, RECT{10, 220, 310, 290}, 501);
  AddColumn(hidden, 0, u"Name", 100);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_STATE;
  item.pszText = const_cast<LPWSTR>(u"x");
  item.state = item.stateMask = LVIS_SELECTED;
  SendMessageW(hidden, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  ClickItem(shown, 1);
  // A point inside the label cell, right of any text.
  auto pixel = [](HWND list, int item) {
    RECT r = ItemRect(list, item);
    // x = 90 is inside the Name column past any label text, and top + 1 stays inside the row.
    POINT p = At(list, 90, r.top + 1);
    return wt::ScreenPixel(p.x, p.y);
  };
  struct Case {
    HWND list;
    int item;
    bool focusOnList;
    int colour;
  } cases[] = {
      {shown, 1, true, COLOR_HIGHLIGHT},  {shown, 0, true, COLOR_WINDOW}, {shown, 1, false, COLOR_BTNFACE},
      {hidden, 0, false, COLOR_WINDOW},   {hidden, 0, true, COLOR_HIGHLIGHT},
  };
  for (const Case& c : cases) {
    SetFocus(c.focusOnList ? c.list : parent_);
    wt::PumpMessages();
    EXPECT_EQ(pixel(c.list, c.item), Pixel(GetSysColor(c.colour))) << c.item << " " << c.focusOnList;
  }
  // The header is a row of raised buttons in the face colour.
  POINT h = At(shown, 50, 3);
  EXPECT_EQ(wt::ScreenPixel(h.x, h.y), Pixel(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(ListViewTest, LabelEditingAsksTheParentBeforeAndAfter) {
  HWND list = MakeList();
  ClickItem(list, 1);
  Notes().clear();
  Key(VK_F2);
  auto edit = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Text(edit), u"beta");
  Type("new");
  Key(VK_RETURN);
  // The parent answers 0: the edit is dropped.
  EXPECT_EQ(NotesOf({LVN_BEGINLABELEDITW, LVN_ENDLABELEDITW}),
            (std::vector<Note>{{LVN_BEGINLABELEDITW, 1, 0, 0, 0, 0, true, u"beta"},
                               {LVN_ENDLABELEDITW, 1, 0, 0, 0, 0, true, u"new"}}));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(TextOf(list, 1), u"beta");
  // Accepted: the label takes the text. Escape ends without text.
  Answers()[LVN_ENDLABELEDITW] = TRUE;
  Notes().clear();
  SendMessageW(list, LVM_EDITLABELW, 2, 0);
  Type("x");
  Key(VK_RETURN);
  EXPECT_EQ(TextOf(list, 2), u"x");
  SendMessageW(list, LVM_EDITLABELW, 2, 0);
  Type("y");
  Key(VK_ESCAPE);
  EXPECT_EQ(TextOf(list, 2), u"x");
  // Escape still ends the edit with a notification, but the last one carries no text, so the label
  // keeps "x".
  EXPECT_EQ(NotesOf({LVN_ENDLABELEDITW}).back(), (Note{LVN_ENDLABELEDITW, 2, 0, 0, 0, 0, false, u""}));
  // A parent answering TRUE to the start refuses it.
  Answers()[LVN_BEGINLABELEDITW] = TRUE;
  // Refused at the start, LVM_EDITLABELW returns no edit control.
  EXPECT_EQ(SendMessageW(list, LVM_EDITLABELW, 0, 0), 0);
}

TEST_F(ListViewTest, SecondClickOnTheFocusedLabelEditsAfterTheDoubleClickTime) {
  HWND list = MakeList();
  ClickItem(list, 0);
  // Advancing the clock past the double-click time makes the next click a single one.
  zurerer::Clock::Advance(GetDoubleClickTime() + 1);  // the next click is a single one
  ClickItem(list, 0);
  // Editing does not start at the click itself; the wait below polls for up to 2000 until the edit
  // control exists.
  EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
  wt::StepRunner steps;
  steps.WaitUntil("editing", [&] { return SendMessageW(list, LVM_GETEDITCONTROL, 0, 0) != 0; }, 2000);
  EXPECT_TRUE(steps.Run());
  // A click elsewhere ends the edit, keeping the text as the parent decides.
  ClickItem(list, 3);
  EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
  // Clicking item 3 ends the running edit with exactly one LVN_ENDLABELEDITW.
  EXPECT_EQ(NotesOf({LVN_ENDLABELEDITW}).size(), 1u);
}

TEST_F(ListViewTest, HeaderClicksReportTheColumnAndDividersResize) {
  HWND list = MakeList();
  auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  // x = 140 falls in the Size column, so the note names column 1 and no item.
  ClickAt(header, 140, 5);
  EXPECT_EQ(NotesOf({LVN_COLUMNCLICK}), (std::vector<Note>{{LVN_COLUMNCLICK, -1, 1}}));
  // Dragging the divider after "Name" from 100 to 130.
  POINT from = At(header, 100, 5);
  wt::MouseMove(from.x, from.y);
  wt::MouseDown(1);
  wt::MouseMove(from.x + 30, from.y);
  wt::MouseUp(1);
  wt::PumpMessages();
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 130);
  // Row 0 now ends at 130 + 80 = 210, the new width of the two columns.
  EXPECT_EQ(ItemRect(list, 0).right, 210);
  // Dragging the divider is not a column click, so only the earlier click is recorded.
  EXPECT_EQ(NotesOf({LVN_COLUMNCLICK}).size(), 1u);
}

TEST_F(ListViewTest, IconViewLaysItemsOutInAGridAndArrowsFollowIt) {
  // In the 230-pixel width, the cells start at 0 and 150 apart from the one between, which lays
  // out three cells per row.
  HWND list = Make(u"SysListView32", u"", LVS_ICON, RECT{10, 10, 240, 300}, 502);  // three cells a row
  for (int i = 0; i < 5; ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<LPWSTR>(u"file");
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  RECT first = ItemRect(list, 0);
  RECT fourth = ItemRect(list, 3);
  EXPECT_EQ(first.left, 0);
  EXPECT_EQ(ItemRect(list, 2).left, 150);
  EXPECT_EQ(fourth.left, 0);
  EXPECT_EQ(fourth.top, first.bottom);
  SetFocus(list);
  Key(VK_RIGHT);  // the first key focuses item 0
  Key(VK_RIGHT);
  // Right from item 0 reaches 1, and Down goes a whole row of three to 4.
  Key(VK_DOWN);
  EXPECT_EQ(Selected(list), (std::vector<int>{4}));
}

TEST_F(ListViewTest, TheFocusedItemScrollsIntoViewAndTheWheelScrolls) {
  HWND list = MakeList(LVS_REPORT, 40);
  // With a text height of 13 this is (200 - 19) / 15 = 12 rows, so End makes 28 the top index.
  int rowsShown = (200 - (TextHeight() + 6)) / (TextHeight() + 2);
  SetFocus(list);
  Key(VK_END);
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 40 - rowsShown);
  EXPECT_EQ(ItemRect(list, 39).bottom <= 200, true);
  Key(VK_HOME);
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0);
  POINT p = At(list, 50, 50);
  wt::MouseMove(p.x, p.y);
  // One wheel notch down scrolls three rows.
  wt::Wheel(-120);
  wt::PumpMessages();
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 3);
  SendMessageW(list, LVM_ENSUREVISIBLE, 30, FALSE);
  // Making item 30 visible from a top index of 3 scrolls just enough to put it in the last row:
  // with 12 rows the top index is 19.
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 31 - rowsShown);
}

// The list's own bars: the list sits at (110, 110) on the screen, 300 x 200, and a bar is 16 pixels.
struct ListBars {
  // The bar flags come from the window style bits; width and height are the client size, which
  // shrinks by a bar's 16 pixels when one shows.
  bool vertical;
  bool horizontal;
  int width;
  int height;
};
ListBars BarsOf(HWND list) {
  RECT client;
  GetClientRect(list, &client);
  auto style = static_cast<DWORD>(GetWindowLongPtrW(list, GWL_STYLE));
  return ListBars{(style & WS_VSCROLL) != 0, (style & WS_HSCROLL) != 0, client.right, client.bottom};
}
SCROLLINFO BarInfo(HWND list, int bar) {
  // SIF_ALL fetches range, page, position and track position in one call.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(list, bar, &info);
  return info;
}
int TopIndex(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0)); }

TEST_F(ListViewTest, RowsThatOverflowShowAVerticalBarThatFollowsTheView) {
  // The task list's styles: no column header, so every row of the 200 pixels is for items.
  HWND list = MakeList(LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_NOCOLUMNHEADER, 40);
  // Without a header every row of the 200 pixels is for items, so 13-pixel text gives 200 / 15 =
  // 13 rows.
  int rowsShown = 200 / (TextHeight() + 2);
  ListBars bars = BarsOf(list);
  EXPECT_TRUE(bars.vertical);
  EXPECT_FALSE(bars.horizontal);
  // 284 is the 300 pixels less the 16 of the vertical bar.
  EXPECT_EQ(bars.width, 284);
  SCROLLINFO info = BarInfo(list, SB_VERT);
  // The range is one unit per row, 0 to 39 for 40 rows, and the page is the count of rows shown.
  EXPECT_EQ((std::vector<int>{info.nMin, info.nMax, static_cast<int>(info.nPage), info.nPos}),
            (std::vector<int>{0, 39, rowsShown, 0}));
  // The bar is drawn right of the rows: its track is checkered below the thumb, the scroll-bar
  // colour beside the highlight.
  std::uint32_t cell = wt::ScreenPixel(110 + 292, 110 + 150), next = wt::ScreenPixel(110 + 293, 110 + 150);
  std::uint32_t face = Pixel(GetSysColor(COLOR_SCROLLBAR)), light = Pixel(GetSysColor(COLOR_3DHILIGHT));
  EXPECT_TRUE((cell == face && next == light) || (cell == light && next == face)) << std::hex << cell << " " << next;
  // Keys, the wheel and LVM_ENSUREVISIBLE move the thumb with the rows.
  SetFocus(list);
  Key(VK_END);
  EXPECT_EQ(BarInfo(list, SB_VERT).nPos, 40 - rowsShown);
  Key(VK_HOME);
  EXPECT_EQ(BarInfo(list, SB_VERT).nPos, 0);
  POINT p = At(list, 50, 50);
  wt::MouseMove(p.x, p.y);
  wt::Wheel(-120);
  wt::PumpMessages();
  EXPECT_EQ(BarInfo(list, SB_VERT).nPos, 3);
  SendMessageW(list, LVM_ENSUREVISIBLE, 30, FALSE);
  EXPECT_EQ(BarInfo(list, SB_VERT).nPos, 31 - rowsShown);
  // Deleting rows until they fit takes the bar away and gives its room back to the rows.
  while (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > rowsShown) SendMessageW(list, LVM_DELETEITEM, 0, 0);
  bars = BarsOf(list);
  EXPECT_FALSE(bars.vertical);
  EXPECT_EQ(bars.width, 300);
  EXPECT_EQ(TopIndex(list), 0);
  EXPECT_EQ(ItemRect(list, 0).top, 0);
  // LVS_NOSCROLL keeps the bars away however many rows there are.
  HWND fixed = MakeList(LVS_REPORT | LVS_NOSCROLL, 40);
  bars = BarsOf(fixed);
  EXPECT_FALSE(bars.vertical || bars.horizontal);
  EXPECT_EQ(bars.width, 300);
}

TEST_F(ListViewTest, TheMouseScrollsTheRowsThroughTheVerticalBar) {
  HWND list = MakeList(LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_NOCOLUMNHEADER, 40);
  int rowsShown = 200 / (TextHeight() + 2);
  const int barX = 110 + 292;
  // Client y = 192 is inside the bottom 16 pixels of the bar, where the down arrow sits.
  wt::Click(barX, 110 + 192);  // the down arrow
  wt::PumpMessages();
  EXPECT_EQ(TopIndex(list), 1);
  EXPECT_EQ(ItemRect(list, 1).top, 0);
  wt::Click(barX, 110 + 7);  // the up arrow
  wt::PumpMessages();
  EXPECT_EQ(TopIndex(list), 0);
  // y = 170 is below the thumb and above the down arrow, so the click scrolls a whole page.
  wt::Click(barX, 110 + 170);  // the track below the thumb: one page
  wt::PumpMessages();
  EXPECT_EQ(TopIndex(list), rowsShown);
  EXPECT_EQ(BarInfo(list, SB_VERT).nPos, rowsShown);
  // Dragging the thumb past the bottom of the track shows the last page.
  SendMessageW(list, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(TopIndex(list), 0);
  // y = 20 is just below the up arrow, on the thumb while the view is at the top.
  wt::MouseMove(barX, 110 + 20);
  wt::MouseDown(1);
  // The pointer ends far below the bar, and the position is clamped to the last page.
  wt::MouseMove(barX, 110 + 300);
  wt::MouseUp(1);
  wt::PumpMessages();
  EXPECT_EQ(TopIndex(list), 40 - rowsShown);
  EXPECT_EQ(BarInfo(list, SB_VERT).nPos, 40 - rowsShown);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListViewTest, ColumnsWiderThanTheListShowAHorizontalBarThatMovesRowsAndHeader) {
  HWND list = MakeList();
  auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  // The columns become 100 + 400 = 500 pixels wide in a 300-pixel list, which needs the horizontal
  // bar and leaves a height of 200 - 16 = 184.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, 400);  // 500 pixels of columns in 300
  ListBars bars = BarsOf(list);
  EXPECT_FALSE(bars.vertical);
  EXPECT_TRUE(bars.horizontal);
  EXPECT_EQ(bars.height, 184);
  SCROLLINFO info = BarInfo(list, SB_HORZ);
  EXPECT_EQ((std::vector<int>{info.nMax, static_cast<int>(info.nPage), info.nPos}), (std::vector<int>{499, 300, 0}));
  struct Case {
    UINT code;
    int x;
  } cases[] = {{SB_LINEDOWN, 8}, {SB_PAGEDOWN, 200}, {SB_LINEUP, 192}, {SB_TOP, 0}, {SB_BOTTOM, 200}};
  for (const Case& c : cases) {
    SendMessageW(list, WM_HSCROLL, c.code, 0);
    EXPECT_EQ(BarInfo(list, SB_HORZ).nPos, c.x) << c.code;
    EXPECT_EQ(ItemRect(list, 0).left, -c.x) << c.code;
    RECT h;
    GetWindowRect(header, &h);
    // The header window moves with the rows: its screen left is the list's left of 110 less the
    // scroll position.
    EXPECT_EQ(h.left, 110 - c.x) << c.code;
  }
  // The right arrow of the bar scrolls by a line.
  SendMessageW(list, WM_HSCROLL, SB_TOP, 0);
  // Client (292, 192) lies on the right arrow at the right end of the horizontal bar.
  wt::Click(110 + 292, 110 + 192);
  wt::PumpMessages();
  EXPECT_EQ(ItemRect(list, 0).left, -8);
  // Rows that no longer fit above the horizontal bar bring the vertical bar too.
  for (int i = 0; i < 12; ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    // An index past the end appends the item, so these 12 follow the first four.
    item.iItem = 100;
    item.pszText = const_cast<LPWSTR>(u"more");
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  bars = BarsOf(list);
  EXPECT_TRUE(bars.vertical && bars.horizontal);
  EXPECT_EQ((std::vector<LONG>{bars.width, bars.height}), (std::vector<LONG>{284, 184}));
  // With both bars shown, the horizontal page shrinks from 300 to the 284 pixels left beside the
  // vertical bar.
  EXPECT_EQ(static_cast<int>(BarInfo(list, SB_HORZ).nPage), 284);
  // Narrowing the columns until they fit brings the view back to the left edge and drops the bar.
  SendMessageW(list, WM_HSCROLL, SB_BOTTOM, 0);
  // Narrowing the columns to 180 while scrolled to the end brings the view back to the left edge.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, 80);
  EXPECT_FALSE(BarsOf(list).horizontal);
  EXPECT_EQ(ItemRect(list, 0).left, 0);
}

}  // namespace
}  // namespace cctest
