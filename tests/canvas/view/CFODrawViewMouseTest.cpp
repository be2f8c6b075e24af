// The drawing tools driven by raw mouse input: every tool family through its states, the shape
// each one makes (its exact geometry and its pixels on the screen), the Shift constraints, the
// free line's point filter, the polyline's double-click and right-button cancel, snapping onto a
// shape, and what a lost mouse capture does to a drag in progress.
#include "canvas/boards/CFODataModel.h"
#include "canvas/shapes/CFOEllipseShape.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFOLineShape.h"
#include "tests/canvas/view/ViewInputSupport.h"

namespace view_test {
namespace {

// Fixture that adds to ViewInputTest's mouse and key helpers (Down, Move, Up, Drag, Hold, Let) one
// arming call per drawing tool and a shared check that a tool has finished.
class CFODrawViewMouseTest : public ViewInputTest {
 public:
  // Each Arm helper passes ArmTool a shape type, that tool's armed state and a cursor resource id.
  // The tests compare GetViewCursor with ResourceCursor of the same id: 28285 while the pen draws,
  // and 28293 when the rectangle tool is away from any shape. The types come back as
  // FactoryBounds' first argument (30, 23).
  void ArmRect() { view_->ArmTool(30, CFODrawView::kStateRectArmed, 28293); }
  void ArmEllipse() { view_->ArmTool(23, CFODrawView::kStateEllipseArmed, 28322); }
  // The type defaults to 24, which GetCreateShapeType still reports after a bare click; the
  // line-ends test arms 25 through the same armed state.
  void ArmLine(int type = 24) { view_->ArmTool(type, CFODrawView::kStateLineArmed, 28344); }
  void ArmFree() { view_->ArmTool(37, CFODrawView::kStateFreeArmed, 28285); }
  void ArmPoly() { view_->ArmTool(26, CFODrawView::kStatePolyArmed, 28346); }

 protected:
  // A finished tool leaves the view idle with the arrow cursor.
  void ExpectFinished() {
    EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateIdle);
    // A type of 0 means no tool is left armed, unlike the line tool after a click, which keeps 24.
    EXPECT_EQ(view_->GetCreateShapeType(), 0);
    EXPECT_EQ(view_->GetViewCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
  }
};

TEST_F(CFODrawViewMouseTest, RectangleDragMakesOneShapeBetweenPressAndRelease) {
  ArmRect();
  Down(100, 100);
  // The press alone only reaches the pressed state; the drag state and the mouse capture come with
  // the first move.
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateRectPressed);
  Move(150, 130);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateRectDrag);
  EXPECT_EQ(::GetCapture(), view_->m_hWnd);
  // The feedback rectangle runs one pixel past the mouse: the move to (150, 130) gives right 151
  // and bottom 131. The finished shape below ends exactly on the release point (200, 160).
  EXPECT_EQ(view_->GetFeedbackRect(), CRect(100, 100, 151, 131));
  Move(200, 160);
  Up(200, 160);
  ASSERT_EQ(Shapes(), 1);
  EXPECT_NE(dynamic_cast<CFORectShape*>(LastShape()), nullptr);
  EXPECT_EQ(Bounds(LastShape()), CRect(100, 100, 200, 160));
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(::GetCapture(), nullptr);
  ExpectFinished();
  EXPECT_EQ(view_->GetFeedbackKind(), CFODrawView::FeedbackKind::None);
  EXPECT_TRUE(ScreenShowsBoard());
  // The outline between the handles, and the white board just outside it.
  EXPECT_EQ(ClientPixel(125, 100), 0x000000u);
  // The row and column just outside are white, so the outline lies on y = 100 and x = 100 and not
  // one pixel outside them.
  EXPECT_EQ(ClientPixel(125, 99), 0xFFFFFFu);
  EXPECT_EQ(ClientPixel(100, 115), 0x000000u);
  EXPECT_EQ(ClientPixel(99, 115), 0xFFFFFFu);
}

