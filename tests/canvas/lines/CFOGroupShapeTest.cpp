/*
 * Tests the group shape, which holds child shapes and acts for them as one. Its bounds, points and
 * area come from the union of its children. Drawing and mouse notifications pass to the children,
 * and so do moves, rotations, scaling, drag tracking and property changes, including to nested
 * groups and composites. The copy and storage cases check that children come back as new objects
 * in order, that copies carry no port links, and that damaged records throw CArchiveException. The
 * fixture sets default shape properties before each test, which gives rectangles the yellow that
 * the drawing test finds inside one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOCompositeShape.h"
#include "canvas/shapes/CFOEllipseShape.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOLineShape.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOGeometry.h"
#include "canvas/shapes/FOPtr.h"
#include "tests/canvas/lines/LinesCanvas.h"
#include "tests/canvas/support/CanvasTestSupport.h"

using canvas_test::Bytes;
using canvas_test::LoadBytes;
using canvas_test::StoreBytes;

namespace {

// A rectangle that writes down the mouse notifications it gets.
class LoggingRect : public CFORectShape {
 public:
  LoggingRect(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  // Records the name and point of each button-down it receives, so the test can check which
  // children were told and in what order.
  void OnLButtonDown(UINT, CPoint point) override {
    log_->push_back(name_ + " down " + std::to_string(point.x) + "," + std::to_string(point.y));
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

template <class Shape = CFORectShape>
Shape* GroupMakeRect(const CRect& r) {
  Shape* shape = new Shape;
  shape->Create(r);
  return shape;
}

class CFOGroupShapeTest : public testing::Test {
 protected:
  void SetUp() override { FOSetDefaultProperties(0, RGB(255, 255, 0), 0, 1, 0, 0, 1, 0, FALSE, 0, 0); }
};

CFODrawShape* GroupReadShape(const Bytes& bytes) {
  CFODrawShape* shape = nullptr;
  // The read goes through the archive's object operator, so the class record in the bytes decides
  // which shape type is built.
  LoadBytes(bytes, [&](CArchive& ar) { ar >> shape; });
  return shape;
}

bool GroupLoadFails(const Bytes& bytes) {
  try {
    // When the read succeeds, FOPtr takes the shape. Only a CArchiveException counts as a failed
    // load.
    FOPtr<CFODrawShape> shape(GroupReadShape(bytes));
  } catch (CArchiveException* e) {
    e->Delete();
    return true;
  }
  return false;
}

std::vector<POINT> GroupPointsOf(CFODrawShape* shape) {
  return std::vector<POINT>(shape->GetPointsData(), shape->GetPointsData() + shape->GetPointCount());
}

}  // namespace

TEST_F(CFOGroupShapeTest, BoundsAndPointsAreTheUnionOfTheChildren) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  CFODrawShape* rect = GroupMakeRect(CRect(10, 10, 50, 40));
  CFODrawShape* other = GroupMakeRect(CRect(30, 20, 90, 70));
  group->AddChild(rect);
  group->AddChild(other);
  EXPECT_EQ(group->GetBoundRect(), CRect(10, 10, 90, 70));
  // The group's points are the four corners of the union rectangle, clockwise from top-left.
  EXPECT_EQ(GroupPointsOf(group.Get()), (std::vector<POINT>{{10, 10}, {90, 10}, {90, 70}, {10, 70}}));
  EXPECT_EQ(group->GetArea()->GetCount(), rect->GetArea()->GetCount() + other->GetArea()->GetCount());
  group->RemoveChild(other);
  EXPECT_EQ(group->GetBoundRect(), rect->GetBoundRect());
  EXPECT_EQ(group->GetChildCount(), 1);
  // An ellipse's bounds come from its flattened outline; the group takes them as they are.
  CFODrawShape* ellipse = GroupMakeRect<CFOEllipseShape>(CRect(30, 20, 90, 70));
  group->AddChild(ellipse);
  EXPECT_EQ(group->GetBoundRect(), FOUnionRect(rect->GetBoundRect(), ellipse->GetBoundRect()));
  group->RemoveAllChildren();
  EXPECT_EQ(group->GetChildCount(), 0);
  // With no children left, the points bound an empty rectangle at the origin.
  EXPECT_EQ(group->GetPointsBoundRect(), CRect(0, 0, 0, 0));
}

TEST_F(CFOGroupShapeTest, NewGroupSwitchesAndType) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  CFOPropertyValue type;
  group->GetPropValue(type, P_ID_TYPE);
  EXPECT_EQ(type.m_nValue, 89);
  EXPECT_FALSE(group->IsFillOn());
  EXPECT_FALSE(group->IsLineOn());
  EXPECT_FALSE(group->IsShadowOn());
  EXPECT_TRUE(group->CanTransform());
}

TEST_F(CFOGroupShapeTest, DrawsAsItsChildrenWithoutTheirPorts) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  FOPtr<CFORectShape> a(GroupMakeRect(CRect(10, 10, 50, 40)));
  FOPtr<CFOLineShape> line(new CFOLineShape);
  POINT points[2] = {{5, 60}, {90, 20}};
  line->SetPoints(points, 2);
  a->CreatePort(0.5, 0.5);
  group->AddChild(a.Get());
  group->AddChild(line.Get());
  a->SetShowPorts(TRUE);
  LinesCanvas grouped(100, 80), separate(100, 80);
  group->OnDraw(grouped.dc());
  // Drawing through the group turns off the child's port display. The separate drawing below
  // therefore also has no ports, and the two snapshots can match.
  EXPECT_FALSE(a->IsShowPorts());
  a->OnDraw(separate.dc());
  line->OnDraw(separate.dc());
  EXPECT_EQ(grouped.Snapshot(), separate.Snapshot());
  EXPECT_EQ(grouped.At(20, 20), RGB(255, 255, 0));

  LinesCanvas empty(100, 80);
  FOPtr<CFOGroupShape> none(new CFOGroupShape);
  none->OnDraw(empty.dc());
  // An empty group draws nothing.
  EXPECT_EQ(empty.CountNotWhite(), 0);
  EXPECT_EQ(none->GetBoundRect().left, 0);
}

TEST_F(CFOGroupShapeTest, TextChildIsHitAlsoUnderAnotherChild) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  CFOStaticShape* text = GroupMakeRect<CFOStaticShape>(CRect(0, 0, 60, 40));
  group->AddChild(text);
  group->AddChild(GroupMakeRect(CRect(40, 0, 100, 40)));
  EXPECT_EQ(group->HitTestChild(20, 20), text);
  // (50, 20) lies in both children. The text child wins even though the rectangle was added after
  // it.
  EXPECT_EQ(group->HitTestChild(50, 20), text);
  EXPECT_EQ(group->HitTestChild(80, 20), nullptr);
  EXPECT_EQ(group->HitTestChild(300, 300), nullptr);
  EXPECT_EQ(text->GetAttachedShape(), group.Get());
  FOPtr<CFOStaticShape> kept(text);
  group->RemoveChild(text);
  EXPECT_EQ(text->GetAttachedShape(), nullptr);
}

TEST_F(CFOGroupShapeTest, MouseNotificationsReachEveryChildUnderThePointTopmostFirst) {
  std::vector<std::string> log;
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  // This tiny child lies under none of the clicked points, so it adds no entries to the log.
  group->AddChild(GroupMakeRect<CFORectShape>(CRect(0, 0, 1, 1)));
  LoggingRect* lower = new LoggingRect(&log, "lower");
  lower->Create(CRect(0, 0, 60, 40));
  LoggingRect* upper = new LoggingRect(&log, "upper");
  upper->Create(CRect(40, 0, 100, 40));
  group->AddChild(lower);
  group->AddChild(upper);
  group->OnLButtonDown(0, CPoint(50, 20));
  group->OnLButtonDown(0, CPoint(10, 20));
  group->OnLButtonDown(0, CPoint(300, 300));
  // (50, 20) reaches upper before lower, (10, 20) reaches only lower, and (300, 300) reaches no
  // child.
  EXPECT_EQ(log, (std::vector<std::string>{"upper down 50,20", "lower down 50,20", "lower down 10,20"}));
}

TEST_F(CFOGroupShapeTest, MovesTurnsAndPointEditsReachTheChildren) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  CFODrawShape* a = GroupMakeRect(CRect(10, 10, 50, 40));
  CFODrawShape* fixed = GroupMakeRect(CRect(60, 10, 80, 30));
  // A child that cannot transform still follows the group's offset below, but keeps its points
  // through the rotation.
  fixed->SetCanTransform(FALSE);
  group->AddChild(a);
  group->AddChild(fixed);
  // The port at relative (0, 0) follows the group's top-left corner. After the offset that corner
  // is (15, 7).
  group->CreatePort(0, 0);
  group->OffsetShape(5, -3);
  EXPECT_EQ(a->GetBoundRect(), CRect(15, 7, 55, 37));
  EXPECT_EQ(fixed->GetBoundRect(), CRect(65, 7, 85, 27));
  EXPECT_EQ(group->GetBoundRect(), CRect(15, 7, 85, 37));
  const CFOPortShape* port = static_cast<const CFOPortShape*>(group->GetPorts().GetHead());
  EXPECT_EQ(port->GetPortPoint(), CPoint(15, 7));

  const std::vector<POINT> before = GroupPointsOf(fixed);
  group->Rotate(900, 50, 22);
  EXPECT_EQ(GroupPointsOf(fixed), before);
  EXPECT_NE(a->GetBoundRect(), CRect(15, 7, 55, 37));

  // A point index outside the group's points moves nothing and says so.
  const std::vector<POINT> kept = GroupPointsOf(a);
  // The group has four corner points, so index 4 is out of range.
  EXPECT_FALSE(group->OffsetPoint(4, 3, 3));
  EXPECT_EQ(GroupPointsOf(a), kept);
}

TEST_F(CFOGroupShapeTest, MoveToRectScalesTheChildren) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  CFODrawShape* a = GroupMakeRect(CRect(0, 0, 50, 50));
  CFODrawShape* b = GroupMakeRect(CRect(50, 50, 100, 100));
  group->AddChild(a);
  group->AddChild(b);
  group->MoveToRect(CRect(10, 10, 60, 60));
  // The union (0, 0, 100, 100) is mapped onto (10, 10, 60, 60), which halves it. So (0, 0, 50, 50)
  // becomes (10, 10, 35, 35), and (50, 50, 100, 100) becomes (35, 35, 60, 60).
  EXPECT_EQ(a->GetBoundRect(), CRect(10, 10, 35, 35));
  EXPECT_EQ(b->GetBoundRect(), CRect(35, 35, 60, 60));
  EXPECT_EQ(group->GetBoundRect(), CRect(10, 10, 60, 60));
  // An empty target rectangle is ignored, and the bounds stay as they were.
  group->MoveToRect(CRect(0, 0, 0, 0));
  EXPECT_EQ(group->GetBoundRect(), CRect(10, 10, 60, 60));
}

TEST_F(CFOGroupShapeTest, TrackingGoesToTheChildren) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  CFODrawShape* a = GroupMakeRect(CRect(10, 10, 50, 40));
  group->AddChild(a);
  group->AddChild(GroupMakeRect(CRect(60, 10, 80, 30)));
  group->ResetTrack();
  group->TrackOffsetShape(4, 6);
  EXPECT_EQ(a->GetTrackBoundRect(), CRect(14, 16, 54, 46));
  EXPECT_EQ(group->GetTrackBoundRect(), CRect(14, 16, 84, 46));
  // Index 9 is beyond the group's four points, so no track point moves.
  EXPECT_FALSE(group->TrackOffsetPoint(9, 1, 1));
  LinesCanvas canvas(100, 60);
  const auto before = canvas.Snapshot();
  // With NOTXOR, a second identical drawing undoes the first. This shows the track drawing puts
  // exactly the same pixels both times.
  canvas.dc()->SetROP2(R2_NOTXORPEN);
  group->OnDrawTrack(canvas.dc());
  EXPECT_NE(canvas.Snapshot(), before);
  group->OnDrawTrack(canvas.dc());
  EXPECT_EQ(canvas.Snapshot(), before);
}

TEST_F(CFOGroupShapeTest, PropertiesReachChildrenAndNestedGroups) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  CFOGroupShape* inner = new CFOGroupShape;
  CFODrawShape* deep = GroupMakeRect(CRect(0, 0, 10, 10));
  inner->AddChild(deep);
  CFODrawShape* flat = GroupMakeRect(CRect(20, 0, 30, 10));
  CFOCompositeShape* composite = new CFOCompositeShape;
  CFODrawShape* part = GroupMakeRect(CRect(40, 0, 50, 10));
  composite->AddChild(part);
  group->AddChild(inner);
  group->AddChild(flat);
  group->AddChild(composite);
  CFOPropertyValue red;
  red.m_crValue = RGB(255, 0, 0);
  red.m_nType = CFOPropertyValue::TypeColor;
  EXPECT_TRUE(group->SetPropValueToChildren(P_ID_LINE_COLOR, red));
  // The colour reaches the group itself, the nested group and its child, the plain child, and the
  // composite's part.
  for (CFODrawShape* shape : {static_cast<CFODrawShape*>(group.Get()), static_cast<CFODrawShape*>(inner), deep, flat, part})
    EXPECT_EQ(shape->GetCompProperties()->GetLineColor(), RGB(255, 0, 0));
  CFOPropertyValue value;
  EXPECT_TRUE(group->GetGroupPropValue(value, P_ID_LINE_COLOR));
  EXPECT_EQ(value.m_crValue, RGB(255, 0, 0));
}

TEST_F(CFOGroupShapeTest, PortsOfChildrenAreFoundByKey) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  CFORectShape* a = GroupMakeRect(CRect(0, 0, 10, 10));
  CFOPortShape* port = a->CreatePort(1, 1);
  CFOPropertyValue name;
  name.m_strValue = u"Right";
  name.m_nType = CFOPropertyValue::TypeString;
  port->SetPropValue(P_ID_NAME, name);
  group->AddChild(a);
  group->AddChild(GroupMakeRect(CRect(20, 0, 30, 10)));
  CFOCompList ports;
  group->GetAllPorts(ports, group->GetChildren());
  EXPECT_EQ(ports.GetCount(), a->GetPortCount() + static_cast<CFODrawPortsShape*>(group->GetChildren().GetTail())->GetPortCount());
  // The key matches the port named "Right" whatever the letter case.
  EXPECT_EQ(group->FindPortByKey(ports, u"rIGHT"), port);
  EXPECT_EQ(group->FindPortByKey(ports, u"Left"), nullptr);
}

TEST_F(CFOGroupShapeTest, CopyHasCopiesOfTheChildrenAndPortsWithoutOldLinks) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  CFORectShape* a = GroupMakeRect(CRect(10, 10, 50, 40));
  CFOPortShape* port = a->CreatePort(0.5, 0.5);
  FOPtr<CFOLineShape> link(new CFOLineShape);
  port->AddLink(link.Get());
  group->AddChild(a);
  CFOFreeLineShape* stroke = new CFOFreeLineShape;
  POINT points[3] = {{0, 0}, {5, 9}, {12, 3}};
  // The qualified call runs the base class's SetPoints and not CFOFreeLineShape's own version.
  stroke->CFODrawShape::SetPoints(points, 3);
  stroke->SetEndArrow(3);
  group->AddChild(stroke);
  FOPtr<CFODrawShape> copy(group->Copy());
  auto* copied = static_cast<CFOGroupShape*>(copy.Get());
  ASSERT_EQ(copied->GetChildCount(), 2);
  CFORectShape* copiedRect = static_cast<CFORectShape*>(copied->GetChildren().GetHead());
  EXPECT_NE(copiedRect, a);
  EXPECT_EQ(copiedRect->GetBoundRect(), a->GetBoundRect());
  EXPECT_EQ(static_cast<CFOPortShape*>(copiedRect->GetPorts().GetHead())->GetLinkCount(), 0);
  EXPECT_EQ(port->GetLinkCount(), 1);
  EXPECT_EQ(copied->GetBoundRect(), group->GetBoundRect());
  // With the original's link removed, the two groups have the same content, and their stored bytes
  // can be compared.
  port->RemoveAllLinks();
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(copy.Get()); }),
            StoreBytes([&](CArchive& ar) { ar.WriteObject(group.Get()); }));
}

TEST_F(CFOGroupShapeTest, StoredGroupLoadsItsChildrenInOrderWithAreas) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  group->AddChild(GroupMakeRect(CRect(10, 10, 50, 40)));
  CFOGroupShape* inner = new CFOGroupShape;
  inner->AddChild(GroupMakeRect<CFOEllipseShape>(CRect(60, 10, 90, 30)));
  group->AddChild(inner);
  CFOLineShape* line = new CFOLineShape;
  POINT points[2] = {{0, 50}, {80, 50}};
  line->SetPoints(points, 2);
  line->SetEndArrow(5);
  group->AddChild(line);
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(group.Get()); });
  FOPtr<CFODrawShape> loaded(GroupReadShape(bytes));
  ASSERT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CFOGroupShape)));
  const CFOCompList& children = static_cast<CFOGroupShape*>(loaded.Get())->GetChildren();
  ASSERT_EQ(children.GetCount(), 3);
  // Children must load back in the order they were added: rectangle, nested group, then line.
  const CRuntimeClass* expected[] = {RUNTIME_CLASS(CFORectShape), RUNTIME_CLASS(CFOGroupShape), RUNTIME_CLASS(CFOLineShape)};
  int i = 0;
  for (POSITION pos = children.GetHeadPosition(); pos != nullptr; ++i) {
    CFODrawShape* child = static_cast<CFODrawShape*>(children.GetNext(pos));
    EXPECT_EQ(child->GetRuntimeClass(), expected[i]);
    EXPECT_GT(child->GetArea()->GetCount(), 0);
  }
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(loaded.Get()); }), bytes);
}

TEST_F(CFOGroupShapeTest, DamagedGroupRecordsRaiseArchiveExceptions) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  group->AddChild(GroupMakeRect(CRect(10, 10, 50, 40)));
  group->AddChild(GroupMakeRect(CRect(60, 10, 80, 30)));
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(group.Get()); });
  // Every third prefix of the record, starting from an empty one, must throw.
  for (std::size_t n = 0; n < bytes.size(); n += 3) EXPECT_TRUE(GroupLoadFails(Bytes(bytes.begin(), bytes.begin() + n))) << n;

  // The group as its own child: an empty group whose count says 1, then a reference to object 2.
  FOPtr<CFOGroupShape> empty(new CFOGroupShape);
  Bytes self = StoreBytes([&](CArchive& ar) { ar.WriteObject(empty.Get()); });
  const DWORD one = 1;
  // The last four bytes of an empty group's record are its child count. Writing 1 there makes the
  // load read a child from the two bytes appended next.
  std::memcpy(&self[self.size() - 4], &one, 4);
  self.push_back(2);
  self.push_back(0);
  EXPECT_TRUE(GroupLoadFails(self));
  // A count far beyond what the record holds.
  Bytes huge = StoreBytes([&](CArchive& ar) { ar.WriteObject(empty.Get()); });
  const DWORD many = 0x7FFFFFFF;
  std::memcpy(&huge[huge.size() - 4], &many, 4);
  EXPECT_TRUE(GroupLoadFails(huge));
  // A negative count reads no child.
  Bytes negative = StoreBytes([&](CArchive& ar) { ar.WriteObject(empty.Get()); });
  const DWORD minus = 0xFFFFFFFF;
  std::memcpy(&negative[negative.size() - 4], &minus, 4);
  // A count read as negative reads no child, and the load completes without an exception.
  EXPECT_FALSE(GroupLoadFails(negative));
}
