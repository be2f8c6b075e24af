/*
 * Exercises the add, remove and macro actions that put shapes on the board and take them off. The
 * tests check board order, each shape's tab order number, the update rectangle an action reports
 * and what the recorder hears. AddRect puts a shape on the board and NewRect only creates it, so a
 * NewRect shape is the one to draw or the one whose removal is refused. Actions made with new go
 * to the model's Do, which keeps them when it succeeds; when Do returns FALSE the test deletes
 * them.
 */
#include <gtest/gtest.h>

#include "canvas/boards/CFOAddCompAction.h"
#include "canvas/boards/CFOAddCompsAction.h"
#include "canvas/boards/CFODirectActionMacro.h"
#include "canvas/boards/CFORemoveCompAction.h"
#include "canvas/boards/CFORemoveCompsAction.h"
#include "tests/canvas/undo/UndoBoard.h"

using undo_test::FillList;
using undo_test::OrderOf;
using undo_test::UndoBoard;

TEST(CFOAddCompAction, DrawUndoRedoMovesTheSameShapeOffAndBackOnTop) {
  UndoBoard board;
  CFODrawShape* const a = board.AddRect(CRect(0, 0, 10, 10));
  // drawn is only created, so the add puts it above a and gives it order 2, one past a.
  CFODrawShape* const drawn = board.NewRect(CRect(20, 20, 40, 40));
  ASSERT_TRUE(board.model.Do(new CFOAddCompAction(&board.model, drawn)));
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{a, drawn}));
  EXPECT_EQ(OrderOf(drawn), 2);

  // Undo hands back the action it took off the undo stack, the add of type 1, even though the
  // remove is what ran.
  EXPECT_EQ(board.model.Undo()->GetActionType(), 1);
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{a}));
  EXPECT_NE(board.model.Redo(), nullptr);
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{a, drawn}));
  // Redo gives drawn the same order number, 2, that the first add gave it.
  EXPECT_EQ(OrderOf(drawn), 2);
  // Undoing a drawn shape reports the remove action that ran, redoing the add.
  EXPECT_EQ(board.recorder.reports,
            (std::vector<std::string>{"1 Add Shape", "3 Remove Shape", "1 Add Shape"}));
}

TEST(CFORemoveCompAction, UndoPutsAShapeFromBelowBackOnTopWithANewOrderNumber) {
  UndoBoard board;
  CFODrawShape* const a = board.AddRect(CRect(0, 0, 10, 10));
  CFODrawShape* const b = board.AddRect(CRect(10, 0, 20, 10));
  CFODrawShape* const c = board.AddRect(CRect(20, 0, 30, 10));
  ASSERT_TRUE(board.model.Do(new CFORemoveCompAction(&board.model, a)));
  // Removing the bottom shape moves the numbers of the shapes above it down by one.
  EXPECT_EQ(OrderOf(b), 1);
  EXPECT_EQ(OrderOf(c), 2);
  board.model.Undo();
  // Undo appends the removed shape on top instead of putting it back at the bottom, and gives it
  // the next number, 3.
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{b, c, a}));
  EXPECT_EQ(OrderOf(a), 3);
  // A shape that is not on the board cannot be removed: the maker keeps the refused action.
  auto* const refused = new CFORemoveCompAction(&board.model, board.NewRect(CRect(0, 0, 5, 5)));
  EXPECT_FALSE(board.model.Do(refused));
  delete refused;
  // The refused removal reports nothing, so only the removal and its undo appear.
  EXPECT_EQ(board.recorder.reports, (std::vector<std::string>{"3 Remove Shape", "1 Add Shape"}));
}

TEST(CFORemoveCompsAction, DeleteAndUndoRestoresTheListInOrderAndRecordsItsBounds) {
  UndoBoard board;
  CFODrawShape* const keep = board.AddRect(CRect(0, 0, 5, 5));
  CFODrawShape* const a = board.AddRect(CRect(10, 20, 30, 40));
  CFODrawShape* const b = board.AddRect(CRect(50, 5, 60, 25));
  CFODrawShape* const c = board.AddRect(CRect(-5, 30, 0, 90));
  CFOCompList list;
  // The list order b, a, c differs from the board order, and undo re-adds the shapes in list
  // order.
  FillList(list, {b, a, c});
  auto* const remove = new CFORemoveCompsAction(&board.model, &list);
  ASSERT_TRUE(board.model.Do(remove));
  // The union of the listed shapes' point bounds, each widened by its inflate size.
  const int w = a->GetInflateSize();
  ASSERT_EQ(w, b->GetInflateSize());
  // Worked numbers: left -5 from c, top 5 from b, right 60 from b, bottom 90 from c, and each side
  // then moves out by w.
  EXPECT_EQ(remove->GetUpdateRect(), CRect(-5 - w, 5 - w, 60 + w, 90 + w));
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{keep}));
  board.model.Undo();
  // The shapes come back after keep in list order, so c, third in the list, gets order 4.
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{keep, b, a, c}));
  EXPECT_EQ(OrderOf(c), 4);
  board.model.Redo();
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{keep}));
}