TEST_F(CFODrawViewMouseTest, AClickWithoutDragMakesADefaultSizeShapeButNoLineFreeLineOrPolyline) {
  // One click at (300, 250) per tool. shapes is how many shapes it adds, bounds the box it is made
  // on, stateAfter where the view is left, and type the FactoryBounds type for that box.
  struct Case {
    const char* tool;
    void (CFODrawViewMouseTest::*arm)();
    int shapes;
    CRect bounds;
    int stateAfter;
    UINT type;
  } cases[] = {
      {"rectangle", &CFODrawViewMouseTest::ArmRect, 1, CRect(230, 180, 370, 320), CFODrawView::kStateIdle, 30},
      {"ellipse", &CFODrawViewMouseTest::ArmEllipse, 1, CRect(230, 180, 370, 320), CFODrawView::kStateIdle, 23},
      {"free line", &CFODrawViewMouseTest::ArmFree, 0, CRect(), CFODrawView::kStateFreeArmed, 37},
      {"polyline", &CFODrawViewMouseTest::ArmPoly, 0, CRect(), CFODrawView::kStatePolyFirst, 26},
  };
  // The default box is 140 square and centred on the click: 300 - 70 = 230 and 250 - 70 = 180 give
  // (230, 180, 370, 320).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    // Cleared per case so that the count difference and LastShape see only this case's shape.
    model_->ClearAllShapes();
    const int before = Shapes();
    (this->*c.arm)();
    Down(300, 250);
    Up(300, 250);
    EXPECT_EQ(Shapes() - before, c.shapes);
    // FactoryBounds turns the requested box into the bounds that shape type ends up with, so the
    // check holds whatever the type does to its box.
    if (c.shapes == 1) EXPECT_EQ(Bounds(LastShape()), FactoryBounds(c.type, c.bounds));
    // The free line drops back to its armed pen. The polyline moves on to PolyFirst, keeping its
    // first point and waiting for the next one.
    EXPECT_EQ(view_->GetActionState(), c.stateAfter);
    EXPECT_EQ(::GetCapture(), nullptr);
  }
  // The line tool stays armed after a click.
  model_->ClearAllShapes();
  // The line tool is checked on its own: a click returns it to its armed state with its type kept,
  // rather than to idle.
  ArmLine();
  Down(300, 250);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateLinePressed);
  Up(300, 250);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateLineArmed);
  EXPECT_EQ(view_->GetCreateShapeType(), 24);
  EXPECT_EQ(Shapes(), 0);
}

