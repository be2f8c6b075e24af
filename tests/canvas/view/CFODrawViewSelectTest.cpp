// Selecting and tracking by raw input: the Shift and Ctrl click rules with the primary mark, the
// rubber band, move, resize and point drags (each one undo step or none), shape-order numbering,
// the hover cursors, and locked or protected shapes swallowing a press on their handles.
#include "canvas/boards/CFODataModel.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFOLineShape.h"
#include "tests/canvas/view/ViewInputSupport.h"

namespace view_test {
namespace {

// Fixture over ViewInputTest, whose Down, Up, Move, Hold and Let feed raw input to the view. It
// adds a plain click and a helper that puts a line shape on the board.
class CFODrawViewSelectTest : public ViewInputTest {
 protected:
  // The press and release come at one point with no move between them, so the view gets a click
  // and never a drag.
  void Click(int x, int y) {
    Down(x, y);
    Up(x, y);
  }
  // UpdateBoundRect follows SetPointArray so that the bounds match the new points before the board
  // takes the shape. The local FOPtr ends with the function, so the returned pointer stays usable
  // only while the board holds the shape.
  CFODrawShape* AddLine(std::initializer_list<POINT> points, bool free) {
    CFOPointArray array;
    for (POINT p : points) array.Add(p);
    FOPtr<CFODrawShape> line(free ? static_cast<CFODrawShape*>(new CFOFreeLineShape)
                                  : static_cast<CFODrawShape*>(new CFOLineShape));
    line->SetPointArray(&array);
    line->UpdateBoundRect();
    model_->InsertShape(line.Get());
    return line.Get();
  }
};

// The steps run in order and each one starts from the selection the step before left. Clicks land
// at the centres of a (150,125) and b (350,125). For example, in the seventh step Shift removes b
// while b holds the mark, and a, now the first selected shape, takes it.
TEST_F(CFODrawViewSelectTest, ShiftAndCtrlClicksAddRemoveAndMoveThePrimaryMark) {
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  CFODrawShape* b = AddRect(CRect(300, 100, 400, 150));
  struct Step {
    const char* what;
    int key;  // held during the click, 0 for none
    POINT at;
    std::vector<CFODrawShape*> selection;
    CFODrawShape* primary;
  } steps[] = {
      {"click", 0, {150, 125}, {a}, a},
      {"Shift adds and marks", VK_SHIFT, {350, 125}, {a, b}, b},
      {"Ctrl on a selected shape marks it", VK_CONTROL, {150, 125}, {a, b}, a},
      {"Shift on one of two removes it", VK_SHIFT, {350, 125}, {a}, a},
      {"Shift on the only one keeps it", VK_SHIFT, {150, 125}, {a}, a},
      {"Ctrl adds and marks", VK_CONTROL, {350, 125}, {a, b}, b},
      {"Shift removes the primary: the first one takes the mark", VK_SHIFT, {350, 125}, {a}, a},
      {"a plain click replaces", 0, {350, 125}, {b}, b},
      {"empty space empties", 0, {500, 400}, {}, nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The key is down only around the click, so it is held at both the press and the release.
    if (s.key != 0) Hold(s.key);
    Click(s.at.x, s.at.y);
    if (s.key != 0) Let(s.key);
    EXPECT_EQ(Selection(), s.selection);
    EXPECT_EQ(view_->GetPrimarySelection(), s.primary);
    EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateIdle);
    EXPECT_TRUE(ScreenShowsBoard());
  }
  // Clicks that only change the selection add no undo step.
  EXPECT_EQ(UndoSteps(), 0);
}

// a spans 100..200 by 100..150 and b spans 250..300 by 120..200. So the band (90,90)-(260,170)
// wholly holds a but only overlaps b. Ctrl flips the mode: in contain mode it selects what the
// band touches, and in touch mode it selects what the band holds.
TEST_F(CFODrawViewSelectTest, TheRubberBandSelectsWhatItHoldsOrWithCtrlWhatItTouches) {
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  CFODrawShape* b = AddRect(CRect(250, 120, 300, 200));
  struct Case {
    const char* what;
    bool containSelect;
    bool ctrl;
    POINT from, to;
    std::vector<CFODrawShape*> selection;
  } cases[] = {
      {"holds a, touches b", true, false, {90, 90}, {260, 170}, {a}},
      {"Ctrl: touches both", true, true, {90, 90}, {260, 170}, {a, b}},
      {"dragged up and left", true, false, {310, 210}, {240, 110}, {b}},
      {"touch mode", false, false, {90, 90}, {260, 170}, {a, b}},
      {"touch mode, Ctrl holds", false, true, {90, 90}, {260, 170}, {a}},
      {"nothing inside", true, false, {500, 300}, {600, 400}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view_->SetContainSelect(c.containSelect);
    Down(c.from.x, c.from.y);
    EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateBandPressed);
    // A move to the midpoint takes the view from the pressed state to the band drag before the
    // final position is reached.
    Move((c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2);
    EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateBandDrag);
    Move(c.to.x, c.to.y);
    // Ctrl goes down after the last move and before the release, so the mode switch is read when
    // the button comes up.
    if (c.ctrl) Hold(VK_CONTROL);
    Up(c.to.x, c.to.y);
    if (c.ctrl) Let(VK_CONTROL);
    EXPECT_EQ(Selection(), c.selection);
    // The primary mark goes to the first shape in the selection.
    if (!c.selection.empty()) EXPECT_EQ(view_->GetPrimarySelection(), c.selection.front());
    EXPECT_TRUE(ScreenShowsBoard());
  }
  // A band that collects nothing leaves the selection that Shift kept at the press.
  Select({a});
  // Shift at the press in empty space keeps a selected. The band over 500..600 by 300..400
  // collects nothing, so a stays.
  Hold(VK_SHIFT);
  Drag({{500, 300}, {550, 350}, {600, 400}});
  Let(VK_SHIFT);
  EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{a});
}

// The cases build on each other. Each drag starts where the last one left a, and the undo count is
// cumulative, so the two one-unit drags leave it at 0 and each later drag adds one.
TEST_F(CFODrawViewSelectTest, AMoveOfOneUnitBuildsNothingAndOfTwoUnitsOneStep) {
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  AddRect(CRect(500, 400, 600, 450));
  struct Case {
    int dx, dy;
    int steps;
    CRect bounds;
  } cases[] = {
      {1, 1, 0, CRect(100, 100, 200, 150)},
      {-1, 0, 0, CRect(100, 100, 200, 150)},
      {2, 0, 1, CRect(102, 100, 202, 150)},
      {0, -2, 2, CRect(102, 98, 202, 148)},
      {30, 20, 3, CRect(132, 118, 232, 168)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    // The drag starts 25 units inside a's current top-left corner, so every press lands on the
    // shape whatever the earlier cases did.
    const CRect before = Bounds(a);
    const POINT from{before.left + 25, before.top + 25};
    Drag({from, {from.x + c.dx, from.y + c.dy}});
    EXPECT_EQ(UndoSteps(), c.steps);
    EXPECT_EQ(Bounds(a), c.bounds);
    EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateIdle);
    // No tracking actors remain once the button is up.
    EXPECT_EQ(view_->GetActors()->GetCount(), 0);
    EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{a});
    EXPECT_TRUE(ScreenShowsBoard());
  }
  // Shift keeps the larger component of the move.
  Hold(VK_SHIFT);
  // From (150,140) to (190,145) the move is dx 40 and dy 5. Shift keeps only the larger component,
  // so a goes from (132,118) to (172,118) and y is unchanged.
  Drag({{150, 140}, {170, 150}, {190, 145}});
  Let(VK_SHIFT);
  EXPECT_EQ(Bounds(a), CRect(172, 118, 272, 168));
}

