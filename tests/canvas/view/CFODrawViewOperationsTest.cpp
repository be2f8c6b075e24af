// Undoable operations of the view and what the view selects after an action ran, was undone or
// redone; the selection filters and the small geometry helpers.
#include <limits>

#include "canvas/boards/CFOAddCompAction.h"
#include "canvas/boards/CFOAddCompsAction.h"
#include "canvas/boards/CFOGroupAction.h"
#include "canvas/boards/CFOMoveCompsAction.h"
#include "canvas/boards/CFOMultiGroupAction.h"
#include "canvas/boards/CFORemoveCompsAction.h"
#include "canvas/boards/CFOScaleExtendAction.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "tests/canvas/view/ViewTestSupport.h"

namespace view_test {
namespace {

// Fixture with a view and three rectangles whose left edges are 100, 250 and 320, so alignments
// and bounds give distinct numbers.
class CFODrawViewOperationsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    MakeView();
    a_ = AddRect(CRect(100, 100, 200, 150));
    b_ = AddRect(CRect(250, 120, 300, 200));
    c_ = AddRect(CRect(320, 90, 400, 130));
  }
  CFOUndoManager* Undo() { return model_->GetUndoManager(); }
  CFODrawShape *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
};

TEST_F(CFODrawViewOperationsTest, ActionsSelectWhatTheyTouched) {
  FOPtr<CFORectShape> added(new CFORectShape);
  added->Create(CRect(500, 300, 560, 340), CString());
  Select({a_});
  // Doing an add action replaces the selection of a with the added shape alone.
  ASSERT_TRUE(Undo()->Do(new CFOAddCompAction(model_, added.Get())));
  EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{added.Get()});

  CFOCompList two;
  FillList(two, {b_, c_});
  // MoveShapes returns the action it did, or nullptr when it builds no step.
  ASSERT_NE(view_->MoveShapes(&two, 5, 0), nullptr);
  EXPECT_EQ(Selection(), (std::vector<CFODrawShape*>{b_, c_}));
  // The first shape of the list becomes the primary selection.
  EXPECT_EQ(view_->GetPrimarySelection(), b_);

  ASSERT_TRUE(Undo()->Do(new CFORemoveCompsAction(model_, &two)));
  EXPECT_TRUE(Selection().empty());
  Undo()->Undo();  // comes back as an add of both
  EXPECT_EQ(Selection(), (std::vector<CFODrawShape*>{b_, c_}));

  // A hidden shape that an action touches is not selected.
  FOShapeSetBool(c_, P_ID_VISIBLE, FALSE);
  ASSERT_NE(view_->MoveShapes(&two, 0, 5), nullptr);
  EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{b_});
}

TEST_F(CFODrawViewOperationsTest, GroupUndoRedoSelectsMembersThenTheSameGroup) {
  CFOCompList three;
  FillList(three, {a_, b_, c_});
  // The group replaces its three members on the board with one group shape, in one step.
  CFOGroupAction* action = view_->GroupShapes(&three);
  ASSERT_NE(action, nullptr);
  CFOGroupShape* group = action->GetGroupShape();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{group});
  EXPECT_EQ(Undo()->GetUndoCount(), 1);
  EXPECT_EQ(model_->GetShapes()->GetCount(), 1);

  Undo()->Undo();
  // Undo puts the members back, in list order, and selects them.
  EXPECT_EQ(Selection(), (std::vector<CFODrawShape*>{a_, b_, c_}));
  EXPECT_EQ(model_->GetShapes()->GetCount(), 3);
  Undo()->Redo();
  // Redo selects the same group object again, not a new one.
  EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{group});

  CFOCompList groups;
  FillList(groups, {group});
  ASSERT_NE(view_->UngroupShapes(&groups), nullptr);
  EXPECT_EQ(Selection(), (std::vector<CFODrawShape*>{a_, b_, c_}));
  Undo()->Undo();
  EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{group});
}

TEST_F(CFODrawViewOperationsTest, UngroupWithoutGroupsChangesNothingOnTheBoard) {
  CFOCompList plain;
  FillList(plain, {a_, b_});
  // A list without groups still yields an action, with no children, and that action is recorded:
  // the undo count ends at 1. The empty list yields nullptr and records nothing.
  CFOMultiUnGroupAction* action = view_->UngroupShapes(&plain);
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->GetChildren().IsEmpty());
  EXPECT_EQ(model_->GetShapes()->GetCount(), 3);
  CFOCompList empty;
  EXPECT_EQ(view_->UngroupShapes(&empty), nullptr);
  EXPECT_EQ(Undo()->GetUndoCount(), 1);
}