TEST_F(CFODrawViewMouseTest, ShiftSquaresRectanglesAndPutsLinesOnAnAxisWithTiesVertical) {
  // Shift squares the box to its larger side from the press corner. (160, 120) gives 60 both ways,
  // and (80, 40) goes up and left by 60 to (40, 40). A zero width counts as negative, so (100,
  // 130) reaches left to 70. Lines go along the axis of the larger move, and the tie at (130, 130)
  // goes vertical.
  struct Case {
    const char* what;
    bool line;
    POINT from, to;
    CRect bounds;        // rectangle-like tools
    std::pair<int, int> start, end;  // lines
  } cases[] = {
      {"wider than high", false, {100, 100}, {160, 120}, CRect(100, 100, 160, 160), {}, {}},
      {"up and left", false, {100, 100}, {80, 40}, CRect(40, 40, 100, 100), {}, {}},
      {"no width counts as negative", false, {100, 100}, {100, 130}, CRect(70, 100, 100, 130), {}, {}},
      {"tie goes vertical", true, {100, 100}, {130, 130}, CRect(), {100, 100}, {100, 130}},
      {"flat goes horizontal", true, {100, 100}, {150, 120}, CRect(), {100, 100}, {150, 100}},
      {"steep goes vertical", true, {100, 100}, {110, 160}, CRect(), {100, 100}, {100, 160}},
  };
  // Shift is held once for every case; the rectangle-like cases use the ellipse tool.
  Hold(VK_SHIFT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model_->ClearAllShapes();
    if (c.line) {
      ArmLine();
    } else {
      ArmEllipse();
    }
    // The drag passes through the midpoint so that the view is in its drag state before the
    // release.
    Drag({c.from, {(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2}, c.to});
    ASSERT_EQ(Shapes(), 1);
    if (c.line) {
      ASSERT_NE(dynamic_cast<CFOLineShape*>(LastShape()), nullptr);
      EXPECT_EQ(PointsOf(LastShape()), (Points{c.start, c.end}));
    } else {
      ASSERT_NE(dynamic_cast<CFOEllipseShape*>(LastShape()), nullptr);
      EXPECT_EQ(Bounds(LastShape()), FactoryBounds(23, c.bounds));
    }
    EXPECT_TRUE(ScreenShowsBoard());
  }
}

TEST_F(CFODrawViewMouseTest, ReleasingShiftOrPressingCtrlRedrawsTheFeedbackWithoutAMove) {
  ArmEllipse();
  Hold(VK_SHIFT);
  Down(100, 100);
  Move(130, 110);
  Move(160, 120);
  // With Shift the 60 by 20 drag is squared to 60 and drawn one past the mouse.
  EXPECT_EQ(view_->GetFeedbackRect(), CRect(100, 100, 161, 161));
  // Letting Shift go redraws the unconstrained box at once, with no move.
  Let(VK_SHIFT);
  EXPECT_EQ(view_->GetFeedbackRect(), CRect(100, 100, 161, 121));
  Hold(VK_SHIFT);
  EXPECT_EQ(view_->GetFeedbackRect(), CRect(100, 100, 161, 121)) << "a key press redraws only for Ctrl";
  // Ctrl redraws and finds Shift still down, so the square comes back.
  Hold(VK_CONTROL);
  EXPECT_EQ(view_->GetFeedbackRect(), CRect(100, 100, 161, 161));
  Let(VK_CONTROL);
  Let(VK_SHIFT);
  EXPECT_EQ(view_->GetFeedbackRect(), CRect(100, 100, 161, 121));
  Up(160, 120);
  ASSERT_EQ(Shapes(), 1);
  // The release happens with both keys up, so the shape is not squared.
  EXPECT_EQ(Bounds(LastShape()), FactoryBounds(23, CRect(100, 100, 160, 120)));
  EXPECT_TRUE(ScreenShowsBoard());
}

TEST_F(CFODrawViewMouseTest, TheLineToolWithLineEndsMakesAPlainLineWithAnEndArrow) {
  ArmLine(25);
  Drag({{100, 100}, {140, 130}, {180, 160}});
  ASSERT_EQ(Shapes(), 1);
  auto* line = dynamic_cast<CFOLineShape*>(LastShape());
  ASSERT_NE(line, nullptr);
  // The middle drag point is dropped; the line keeps only its two ends.
  EXPECT_EQ(PointsOf(line), (Points{{100, 100}, {180, 160}}));
  EXPECT_NE(line->GetEndArrowObject(), nullptr);
  EXPECT_EQ(UndoSteps(), 1);
  ExpectFinished();
  EXPECT_TRUE(ScreenShowsBoard());
}

TEST_F(CFODrawViewMouseTest, AFreeHandStrokeKeepsNoPointNearAnEarlierOne) {
  ArmFree();
  Down(100, 100);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateFreeDraw);
  EXPECT_EQ(::GetCapture(), view_->m_hWnd);
  EXPECT_EQ(view_->GetViewCursor(), ResourceCursor(28285));
  // Each dropped point lies within 4 in x and y of a point already kept: (102, 103) and (104, 96)
  // of (100, 100), and (113, 105) of (110, 108). (104, 96) is dropped although it is far from the
  // last kept point, so every earlier point counts. The release (121, 124) falls within 4 of (120,
  // 120).
  for (POINT p : {POINT{102, 103}, POINT{110, 108}, POINT{113, 105}, POINT{104, 96}, POINT{120, 120}}) Move(p.x, p.y);
  Up(121, 124);
  ASSERT_EQ(Shapes(), 1);
  ASSERT_NE(dynamic_cast<CFOFreeLineShape*>(LastShape()), nullptr);
  EXPECT_EQ(PointsOf(LastShape()), (Points{{100, 100}, {110, 108}, {120, 120}}));
  EXPECT_EQ(UndoSteps(), 1);
  ExpectFinished();
  EXPECT_TRUE(ScreenShowsBoard());

  // A stroke that never leaves the press point's box makes nothing and keeps the pen armed.
  ArmFree();
  // Every point stays within 4 of the press (300, 300), so the stroke has one point and makes no
  // shape; the count is still the first stroke's one.
  Drag({{300, 300}, {303, 302}, {301, 304}, {304, 304}});
  EXPECT_EQ(Shapes(), 1);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateFreeArmed);
  EXPECT_EQ(view_->GetCollectedPoints().GetSize(), 0);
  EXPECT_TRUE(ScreenShowsBoard());
}

