/*
 * Checks that grouping and ungrouping actions, run through the board's undo manager, move the very
 * same shape objects between the board list and a group's child list, so undo and redo restore the
 * original objects. Each test builds an UndoBoard, makes actions with new and passes them to the
 * model's Do, which keeps them when it succeeds; an action Do refuses stays with the test and is
 * deleted there. BoardShapes reads back the board order and Entries reads a group's children. The
 * recorder's reports show the type and description the board announced for each step.
 */
#include <gtest/gtest.h>

#include "canvas/boards/CFOGroupAction.h"
#include "canvas/boards/CFOMultiGroupAction.h"
#include "tests/canvas/undo/UndoBoard.h"

using undo_test::FillList;
using undo_test::UndoBoard;

namespace {

// Copies a list head to tail into a vector so whole orders can be compared with EXPECT_EQ; an
// empty list gives an empty vector.
std::vector<FOIUnknown*> Entries(const CFOCompList& list) {
  std::vector<FOIUnknown*> entries;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) entries.push_back(list.GetNext(pos));
  return entries;
}

}  // namespace

TEST(CFOGroupAction, GroupUndoRedoKeepsTheSameGroupAndTheSameShapes) {
  UndoBoard board;
  // other is inserted first and never grouped, so the expected lists show the group appended after
  // it rather than standing where a, b and c were.
  CFODrawShape* const other = board.AddRect(CRect(200, 0, 210, 10));
  CFODrawShape* const a = board.AddRect(CRect(0, 0, 10, 10));
  CFODrawShape* const b = board.AddRect(CRect(20, 0, 30, 10));
  CFODrawShape* const c = board.AddRect(CRect(40, 0, 50, 10));
  // The test holds its own FOPtr reference, so group stays valid while undo has taken it off the
  // board.
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  auto* const action = new CFOGroupAction(&board.model);
  action->SetGroupShape(group.Get());
  CFOCompList list;
  FillList(list, {a, b, c});
  action->AddShapes(&list);
  // After a successful Do the manager keeps the action, so the test never deletes it.
  ASSERT_TRUE(board.model.Do(action));
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{other, group.Get()}));
  EXPECT_EQ(Entries(group->GetChildren()), (std::vector<FOIUnknown*>{a, b, c}));

  board.model.Undo();
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{other, a, b, c}));
  // Undo empties the same group object instead of discarding it, and redo fills it again with a, b
  // and c.
  EXPECT_EQ(group->GetChildCount(), 0);
  board.model.Redo();
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{other, group.Get()}));
  EXPECT_EQ(Entries(group->GetChildren()), (std::vector<FOIUnknown*>{a, b, c}));
  // The middle report is the ungroup that ran for the undo, then redo reports the group again.
  EXPECT_EQ(board.recorder.reports,
            (std::vector<std::string>{"21 Group Shape", "22 Ungroup Shape", "21 Group Shape"}));
}

TEST(CFOUnGroupAction, UndoReturnsTheSameGroupWithItsChildrenOnTop) {
  UndoBoard board;
  CFODrawShape* const a = board.NewRect(CRect(0, 0, 10, 10));
  CFODrawShape* const b = board.NewRect(CRect(20, 0, 30, 10));
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  group->AddChild(a);
  group->AddChild(b);
  // The group goes on the board with InsertShape, not through an action, so the undo stack is
  // empty before the ungroup.
  board.model.InsertShape(group.Get());
  // later is added after the group, so the expected order shows that ungroup appends the children
  // at the tail and undo appends the group there too.
  CFODrawShape* const later = board.AddRect(CRect(100, 0, 110, 10));
  auto* const ungroup = new CFOUnGroupAction(&board.model);
  ungroup->SetGroupShape(group.Get());
  ungroup->SetGroupShape(group.Get());  // setting the same group again is harmless
  ASSERT_TRUE(board.model.Do(ungroup));
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{later, a, b}));
  // The action keeps the children it took out, in the group's order.
  EXPECT_EQ(Entries(ungroup->GetChildShapes()), (std::vector<FOIUnknown*>{a, b}));
  board.model.Undo();
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{later, group.Get()}));
  EXPECT_EQ(Entries(group->GetChildren()), (std::vector<FOIUnknown*>{a, b}));
  // Without a group there is nothing to ungroup.
  auto* const empty = new CFOUnGroupAction(&board.model);
  // Do refuses an ungroup with no group set, so the test still owns it and deletes it.
  EXPECT_FALSE(board.model.Do(empty));
  delete empty;
}

