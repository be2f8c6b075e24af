/*
 * Checks the geometry actions by running them through an UndoBoard model's Do, Undo and Redo.
 * PointsOf snapshots are compared so that an undo must restore every point exactly, not just the
 * bounds. The recorder's reports give the type and text of each step in order. A refused action
 * returns FALSE from Do and is deleted by the test. CanUndo stays FALSE when only refused actions
 * were tried, which shows they never reached the history.
 */
#include <gtest/gtest.h>

#include "canvas/boards/CFOAlignAction.h"
#include "canvas/boards/CFOAnchorActions.h"
#include "canvas/boards/CFOFormSizeAction.h"
#include "canvas/boards/CFOMoveCompAction.h"
#include "canvas/boards/CFOMoveCompsAction.h"
#include "canvas/boards/CFORotateAction.h"
#include "canvas/boards/CFOScaleExtendAction.h"
#include "canvas/boards/CFOSpotActions.h"
#include "tests/canvas/undo/UndoBoard.h"

using undo_test::FillList;
using undo_test::Points;
using undo_test::PointsOf;
using undo_test::UndoBoard;

TEST(CFOMoveCompsAction, OffsetShortenedByTheCanvasIsStoredAndUndoneExactly) {
  UndoBoard board;
  board.model.SetCanvasRect(CRect(0, 0, 500, 400));
  board.model.SetKeepInside(TRUE);
  // Keep-inside is set and the canvas is 500 by 400. Moving by (50, -30) would push the shape out
  // on the right and the top. It is cut to (20, -10), so 480 + 20 = 500 and 10 - 10 = 0.
  CFODrawShape* const shape = board.AddRect(CRect(380, 10, 480, 110));
  const Points before = PointsOf(shape);
  CFOCompList list;
  FillList(list, {shape});
  auto* const move = new CFOMoveCompsAction(&board.model, &list, 50, -30);
  ASSERT_TRUE(board.model.Do(move));
  // The stored offset is the shortened one, so Undo moves back by (-20, 10) and lands exactly on
  // the start.
  EXPECT_EQ(move->GetOffset(), CSize(20, -10));
  EXPECT_EQ(shape->GetBoundRect(), CRect(400, 0, 500, 100));
  board.model.Undo();
  EXPECT_EQ(PointsOf(shape), before);
  board.model.Redo();
  EXPECT_EQ(shape->GetBoundRect(), CRect(400, 0, 500, 100));
}

TEST(CFOMoveCompsAction, MoveThatChangesNothingIsRefused) {
  UndoBoard board;
  board.model.SetCanvasRect(CRect(0, 0, 500, 400));
  CFODrawShape* const shape = board.AddRect(CRect(400, 300, 500, 400));
  CFOCompList list;
  FillList(list, {shape});
  auto* const still = new CFOMoveCompsAction(&board.model, &list, 0, 0);
  // A zero offset is refused before anything changes.
  EXPECT_FALSE(board.model.Do(still));
  delete still;
  board.model.SetKeepInside(TRUE);
  // The shape already touches the bottom-right corner, so with keep-inside the move is cut to (0,
  // 0) and refused like a zero move.
  auto* const blocked = new CFOMoveCompsAction(&board.model, &list, 30, 20);  // already in the corner
  EXPECT_FALSE(board.model.Do(blocked));
  delete blocked;
  EXPECT_EQ(shape->GetBoundRect(), CRect(400, 300, 500, 400));
  EXPECT_FALSE(board.model.CanUndo());
}

TEST(CFOMoveCompAction, UndoMovesBackPointForPointAndAShapeOffTheBoardIsRefused) {
  UndoBoard board;
  CFODrawShape* const shape = board.AddRect(CRect(10, 10, 40, 30));
  const Points before = PointsOf(shape);
  ASSERT_TRUE(board.model.Do(new CFOMoveCompAction(&board.model, shape, 7, -3)));
  // (10, 10, 40, 30) shifted by (7, -3).
  EXPECT_EQ(shape->GetBoundRect(), CRect(17, 7, 47, 27));
  board.model.Undo();
  EXPECT_EQ(PointsOf(shape), before);
  // NewRect makes a shape that is not on the board, and an action on it is refused.
  auto* const off = new CFOMoveCompAction(&board.model, board.NewRect(CRect(0, 0, 5, 5)), 1, 1);
  EXPECT_FALSE(board.model.Do(off));
  delete off;
}