TEST_F(CFODrawViewOperationsTest, DeletingTwoShapesIsOneStepAndUndoSelectsBoth) {
  Select({a_, b_});
  CFOCompList list;
  view_->GetDeletableSelection(list);
  // The deletable selection holds a and b; both go in one step and the selection empties.
  EXPECT_EQ(view_->DeleteShapes(&list), 0);
  EXPECT_EQ(Undo()->GetUndoCount(), 1);
  EXPECT_EQ(model_->GetShapes()->GetCount(), 1);
  EXPECT_TRUE(Selection().empty());
  Undo()->Undo();
  EXPECT_EQ(model_->GetShapes()->GetCount(), 3);
  EXPECT_EQ(Selection(), (std::vector<CFODrawShape*>{a_, b_}));

  // Shapes protected from deletion are kept; a list of only those builds nothing.
  FOShapeSetBool(c_, P_ID_PROTECT_DELETE, TRUE);
  CFOCompList protectedOnly;
  FillList(protectedOnly, {c_});
  view_->DeleteShapes(&protectedOnly);
  // After the undo above there is no undo step and one redo step. Deleting c alone leaves both
  // counts as they were, so it neither recorded a step nor cleared the redo.
  EXPECT_EQ(Undo()->GetUndoCount(), 0);
  EXPECT_EQ(Undo()->GetRedoCount(), 1);
  EXPECT_EQ(model_->GetShapes()->GetCount(), 3);
}

TEST_F(CFODrawViewOperationsTest, RefusedOrDegenerateRequestsBuildNoStep) {
  CFOCompList list;
  FillList(list, {a_});
  EXPECT_EQ(view_->MoveShapes(&list, 0, 0), nullptr);
  // A move the canvas shortens to nothing is refused, and the view deletes it.
  model_->SetKeepInside(TRUE);
  CFODrawShape* edge = AddRect(CRect(0, 300, 20, 320));
  CFOCompList edgeList;
  FillList(edgeList, {edge});
  // The shape already touches the left edge, so with keep-inside the -5 move shrinks to 0 and is
  // refused.
  EXPECT_EQ(view_->MoveShapes(&edgeList, -5, 0), nullptr);
  // The model stays marked as modified even though no step remains.
  EXPECT_TRUE(model_->IsModified());
  FOPtr<CFORectShape> loose(new CFORectShape);
  loose->Create(CRect(0, 0, 10, 10), CString());
  // Factors of 1 change nothing and build nothing.
  EXPECT_EQ(view_->ResizeShape(1.0, 1.0, 4), nullptr);
  EXPECT_EQ(view_->ResizeShape(2.0, 1.0, 4), nullptr) << "no handle shape";
  EXPECT_EQ(view_->DoSizeSpot(0, 3, 3), nullptr) << "no handle shape";
  // The loose shape was never inserted into the model.
  view_->SetHitShape(loose.Get());
  EXPECT_EQ(view_->DoSizeSpot(0, 3, 3), nullptr) << "refused: not on the board";
  EXPECT_EQ(Undo()->GetUndoCount(), 0);
}

TEST_F(CFODrawViewOperationsTest, ResizeScalesTheHandleShapeAboutTheOppositeHandle) {
  view_->SetHitShape(a_);
  CFOScaleExtendAction* action = view_->ResizeShape(2.0, 0.5, 0);
  ASSERT_NE(action, nullptr);
  // The top-left corner (100, 100) stays fixed: the width 100 × 2 gives right 300, and the height
  // 50 × 0.5 gives bottom 125.
  EXPECT_EQ(a_->GetBoundRect(), CRect(100, 100, 300, 125));
  EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{a_});
  // A vanishing factor falls back to the last drag's.
  view_->SetLastScaleFactors(0.5, 3.0);
  // 0.0001 is replaced by the last x factor 0.5; the y factor 1.0 is kept.
  action = view_->ResizeShape(0.0001, 1.0, 0);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->GetScaleX(), 0.5);
  EXPECT_EQ(action->GetScaleY(), 1.0);
}

TEST_F(CFODrawViewOperationsTest, FixScaleFactorsTable) {
  view_->SetLastScaleFactors(0.25, 4.0);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double sx, sy, wantX, wantY;
  } cases[] = {
      {2.0, 0.5, 2.0, 0.5},     {0.0, 0.0, 0.25, 4.0},     {0.0019, -0.0019, 0.25, 4.0},
      {0.002, -0.002, 0.002, -0.002}, {-3.0, 1.0, -3.0, 1.0}, {inf, nan, 1.0, 1.0},
      {-inf, 0.001, 1.0, 4.0},
  };
  // A non-finite factor becomes 1.0. A finite one smaller than 0.002 in size becomes the last
  // factor of its axis (0.25 for x, 4.0 for y). Anything else, negatives included, is kept. So
  // 0.0019 is replaced while 0.002 and -3 are not, and (-inf, 0.001) gives (1.0, 4.0).
  for (const Case& c : cases) {
    double sx = c.sx, sy = c.sy;
    view_->FixScaleFactors(sx, sy);
    EXPECT_EQ(sx, c.wantX) << c.sx << "," << c.sy;
    EXPECT_EQ(sy, c.wantY) << c.sx << "," << c.sy;
  }
}