TEST(CFOMultiUnGroupAction, UngroupAllIsUndoneLaterGroupFirst) {
  UndoBoard board;
  CFODrawShape* const a = board.NewRect(CRect(0, 0, 10, 10));
  CFODrawShape* const b = board.NewRect(CRect(20, 0, 30, 10));
  CFODrawShape* const c = board.NewRect(CRect(40, 0, 50, 10));
  FOPtr<CFOGroupShape> first(new CFOGroupShape);
  first->AddChild(a);
  FOPtr<CFOGroupShape> second(new CFOGroupShape);
  second->AddChild(b);
  second->AddChild(c);
  // first goes in before rect and second after it, so the board order is first, rect, second.
  board.model.InsertShape(first.Get());
  CFODrawShape* const rect = board.AddRect(CRect(60, 0, 70, 10));
  board.model.InsertShape(second.Get());

  auto* const ungroupAll = new CFOMultiUnGroupAction(&board.model);
  // One ungroup child per group found, in board order: first, then second.
  for (CFODrawShape* shape : board.BoardShapes()) {
    if (auto* const group = dynamic_cast<CFOGroupShape*>(shape)) {
      auto* const child = new CFOUnGroupAction(&board.model);
      child->SetGroupShape(group);
      ungroupAll->AddAction(child);
      ungroupAll->AddAction(child);  // added twice, owned once
    }
  }
  // The second AddAction of the same child is ignored, so the count is 2, not 4.
  ASSERT_EQ(ungroupAll->GetChildren().GetCount(), 2);
  ASSERT_TRUE(board.model.Do(ungroupAll));
  // Ungrouping first gives rect, second, a; ungrouping second then gives rect, a, b, c.
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{rect, a, b, c}));
  CFOCompList children;
  ungroupAll->GetAllChildShapes(children);
  // The children of the later ungroup come first: b and c from second, then a from first.
  EXPECT_EQ(Entries(children), (std::vector<FOIUnknown*>{b, c, a}));

  // Undo runs the children in reverse: second is regrouped and appended, giving rect, a, second,
  // then first, giving rect, second, first.
  board.model.Undo();
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{rect, second.Get(), first.Get()}));
  // The macro is reported once for Do and once for Undo; its children are not reported on their
  // own.
  EXPECT_EQ(board.recorder.reports, (std::vector<std::string>{"34 UnGroup", "35 Group"}));
}

TEST(CFOGroupAction, GroupMadeByTheActionOutlivesTheAction) {
  UndoBoard board;
  CFODrawShape* const a = board.AddRect(CRect(0, 0, 10, 10));
  auto* const action = new CFOGroupAction(&board.model);
  // AddShape skips a shape already in the list and a null pointer, which leaves one entry.
  action->AddShape(a);
  action->AddShape(a);
  action->AddShape(nullptr);
  EXPECT_EQ(action->GetShapeList()->GetCount(), 1);
  ASSERT_TRUE(board.model.Do(action));
  // No group was set, yet after Do the action returns a group, and the board lists only that
  // group.
  CFOGroupShape* const group = action->GetGroupShape();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{group}));
  board.model.ClearAll();  // deletes the action and its reference on the group
  // The board's list still references the group, so the group and its child are still there after
  // the action is deleted.
  EXPECT_EQ(board.BoardShapes(), (std::vector<CFODrawShape*>{group}));
  EXPECT_EQ(Entries(group->GetChildren()), (std::vector<FOIUnknown*>{a}));
}
