/*
 * Drives a board list window bound to a multi-page model manager through real input and messages,
 * and checks its grid layout, scrolling, keyboard and mouse selection, painting, context menu and
 * commands, and observer binding. Each test builds a fresh manager and list with Make inside a
 * visible host window. It sends input through the window testing helpers and drains the queue with
 * Settle before reading any state, because most effects arrive as messages. Board positions come
 * from each board's list rectangle, which the list lays out in client coordinates, so ItemCentre
 * converts them to screen points for clicks. Tests that open a menu or dialog queue their steps in
 * a StepRunner, which runs them in order and waits between steps for the popup to appear or close.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas/boards/CFOModelObserver.h"
#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOMultiPageModelManager.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/CFOPageListWnd.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/WindowTesting.h"
#include "tests/canvas/popups/PopupTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// Shorthand for the properties object that holds a board's id, selection flag and list rectangle.
CFOPageProperties* Props(CFOMultiPageModel* page) { return page->GetPageProperties(); }

// The height of one grid cell: the item and two caption lines of the height of "X" in the GUI font, plus 4.
int ExpectedCellHeight() {
  LOGFONTW font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  // A negative height asks for that character height rather than a cell height, so the measurement
  // does not depend on how the stock font stores its height.
  font.lfHeight = font.lfHeight < 0 ? font.lfHeight : -font.lfHeight;
  // Regular weight and the default character set, so the extent is measured with a plain version
  // of the GUI font.
  font.lfWeight = 400;
  font.lfCharSet = DEFAULT_CHARSET;
  // The font is created, selected into a memory DC for measuring, then deselected, and only then
  // are the DC and the font deleted.
  HFONT made = ::CreateFontIndirectW(&font);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, made);
  SIZE extent{};
  ::GetTextExtentPoint32W(dc, u"X", 1, &extent);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::DeleteObject(made);
  // Worked example: with an "X" 13 pixels high, the cell is 100 + 2 × 17 = 134.
  return 100 + 2 * (extent.cy + 4);
}

class PageListTest : public ::testing::Test {
 protected:
  // The host sits at the screen origin and is 700 × 600, large enough for lists up to 500 wide
  // placed at x = 10.
  void SetUp() override { host = std::make_unique<popuptest::Host>(0, 0, 700, 600); }
  // Objects are released list first, then manager, then host: the list is a child of the host, and
  // a list released before its manager unregisters from it while the manager still exists.
  void TearDown() override {
    list.reset();
    manager.reset();
    host.reset();
    // Parks the pointer at the corner and drains the queue, so no hover state or pending message
    // reaches the next test.
    wt::MouseMove(0, 0);
    popuptest::Settle();
  }

  // A manager with the boards of the ids given (in order), none selected, and a list bound to it
  // whose client area is width x height.
  void Make(const std::vector<int>& ids, int width, int height) {
    // Replacing the old manager while the old list is still bound is allowed, because a list whose
    // manager goes away unbinds itself, as ManagerGoingAwayEmptiesTheList checks.
    manager = std::make_unique<CFOMultiPageModelManager>();
    for (int id : ids) {
      // Boards are added in order with an empty caption, so index i holds ids[i], which the layout
      // tests rely on.
      CFOMultiPageModel* page = manager->InsertPage(CString());
      Props(page)->SetPageId(id);
      Props(page)->SetSelected(FALSE);
    }
    // Cleared so that the modified checks see only what the test itself does.
    manager->SetModified(FALSE);
    list = std::make_unique<CFOPageListWnd>();
    // A child of the host with a vertical scroll bar; Resize replaces this starting rectangle.
    ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(10, 10, 300, 300), host.get(), 121));
    list->SetPageManager(manager.get());
    Resize(width, height);
  }
  void Resize(int width, int height) {
    CRect window, client;
    list->GetWindowRect(&window);
    list->GetClientRect(&client);
    // The non-client width and height, such as the border and the scroll bar, are added so that
    // the client area comes out at exactly width × height.
    list->MoveWindow(10, 10, width + window.Width() - client.Width(), height + window.Height() - client.Height());
    // Lets the size change be handled, so the layout the tests read is the one for the new size.
    popuptest::Settle();
    list->GetClientRect(&client);
    // Only the width is checked, because the column count and the margin depend on it alone.
    ASSERT_EQ(client.Width(), width);
  }
  CFOMultiPageModel* Page(int index) {
    // FindIndex turns the index into a list position and GetAt reads the element there, which is
    // then cast to the board type.
    return static_cast<CFOMultiPageModel*>(manager->GetPageList().GetAt(manager->GetPageList().FindIndex(index)));
  }
  int IndexOf(CFOMultiPageModel* page) {
    for (int i = 0; i < manager->GetPageCount(); ++i)
      if (Page(i) == page) return i;
    // Returns -1 for a board that is not in the manager, a null pointer included, so an empty
    // selection compares as -1.
    return -1;
  }
  // The screen point at the middle of a board's item.
  CPoint ItemCentre(int index) {
    // The list rectangle is in the list's client coordinates, while the input helpers take screen
    // coordinates.
    CPoint centre = Props(Page(index))->GetListRect().CenterPoint();
    list->ClientToScreen(&centre);
    return centre;
  }
  void Key(int vk) {
    wt::KeyDown(vk);
    wt::KeyUp(vk);
    // Settles after both key messages so the list has handled them before the test reads the
    // selection.
    popuptest::Settle();
  }

  std::unique_ptr<popuptest::Host> host;
  std::unique_ptr<CFOMultiPageModelManager> manager;
  std::unique_ptr<CFOPageListWnd> list;
};

TEST_F(PageListTest, GridColumnsMarginsAndCellsFollowTheClientWidth) {
  const int cell = ExpectedCellHeight();
  struct Case {
    int width;
    int columns;
    int margin;
  } cases[] = {
      {300, 2, 30},   // 300 / 120 = 2, (300 - 240) / 2
      {100, 1, -7},   // counts as 105: one column wider than the client
      {500, 4, 10},
  };
  // Every width gets its own manager and list, each holding five boards.
  for (const Case& c : cases) {
    Make({1001, 1002, 1003, 1004, 1005}, c.width, 400);
    EXPECT_EQ(list->GetColumns(), c.columns) << c.width;
    // For width 100, (105 − 120) / 2 = −7.5, and integer division truncates it to −7.
    EXPECT_EQ(list->GetLeftMargin(), c.margin) << c.width;
    for (int i = 0; i < 5; ++i) {
      // Worked example for width 300, item 3: column 1 and row 1, so left = 30 + 120 = 150 and top
      // = 25 + cell. Every item is 100 wide and one cell tall, with 20 between columns.
      const int left = c.margin + 120 * (i % c.columns), top = 25 + (i / c.columns) * cell;
      EXPECT_EQ(Props(Page(i))->GetListRect(), CRect(left, top, left + 100, top + cell)) << c.width << " item " << i;
    }
  }
}

TEST_F(PageListTest, ScrollRangeCoversTheRowsAndWheelAndLinesScroll) {
  const int cell = ExpectedCellHeight();
  Make({1001, 1002, 1003, 1004, 1005}, 300, 200);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  list->GetScrollInfo(SB_VERT, &info);
  EXPECT_EQ(info.nMin, 0);
  // nMax is inclusive, hence the −1: the content height is three rows of cell height plus 30.
  EXPECT_EQ(info.nMax, 3 * cell + 30 - 1) << "five boards in two columns: three rows";
  // The page equals the client height of 200.
  EXPECT_EQ(info.nPage, 200u);

  CRect rect;
  list->GetWindowRect(&rect);
  // The pointer is placed over the list and the list gets the focus, so the wheel messages are
  // delivered to it.
  wt::MouseMove(rect.left + 50, rect.top + 50);
  list->SetFocus();
  // −120 is one wheel notch towards the user.
  wt::Wheel(-120);
  popuptest::Settle();
  EXPECT_EQ(list->GetScrollPos(SB_VERT), 50) << "a notch back scrolls down by 50";
  // Items move with the scroll position, so board 0's top of 25 becomes −25.
  EXPECT_EQ(Props(Page(0))->GetListRect().top, 25 - 50);
  wt::Wheel(120);
  popuptest::Settle();
  EXPECT_EQ(list->GetScrollPos(SB_VERT), 0) << "a notch forward scrolls up by 50";
  // SendMessage returns only after the list has handled the message, so no Settle is needed here;
  // one line down from 0 gives 100.
  list->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(list->GetScrollPos(SB_VERT), 100);
  // A page up of 200 from position 100 stops at the minimum of 0.
  list->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(list->GetScrollPos(SB_VERT), 0);
}

TEST_F(PageListTest, ArrowKeysWalkTheGridAndWrap) {
  struct Case {
    const char* name;
    int start;  // -1: nothing selected
    int key;
    int expected;
  } cases[] = {
      {"right on the last board of a short last row keeps it", 4, VK_RIGHT, 4},
      {"down from the last row goes to row 0", 4, VK_DOWN, 0},
      {"left on the first board stays", 0, VK_LEFT, 0},
      {"up from row 0 goes to the last row", 0, VK_UP, 4},
      {"right from the last column starts the next row", 1, VK_RIGHT, 2},
      {"left from column 0 ends the previous row", 2, VK_LEFT, 1},
      {"up in column 1 from row 0 takes the last board", 1, VK_UP, 4},
      {"left with nothing selected takes the last board", -1, VK_LEFT, 4},
  };
  // Five boards at width 300 make two columns with rows {0, 1}, {2, 3} and {4}; the short last row
  // is what the wrap cases exercise.
  for (const Case& c : cases) {
    Make({1001, 1002, 1003, 1004, 1005}, 300, 500);
    if (c.start >= 0) Props(Page(c.start))->SetSelected(TRUE);
    list->SetFocus();
    Key(c.key);
    // The key both selects the board in the list and makes it the manager's current board.
    EXPECT_EQ(IndexOf(list->GetSelectedPage()), c.expected) << c.name;
    EXPECT_EQ(IndexOf(manager->GetCurrentPage()), c.expected) << c.name;
    int selectedCount = 0;
    // Counts the selection flags of all five boards, so a key that adds a selection without
    // clearing the old one fails.
    for (int i = 0; i < 5; ++i) selectedCount += Props(Page(i))->IsSelected() ? 1 : 0;
    EXPECT_EQ(selectedCount, 1) << c.name;
  }
}

TEST_F(PageListTest, MouseSelectsWhileCapturedAndMakesTheBoardCurrent) {
  Make({1001, 1002, 1003, 1004, 1005}, 300, 500);
  CPoint p = ItemCentre(3);
  // A full click on board 3 selects it and makes it current.
  wt::Click(p.x, p.y);
  popuptest::Settle();
  EXPECT_EQ(IndexOf(list->GetSelectedPage()), 3);
  EXPECT_EQ(IndexOf(manager->GetCurrentPage()), 3);

  p = ItemCentre(0);
  // The pointer moves with no button down.
  wt::MouseMove(p.x, p.y);
  popuptest::Settle();
  EXPECT_EQ(IndexOf(list->GetSelectedPage()), 3) << "a move without the button held selects nothing";

  // Pressing the button starts a drag during which the list holds the capture, so moving over
  // board 1 selects it.
  wt::MouseDown(1);
  p = ItemCentre(1);
  wt::MouseMove(p.x, p.y);
  popuptest::Settle();
  EXPECT_EQ(IndexOf(list->GetSelectedPage()), 1) << "dragging over the items moves the selection";
  EXPECT_EQ(IndexOf(manager->GetCurrentPage()), 1);
  wt::MouseUp(1);
  popuptest::Settle();
  // Releasing the button ends the capture.
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(PageListTest, SelectedThumbnailIsPaintedSelected) {
  Make({1001, 1002}, 300, 400);
  // Board 1 is selected through its flags; the repaint is then forced and drained before the
  // screen is sampled.
  Props(Page(1))->SetSelected(TRUE);
  list->Invalidate();
  list->UpdateWindow();
  popuptest::Settle();
  // The selected board's label band takes the active caption colour and its frame gets a navy rim
  // 4 pixels in from the item's side; the other item shows the list's background there.
  auto at = [&](int index, int dx, int dy) {
    const CRect item = Props(Page(index))->GetListRect();
    // A negative dx or dy counts back from the right or bottom edge, so (3, −4) is 3 pixels in
    // from the left and 4 up from the bottom.
    CPoint p(dx >= 0 ? item.left + dx : item.right + dx, dy >= 0 ? item.top + dy : item.bottom + dy);
    list->ClientToScreen(&p);
    return popuptest::ScreenColor(p.x, p.y);
  };
  EXPECT_EQ(at(1, 3, -4), FOGetGlobalData().clrActiveCaption);
  EXPECT_EQ(at(1, 4, 50), RGB(0, 0, 128));
  // The unselected board sampled at the same two offsets.
  EXPECT_EQ(at(0, 3, -4), RGB(0xE7, 0xE7, 0xE7));
  EXPECT_EQ(at(0, 4, 50), RGB(0xE7, 0xE7, 0xE7));
}

TEST_F(PageListTest, RightClickMakesTheBoardCurrentAndTheMenuRemovesIt) {
  Make({1001, 1002, 1003}, 300, 500);
  // The board removed is the last of three, id 1003.
  CFOMultiPageModel* target = Page(2);
  wt::StepRunner steps;
  steps.Do("right click", [&] {
         const CPoint p = ItemCentre(2);
         wt::Click(p.x, p.y, 3);
       })
      .WaitUntil("menu", [] { return ::FindWindowW(u"#32768", nullptr) != nullptr; }, 200)
      .Check("current before the menu", [&] { return manager->GetCurrentPage() == target; })
      .Do("choose Remove", [&] {
        // Two Down presses and Return pick the entry the step calls Remove.
        for (int vk : {VK_DOWN, VK_DOWN, VK_RETURN}) {
          wt::KeyDown(vk);
          wt::KeyUp(vk);
        }
      })
      .WaitUntil("closed", [] { return ::FindWindowW(u"#32768", nullptr) == nullptr; }, 200);
  // Run carries out the steps in order; on failure, the first recorded message is reported.
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  popuptest::Settle();
  // Once 1003 is gone, 1001 and 1002 remain in order and the list's own copy shrinks with them;
  // the board before the removed one becomes current and selected.
  ASSERT_EQ(manager->GetPageCount(), 2);
  EXPECT_EQ(Props(Page(0))->GetPageId(), 1001);
  EXPECT_EQ(Props(Page(1))->GetPageId(), 1002);
  EXPECT_EQ(list->GetPages().GetCount(), 2);
  EXPECT_EQ(IndexOf(manager->GetCurrentPage()), 1) << "the board before the removed one";
  EXPECT_TRUE(Props(Page(1))->IsSelected());
  EXPECT_TRUE(manager->IsModified());
}

// The list with its menu in view, for the menu's item states while it is shown.
class MenuList : public CFOPageListWnd {
 public:
  // Reads the list's protected menu pointer; the test checks that it is set while the menu is up
  // and null once the menu closes.
  CMenu* ShownMenu() const { return m_pContextMenu; }
};

TEST_F(PageListTest, WithoutAManagerTheMenuEntriesAreGrey) {
  // A list that is never given a manager.
  MenuList menuList;
  ASSERT_TRUE(menuList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(10, 10, 300, 300), host.get(), 121));
  popuptest::Settle();
  std::vector<UINT> grey;
  wt::StepRunner steps;
  // A WM_CONTEXTMENU with (−1, −1) as its point is the form Windows uses for a menu asked for from
  // the keyboard.
  steps.Do("keyboard menu",
           [&] { menuList.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(menuList.m_hWnd), MAKELPARAM(-1, -1)); })
      .WaitUntil("menu", [] { return ::FindWindowW(u"#32768", nullptr) != nullptr; }, 200)
      .Do("look and close", [&] {
        // Submenu 2 holds the board commands; a missing menu or submenu leaves grey empty, and the
        // comparison below then fails.
        CMenu* page = menuList.ShownMenu() != nullptr ? menuList.ShownMenu()->GetSubMenu(2) : nullptr;
        if (page != nullptr)
          for (UINT id : {ID_FO_PAGE_ADD, ID_FO_PAGE_REMOVE, ID_FO_PAGE_CAPTION})
            grey.push_back(page->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED);
        // Escape closes the menu without sending a command.
        wt::KeyDown(VK_ESCAPE);
        wt::KeyUp(VK_ESCAPE);
      })
      .WaitUntil("closed", [] { return ::FindWindowW(u"#32768", nullptr) == nullptr; }, 200);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(grey, (std::vector<UINT>{MF_GRAYED, MF_GRAYED, MF_GRAYED}));
  EXPECT_EQ(menuList.ShownMenu(), nullptr) << "the menu is deleted once it closes";
}

TEST_F(PageListTest, AddInsertsBeforeTheSelectedBoardOrAppends) {
  Make({1001, 1002}, 300, 500);
  Props(Page(1))->SetSelected(TRUE);
  // The command is sent straight to the list, as the menu would send it.
  list->SendMessage(WM_COMMAND, ID_FO_PAGE_ADD, 0);
  ASSERT_EQ(manager->GetPageCount(), 3);
  // 1000 is the lowest free id because the boards hold 1001 and 1002; the new board goes in front
  // of 1002, at index 1.
  EXPECT_EQ(Props(Page(1))->GetPageId(), 1000) << "the first free id, in front of the selected board";
  EXPECT_EQ(list->GetSelectedPage(), Page(1));
  EXPECT_FALSE(Props(Page(2))->IsSelected());
  EXPECT_EQ(manager->GetCurrentPage(), Page(1));
  EXPECT_EQ(list->GetPages().GetCount(), 3);

  // With nothing selected, the next add appends; 1000 to 1002 are taken, so the new board gets
  // 1003.
  Props(Page(1))->SetSelected(FALSE);
  list->SendMessage(WM_COMMAND, ID_FO_PAGE_ADD, 0);
  ASSERT_EQ(manager->GetPageCount(), 4);
  EXPECT_EQ(Props(Page(3))->GetPageId(), 1003) << "nothing selected: appended";
  EXPECT_EQ(list->GetSelectedPage(), Page(3));
}

TEST_F(PageListTest, RemoveOfTheLastBoardIsRefusedAndLeavesNothingSelected) {
  Make({1001}, 300, 500);
  Props(Page(0))->SetSelected(TRUE);
  list->SetFocus();
  // Delete on the only board: the manager keeps the board, and the list ends with no selection.
  Key(VK_DELETE);
  EXPECT_EQ(manager->GetPageCount(), 1);
  EXPECT_EQ(list->GetSelectedPage(), nullptr);
}

TEST_F(PageListTest, PageCaptionRenamesTheCurrentBoardOnOk) {
  Make({1001, 1002}, 300, 500);
  // Rename acts on the current board, here board 0.
  manager->SetCurrentPageById(1001);
  struct Case {
    const char16_t* typed;
    int button;
    const char16_t* caption;
    bool modified;
  } cases[] = {{u"Intro", IDOK, u"Intro", true}, {u"Other", IDCANCEL, u"Intro", false}};
  // The cases run in order on the same manager: the Cancel case expects the caption that the OK
  // case before it set.
  for (const Case& c : cases) {
    // Reset in each case, so each check sees only that case's effect.
    manager->SetModified(FALSE);
    wt::StepRunner steps;
    steps.Do("open", [&] { list->SendMessage(WM_COMMAND, ID_FO_PAGE_CAPTION, 0); })
        .WaitUntil("shown", [] { return ::FindWindowW(nullptr, u"Rename") != nullptr; }, 500)
        .Do("type", [&] {
          // Sets the edit text and presses the button by sending its command directly, without
          // going through the keyboard.
          HWND dlg = ::FindWindowW(nullptr, u"Rename");
          ::SetWindowTextW(::GetDlgItem(dlg, IDC_FO_PAGE_NAME), c.typed);
          ::SendMessageW(dlg, WM_COMMAND, c.button, 0);
        })
        .WaitUntil("closed", [] { return ::FindWindowW(nullptr, u"Rename") == nullptr; }, 500);
    ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
    EXPECT_EQ(Page(0)->GetPageCaption(), CString(c.caption));
    EXPECT_EQ(manager->IsModified(), c.modified ? TRUE : FALSE);
  }
}

TEST_F(PageListTest, TheDesktopLayerIsNeverReachedThroughTheList) {
  // The test treats id 1000 as the desktop layer; it sits at index 0, which is row 0, column 0 of
  // a 2 × 2 grid.
  Make({1000, 1001, 1002, 1003}, 300, 500);
  CFOMultiPageModel* desktop = Page(0);
  manager->SetCurrentPageById(1001);

  // Its item rectangle (laid out, or a stale one saved with it) is never hit.
  CPoint p = ItemCentre(0);
  // A click on its item selects nothing and leaves board 1 current.
  wt::Click(p.x, p.y);
  popuptest::Settle();
  EXPECT_EQ(list->GetSelectedPage(), nullptr);
  // Even a direct hit test at a point inside its rectangle returns null.
  EXPECT_EQ(list->SelectPageAt(Props(desktop)->GetListRect().left + 1, Props(desktop)->GetListRect().top + 1),
            nullptr);
  EXPECT_EQ(manager->GetCurrentPage(), Page(1));

  // The keys step over it: Left from the board after it stays, Up into it goes on to the last row.
  Props(Page(1))->SetSelected(TRUE);
  list->SetFocus();
  // Left from board 1 would reach board 0, so the selection stays on board 1.
  Key(VK_LEFT);
  EXPECT_EQ(list->GetSelectedPage(), Page(1));
  // Down goes from board 1 (row 0, column 1) to board 3; the next Down wraps back to row 0, column
  // 1.
  Key(VK_DOWN);
  EXPECT_EQ(list->GetSelectedPage(), Page(3));
  Key(VK_DOWN);
  EXPECT_EQ(list->GetSelectedPage(), Page(1)) << "row 0 column 1";
  // Right from board 1 starts row 1 at board 2. Up from there meets board 0 and wraps on to the
  // last row, which in column 0 is board 2 itself.
  Key(VK_RIGHT);
  Key(VK_UP);
  EXPECT_EQ(list->GetSelectedPage(), Page(2)) << "up from column 0 into the desktop layer wraps on to the last row";
  EXPECT_FALSE(Props(desktop)->IsSelected());

  // Selected by the program, it is neither removed nor has a board put in front of it.
  Props(Page(2))->SetSelected(FALSE);
  Props(desktop)->SetSelected(TRUE);
  // Delete with the desktop layer selected is refused, so the count stays at 4.
  Key(VK_DELETE);
  ASSERT_EQ(manager->GetPageCount(), 4);
  EXPECT_EQ(Page(0), desktop);
  list->SendMessage(WM_COMMAND, ID_FO_PAGE_ADD, 0);
  ASSERT_EQ(manager->GetPageCount(), 5);
  // Add with it selected appends at index 4 instead of inserting in front of index 0.
  EXPECT_EQ(Page(0), desktop) << "appended instead";
  EXPECT_EQ(list->GetSelectedPage(), Page(4));

  // Current, it cannot be renamed: no dialog opens.
  manager->SetCurrentPageById(1000);
  HWND dialog = nullptr;
  wt::StepRunner steps;
  steps.Do("rename", [&] { list->SendMessage(WM_COMMAND, ID_FO_PAGE_CAPTION, 0); })
      .Do("look", [&] {
        dialog = ::FindWindowW(nullptr, u"Rename");
        // Any dialog found is cancelled, so a wrongly opened one cannot leave the run waiting.
        if (dialog != nullptr) ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      });
  ASSERT_TRUE(steps.Run());
  EXPECT_EQ(dialog, nullptr);
}

TEST_F(PageListTest, ManagerGoingAwayEmptiesTheList) {
  Make({1001, 1002, 1003}, 300, 500);
  // Destroying only the manager, with the list still alive, unbinds the list and clears its copy
  // of the boards.
  manager.reset();
  EXPECT_EQ(list->GetPageManager(), nullptr);
  EXPECT_EQ(list->GetPages().GetCount(), 0);
  popuptest::Settle();
}

TEST_F(PageListTest, RebindingMovesTheObserverAndCopiesTheBoards) {
  Make({1001, 1002}, 300, 500);
  CFOMultiPageModelManager other;
  // The other manager holds one board, so the copied count of 1 differs from the first manager's
  // two.
  other.InsertPage(u"A");
  list->SetPageManager(&other);
  EXPECT_EQ(list->GetPageManager(), &other);
  EXPECT_EQ(list->GetPages().GetCount(), 1);
  list->SetPageManager(nullptr);
  EXPECT_EQ(list->GetPageManager(), &other) << "a NULL manager changes nothing";
  // The first manager no longer reaches the list: its going away leaves the list bound to the other.
  manager.reset();
  EXPECT_EQ(list->GetPageManager(), &other);
  list.reset();  // unregisters from the other manager before it goes
}

// An observer ahead of the list that rebinds it to the same manager from inside every notification,
// as the drawing view does after each board switch.
class Rebinder : public CFOModelObserver {
 public:
  // Rebinds the list, counts the call and returns TRUE.
  BOOL OnModelNotify(CObject*, UINT, LPARAM) override {
    list->SetPageManager(manager);
    ++calls;
    return TRUE;
  }
  // Both pointers are set by the test before the rebinder is registered.
  CFOPageListWnd* list = nullptr;
  CFOMultiPageModelManager* manager = nullptr;
  int calls = 0;
};

TEST_F(PageListTest, RebindingTheSameManagerDuringItsNotificationKeepsTheRegistration) {
  Make({1001, 1002}, 300, 500);
  Rebinder rebinder;
  rebinder.list = list.get();
  rebinder.manager = manager.get();
  // The list is removed and added back after the rebinder, so the rebinder is notified first for
  // each event.
  manager->RemoveObserver(list.get());
  manager->AddObserver(&rebinder);
  manager->AddObserver(list.get());
  // Two board switches, each sending one notification that the rebinder counts.
  ASSERT_TRUE(manager->SetCurrentPageById(1002));
  ASSERT_TRUE(manager->SetCurrentPageById(1001));
  EXPECT_EQ(rebinder.calls, 2);
  // The list still holds both boards after being rebound twice.
  EXPECT_EQ(list->GetPages().GetCount(), 2);
  // Taken off first so that only the list hears the manager go away; the final check then shows
  // the list's registration survived the rebinds.
  manager->RemoveObserver(&rebinder);
  manager.reset();
  EXPECT_EQ(list->GetPageManager(), nullptr) << "the list was still registered when the manager went";
}

}  // namespace