TEST_F(CFODrawViewOperationsTest, AlignLeftMovesTheShapesThatAreNotThePrimaryOne) {
  Select({b_});
  // A single selected shape leaves nothing to align and records no step.
  view_->AlignLeft();
  EXPECT_EQ(Undo()->GetUndoCount(), 0) << "one movable shape";

  Select({b_, a_, c_});  // b carries the mark
  view_->AlignLeft();
  EXPECT_EQ(Undo()->GetUndoCount(), 1);
  // a and c take b's left edge 250 and keep their widths: a goes from 100..200 to 250..350, and c
  // from 320..400 to 250..330. b stays where it is.
  EXPECT_EQ(a_->GetBoundRect(), CRect(250, 100, 350, 150));
  EXPECT_EQ(b_->GetBoundRect(), CRect(250, 120, 300, 200));
  EXPECT_EQ(c_->GetBoundRect(), CRect(250, 90, 330, 130));
  EXPECT_EQ(Selection(), (std::vector<CFODrawShape*>{b_, a_, c_}));

  struct Case {
    void (CFODrawView::*align)();
    CRect a, c;
  } cases[] = {
      {&CFODrawView::AlignRight, CRect(200, 100, 300, 150), CRect(220, 90, 300, 130)},
      {&CFODrawView::AlignTop, CRect(200, 120, 300, 170), CRect(220, 120, 300, 160)},
      {&CFODrawView::AlignBottom, CRect(200, 150, 300, 200), CRect(220, 160, 300, 200)},
  };
  // Each alignment starts from the previous one's result and always aligns to b. Right edges go to
  // 300, tops to 120 and bottoms to 200. a's height of 50 and c's height of 40 put them at
  // 150..200 and 160..200.
  for (const Case& c : cases) {
    (view_->*c.align)();
    EXPECT_EQ(a_->GetBoundRect(), c.a);
    EXPECT_EQ(c_->GetBoundRect(), c.c);
  }

  // Outside design mode nothing aligns.
  const BOOL off = FALSE;
  // SetDesignMode takes the flag by pointer.
  model_->SetDesignMode(&off);
  const int steps = Undo()->GetUndoCount();
  view_->AlignLeft();
  EXPECT_EQ(Undo()->GetUndoCount(), steps);
}

TEST_F(CFODrawViewOperationsTest, SelectionFiltersFollowTheProtections) {
  Select({a_, b_, c_});
  struct Case {
    int property;
    void (CFODrawView::*filter)(CFOCompList&) const;
    std::vector<CFODrawShape*> want;
  } cases[] = {
      {0, &CFODrawView::GetMovableSelection, {a_, b_, c_}},
      {P_ID_PROTECT_MOVE, &CFODrawView::GetMovableSelection, {a_, c_}},
      {P_ID_LOCK, &CFODrawView::GetMovableSelection, {a_, c_}},
      {P_ID_LOCK, &CFODrawView::GetResizableSelection, {a_, c_}},
      {P_ID_PROTECT_RESIZE, &CFODrawView::GetResizableSelection, {a_, c_}},
      {P_ID_LOCK, &CFODrawView::GetRotatableSelection, {a_, c_}},
      {P_ID_PROTECT_ROTATE, &CFODrawView::GetRotatableSelection, {a_, c_}},
      {P_ID_PROTECT_COPY, &CFODrawView::GetCopyableSelection, {a_, c_}},
      {P_ID_LOCK, &CFODrawView::GetCopyableSelection, {a_, b_, c_}},
      {P_ID_PROTECT_DELETE, &CFODrawView::GetDeletableSelection, {a_, c_}},
      {P_ID_PROTECT_MOVE, &CFODrawView::GetDeletableSelection, {a_, b_, c_}},
  };
  // From the table: a lock blocks moving, resizing and rotating but not copying, and move
  // protection does not block deleting.
  for (const Case& c : cases) {
    // The property is set on b only for its own case and cleared afterwards, so it does not carry
    // into the next case.
    if (c.property != 0) FOShapeSetBool(b_, c.property, TRUE);
    CFOCompList list;
    (view_->*c.filter)(list);
    std::vector<CFODrawShape*> got;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) got.push_back(FOAsDrawShape(list.GetNext(pos)));
    EXPECT_EQ(got, c.want) << "property " << c.property;
    if (c.property != 0) FOShapeSetBool(b_, c.property, FALSE);
  }
}