// The rect is 100 wide by 50 high. With Shift, a bottom-right drag to (250,170) makes it 150 wide,
// and the kept 2:1 ratio gives a height of 75, so the bottom is 175. With Ctrl the drag of +50,+20
// is mirrored about the centre, so left 50 and top 80. The right-side handle ignores the 15 units
// of vertical movement.
TEST_F(CFODrawViewSelectTest, ACornerResizeKeepsTheRatioWithShiftAndTheCentreWithCtrl) {
  struct Case {
    const char* what;
    int key;
    POINT handle, to;
    CRect bounds;
  } cases[] = {
      {"bottom-right", 0, {200, 150}, {250, 170}, CRect(100, 100, 250, 170)},
      {"bottom-right with Shift", VK_SHIFT, {200, 150}, {250, 170}, CRect(100, 100, 250, 175)},
      {"bottom-right with Ctrl", VK_CONTROL, {200, 150}, {250, 170}, CRect(50, 80, 250, 170)},
      {"top-left", 0, {100, 100}, {80, 90}, CRect(80, 90, 200, 150)},
      {"right side", 0, {200, 125}, {260, 140}, CRect(100, 100, 260, 150)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh shape and reads its own undo baseline.
    model_->ClearAllShapes();
    CFODrawShape* shape = AddRect(CRect(100, 100, 200, 150));
    Select({shape});
    const int steps = UndoSteps();
    if (c.key != 0) Hold(c.key);
    Down(c.handle.x, c.handle.y);
    EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateResizePressed);
    Move(c.to.x, c.to.y);
    EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateResizeDrag);
    // During the drag the feedback rect already equals the bounds that the release commits.
    EXPECT_EQ(view_->GetFeedbackRect(), c.bounds) << "the outline shows the new bounds";
    Up(c.to.x, c.to.y);
    if (c.key != 0) Let(c.key);
    EXPECT_EQ(Bounds(shape), c.bounds);
    // A whole resize, however many moves it takes, adds exactly one undo step.
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(ScreenShowsBoard());
  }
}

