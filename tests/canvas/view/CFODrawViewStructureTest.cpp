// The view's binding to its board, its defaults, property objects, coordinates and activation.
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "tests/canvas/view/ViewTestSupport.h"

namespace view_test {
namespace {

class CountingView : public CFODrawView {
 public:
  void OnModelChanged(CFODataModel* model) override { changedTo.push_back(model); }
  void OnSelectionChanged() override { ++selectionChanges; }
  std::vector<CFODataModel*> changedTo;
  int selectionChanges = 0;
};

using CFODrawViewStructureTest = ViewTest;

TEST_F(CFODrawViewStructureTest, ConstructionDefaults) {
  CFODrawView view;
  EXPECT_EQ(view.GetCurrentModel(), nullptr);
  EXPECT_EQ(view.GetScale(), 1.0);
  EXPECT_EQ(view.GetHandleMargin(), CSize(3, 3));
  EXPECT_TRUE(view.IsBuffered());
  EXPECT_TRUE(view.IsShowHandles());
  EXPECT_EQ(view.GetToolCursorId(), 28251u);
  EXPECT_EQ(view.GetBufferDC(), nullptr);
  // The one property object of the view.
  EXPECT_EQ(view.GetPropertiesCount(), 1);
  ASSERT_NE(view.FindProperties(5001), nullptr);
  EXPECT_NE(dynamic_cast<CFOCompProperties*>(view.FindProperties(5001)), nullptr);
  // Before the first resize drag the last scale factors are 1: a vanishing factor falls back to 1.
  double sx = 0.001, sy = -0.001;
  view.FixScaleFactors(sx, sy);
  EXPECT_EQ(sx, 1.0);
  EXPECT_EQ(sy, 1.0);
}

TEST_F(CFODrawViewStructureTest, PropertyObjectsAreKeptOncePerId) {
  CFODrawView view;
  CFOCompProperties same(5001);
  EXPECT_FALSE(view.AddProperties(&same));
  EXPECT_EQ(view.GetPropertiesCount(), 1);
  CFOCompProperties other(5002);
  EXPECT_TRUE(view.AddProperties(&other));
  EXPECT_EQ(view.GetPropertiesCount(), 2);
  EXPECT_NE(view.FindProperties(5002), &other);  // a clone
  EXPECT_FALSE(view.AddOwnedProperties(new CFOCompProperties(5002)));  // deleted either way (the leak check sees it)
  EXPECT_TRUE(view.AddOwnedProperties(new CFOCompProperties(5003)));
  EXPECT_EQ(view.GetPropertiesCount(), 3);
  view.RemoveAllProperties();
  EXPECT_EQ(view.FindProperties(5001), nullptr);
}

TEST_F(CFODrawViewStructureTest, BindingASecondBoardMovesTheObserver) {
  CFODataModel second;
  CFOModelObserver* observer = nullptr;
  {
    CountingView view;
    observer = &view;
    view.SetCurrentModel(model_);
    EXPECT_TRUE(model_->HasObserver(&view));
    view.SetCurrentModel(&second);
    EXPECT_FALSE(model_->HasObserver(&view));
    EXPECT_TRUE(second.HasObserver(&view));
    EXPECT_EQ(view.GetCurrentModel(), &second);
    view.SetCurrentModel(nullptr);
    EXPECT_EQ(view.GetCurrentModel(), &second);
    EXPECT_EQ(view.changedTo, (std::vector<CFODataModel*>{model_, &second}));
    // The first board no longer reaches the view.
    model_->NotifyObservers(FO_NOTIFY_ACTION, 0);
    EXPECT_EQ(view.selectionChanges, 0);
    second.NotifyObservers(FO_NOTIFY_ACTION, 0);
    EXPECT_EQ(view.selectionChanges, 1);
  }
  EXPECT_FALSE(second.HasObserver(observer));
}

TEST_F(CFODrawViewStructureTest, BindingFitsThePageFrameToTheCanvas) {
  struct Case {
    CRect canvas;
    std::vector<POINT> corners;
  } cases[] = {
      {CRect(0, 0, 800, 600), {{0, 0}, {800, 0}, {800, 600}, {0, 600}}},
      {CRect(0, 0, 0, 0), {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    CFODataModel model;
    model.SetCanvasRect(c.canvas);
    model.GetFrameShape()->SetPoint(2, POINT{5, 7});
    CFODrawView view;
    view.SetCurrentModel(&model);
    CFOPointArray points;
    model.GetFrameShape()->GetPoints(points);
    ASSERT_EQ(points.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(points[i].x, c.corners[i].x) << c.canvas << " corner " << i;
      EXPECT_EQ(points[i].y, c.corners[i].y) << c.canvas << " corner " << i;
    }
  }
}

TEST_F(CFODrawViewStructureTest, AViewNeverBoundTouchesNoBoard) {
  // Under the address checks a touch of any board would fail here.
  auto* view = new CFODrawView;
  delete view;
}

TEST_F(CFODrawViewStructureTest, CoordinatesFollowTheScrollPositionAndCentring) {
  // A 1600x1200 board in an 800x600 view scrolls; a 400x300 board is centred.
  model_->SetCanvasRect(CRect(0, 0, 1600, 1200));
  CFODrawView* view = MakeView();
  view->ScrollToPosition(100, 40, FALSE);
  CPoint point(150, 90);
  view->DeviceToLogicalPoint(&point);
  EXPECT_EQ(point, CPoint(250, 130));
  view->LogicalToDevicePoint(&point);
  EXPECT_EQ(point, CPoint(150, 90));
  CRect rect(300, 200, 110, 50);
  view->LogicalToDeviceRect(&rect);
  EXPECT_EQ(rect, CRect(10, 10, 200, 160));  // normalised
  CRect back(200, 160, 10, 10);
  view->DeviceToLogicalRect(&back);
  EXPECT_EQ(back, CRect(300, 200, 110, 50));  // not normalised

  model_->SetCanvasRect(CRect(0, 0, 400, 300));
  view->UpdateScrollSizes();
  CPoint origin(0, 0);
  view->LogicalToDevicePoint(&origin);
  EXPECT_EQ(origin, CPoint(200, 150));
}

TEST_F(CFODrawViewStructureTest, ActivationRepaintsTheSelectionOrTheOriginCorner) {
  CFODrawView* view = MakeView();
  EXPECT_TRUE(UpdateRect().IsRectEmpty());
  view->OnActivateView(TRUE, view, nullptr);
  // (0, 0, 100, 100) grown by the margin 3, by 2 pixels and by one unit to the right and bottom.
  EXPECT_EQ(UpdateRect(), CRect(0, 0, 106, 106));
  EXPECT_TRUE(view->IsActive());
  wt::PumpMessages();

  CFODrawShape* shape = AddRect(CRect(300, 200, 400, 260));
  Select({shape});
  view->OnActivateView(FALSE, nullptr, view);
  // The shape's bounds widened by its inflate size and the handle margin, then 2 pixels and 1 unit.
  const int inflate = shape->GetInflateSize();
  EXPECT_EQ(UpdateRect(), CRect(300 - inflate - 5, 200 - inflate - 5, 400 + inflate + 6, 260 + inflate + 6));
  EXPECT_FALSE(view->IsActive());
  wt::PumpMessages();
  view->OnActivateView(FALSE, nullptr, view);  // no change, no repaint
  EXPECT_TRUE(UpdateRect().IsRectEmpty());
}

TEST_F(CFODrawViewStructureTest, SelectionPrimitivesKeepOnePrimaryShape) {
  CFODrawView* view = MakeView();
  CFODrawShape* a = AddRect(CRect(10, 10, 50, 50));
  CFODrawShape* b = AddRect(CRect(60, 10, 90, 50));
  CFODrawShape* hidden = AddRect(CRect(100, 10, 150, 50));
  FOShapeSetBool(hidden, P_ID_VISIBLE, FALSE);
  FOShapeSetBool(b, P_ID_PRIMARY_SELECT, TRUE);
  FOShapeSetBool(a, P_ID_PRIMARY_SELECT, TRUE);
  view->AddToSelection(a);
  view->AddToSelection(b);
  view->AddToSelection(a);
  view->AddToSelection(hidden);
  EXPECT_EQ(Selection(), (std::vector<CFODrawShape*>{a, b}));
  view->NormalizePrimary();
  EXPECT_EQ(view->GetPrimarySelection(), a);
  EXPECT_FALSE(FOShapeBool(b, P_ID_PRIMARY_SELECT));
  FOShapeSetBool(a, P_ID_PRIMARY_SELECT, FALSE);
  view->NormalizePrimary();
  EXPECT_EQ(view->GetPrimarySelection(), a);  // none marked: the first gets it
  view->DeselectAll();
  EXPECT_TRUE(Selection().empty());
  EXPECT_FALSE(UpdateRect().IsRectEmpty());
}

}  // namespace
}  // namespace view_test