TEST(CFOScaleExtendAction, UndoAnchorMirrorsAcrossEveryNegativeAxis) {
  struct Case {
    double sx, sy;
    int anchors[8];
  };
  // Anchors 0 to 7 run around the rectangle. A negative sx alone swaps 0 with 2 and 4 with 6. A
  // negative sy alone swaps 0 with 6 and 2 with 4. Both negative swap 0 with 4 and 2 with 6.
  // Positive scales change nothing.
  const Case cases[] = {
      {2.0, 3.0, {0, 1, 2, 3, 4, 5, 6, 7}},
      {-1.0, -1.0, {4, 1, 6, 3, 0, 5, 2, 7}},
      {-1.0, 2.0, {2, 1, 0, 7, 6, 5, 4, 3}},
      {0.5, -4.0, {6, 5, 4, 3, 2, 1, 0, 7}},
  };
  for (const Case& c : cases) {
    for (int anchor = 0; anchor < 8; ++anchor) {
      EXPECT_EQ(CFOScaleExtendAction::MirrorAnchor(anchor, c.sx, c.sy), c.anchors[anchor])
          << c.sx << "," << c.sy << " anchor " << anchor;
    }
    // Anchor 8 comes back unchanged for every sign pair tried.
    EXPECT_EQ(CFOScaleExtendAction::MirrorAnchor(8, c.sx, c.sy), 8);
  }
}

TEST(CFOScaleExtendAction, FlipAndResizeAreUndoneExactly) {
  struct Case {
    double sx, sy;
    int anchor;
    CRect after;
    int undoAnchor;
  };
  // From (10, 10, 50, 30), flipping x about anchor 0 keeps x = 10, so 50 goes to -30. Scaling (2,
  // 0.5) about anchor 4 keeps the corner (50, 30), giving a width of 80 and a height of 10.
  // Flipping y about anchor 5 keeps y = 30.
  const Case cases[] = {
      {-1.0, 1.0, 0, CRect(-30, 10, 10, 30), 2},
      {2.0, 0.5, 4, CRect(-30, 20, 50, 30), 4},
      {1.0, -1.0, 5, CRect(10, 30, 50, 50), 1},
  };
  for (const Case& c : cases) {
    UndoBoard board;
    CFODrawShape* const shape = board.AddRect(CRect(10, 10, 50, 30));
    const Points before = PointsOf(shape);
    auto* const scale = new CFOScaleExtendAction(&board.model, shape, c.sx, c.sy, c.anchor);
    ASSERT_TRUE(board.model.Do(scale));
    CRect bounds = shape->GetBoundRect();
    // A flip leaves left above right or top below bottom, so the rectangle is normalised before
    // the comparison.
    bounds.NormalizeRect();
    EXPECT_EQ(bounds, c.after) << c.sx << "," << c.sy;
    std::unique_ptr<CFOBaseAction> undo(scale->GetUndoAction());
    EXPECT_EQ(static_cast<CFOScaleExtendAction*>(undo.get())->GetAnchor(), c.undoAnchor);
    board.model.Undo();
    EXPECT_EQ(PointsOf(shape), before) << c.sx << "," << c.sy;
  }
}

TEST(CFOScaleExtendAction, ScalesThatCannotBeUndoneAreRefused) {
  UndoBoard board;
  CFODrawShape* const shape = board.AddRect(CRect(10, 10, 50, 30));
  // (1, 1) changes nothing. A zero on either axis collapses the shape, and no scale can undo that.
  for (const auto& [sx, sy] : {std::pair{1.0, 1.0}, std::pair{0.0, 2.0}, std::pair{2.0, 0.0}}) {
    auto* const scale = new CFOScaleExtendAction(&board.model, shape, sx, sy, 0);
    EXPECT_FALSE(board.model.Do(scale)) << sx << "," << sy;
    delete scale;
  }
  EXPECT_EQ(shape->GetBoundRect(), CRect(10, 10, 50, 30));
}

TEST(CFORotateAction, EachShapeTurnsAboutItsOwnCentreAndBack) {
  UndoBoard board;
  CFODrawShape* const a = board.AddRect(CRect(0, 0, 41, 21));
  CFODrawShape* const b = board.AddRect(CRect(100, 50, 160, 90));
  const Points beforeA = PointsOf(a);
  const Points beforeB = PointsOf(b);
  CFOCompList list;
  FillList(list, {a, b});
  auto* const rotate = new CFORotateAction(&board.model);
  rotate->AddShapes(&list, 900);
  ASSERT_EQ(rotate->GetChildren().GetCount(), 2);
  const auto* const first = static_cast<CFORotateExtendAction*>(rotate->GetChildren().GetHead());
  // The centre is worked out per shape in integers: (0 + 41) / 2 = 20 and (0 + 21) / 2 = 10.
  EXPECT_EQ(first->GetCenterX(), 20.0);  // (0 + 41) / 2 in integers
  EXPECT_EQ(first->GetCenterY(), 10.0);
  ASSERT_TRUE(board.model.Do(rotate));
  CRect turned = b->GetBoundRect();
  turned.NormalizeRect();
  // b's centre is (130, 70). An angle of 900 turns it a quarter turn, as the swapped 60 by 40 size
  // shows.
  EXPECT_EQ(turned, CRect(110, 40, 150, 100));
  board.model.Undo();
  EXPECT_EQ(PointsOf(a), beforeA);
  EXPECT_EQ(PointsOf(b), beforeB);
  // The undo of a rotate also reports type 28 with "Rotate Shape".
  EXPECT_EQ(board.recorder.reports, (std::vector<std::string>{"28 Rotate Shape", "28 Rotate Shape"}));
}