// Near the edge a drag of shapes starts the scroll timer and the release stops it; drawing a new
// shape there never does.
TEST_F(CFODrawViewSelectTest, OnlyDragsOfShapesNearTheEdgeRunTheScrollTimer) {
  // A 1600x1200 canvas is larger than the client area, which leaves room for the timer to scroll.
  model_->SetCanvasRect(CRect(0, 0, 1600, 1200));
  view_->UpdateScrollSizes();
  Pump();
  CFODrawShape* shape = AddRect(CRect(100, 100, 200, 150));
  const CSize client = view_->GetClientSize();
  // 20 device pixels in from the right edge of the client area, the zone where a move drag starts
  // the scroll timer.
  const int nearRight = client.cx - 20;
  Down(150, 125);
  Move(170, 125);
  EXPECT_FALSE(view_->IsAutoScrolling()) << "the first move of a move drag";
  Move(nearRight, 125);
  EXPECT_TRUE(view_->IsAutoScrolling());
  Move(400, 125);
  EXPECT_TRUE(view_->IsAutoScrolling()) << "a running timer keeps running away from the edge";
  Up(400, 125);
  EXPECT_FALSE(view_->IsAutoScrolling());
  // Whatever the timer scrolled went into the move.
  const int scrolled = view_->GetDeviceScrollPosition().x;
  EXPECT_EQ(Bounds(shape), CRect(350 + scrolled, 100, 450 + scrolled, 150));
  // Scrolling back to the origin lets the drawing half of the test start unscrolled, so its final
  // check can require (0,0).
  view_->ScrollToPosition(0, 0, TRUE);

  // This arms the rectangle drawing tool, so the next press draws a new shape instead of picking
  // an existing one.
  view_->ArmTool(30, CFODrawView::kStateRectArmed, 28293);
  Down(nearRight - 100, 300);
  Move(nearRight - 50, 320);
  Move(nearRight, 340);
  EXPECT_FALSE(view_->IsAutoScrolling());
  Up(nearRight, 340);
  EXPECT_EQ(view_->GetDeviceScrollPosition(), CPoint(0, 0));
}

// Ctrl is pressed and let go with no mouse move, yet the feedback changes at once. It switches
// between corner resizing (100,100,250,170) and scaling about the centre (150,125), which gives
// (50,80,250,170). The release commits whatever is in effect at that moment.
TEST_F(CFODrawViewSelectTest, PressingCtrlDuringAResizeScalesAboutTheCentreAtOnce) {
  CFODrawShape* shape = AddRect(CRect(100, 100, 200, 150));
  Select({shape});
  Down(200, 150);
  Move(230, 160);
  Move(250, 170);
  EXPECT_EQ(view_->GetFeedbackRect(), CRect(100, 100, 250, 170));
  Hold(VK_CONTROL);
  EXPECT_EQ(view_->GetFeedbackRect(), CRect(50, 80, 250, 170));
  Let(VK_CONTROL);
  EXPECT_EQ(view_->GetFeedbackRect(), CRect(100, 100, 250, 170));
  Up(250, 170);
  EXPECT_EQ(Bounds(shape), CRect(100, 100, 250, 170));
  EXPECT_TRUE(ScreenShowsBoard());
}

