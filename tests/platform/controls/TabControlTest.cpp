/*
 * Tests the tab control through a fixture that builds three tabs and clicks a tab at the centre of
 * its item rectangle. The checks cover the notification order on selection (TCN_SELCHANGING, then
 * TCN_SELCHANGE), a veto through a TRUE answer, keyboard moves, item geometry and hit testing,
 * TCM_ADJUSTRECT in both directions, item data read back after a delete, and how the selected tab
 * is drawn. Notifications go to NotifyLog and canned replies come from NotifyAnswers, so a test
 * clears these just before the step it checks.
 */
#include "platform/window/controls/TabControl.h"
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

class TabControlTest : public ControlTest {
 protected:
  HWND MakeTabs() {
    HWND tabs = Make(u"SysTabControl32", nullptr, WS_TABSTOP, RECT{10, 10, 310, 210}, 3);
    for (LPCWSTR name : {u"One", u"Two", u"Three"}) {
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<LPWSTR>(name);
      // The insert index 99 is past the end, yet the count comes to 3 and item 0 is sized for
      // "One", so the items end up in insertion order.
      SendMessageW(tabs, TCM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
    }
    // Clearing here keeps any notifications from creation out of the tests' expectations.
    NotifyLog().clear();
    return tabs;
  }
  static void ClickTab(HWND tabs, int index) {
    RECT r{};
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    // The item rectangle is in the control's client coordinates, so its centre goes through At to
    // get a screen point.
    POINT p = At(tabs, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    wt::Click(p.x, p.y);
    wt::PumpMessages();
  }
};

TEST_F(TabControlTest, ClickAsksThenChangesTheSelection) {
  HWND tabs = MakeTabs();
  EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
  ClickTab(tabs, 1);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(NotifyCodes(tabs), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  EXPECT_EQ(GetFocus(), tabs);
  // Clicking the selected tab changes nothing; a refusal keeps the selection.
  NotifyLog().clear();
  ClickTab(tabs, 1);
  EXPECT_TRUE(NotifyCodes(tabs).empty());
  // A TRUE answer to TCN_SELCHANGING refuses the change: the selection stays 1 and no
  // TCN_SELCHANGE follows.
  NotifyAnswers().push_back({TCN_SELCHANGING, TRUE});
  ClickTab(tabs, 2);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(NotifyCodes(tabs), (std::vector<UINT>{TCN_SELCHANGING}));
  // The arrow keys move it too; TCM_SETCURSEL tells nobody.
  NotifyAnswers().clear();
  NotifyLog().clear();
  wt::KeyDown(VK_RIGHT);
  wt::KeyUp(VK_RIGHT);
  wt::PumpMessages();
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 2);
  // TCM_SETCURSEL returns the previous selection, here 2.
  EXPECT_EQ(SendMessageW(tabs, TCM_SETCURSEL, 0, 0), 2);
  // Only the right-arrow pair is logged, which shows that the TCM_SETCURSEL above sent no
  // notification.
  EXPECT_EQ(NotifyCodes(tabs), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
}

TEST_F(TabControlTest, ItemsRectanglesAndDisplayArea) {
  HWND tabs = MakeTabs();
  RECT one{};
  RECT two{};
  SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&one));
  SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&two));
  EXPECT_EQ(one.left, 2);
  // The tab is the text extent plus 12 pixels of padding wide, and the second tab starts where the
  // first one ends.
  EXPECT_EQ(one.right - one.left, Extent(u"One") + 12);
  EXPECT_EQ(two.left, one.right);
  TCHITTESTINFO hit{POINT{two.left + 3, two.top + 3}, 0};
  EXPECT_EQ(SendMessageW(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
  EXPECT_EQ(hit.flags, TCHT_ONITEM);
  // The display area lies below the tabs inside the frame, and AdjustRect goes both ways.
  RECT area{0, 0, 300, 200};
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  // With FALSE the window rectangle shrinks to the display area, whose top lies 4 pixels below the
  // tab row.
  EXPECT_EQ(area.top, one.bottom + 4);
  // With TRUE the display area grows back to a window rectangle, which returns exactly the
  // original 0,0,300,200.
  SendMessageW(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ((std::vector<LONG>{area.left, area.top, area.right, area.bottom}), (std::vector<LONG>{0, 0, 300, 200}));
  // Texts and parameters read back; deleting before the selection keeps the same tab selected.
  WCHAR buffer[8] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = buffer;
  item.cchTextMax = 8;
  item.lParam = 5;
  // The buffer is still empty, so tab 2's text becomes empty and its lParam becomes 5.
  SendMessageW(tabs, TCM_SETITEMW, 2, reinterpret_cast<LPARAM>(&item));  // empty text stays
  SendMessageW(tabs, TCM_SETCURSEL, 2, 0);
  // Deleting tab 0 shifts the selected tab from index 2 to index 1, so the same tab stays
  // selected.
  SendMessageW(tabs, TCM_DELETEITEM, 0, 0);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
  // The lParam is reset first, so reading 5 back proves the value was stored and not left over in
  // the struct.
  item.lParam = 0;
  EXPECT_TRUE(SendMessageW(tabs, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(std::u16string(buffer), u"");
  EXPECT_EQ(item.lParam, 5);
  // The selected tab stands out above the others: its top edge is two rows higher.
  wt::PumpMessages();
  RECT sel{};
  SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&sel));
  POINT top = At(tabs, (sel.left + sel.right) / 2, 0);
  // Row 0 of the control is the selected tab's raised top edge (3D light). Above the unselected
  // first tab the same row is still button face.
  EXPECT_EQ(wt::ScreenPixel(top.x, top.y), Pixel(GetSysColor(COLOR_3DLIGHT)));
  POINT other = At(tabs, (one.left + one.right) / 2, 0);
  EXPECT_EQ(wt::ScreenPixel(other.x, other.y), Pixel(GetSysColor(COLOR_BTNFACE)));
}

}  // namespace
}  // namespace ctltest