TEST_F(CFODrawViewMouseTest, APolylineEndsWithADoubleClickAndARightReleaseDropsItsPoints) {
  ArmPoly();
  Down(100, 100);
  Up(100, 100);
  Move(150, 120);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStatePolyCollect);
  EXPECT_EQ(view_->GetFeedbackKind(), CFODrawView::FeedbackKind::Poly);
  Down(150, 120);
  Up(150, 120);
  Move(200, 100);
  DoubleClick(200, 100);
  ASSERT_EQ(Shapes(), 1);
  auto* line = dynamic_cast<CFOLineShape*>(LastShape());
  ASSERT_NE(line, nullptr);
  // The double-click's first press has added its point once more, and the line keeps a point
  // that repeats the one before it only once.
  EXPECT_EQ(PointsOf(line), (Points{{100, 100}, {150, 120}, {200, 100}}));
  EXPECT_EQ(UndoSteps(), 1);
  ExpectFinished();
  EXPECT_TRUE(ScreenShowsBoard());

  ArmPoly();
  Down(300, 300);
  Up(300, 300);
  Move(350, 320);
  Down(350, 320);
  Up(350, 320);
  Move(380, 350);
  // These presses, with 3 as the third argument, end the polyline without a shape: both collected
  // points are dropped and the tool is armed again.
  Down(380, 350, 3);
  Up(380, 350, 3);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStatePolyArmed);
  EXPECT_EQ(view_->GetCollectedPoints().GetSize(), 0);
  EXPECT_EQ(Shapes(), 1);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_TRUE(ScreenShowsBoard());
}

TEST_F(CFODrawViewMouseTest, APressNearACornerStartsTheNewRectangleOnTheCorner) {
  AddRect(CRect(100, 100, 200, 200));
  ArmRect();
  Move(103, 102);
  // Near the existing rectangle's corner (100, 100) the cursor changes to 29002; at (60, 60), away
  // from it, the tool's own cursor returns.
  EXPECT_EQ(view_->GetViewCursor(), ResourceCursor(29002));
  Move(60, 60);
  EXPECT_EQ(view_->GetViewCursor(), ResourceCursor(28293));
  Drag({{103, 102}, {180, 240}, {260, 270}});
  ASSERT_EQ(Shapes(), 2);
  // The press at (103, 102) moves onto the corner (100, 100); the release at (260, 270) is near
  // nothing and stays.
  EXPECT_EQ(Bounds(LastShape()), CRect(100, 100, 260, 270));
}

TEST_F(CFODrawViewMouseTest, TheGridAlignsPointsAndTheFreeLineOnlyWithCtrl) {
  model_->GetFormProperties()->SetShowGrid(TRUE);
  model_->GetFormProperties()->SetGridSize(10, 10);
  ArmRect();
  // On a 10 by 10 grid each point goes to the nearest grid line: (103, 107) to (100, 110) and
  // (196, 154) to (200, 150).
  Drag({{103, 107}, {150, 130}, {196, 154}});
  ASSERT_EQ(Shapes(), 1);
  EXPECT_EQ(Bounds(LastShape()), CRect(100, 110, 200, 150));
  ArmFree();
  Drag({{303, 307}, {333, 327}, {366, 344}});
  ASSERT_EQ(Shapes(), 2);
  EXPECT_EQ(PointsOf(LastShape()), (Points{{303, 307}, {333, 327}, {366, 344}}));
  Hold(VK_CONTROL);
  ArmFree();
  Drag({{403, 307}, {433, 327}, {466, 344}});
  Let(VK_CONTROL);
  ASSERT_EQ(Shapes(), 3);
  // With Ctrl held the free line is aligned too: 403 to 400, 307 to 310, 466 to 470 and 344 to
  // 340.
  EXPECT_EQ(PointsOf(LastShape()), (Points{{400, 310}, {430, 330}, {470, 340}}));
  // Without the board's snap flag the grid aligns nothing.
  model_->GetFormProperties()->SetSnapToGrid(FALSE);
  ArmRect();
  Drag({{503, 407}, {550, 430}, {596, 454}});
  EXPECT_EQ(Bounds(LastShape()), CRect(503, 407, 596, 454));
}

TEST_F(CFODrawViewMouseTest, OutsideDesignModeTheMouseGoesToTheShapesAndMakesNothing) {
  CFODrawShape* shape = AddRect(CRect(100, 100, 200, 150));
  model_->GetFormProperties()->SetDesignMode(FALSE);
  ArmRect();
  // The press lands on the existing shape. Outside design mode that shape is neither moved nor
  // selected, no new shape is drawn, and the tool stays armed.
  Drag({{150, 125}, {250, 200}, {300, 260}});
  EXPECT_EQ(Shapes(), 1);
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(Bounds(shape), CRect(100, 100, 200, 150));
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateRectArmed);
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_EQ(::GetCapture(), nullptr);
}