// (150,125) is the midpoint of the first segment, (100,100)-(200,150). The double-click there
// turns on point editing and adds no undo step.
TEST_F(CFODrawViewSelectTest, AFreeLineShowsItsPointsToInsertDragAndDeleteEachAsOneStep) {
  CFODrawShape* line = AddLine({{100, 100}, {200, 150}, {300, 100}}, true);
  Down(150, 125);
  Up(150, 125);
  ASSERT_EQ(Selection(), std::vector<CFODrawShape*>{line});
  DoubleClick(150, 125);
  EXPECT_TRUE(view_->IsEditPoints());
  EXPECT_EQ(UndoSteps(), 0);

  // Ctrl on a segment inserts a point there, and the same press drags it on.
  Hold(VK_CONTROL);
  // (250,125) is the midpoint of the segment (200,150)-(300,100). The insertion is one undo step
  // at the press, and the drag that follows adds a second.
  Down(250, 125);
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(PointsOf(line), (Points{{100, 100}, {200, 150}, {250, 125}, {300, 100}}));
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStatePointPressed);
  Let(VK_CONTROL);
  Move(250, 150);
  Move(250, 180);
  Up(250, 180);
  EXPECT_EQ(UndoSteps(), 2);
  EXPECT_EQ(PointsOf(line), (Points{{100, 100}, {200, 150}, {250, 180}, {300, 100}}));
  EXPECT_TRUE(ScreenShowsBoard());

  // Ctrl on a point handle deletes the point.
  Hold(VK_CONTROL);
  // Hovering with Ctrl over a point handle shows the delete cursor before any press.
  Move(200, 150);
  EXPECT_EQ(view_->GetViewCursor(), ResourceCursor(28178));
  Down(200, 150);
  Up(200, 150);
  Let(VK_CONTROL);
  EXPECT_EQ(UndoSteps(), 3);
  EXPECT_EQ(PointsOf(line), (Points{{100, 100}, {250, 180}, {300, 100}}));
  EXPECT_TRUE(ScreenShowsBoard());

  // Undo reverses only the deletion, so (200,150) comes back and the dragged point stays at
  // (250,180).
  model_->GetUndoManager()->Undo();
  EXPECT_EQ(PointsOf(line), (Points{{100, 100}, {200, 150}, {250, 180}, {300, 100}}));
  // A second double-click on the line turns point editing off.
  DoubleClick(150, 125);
  EXPECT_FALSE(view_->IsEditPoints());
}

