/*
 * Checks the property actions: a multi-shape macro that makes one value child per shape whose
 * property would change, the single-value shape actions themselves, and a macro for board
 * properties. Each helper sets the value record's type before the read and takes the field that
 * matches it. Actions made with new go to the model's Do; refused ones are deleted by the test,
 * and those built only to inspect their children live on the stack.
 */
#include <gtest/gtest.h>

#include <memory>

#include "canvas/boards/CFOMultiModelPropAction.h"
#include "canvas/boards/CFOMultiShapePropAction.h"
#include "canvas/boards/CFOShapeValueActions.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "tests/canvas/undo/UndoBoard.h"

using undo_test::CaptionOf;
using undo_test::FillList;
using undo_test::UndoBoard;

namespace {

// Fill colour of a shape, read through a colour-typed value record.
COLORREF FillOf(const CFODrawShape* shape) {
  CFOPropertyValue value;
  value.m_nType = CFOPropertyValue::TypeColor;
  shape->GetPropValue(value, P_ID_FILL_COLOR);
  return value.m_crValue;
}

// Action type numbers of a macro's children in list order, printed as text for easy comparison.
std::vector<std::string> ChildTypes(const CFOBaseActionMacro& macro) {
  std::vector<std::string> types;
  for (POSITION pos = macro.GetChildren().GetHeadPosition(); pos != nullptr;) {
    // The static_cast treats every child as a shape action.
    const auto* const child = static_cast<CFOShapeAction*>(macro.GetChildren().GetNext(pos));
    types.push_back(std::to_string(child->GetActionType()));
  }
  return types;
}

}  // namespace

TEST(CFOMultiShapePropAction, EditedCaptionIsUndoneAndRedone) {
  UndoBoard board;
  CFODrawShape* const shape = board.AddRect(CRect(0, 0, 40, 20));
  // The old caption is set straight on the model, not through an action, so nothing is on the undo
  // stack yet.
  board.model.SetShapePropValue(shape, P_ID_CAPTION, [] {
    CFOPropertyValue v;
    v.m_nType = CFOPropertyValue::TypeString;
    v.m_strValue = u"Old text";
    return v;
  }());
  auto* const action = new CFOMultiShapePropAction(&board.model);
  action->AddShapeStringValue(shape, u"New text", P_ID_CAPTION);
  // One child of type 40 is made, because the new caption differs from the current one.
  ASSERT_EQ(ChildTypes(*action), (std::vector<std::string>{"40"}));
  ASSERT_TRUE(board.model.Do(action));
  EXPECT_EQ(CaptionOf(shape), CString(u"New text"));
  const auto* const child = static_cast<CFOShapeStringAction*>(action->GetChildren().GetHead());
  // The child keeps the caption it replaced, which is what undo writes back.
  EXPECT_EQ(child->GetOldValue(), CString(u"Old text"));
  board.model.Undo();
  EXPECT_EQ(CaptionOf(shape), CString(u"Old text"));
  board.model.Redo();
  EXPECT_EQ(CaptionOf(shape), CString(u"New text"));
  // Do, Undo and Redo all report under the macro's type 55 and description.
  EXPECT_EQ(board.recorder.reports,
            (std::vector<std::string>{"55 Change Shape Property", "55 Change Shape Property",
                                      "55 Change Shape Property"}));
}

TEST(CFOMultiShapePropAction, ValuesAlreadySetMakeNoChildButStillAStep) {
  UndoBoard board;
  CFODrawShape* const a = board.AddRect(CRect(0, 0, 10, 10));
  CFODrawShape* const b = board.AddRect(CRect(20, 0, 30, 10));
  CFOCompList list;
  FillList(list, {a, b});
  auto* const same = new CFOMultiShapePropAction(&board.model);
  // Both shapes already have this fill, so no child is made and no shape is listed.
  same->AddShapesColorValue(&list, FillOf(a), P_ID_FILL_COLOR);
  EXPECT_TRUE(same->GetChildren().IsEmpty());
  EXPECT_TRUE(same->GetShapeList()->IsEmpty());
  // Do still accepts the empty macro, and it becomes the top of the undo stack.
  EXPECT_TRUE(board.model.Do(same));
  EXPECT_EQ(board.model.PeekUndo(), same);
  // A value record whose tag names no kind of value adds nothing.
  CFOPropertyValue strange;
  strange.m_nType = 8;
  CFOMultiShapePropAction none(&board.model);
  none.AddShapesValue(&list, strange, P_ID_FILL_COLOR);
  EXPECT_TRUE(none.GetChildren().IsEmpty());
}

