// Data dragged onto the view by another program: where the shapes land, one undo step per shape,
// text spacing, a drag that leaves, data the view does not take, the copy-only answer, and the
// auto-scroll of drags near the window's edges.
#include "canvas/boards/CFOUndoManager.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/view/CFOViewDropTarget.h"
#include "platform/base/Clock.h"
#include "platform/window/DropTarget.h"
#include "tests/canvas/view/ClipboardTestSupport.h"
#include "tests/canvas/view/ViewTestSupport.h"

namespace view_test {
namespace {

using zurerer::window::DropData;

// Drag data carrying only the shape format. Each rectangle becomes an unnamed rectangle shape,
// kept in the order given.
DropData ShapeData(std::initializer_list<CRect> rects) {
  CFOCompList list;
  for (const CRect& rect : rects) {
    FOPtr<CFORectShape> shape(new CFORectShape);
    shape->Create(rect, CString());
    list.AddTail(shape.Get());
  }
  DropData data;
  data.formats.emplace_back(CFODrawView::GetShapeClipFormat(), ShapeBlock(list));
  return data;
}

DropData TextData(const std::u16string& text) {
  DropData data;
  const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
  // The terminating null is included: "one\ttwo" has 7 units, which gives 16 bytes.
  data.formats.emplace_back(CF_UNICODETEXT, std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(char16_t)));
  return data;
}

class CFODrawViewDropTest : public ViewTest {
 protected:
  // The timer ticks when the test moves the clock, never on its own.
  void SetUp() override {
    // The fake clock is installed before the base SetUp builds anything, so every timer created
    // afterwards runs on it.
    SYSTEMTIME start{};
    start.wYear = 2026;
    start.wMonth = 1;
    start.wDay = 5;
    zurerer::Clock::UseFakeClock(start);
    ViewTest::SetUp();
  }
  void TearDown() override {
    // The view is torn down while the fake clock is still active, and only then is the real clock
    // restored.
    ViewTest::TearDown();
    zurerer::Clock::UseRealClock();
  }
  int Steps() { return model_->GetUndoManager()->GetUndoCount(); }
  int ShapeCount() { return model_->GetShapes()->GetCount(); }
  // A client point of the view on the screen.
  CPoint Screen(int x, int y) {
    CPoint point(x, y);
    view_->ClientToScreen(&point);
    return point;
  }
  // Screen coordinates are what the platform drag takes. Pumping lets the view's drop target
  // handle the move before the test asserts.
  void DragTo(const DropData& data, int x, int y) {
    const CPoint at = Screen(x, y);
    wt::DragTo(data, at.x, at.y);
    wt::PumpMessages();
  }
  void DropAt(int x, int y) {
    const CPoint at = Screen(x, y);
    wt::DropAt(at.x, at.y);
    wt::PumpMessages();
  }
  // Advancing by exactly one auto-scroll period makes each call worth at most one scroll step.
  void Tick() {
    zurerer::Clock::Advance(CFODrawView::kAutoScrollPeriod);
    wt::PumpMessages();
  }
};

TEST_F(CFODrawViewDropTest, EachDroppedShapeIsOneStepWhereTheDragEnded) {
  MakeView();
  const DropData data = ShapeData({CRect(0, 0, 40, 30), CRect(500, 500, 520, 560), CRect(5, 5, 15, 15)});
  DragTo(data, 300, 200);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateDropEntered);
  EXPECT_TRUE(view_->IsDropping());
  EXPECT_EQ(zurerer::window::LastDropEffect(), static_cast<DWORD>(DROPEFFECT_COPY)) << "never a move";
  DragTo(data, 350, 260);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateDropDragging);
  // The offset is the pointer's move since entering: 350 − 300 and 260 − 200.
  EXPECT_EQ(view_->GetDragOffset(), CSize(50, 60));
  DropAt(350, 260);
  EXPECT_EQ(zurerer::window::LastDropEffect(), static_cast<DWORD>(DROPEFFECT_COPY));
  ASSERT_EQ(ShapeCount(), 3);
  EXPECT_EQ(Steps(), 3);
  // Every shape's corner went 10 units left of and above the entry, then with the drag.
  const CRect expected[] = {CRect(340, 250, 380, 280), CRect(340, 250, 360, 310), CRect(340, 250, 350, 260)};
  // Entry at 300,200 puts each corner at 290,190; the drag of 50,60 moves it to 340,250. Each
  // shape keeps its own size, so the 40×30 shape ends at 380,280, and all three share one corner.
  int i = 0;
  const CFOCompList* shapes = model_->GetShapes();
  for (POSITION pos = shapes->GetHeadPosition(); pos != nullptr; ++i)
    EXPECT_EQ(FOAsDrawShape(shapes->GetNext(pos))->GetBoundRect(), expected[i]) << i;
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateIdle);
  EXPECT_FALSE(view_->IsDropping());
  EXPECT_TRUE(view_->GetDropShapes()->IsEmpty());
  view_->DeselectAll();  // the comparison paints no handles
  wt::PumpMessages();
  CRect client;
  view_->GetClientRect(&client);
  // The rows compared are the client width wide.
  EXPECT_TRUE(SamePixels(ClientPixels(), DirectPixels(), client.Width())) << "no outline left behind";
}