TEST(CFORotateExtendAction, UndoKeepsTheCentreAndRedoWorksItOutAgain) {
  UndoBoard board;
  CFODrawShape* const shape = board.AddRect(CRect(0, 0, 40, 20));
  CFORotateExtendAction rotate(&board.model, shape, 450);
  rotate.SetCenter(5.0, 7.0);
  std::unique_ptr<CFOBaseAction> undo(rotate.GetUndoAction());
  std::unique_ptr<CFOBaseAction> redo(rotate.GetRedoAction());
  const auto* const u = static_cast<CFORotateExtendAction*>(undo.get());
  const auto* const r = static_cast<CFORotateExtendAction*>(redo.get());
  // Undo negates the angle and keeps the centre that was set.
  EXPECT_EQ(u->GetAngle(), -450);
  EXPECT_EQ(u->GetCenterX(), 5.0);
  EXPECT_EQ(u->GetCenterY(), 7.0);
  EXPECT_EQ(r->GetAngle(), 450);
  // Redo ignores SetCenter and works the centre out again from the shape (0, 0, 40, 20), giving
  // (20, 10).
  EXPECT_EQ(r->GetCenterX(), 20.0);
  EXPECT_EQ(r->GetCenterY(), 10.0);
  // A zero angle changes nothing and is refused.
  auto* const zero = new CFORotateExtendAction(&board.model, shape, 0);
  EXPECT_FALSE(board.model.Do(zero));
  delete zero;
}

TEST(CFOAlignAction, AlignLeftMovesOnlyHorizontallyAndUndoIsDescribedUnknown) {
  UndoBoard board;
  CFODrawShape* const ref = board.AddRect(CRect(20, 0, 40, 10));
  CFODrawShape* const flush = board.AddRect(CRect(20, 50, 30, 60));
  CFODrawShape* const off = board.AddRect(CRect(75, 30, 90, 45));
  const Points beforeOff = PointsOf(off);
  auto* const align = new CFOAlignAction(&board.model);
  align->SetAlignMode(CFOAlignAction::kLeft);
  align->SetReferenceShape(ref);
  CFOCompList list;
  FillList(list, {ref, flush, off});
  align->AddShapes(&list);
  // A shape already in the list is not added twice. The three children include the reference shape
  // itself.
  align->AddShape(off);  // already listed
  EXPECT_EQ(align->GetChildren().GetCount(), 3);
  ASSERT_TRUE(board.model.Do(align));
  // Left alignment moves off from x = 75 to x = 20 and leaves y as it was.
  EXPECT_EQ(off->GetBoundRect(), CRect(20, 30, 35, 45));
  EXPECT_EQ(flush->GetBoundRect(), CRect(20, 50, 30, 60));
  EXPECT_EQ(static_cast<CFOMoveCompAction*>(align->FindActionForShape(off))->GetOffset(), CSize(-55, 0));
  // A shape that is already aligned still gets a child move, with a zero offset.
  EXPECT_EQ(static_cast<CFOMoveCompAction*>(align->FindActionForShape(flush))->GetOffset(), CSize(0, 0));
  board.model.Undo();
  EXPECT_EQ(PointsOf(off), beforeOff);
  board.model.Redo();
  EXPECT_EQ(off->GetBoundRect(), CRect(20, 30, 35, 45));
  EXPECT_EQ(board.recorder.reports,
            (std::vector<std::string>{"8 Align Left", "8 *Unknown Action", "8 *Unknown Action"}));
}

