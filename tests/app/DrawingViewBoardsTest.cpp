// The drawing view follows the lecture's current board whoever changes it, and keeps the control
// panel's boards pane bound to the lecture: new and removed boards, a double-click on a thumbnail,
// Save to board and a new lecture.
#include <gtest/gtest.h>

#include "canvas/boards/CFOPageProperties.h"
#include "canvas/view/CFOMultiPageView.h"
#include "res/resource.h"
#include "tests/app/DrawingLayerFixture.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"

namespace drawtest {
namespace {

// Fixture that adds a live control panel to the drawing-layer fixture, so that pane commands and
// list messages work on the same lecture the view shows.
class DrawingViewBoardsTest : public DrawingLayerTest {
 protected:
  void SetUp() override {
    DrawingLayerTest::SetUp();
    // The panel is never deleted here. TearDown destroys its window instead, so adding a delete
    // for panel_ would free it twice.
    panel_ = new CDlgControl;  // deletes itself with its window
    ASSERT_TRUE(panel_->bCreate());
    // ControlPanel() returns an assignable reference. The panel is installed there before it fills
    // its data and before messages are pumped.
    ControlPanel() = panel_;
    panel_->vUpdateData();
    wt::PumpMessages();
  }
  void TearDown() override {
    // The panel's window goes first, while the lecture and view it is bound to still exist, and
    // only then does the base fixture tear down the rest.
    panel_->DestroyWindow();
    DrawingLayerTest::TearDown();
  }
  CBoardListWnd& List() { return panel_->m_wndBoards.GetBoardList(); }
  // Reads the page id of the view's current model. It returns 0 when that model is not a
  // multi-page model, so a check against a real board id fails instead of dereferencing null.
  int ShownId() {
    auto* shown = dynamic_cast<CFOMultiPageModel*>(View()->GetCurrentModel());
    return shown != nullptr ? shown->GetPageProperties()->GetPageId() : 0;
  }
  // Walks every board of the manager and sets the selected flag only on the one whose id matches.
  // Every other board is cleared, and an id that no board has leaves none selected.
  void Select(int id) {
    for (POSITION pos = Boards()->GetPageList().GetHeadPosition(); pos != nullptr;) {
      auto* page = static_cast<CFOMultiPageModel*>(Boards()->GetPageList().GetNext(pos));
      page->GetPageProperties()->SetSelected(page->GetPageProperties()->GetPageId() == id);
    }
  }

