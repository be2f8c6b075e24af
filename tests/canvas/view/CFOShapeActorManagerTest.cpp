// Drag outlines: which tracking copies a step draws, their bounds, and that erasing by drawing
// again leaves every pixel as it was, also when a paint comes between two steps.
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/view/CFOShapeActorManager.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "tests/canvas/view/ViewTestSupport.h"

namespace view_test {
namespace {

class CFOShapeActorManagerTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    MakeView();
    a_ = AddRect(CRect(100, 100, 200, 150), RGB(255, 255, 0));
    b_ = AddRect(CRect(300, 220, 340, 300), RGB(0, 0, 255));
    view_->InvalidateAll(FALSE, TRUE);
    wt::PumpMessages();
    FillList(list_, {a_, b_});
    view_->GetActors()->SetShapes(&list_);
  }

  void Move(int dx, int dy) {
    view_->RunFeedbackStep(CSize(dx, dy), [this](CDC* dc, CSize offset) {
      view_->GetActors()->MoveActors(dc, offset.cx, offset.cy);
    });
  }

  CFODrawShape *a_ = nullptr, *b_ = nullptr;
  CFOCompList list_;
};

TEST_F(CFOShapeActorManagerTest, StartBoundsAndHandlePoints) {
  CFOShapeActorManager* actors = view_->GetActors();
  EXPECT_EQ(actors->GetCount(), 2);
  EXPECT_EQ(actors->GetStartBounds(), CRect(100, 100, 340, 300));
  struct Case {
    int handle;
    CPoint point;
  } cases[] = {{0, {100, 100}}, {1, {220, 100}}, {2, {340, 100}}, {3, {340, 200}}, {4, {340, 300}},
               {5, {220, 300}}, {6, {100, 300}}, {7, {100, 200}}, {8, {220, 200}}, {-1, {220, 200}}};
  for (const Case& c : cases) {
    actors->SetHandle(c.handle);
    EXPECT_EQ(actors->GetHandlePoint(), c.point) << "handle " << c.handle;
  }
  // A single port reports its centre whatever the handle.
  FOPtr<CFOPortShape> port(new CFOPortShape);
  port->Create(CRect(10, 20, 30, 60), CString());
  CFOCompList ports;
  FillList(ports, {port.Get()});
  actors->SetShapes(&ports);
  actors->SetHandle(0);
  const CRect bounds = port->GetBoundRect();
  EXPECT_EQ(actors->GetHandlePoint(), CPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
  actors->Clear();
  EXPECT_EQ(actors->GetCount(), 0);
  EXPECT_TRUE(actors->GetActorsBounds().IsRectEmpty());
}

TEST_F(CFOShapeActorManagerTest, DragOutlinesEraseToTheExactPixels) {
  const std::vector<std::uint32_t> before = ClientPixels();
  Move(30, 20);
  const std::vector<std::uint32_t> outlined = ClientPixels();
  EXPECT_FALSE(SamePixels(outlined, before, 800)) << "an outline is drawn";
  EXPECT_EQ(view_->GetActors()->GetDrawnCount(), 2);
  EXPECT_EQ(view_->GetFeedbackRect(), CRect(130, 120, 370, 320));
  EXPECT_EQ(view_->GetDragOffset(), CSize(30, 20));
  // The shapes themselves did not move.
  EXPECT_EQ(a_->GetBoundRect(), CRect(100, 100, 200, 150));

  Move(-15, 40);
  EXPECT_EQ(view_->GetFeedbackRect(), CRect(85, 140, 325, 340));
  // Back at the start: the previous outlines are erased and nothing new is drawn.
  Move(0, 0);
  EXPECT_EQ(view_->GetActors()->GetDrawnCount(), 0);
  EXPECT_TRUE(SamePixels(ClientPixels(), before, 800));
}

TEST_F(CFOShapeActorManagerTest, APaintBetweenTwoStepsLeavesNoGhost) {
  const std::vector<std::uint32_t> before = ClientPixels();
  Move(25, 10);
  // The board repaints everything (a timer or another window) while the outline is shown.
  model_->NotifyObservers(FO_NOTIFY_CONTENTS_RESET, 0);
  wt::PumpMessages();
  Move(40, 40);
  model_->NotifyObservers(FO_NOTIFY_CONTENTS_RESET, 0);  // pending when the next step starts
  Move(0, 0);
  wt::PumpMessages();
  EXPECT_TRUE(SamePixels(ClientPixels(), before, 800));
}

TEST_F(CFOShapeActorManagerTest, StepsThatChangeNothingDrawNothing) {
  const std::vector<std::uint32_t> before = ClientPixels();
  view_->RunFeedbackStep(CSize(7, 7), [this](CDC* dc, CSize offset) {
    view_->GetActors()->ScaleActors(dc, offset.cx, offset.cy, 1.0, 1.0, 4);
  });
  EXPECT_EQ(view_->GetActors()->GetDrawnCount(), 0);
  EXPECT_TRUE(SamePixels(ClientPixels(), before, 800));

  // A real scale about the top-left handle doubles the tracking copies in place.
  view_->RunFeedbackStep(CSize(0, 0), [this](CDC* dc, CSize) {
    view_->GetActors()->ScaleActors(dc, 0, 0, 2.0, 2.0, 0);
  });
  EXPECT_EQ(view_->GetActors()->GetDrawnCount(), 2);
  EXPECT_EQ(a_->GetTrackBoundRect(), CRect(100, 100, 300, 200));
  EXPECT_EQ(view_->GetFeedbackRect(), CRect(100, 100, 380, 380));
  view_->RunFeedbackStep(CSize(0, 0), [](CDC*, CSize) {});
  EXPECT_TRUE(SamePixels(ClientPixels(), before, 800));

  // One point of the first shape.
  view_->RunFeedbackStep(CSize(5, 5), [this](CDC* dc, CSize offset) {
    view_->GetActors()->TrackOnePoint(dc, 0, offset.cx, offset.cy);
  });
  EXPECT_EQ(view_->GetActors()->GetDrawnCount(), 1);
  view_->RunFeedbackStep(CSize(0, 0), [](CDC*, CSize) {});
  EXPECT_TRUE(SamePixels(ClientPixels(), before, 800));
}

TEST(CFOShapeActor, StoresItsShapeAndTakesAReferenceOnLoading) {
  FOPtr<CFORectShape> shape(new CFORectShape);
  shape->Create(CRect(10, 20, 70, 50), CString(u"kept"));
  CFOShapeActor stored(shape.Get());
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    stored.Serialize(ar);
    ar.Close();
  }
  file.SeekToBegin();
  CFOShapeActor loaded;
  {
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    ar.Close();
  }
  auto* copy = dynamic_cast<CFORectShape*>(loaded.GetShape());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shape.Get());
  EXPECT_EQ(copy->GetBoundRect(), CRect(10, 20, 70, 50));
  EXPECT_EQ(copy->GetCaption(), CString(u"kept"));
  EXPECT_FALSE(copy->GetArea()->GetBoundRect().IsRectEmpty()) << "its area is built";
}

}  // namespace
}  // namespace view_test