TEST(CFORemoveCompsAction, ListEditingKeepsOneReferencePerEntry) {
  UndoBoard board;
  CFODrawShape* const a = board.NewRect(CRect(0, 0, 5, 5));
  CFODrawShape* const b = board.NewRect(CRect(0, 0, 5, 5));
  // Built with a null list, so it starts empty; it lives on the stack because the manager is
  // expected to refuse it.
  CFORemoveCompsAction action(&board.model, nullptr);
  action.AddShape(a);
  action.AddShape(a);
  action.AddShape(nullptr);
  EXPECT_EQ(action.GetShapeList()->GetCount(), 1);
  CFOCompList more;
  FillList(more, {a, b});
  // Unlike AddShape, AddShapes lets a in a second time, giving a, a, b.
  action.AddShapes(&more);
  EXPECT_EQ(action.GetShapeList()->GetCount(), 3);
  // Only one of the two a entries goes, so a is still at the head and two entries remain.
  action.RemoveShape(a);
  EXPECT_EQ(action.GetShapeList()->GetHead(), a);
  EXPECT_EQ(action.GetShapeList()->GetCount(), 2);
  action.RemoveAllShapes();
  EXPECT_TRUE(action.GetShapeList()->IsEmpty());
  // Nothing of the list is on the board: the removal fails and the maker deletes it.
  action.AddShapes(&more);
  // Since Do refuses, the manager never stores this stack object, and it is destroyed at the end
  // of the test.
  EXPECT_FALSE(board.model.Do(&action));
}

TEST(CFOAddCompsAction, InsertOfShapesAllOnTheBoardIsRefused) {
  UndoBoard board;
  CFODrawShape* const a = board.AddRect(CRect(0, 0, 5, 5));
  CFOCompList list;
  FillList(list, {a});
  auto* const add = new CFOAddCompsAction(&board.model, &list);
  // Every listed shape is already on the board, so Do returns FALSE and the undo stack stays
  // empty.
  EXPECT_FALSE(board.model.Do(add));
  delete add;
  EXPECT_FALSE(board.model.CanUndo());
}

TEST(CFODirectActionMacro, DeleteMacroUndoesAsOneStep) {
  UndoBoard board;
  CFODrawShape* const a = board.AddRect(CRect(0, 0, 5, 5));
  CFODrawShape* const b = board.AddRect(CRect(10, 0, 15, 5));
  CFOCompList list;
  FillList(list, {a, b});
  auto* const macro = new CFODirectActionMacro(&board.model);
  // The test deletes only the macro on refusal, never the child, so the child goes wherever the
  // macro goes.
  macro->AddAction(new CFORemoveCompsAction(&board.model, &list));
  ASSERT_TRUE(board.model.Do(macro));
  EXPECT_TRUE(board.BoardShapes().empty());
  // The macro holds only a removal, so it reports no geometry action.
  EXPECT_FALSE(macro->HasGeometryAction());
  board.model.Undo();
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{a, b}));
  // Do and Undo both report the macro under type 33 with its own description, not the inner
  // removal.
  EXPECT_EQ(board.recorder.reports, (std::vector<std::string>{"33 Macro Action", "33 Macro Action"}));
  // An empty macro is refused and stays with its maker.
  auto* const empty = new CFODirectActionMacro(&board.model);
  EXPECT_FALSE(board.model.Do(empty));
  delete empty;
}

TEST(CFOAction, UpdateRectangleKeepsOnlyTheLastUnionAndTheMacroUnitesItsChildren) {
  UndoBoard board;
  auto* const first = new CFORemoveCompAction(&board.model, board.NewRect(CRect(0, 0, 5, 5)));
  first->UnionUpdateRect(CRect(0, 0, 10, 10));
  first->UnionUpdateRect(CRect(50, 60, 70, 80));
  // The second call replaces the rectangle instead of uniting with it.
  EXPECT_EQ(first->GetUpdateRect(), CRect(50, 60, 70, 80));
  auto* const second = new CFORemoveCompAction(&board.model, board.NewRect(CRect(0, 0, 5, 5)));
  second->UnionUpdateRect(CRect(-10, 65, 55, 100));
  CFODirectActionMacro macro(&board.model);
  // A macro with no children reports the empty rectangle.
  EXPECT_EQ(macro.GetUpdateRect(), CRect());
  macro.AddAction(first);
  macro.AddAction(second);
  CRect united;
  macro.GetUpdateRect(united);
  // Worked numbers: left -10 and bottom 100 come from second, top 60 and right 70 from first.
  EXPECT_EQ(united, CRect(-10, 60, 70, 100));
}