TEST_F(CFODrawViewOperationsTest, SelectionBoundsAndSmallGeometry) {
  CRect bounds;
  view_->GetSelectionBounds(bounds);
  EXPECT_TRUE(bounds.IsRectEmpty());
  Select({b_});
  view_->GetSelectionBounds(bounds);
  EXPECT_EQ(bounds, CRect(250, 120, 300, 200));
  Select({a_, c_});
  view_->GetSelectionBounds(bounds);
  // This is the union of a and c: left 100 and bottom 150 come from a, top 90 and right 400 from
  // c.
  EXPECT_EQ(bounds, CRect(100, 90, 400, 150));

  struct AxisCase {
    CPoint point, want;
  } axes[] = {{{5, 5}, {0, 5}}, {{6, 5}, {6, 0}}, {{-7, 3}, {-7, 0}}, {{2, -9}, {0, -9}}};
  // The point keeps the coordinate farther from the origin and the other becomes 0. On the tie (5,
  // 5) it keeps y, so the move goes vertical.
  for (const AxisCase& c : axes) {
    CPoint point = c.point;
    view_->ConstrainToAxis(CPoint(0, 0), point);
    EXPECT_EQ(point, c.want);
  }

  CRect label;
  view_->GetLabelBoxRect(label, b_);
  // In both cases the label box is as wide as the shape and 32 high, centred on the shape's
  // middle: 160 for b (120..200) and 110 for c (90..130).
  EXPECT_EQ(label, CRect(250, 144, 300, 176));
  view_->GetLabelBoxRect(label, c_);
  EXPECT_EQ(label, CRect(320, 94, 400, 126));
}

TEST_F(CFODrawViewOperationsTest, EndingATextEditRecordsAChangedTextAsOneStep) {
  FOPtr<CFOStaticShape> text(new CFOStaticShape);
  text->Create(CRect(400, 300, 560, 340), CString(u"Old"));
  model_->InsertShape(text.Get());
  struct Case {
    const char16_t* typed;
    int steps;
    const char16_t* caption;
  } cases[] = {{u"Old", 0, u"Old"}, {u"New text", 1, u"New text"}};
  // The width grows by 10 per case so that each MoveWindow is a real resize, which ends the edit.
  int width = 800;
  for (const Case& c : cases) {
    view_->SetEditShape(text.Get());
    ASSERT_TRUE(text->StartEditing(view_));
    ASSERT_NE(text->GetEditBox(), nullptr);
    view_->InvalidateShape(text.Get());  // drawing the shape lays its editor out
    text->GetEditBox()->SetWindowText(c.typed);
    wt::PumpMessages();
    // Resizing the window ends the edit.
    width += 10;
    view_->MoveWindow(0, 0, width, 600);
    EXPECT_EQ(view_->GetEditShape(), nullptr);
    EXPECT_EQ(text->GetEditBox(), nullptr);
    // Typing the old caption again records nothing; a new caption records one step.
    EXPECT_EQ(Undo()->GetUndoCount(), c.steps);
    EXPECT_EQ(text->GetCaption(), CString(c.caption));
    EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateIdle);
    wt::PumpMessages();
  }
  // Undoing the edit restores the caption and selects the text shape.
  Undo()->Undo();
  EXPECT_EQ(text->GetCaption(), CString(u"Old"));
  EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{text.Get()});
  wt::PumpMessages();
  view_->EndTextEdit(0, 0, 0);  // nothing open: nothing happens
  EXPECT_TRUE(UpdateRect().IsRectEmpty());

  // Ending without a change records nothing but repaints the shape's old and new extent.
  view_->SetEditShape(text.Get());
  ASSERT_TRUE(text->StartEditing(view_));
  view_->InvalidateShape(text.Get());
  wt::PumpMessages();
  const int steps = Undo()->GetUndoCount();
  CRect bounds = text->GetBoundRect();
  view_->LogicalToDeviceRect(&bounds);  // the wider window centres the board
  view_->EndTextEdit(0, 0, 0);
  EXPECT_EQ(Undo()->GetUndoCount(), steps);
  // The repainted area is the shape's device rectangle grown by 2 on the left and top and by 3 on
  // the right and bottom.
  EXPECT_EQ(UpdateRect(), CRect(bounds.left - 2, bounds.top - 2, bounds.right + 3, bounds.bottom + 3));
}

}  // namespace
}  // namespace view_test