TEST(CFOMultiShapePropAction, UndoOfATwoShapeChangeRestoresTheSecondFirst) {
  UndoBoard board;
  CFODrawShape* const a = board.AddRect(CRect(0, 0, 10, 10));
  CFODrawShape* const b = board.AddRect(CRect(20, 0, 30, 10));
  const COLORREF before = FillOf(a);
  CFOCompList list;
  FillList(list, {a, b});
  auto* const action = new CFOMultiShapePropAction(&board.model);
  action->AddShapesColorValue(&list, RGB(1, 2, 3), P_ID_FILL_COLOR);
  ASSERT_TRUE(board.model.Do(action));
  EXPECT_EQ(FillOf(a), RGB(1, 2, 3));
  EXPECT_EQ(FillOf(b), RGB(1, 2, 3));
  // The test deletes the returned undo action itself through unique_ptr.
  std::unique_ptr<CFOBaseAction> undo(action->GetUndoAction());
  auto* const undoMacro = static_cast<CFOMultiShapePropAction*>(undo.get());
  // The undo macro lists b before a, so the second change is restored first.
  EXPECT_EQ(undoMacro->GetShapeList()->GetHead(), b);
  EXPECT_EQ(static_cast<CFOShapeAction*>(undoMacro->GetChildren().GetHead())->GetShape(), b);
  board.model.Undo();
  EXPECT_EQ(FillOf(a), before);
  EXPECT_EQ(FillOf(b), before);
}

TEST(CFOMultiShapePropAction, GroupChildrenComeBeforeTheGroup) {
  UndoBoard board;
  CFODrawShape* const a = board.NewRect(CRect(0, 0, 10, 10));
  CFODrawShape* const b = board.NewRect(CRect(20, 0, 30, 10));
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  group->AddChild(a);
  group->AddChild(b);
  board.model.InsertShape(group.Get());
  CFOMultiShapePropAction action(&board.model);
  // Colouring a group adds a child for each member and then one for the group itself: three
  // children of type 45.
  action.AddShapeColorValue(group.Get(), RGB(9, 8, 7), P_ID_FILL_COLOR);
  EXPECT_EQ(ChildTypes(action), (std::vector<std::string>{"45", "45", "45"}));
  std::vector<FOIUnknown*> shapes;
  for (POSITION pos = action.GetShapeList()->GetHeadPosition(); pos != nullptr;) {
    shapes.push_back(action.GetShapeList()->GetNext(pos));
  }
  // The shape list has the same order as the children: a, b, then the group.
  EXPECT_EQ(shapes, (std::vector<FOIUnknown*>{a, b, group.Get()}));
}

TEST(CFOShapeValueActions, NewActionsStartWithTheirDefaultsAndInvertToTheOldValue) {
  UndoBoard board;
  CFODrawShape* const shape = board.AddRect(CRect(0, 0, 10, 10));
  CFOShapeIntAction width(&board.model, shape);
  EXPECT_EQ(width.GetNewValue(), -1);
  EXPECT_EQ(width.GetPropId(), -1);
  CFOShapeBoolAction flag(&board.model, shape);
  EXPECT_EQ(flag.GetNewValue(), TRUE);
  EXPECT_EQ(CFOShapeColorAction(&board.model, shape).GetNewValue(), 0u);
  width.SetPropId(P_ID_LINE_WIDTH);
  width.SetNewValue(7);
  // Execute is called directly, without the manager, and records the shape's width before the
  // change as the old value.
  ASSERT_TRUE(width.Execute());
  std::unique_ptr<CFOBaseAction> undo(width.GetUndoAction());
  const auto* const back = static_cast<CFOShapeIntAction*>(undo.get());
  // The inverse sets the old value back on the same shape and property.
  EXPECT_EQ(back->GetNewValue(), width.GetOldValue());
  EXPECT_EQ(back->GetPropId(), P_ID_LINE_WIDTH);
  EXPECT_EQ(back->GetShape(), shape);
}

TEST(CFOMultiModelPropAction, BoardValueIsRestoredByUndo) {
  UndoBoard board;
  CFOPropertyValue before;
  before.m_nType = CFOPropertyValue::TypeColor;
  // Keeps the board's current colour to compare with after undo.
  ASSERT_TRUE(board.model.GetModelPropValue(2050, before));
  CFOPropertyValue value;
  value.m_nType = CFOPropertyValue::TypeColor;
  value.m_crValue = RGB(10, 20, 30);
  auto* const action = new CFOMultiModelPropAction(&board.model);
  action->AddModelValue(value, 2050);
  ASSERT_TRUE(board.model.Do(action));
  CFOPropertyValue now;
  board.model.GetModelPropValue(2050, now);
  EXPECT_EQ(now.m_crValue, RGB(10, 20, 30));
  board.model.Undo();
  board.model.GetModelPropValue(2050, now);
  EXPECT_EQ(now.m_crValue, before.m_crValue);
  // A property no board object knows is refused.
  auto* const unknown = new CFOMultiModelPropAction(&board.model);
  unknown->AddModelValue(value, 999999);
  EXPECT_FALSE(board.model.Do(unknown));
  // Do refused the unknown property, so the test deletes the action.
  delete unknown;
}