  CDlgControl* panel_ = nullptr;
};

// The fixture's lecture has three boards with 1000 shown. The view has no context menu of its own,
// and the view and the pane's list share one board manager.
TEST_F(DrawingViewBoardsTest, TheViewIsBoundToTheLecturesBoardManager) {
  EXPECT_TRUE(View()->IsKindOf(RUNTIME_CLASS(CFOMultiPageView)));
  EXPECT_EQ(View()->GetPageManager(), Boards());
  EXPECT_EQ(ShownId(), 1000);
  EXPECT_EQ(View()->GetContextMenu(), nullptr);
  EXPECT_EQ(List().GetPageManager(), Boards());
  EXPECT_EQ(List().GetPages().GetCount(), 3);
}

// A shape is selected on board 1001, and then each step changes the current board through the
// manager, not through the view. Every switch must leave an empty selection and no edit shape,
// including the final return to 1001, where the shape was selected.
TEST_F(DrawingViewBoardsTest, ABoardMadeCurrentAnywhereIsShownWithoutItsSelectionOrTextEdit) {
  ShowBoard(1001);
  CFODrawShape* shape = AddSolidRect(CRect(10, 10, 50, 50), RGB(0, 0, 255));
  View()->AddToSelection(shape);
  ASSERT_EQ(View()->GetSelection()->GetCount(), 1);
  struct Step {
    int id;
  } steps[] = {{1002}, {1000}, {1001}};
  for (const Step& s : steps) {
    ASSERT_TRUE(Boards()->SetCurrentPageById(s.id));
    EXPECT_EQ(ShownId(), s.id);
    EXPECT_TRUE(View()->GetSelection()->IsEmpty()) << s.id;
    EXPECT_EQ(View()->GetEditShape(), nullptr) << s.id;
  }
}

// Adding gives the next id, 1003, a canvas the size of the view's client area and a fourth list
// entry. Removing it shows 1002 and drops the list back to 3. The closing pump lets posted
// messages run before teardown.
TEST_F(DrawingViewBoardsTest, NewAndRemovedBoardsOfThePaneReachTheViewAndTheList) {
  panel_->m_wndBoards.SendMessage(WM_COMMAND, ID_FO_PAGE_ADD);
  EXPECT_EQ(ShownId(), 1003);
  EXPECT_EQ(List().GetPages().GetCount(), 4);
  CRect client;
  View()->GetClientRect(&client);
  EXPECT_EQ(Board(1003)->GetCanvasRect(), CRect(0, 0, client.Width(), client.Height()));
  panel_->m_wndBoards.SendMessage(WM_COMMAND, ID_FO_PAGE_REMOVE);
  EXPECT_EQ(Boards()->FindPageById(1003), nullptr);
  EXPECT_EQ(ShownId(), 1002) << "the board before the removed one";
  EXPECT_EQ(List().GetPages().GetCount(), 3);
  wt::PumpMessages();
}

TEST_F(DrawingViewBoardsTest, ADoubleClickedThumbnailIsShownOverAFrozenScreen) {
  // The double-click is aimed at the centre of board 1002's list rectangle, so the list's hit test
  // finds that thumbnail.
  CPoint centre = Board(1002)->GetPageProperties()->GetListRect().CenterPoint();
  List().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(centre.x, centre.y));
  // The pump runs any posted follow-ups before the show state, the frame, the control centre's
  // pane and the panel's tab are checked.
  wt::PumpMessages();
  EXPECT_EQ(ShownId(), 1002);
  EXPECT_EQ(View()->GetShowState(), CZurererView::kFrozen);
  EXPECT_TRUE(Frame()->IsWindowVisible());
  EXPECT_EQ(ControlCenter().m_nPane, 1002);
  EXPECT_EQ(panel_->m_tab.GetCurSel(), CDlgControl::kTools);
}

// Save to board adds board 1003 but does not switch to it. A non-empty list rectangle shows that
// the list has laid out the new thumbnail.
TEST_F(DrawingViewBoardsTest, SaveToBoardShowsTheNewBoardInThePane) {
  View()->SendMessage(WM_COMMAND, ID_DRAW_SAVE_TO_BOARD);
  ASSERT_NE(Board(1003), nullptr);
  EXPECT_EQ(ShownId(), 1000) << "the view keeps its board";
  EXPECT_EQ(List().GetPages().GetCount(), 4);
  EXPECT_NE(List().GetPages().Find(Board(1003)), nullptr);
  EXPECT_FALSE(Board(1003)->GetPageProperties()->GetListRect().IsRectEmpty()) << "laid out";
}

TEST_F(DrawingViewBoardsTest, ANewLectureRebindsTheListToItsBoards) {
  // Board 1002 is selected in the old lecture. After the new document and the initial update, the
  // list must point at the new manager with no selection carried over.
  Select(1002);
  ASSERT_TRUE(Doc()->OnNewDocument());
  View()->OnInitialUpdate();
  EXPECT_EQ(List().GetPageManager(), Boards());
  EXPECT_EQ(List().GetPages().GetCount(), 3);
  EXPECT_EQ(List().GetSelectedPage(), nullptr) << "a fresh lecture has no selected board";
  EXPECT_EQ(ShownId(), 1000);
  // Forces a paint of the rebound list while the test still holds its window.
  List().UpdateWindow();
}

}  // namespace
}  // namespace drawtest