// Another window takes the mouse in the middle of a drag: no release will come.
TEST_F(CFODrawViewMouseTest, ALostCaptureKeepsTheStrokeCancelsOtherDragsAndLeavesNoFeedback) {
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, u"other", WS_POPUP | WS_VISIBLE, 820, 10, 100, 100, nullptr, nullptr));
  // Another window takes the capture while the button is down and the messages are handled. Only
  // then is the button let go, so the view never receives a release of its own.
  auto takeCapture = [&] {
    other.SetCapture();
    Pump();
    ::ReleaseCapture();
    wt::MouseUp(1);
    Pump();
  };

  ArmFree();
  Down(100, 100);
  for (POINT p : {POINT{130, 110}, POINT{160, 140}, POINT{200, 150}}) Move(p.x, p.y);
  takeCapture();
  ASSERT_EQ(Shapes(), 1);
  // The stroke is kept with every point up to the last move, as one undo step.
  EXPECT_EQ(PointsOf(LastShape()), (Points{{100, 100}, {130, 110}, {160, 140}, {200, 150}}));
  EXPECT_EQ(UndoSteps(), 1);
  ExpectFinished();
  EXPECT_TRUE(ScreenShowsBoard());

  // The next stroke draws normally.
  ArmFree();
  Drag({{300, 300}, {340, 320}, {380, 300}});
  ASSERT_EQ(Shapes(), 2);
  EXPECT_EQ(PointsOf(LastShape()), (Points{{300, 300}, {340, 320}, {380, 300}}));

  // Another program coming to the front ends the stroke the same way.
  ArmFree();
  Down(100, 400);
  Move(140, 420);
  wt::ActivateOtherProgram();
  Pump();
  EXPECT_EQ(::GetCapture(), nullptr);
  ASSERT_EQ(Shapes(), 3);
  EXPECT_EQ(PointsOf(LastShape()), (Points{{100, 400}, {140, 420}}));
  // The button is let go and the focus is returned only after the check, so the next strokes start
  // from a normal state.
  wt::MouseUp(1);
  Pump();
  view_->SetFocus();
  Pump();
  EXPECT_TRUE(ScreenShowsBoard());

  // A stroke of one point goes back to the armed pen.
  ArmFree();
  Down(500, 500);
  // (502, 501) lies within 4 of the press, so the stroke holds one point when the capture goes.
  Move(502, 501);
  takeCapture();
  EXPECT_EQ(Shapes(), 3);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateFreeArmed);

  // Rectangles, lines and polylines go back to their armed state, the rubber band and the
  // selection drags to idle, without a shape, a step or an outline.
  const int steps = UndoSteps();
  ArmRect();
  Down(400, 100);
  Move(450, 150);
  takeCapture();
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateRectArmed);
  EXPECT_TRUE(ScreenShowsBoard());
  ArmLine();
  Down(400, 100);
  Move(450, 150);
  takeCapture();
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateLineArmed);
  EXPECT_TRUE(ScreenShowsBoard());
  ArmPoly();
  Down(400, 100);
  Up(400, 100);
  Move(450, 150);
  takeCapture();
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStatePolyArmed);
  EXPECT_EQ(view_->GetCollectedPoints().GetSize(), 0);
  EXPECT_TRUE(ScreenShowsBoard());
  // Type 0 with the idle state arms no drawing tool, so a press on empty board at (600, 400)
  // starts a rubber band.
  view_->ArmTool(0, CFODrawView::kStateIdle, 28251);
  Down(600, 400);
  Move(700, 500);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateBandDrag);
  takeCapture();
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateIdle);
  EXPECT_TRUE(ScreenShowsBoard());
  Down(350, 310);  // on the second stroke: a move
  Move(390, 360);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateMoveDrag);
  takeCapture();
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateIdle);
  EXPECT_EQ(view_->GetActors()->GetCount(), 0);
  EXPECT_TRUE(ScreenShowsBoard());
  EXPECT_EQ(Shapes(), 3);
  // The count and the step total are unchanged, so none of the cancelled drags changed the board.
  EXPECT_EQ(UndoSteps(), steps);
  other.DestroyWindow();

  // The window closed in the middle of a stroke keeps the stroke too.
  ArmFree();
  Down(500, 100);
  Move(560, 140);
  // Destroying the parent destroys the view in mid-stroke, and the stroke is still added as a
  // fourth shape.
  parent_.DestroyWindow();
  EXPECT_EQ(Shapes(), 4);
}

}  // namespace
}  // namespace view_test