TEST_F(CFODrawViewDropTest, DroppedTextGetsTwoBlanksForATab) {
  MakeView();
  const DropData data = TextData(u"one\ttwo");
  DragTo(data, 100, 100);
  DragTo(data, 120, 110);
  DropAt(120, 110);
  ASSERT_EQ(ShapeCount(), 1);
  auto* shape = dynamic_cast<CFOStaticShape*>(FOAsDrawShape(model_->GetShapes()->GetHead()));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetCaption(), CString(u"one  two"));
  // Entry at 100,100 gives a corner of 90,90, and the drag of 20,10 moves it to 110,100. Pasted
  // text got one blank for its tab, while dropped text gets two.
  EXPECT_EQ(shape->GetBoundRect().TopLeft(), CPoint(110, 100));
}

TEST_F(CFODrawViewDropTest, ADragThatLeavesAddsNothing) {
  MakeView();
  const DropData data = ShapeData({CRect(0, 0, 40, 30)});
  DragTo(data, 300, 200);
  DragTo(data, 320, 220);
  wt::DragLeave();
  wt::PumpMessages();
  // Leaving mid-drag records nothing and empties the pending drop list.
  EXPECT_EQ(ShapeCount(), 0);
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateIdle);
  EXPECT_TRUE(view_->GetDropShapes()->IsEmpty());
  CRect client;
  view_->GetClientRect(&client);
  EXPECT_TRUE(SamePixels(ClientPixels(), DirectPixels(), client.Width())) << "the outlines were erased";
}

TEST_F(CFODrawViewDropTest, DataTheViewDoesNotTakeIsRefused) {
  MakeView();
  std::vector<BYTE> broken = ShapeBlock(CFOCompList());
  broken[0] = 5;  // five shapes promised, none there
  DropData damaged;
  damaged.formats.emplace_back(CFODrawView::GetShapeClipFormat(), broken);
  struct Case {
    const char* name;
    DropData data;
  } cases[] = {
      {"files", DropData::FromFiles({u"/tmp/picture.png"})},
      {"a damaged shape block", damaged},
  };
  // Each case is refused as it enters. The drop that follows still adds nothing and leaves the
  // view idle.
  for (const Case& c : cases) {
    DragTo(c.data, 300, 200);
    EXPECT_EQ(zurerer::window::LastDropEffect(), static_cast<DWORD>(DROPEFFECT_NONE)) << c.name;
    DropAt(300, 200);
    EXPECT_EQ(ShapeCount(), 0) << c.name;
    EXPECT_EQ(view_->GetActionState(), CFODrawView::kStateIdle) << c.name;
  }
  // Not in design mode the view takes nothing.
  model_->GetFormProperties()->SetDesignMode(FALSE);
  DragTo(ShapeData({CRect(0, 0, 40, 30)}), 300, 200);
  EXPECT_EQ(zurerer::window::LastDropEffect(), static_cast<DWORD>(DROPEFFECT_NONE));
  DropAt(300, 200);
  EXPECT_EQ(ShapeCount(), 0);
}

TEST_F(CFODrawViewDropTest, ADragNearTheBottomScrollsFortyUnitsATickUntilTheDrop) {
  model_->SetCanvasRect(CRect(0, 0, 800, 2000));
  MakeView();
  CRect client;
  view_->GetClientRect(&client);
  const DropData data = ShapeData({CRect(0, 0, 40, 30)});
  DragTo(data, 400, 100);
  DragTo(data, 400, 300);
  EXPECT_FALSE(view_->GetDropTarget()->IsScrollTimerRunning()) << "away from the edges";
  // 30 units above the bottom edge puts the pointer inside the scroll band.
  const int nearBottom = client.bottom - 30;
  DragTo(data, 400, nearBottom);
  EXPECT_TRUE(view_->GetDropTarget()->IsScrollTimerRunning());
  Tick();
  // Each tick scrolls 40 units, so two ticks reach 80.
  EXPECT_EQ(view_->GetScrollPos(SB_VERT), 40);
  Tick();
  EXPECT_EQ(view_->GetScrollPos(SB_VERT), 80);
  // The offset is the pointer's move from 100 down to nearBottom, plus the 80 units scrolled
  // beneath it.
  EXPECT_EQ(view_->GetDragOffset(), CSize(0, nearBottom - 100 + 80)) << "the outlines stay under the pointer";
  EXPECT_TRUE(UpdateRect().IsRectEmpty()) << "the window is brought up to date before the outlines";
  DropAt(400, nearBottom);
  EXPECT_FALSE(view_->GetDropTarget()->IsScrollTimerRunning());
  ASSERT_EQ(ShapeCount(), 1);
  // The corner is the entry point 400,100 less 10 in each direction, moved by the drag offset.
  EXPECT_EQ(FOAsDrawShape(model_->GetShapes()->GetHead())->GetBoundRect().TopLeft(),
            CPoint(390, 90 + nearBottom - 100 + 80));
  Tick();
  // The drop stopped the timer, so another tick scrolls nothing.
  EXPECT_EQ(view_->GetScrollPos(SB_VERT), 80) << "the timer stopped";
  view_->DeselectAll();
  wt::PumpMessages();
  EXPECT_TRUE(SamePixels(ClientPixels(), DirectPixels(), client.Width())) << "no outline left behind";
}