TEST(CFOAlignAction, EveryModeLinesUpWithTheReference) {
  struct Case {
    int mode;
    CSize offset;
  };
  // Reference (20, 0, 41, 11): centre (30, 5). Shape (75, 30, 90, 45): centre (82, 37).
  const Case cases[] = {{1, CSize(0, -30)}, {2, CSize(0, -32)}, {3, CSize(0, -34)},
                        {4, CSize(-55, 0)}, {5, CSize(-52, 0)}, {6, CSize(-49, 0)}};
  for (const Case& c : cases) {
    UndoBoard board;
    CFODrawShape* const ref = board.AddRect(CRect(20, 0, 41, 11));
    CFODrawShape* const shape = board.AddRect(CRect(75, 30, 90, 45));
    auto* const align = new CFOAlignAction(&board.model);
    align->SetAlignMode(c.mode);
    align->SetReferenceShape(ref);
    align->AddShape(shape);
    ASSERT_TRUE(board.model.Do(align));
    EXPECT_EQ(static_cast<CFOMoveCompAction*>(align->FindActionForShape(shape))->GetOffset(), c.offset)
        << "mode " << c.mode;
  }
}

TEST(CFOFormSizeAction, UndoRestoresTheExactCanvas) {
  UndoBoard board;
  const CRect before = board.model.GetCanvasRect();
  CFODrawShape* const frame = board.model.GetFrameShape();
  // The form size action needs the model's frame shape, so the test stops if there is none.
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(board.model.Do(new CFOFormSizeAction(&board.model, frame, 0, 0, 640, 480)));
  // The canvas takes exactly the rectangle given to the action.
  EXPECT_EQ(board.model.GetCanvasRect(), CRect(0, 0, 640, 480));
  board.model.Undo();
  EXPECT_EQ(board.model.GetCanvasRect(), before);
  board.model.Redo();
  EXPECT_EQ(board.model.GetCanvasRect(), CRect(0, 0, 640, 480));
}

TEST(CFOSpotActions, PointEditsAreUndoneExactly) {
  UndoBoard board;
  CFODrawShape* const shape = board.AddRect(CRect(0, 0, 40, 20));
  const Points before = PointsOf(shape);
  // A rectangle starts with 4 points, and the indexes below depend on that.
  ASSERT_EQ(before.points.size(), 4u);

  auto* const add = new CFOAddSpotAction(&board.model, shape);
  add->SetPointIndex(2);
  add->SetSpotPoint(55, 66);
  // Inserting at index 2 moves the old points 2 and 3 up by one.
  ASSERT_TRUE(board.model.Do(add));
  ASSERT_EQ(PointsOf(shape).points.size(), 5u);
  EXPECT_EQ(shape->GetPoint(2), CPoint(55, 66));
  board.model.Undo();
  EXPECT_EQ(PointsOf(shape), before);

  auto* const remove = new CFORemoveSpotAction(&board.model, shape);
  remove->SetPointIndex(1);
  ASSERT_TRUE(board.model.Do(remove));
  EXPECT_EQ(PointsOf(shape).points.size(), 3u);
  board.model.Undo();
  EXPECT_EQ(PointsOf(shape), before);

  ASSERT_TRUE(board.model.Do(new CFOSizeSpotAction(&board.model, shape, 3, 5, -4)));
  EXPECT_EQ(shape->GetPoint(3), CPoint(before.points[3].x + 5, before.points[3].y - 4));
  board.model.Undo();
  EXPECT_EQ(PointsOf(shape), before);
  // Each edit reports its Do and then its Undo. The undo of an add is a remove, the undo of a
  // remove is an add, and a point move undoes as a move.
  EXPECT_EQ(board.recorder.reports,
            (std::vector<std::string>{"61 Add Point", "62 Remove Point", "62 Remove Point", "61 Add Point",
                                      "60 Move Point", "60 Move Point"}));
}

TEST(CFOSpotActions, EditsOutsideThePointsOrOffTheBoardAreRefused) {
  UndoBoard board;
  CFODrawShape* const shape = board.AddRect(CRect(0, 0, 40, 20));
  auto* const farAdd = new CFOAddSpotAction(&board.model, shape);
  // With 4 points, index 5 lies beyond the end for an insert, and index 4 (below) is one past the
  // last point for a removal.
  farAdd->SetPointIndex(5);
  auto* const farRemove = new CFORemoveSpotAction(&board.model, shape);
  farRemove->SetPointIndex(4);
  auto* const farSize = new CFOSizeSpotAction(&board.model, shape, -1, 1, 1);
  auto* const offBoard = new CFOSizeSpotAction(&board.model, board.NewRect(CRect(0, 0, 5, 5)), 0, 1, 1);
  for (CFOBaseAction* action : std::initializer_list<CFOBaseAction*>{farAdd, farRemove, farSize, offBoard}) {
    EXPECT_FALSE(board.model.Do(action)) << action->GetActionType();
    delete action;
  }
  EXPECT_FALSE(board.model.CanUndo());
}