// Clicks in order mode number the shapes in the order they are clicked, starting from 1. Clicking
// c, then b, then a gives 3,2,1. Neither numbering nor leaving the mode is an undo step.
TEST_F(CFODrawViewSelectTest, OrderModeClicksNumberShapesInTurnAndEmptySpaceEndsIt) {
  CFODrawShape* a = AddRect(CRect(100, 100, 200, 150));
  CFODrawShape* b = AddRect(CRect(300, 100, 400, 150));
  CFODrawShape* c = AddRect(CRect(500, 100, 600, 150));
  auto orders = [&] {
    return std::vector<int>{FOShapeInt(a, P_ID_TAB_ORDER), FOShapeInt(b, P_ID_TAB_ORDER), FOShapeInt(c, P_ID_TAB_ORDER)};
  };
  EXPECT_EQ(orders(), (std::vector<int>{1, 2, 3}));
  view_->SetOrderMode(TRUE);
  struct Step {
    POINT at;
    std::vector<int> orders;
    int counter;
  } steps[] = {
      {{550, 125}, {3, 2, 1}, 1},
      {{350, 125}, {3, 2, 1}, 2},
      {{150, 125}, {3, 2, 1}, 3},
      {{550, 125}, {1, 2, 3}, 3},  // the counter stops at the largest number
  };
  for (const Step& s : steps) {
    Click(s.at.x, s.at.y);
    EXPECT_EQ(orders(), s.orders);
    EXPECT_EQ(view_->GetOrderCounter(), s.counter);
    EXPECT_TRUE(view_->IsOrderMode());
    EXPECT_TRUE(Selection().empty()) << "order clicks select nothing";
  }
  // A click on empty space leaves order mode and resets the counter to 0.
  Click(700, 400);
  EXPECT_FALSE(view_->IsOrderMode());
  EXPECT_EQ(view_->GetOrderCounter(), 0);
  EXPECT_EQ(orders(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(UndoSteps(), 0);
}

// Points a couple of units off a handle's centre, such as (150,102) and (202,125), still hit that
// handle.
TEST_F(CFODrawViewSelectTest, TheHoverCursorTellsWhatAPressWouldStart) {
  CFODrawShape* rect = AddRect(CRect(100, 100, 200, 150));
  CFODrawShape* line = AddLine({{300, 300}, {400, 350}, {500, 300}}, false);
  Select({rect});
  struct Case {
    const char* what;
    int key;
    POINT at;
    HCURSOR cursor;
  } cases[] = {
      {"top-left handle", 0, {100, 100}, SystemCursor(IDC_SIZENWSE)},
      {"top handle", 0, {150, 102}, SystemCursor(IDC_SIZENS)},
      {"top-right handle", 0, {198, 100}, SystemCursor(IDC_SIZENESW)},
      {"right handle", 0, {202, 125}, SystemCursor(IDC_SIZEWE)},
      {"bottom-right handle", 0, {200, 150}, SystemCursor(IDC_SIZENWSE)},
      {"inside the shape", 0, {130, 120}, ResourceCursor(28225)},
      {"on the unselected line", 0, {350, 325}, ResourceCursor(28225)},
      {"empty space", 0, {600, 500}, SystemCursor(IDC_ARROW)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Move(c.at.x, c.at.y);
    EXPECT_EQ(view_->GetViewCursor(), c.cursor);
  }
  // With the straight line selected, its middle point (400,350) has a point handle, and (350,325)
  // lies on its first segment.
  Select({line});
  struct LineCase {
    const char* what;
    bool ctrl;
    POINT at;
    HCURSOR cursor;
  } lineCases[] = {
      {"point handle", false, {400, 350}, ResourceCursor(28177)},
      {"point handle with Ctrl deletes", true, {401, 349}, ResourceCursor(28178)},
      {"segment with Ctrl inserts", true, {350, 326}, ResourceCursor(28177)},
      {"segment", false, {351, 325}, ResourceCursor(28225)},
  };
  for (const LineCase& c : lineCases) {
    SCOPED_TRACE(c.what);
    if (c.ctrl) Hold(VK_CONTROL);
    Move(c.at.x, c.at.y);
    EXPECT_EQ(view_->GetViewCursor(), c.cursor);
    if (c.ctrl) Let(VK_CONTROL);
  }
  // Letting Ctrl go over a point handle changes the cursor back at once.
  Hold(VK_CONTROL);
  // Letting Ctrl go updates the cursor with no mouse move.
  Move(400, 350);
  EXPECT_EQ(view_->GetViewCursor(), ResourceCursor(28178));
  Let(VK_CONTROL);
  EXPECT_EQ(view_->GetViewCursor(), ResourceCursor(28177));
  // The resource cursors load as non-null, so the cursor comparisons above are never between two
  // null handles.
  for (UINT id : {28177u, 28178u, 28225u}) EXPECT_NE(ResourceCursor(id), nullptr) << id;
}

// The press is on the bottom-right handle. The hit shape is still reported, but no resize or band
// starts, so the later move and release change neither the bounds nor the undo count.
TEST_F(CFODrawViewSelectTest, LockedAndResizeProtectedShapesSwallowAPressOnTheirHandles) {
  struct Case {
    const char* what;
    int property;
  } cases[] = {{"locked", P_ID_LOCK}, {"protected from resizing", P_ID_PROTECT_RESIZE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model_->ClearAllShapes();
    CFODrawShape* shape = AddRect(CRect(100, 100, 200, 150));
    Select({shape});
    FOShapeSetBool(shape, c.property, TRUE);
    const int steps = UndoSteps();
    Down(200, 150);
    EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateIdle) << "no drag and no rubber band";
    EXPECT_EQ(view_->GetHitShape(), shape);
    Move(260, 190);
    Up(260, 190);
    EXPECT_EQ(Bounds(shape), CRect(100, 100, 200, 150));
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(Selection(), std::vector<CFODrawShape*>{shape});
    EXPECT_TRUE(ScreenShowsBoard());
  }
  // A shape protected from moving is selected by a press but does not move.
  model_->ClearAllShapes();
  // The shape is not selected beforehand, so the press both selects it and would start the move
  // that protection blocks.
  CFODrawShape* fixed = AddRect(CRect(100, 100, 200, 150));
  FOShapeSetBool(fixed, P_ID_PROTECT_MOVE, TRUE);
  const int steps = UndoSteps();
  Drag({{150, 125}, {200, 160}, {250, 200}});
  EXPECT_EQ(Bounds(fixed), CRect(100, 100, 200, 150));
  EXPECT_EQ(UndoSteps(), steps);
}

}  // namespace
}  // namespace view_test