TEST_F(CFODrawViewDropTest, ADragLeavingTheWindowStopsTheTimer) {
  model_->SetCanvasRect(CRect(0, 0, 800, 2000));
  MakeView();
  CRect client;
  view_->GetClientRect(&client);
  const DropData data = ShapeData({CRect(0, 0, 40, 30)});
  DragTo(data, 400, 100);
  DragTo(data, 400, client.bottom - 20);
  ASSERT_TRUE(view_->GetDropTarget()->IsScrollTimerRunning());
  wt::DragLeave();
  wt::PumpMessages();
  EXPECT_FALSE(view_->GetDropTarget()->IsScrollTimerRunning());
  Tick();
  // The timer stopped on leaving, so the tick leaves the view at the top.
  EXPECT_EQ(view_->GetScrollPos(SB_VERT), 0);
}

TEST_F(CFODrawViewDropTest, ShapeDragsScrollNearTheEdgeAndOtherStatesNever) {
  model_->SetCanvasRect(CRect(0, 0, 2000, 2000));
  MakeView();
  CRect client;
  view_->GetClientRect(&client);
  struct Case {
    CPoint point;
    BOOL dragging;
    BOOL timer;
  } cases[] = {
      {CPoint(client.right - 39, 300), TRUE, TRUE},   // within 40 units of the right edge
      {CPoint(client.right - 41, 300), TRUE, FALSE},  // just outside the band: a running timer stays
      {CPoint(client.right - 10, 300), FALSE, FALSE}, // drawing, idle: never
  };
  for (const Case& c : cases) {
    // The call with dragging FALSE at 400,300 leaves the timer stopped, so each case's result
    // comes only from its own point.
    view_->UpdateAutoScroll(CPoint(400, 300), FALSE);
    view_->UpdateAutoScroll(c.point, c.dragging);
    EXPECT_EQ(view_->IsAutoScrolling(), c.timer) << c.point.x;
  }
  // A tick steps 40 units towards the edge the pointer rests at.
  view_->UpdateAutoScroll(CPoint(client.right - 5, 300), TRUE);
  // The tick reads this stored pointer position, 5 units inside the right edge, and steps
  // horizontally only.
  view_->SetLastMouse(CPoint(client.right - 5, 300));
  Tick();
  EXPECT_EQ(view_->GetScrollPos(SB_HORZ), 40);
  EXPECT_EQ(view_->GetScrollPos(SB_VERT), 0);
  wt::PumpMessages();
  view_->StopAutoScroll();  // the release: the whole view is repainted once
  EXPECT_FALSE(view_->IsAutoScrolling());
  // The release after a scroll invalidates the whole client area.
  EXPECT_EQ(UpdateRect(), client);
  wt::PumpMessages();
  view_->StopAutoScroll();
  EXPECT_TRUE(UpdateRect().IsRectEmpty()) << "a release without scrolling repaints nothing";
  Tick();
  // The timer is stopped, so the horizontal position stays at 40.
  EXPECT_EQ(view_->GetScrollPos(SB_HORZ), 40);

  struct Step {
    CPoint point;
    BOOL scrolled;
    CSize step;
  } steps[] = {
      {CPoint(client.left + 10, client.top + 10), TRUE, CSize(-40, -40)},
      {CPoint(400, 300), FALSE, CSize(0, 0)},
      {CPoint(client.right + 5, 300), FALSE, CSize(0, 0)},  // outside the window
  };
  // The first step's call takes the horizontal position from 40 back to 0. A point off the edges,
  // or outside the window, gives no step and a zero size.
  for (const Step& s : steps) {
    CSize step;
    EXPECT_EQ(view_->GetScrollStep(s.point, step), s.scrolled) << s.point.x;
    EXPECT_EQ(step, s.step) << s.point.x;
  }
  // At the top-left end nothing more scrolls.
  CSize step;
  // Both positions are now 0, so a second call at the top-left corner reports no scroll and moves
  // nothing.
  EXPECT_FALSE(view_->GetScrollStep(CPoint(client.left + 10, client.top + 10), step));
  EXPECT_EQ(view_->GetScrollPos(SB_HORZ), 0);
}

}  // namespace
}  // namespace view_test
