/*
 * Tests the draw shape's geometry and property handling in memory: bounds and size, the default
 * property block, routing of property objects by id, transforms, point editing, snapping, handles,
 * anchors, the tracking copy and loading from files. Each shape keeps its stored points apart from
 * a matrix, and the device points are the stored points mapped through that matrix, so moves and
 * scales change the device view while the stored list keeps its values. Several tests change the
 * global default block and reset it to zeros at the end, so tests that build new shapes see the
 * same defaults.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "canvas/boards/CFOBaseProperties.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/FOPtr.h"
#include "tests/canvas/support/CanvasTestSupport.h"

namespace {

// Shapes are never deleted directly: the holder gives its reference back.
using ShapePtr = FOPtr<CFODrawShape>;

// The holder owns the new shape and gives back its reference when it goes out of scope.
ShapePtr NewShape() { return ShapePtr(new CFODrawShape); }

ShapePtr Square(int size) {
  ShapePtr shape = NewShape();
  POINT pts[4] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
  shape->SetPoints(pts, 4);
  // UpdateArea is called after SetPoints so the bounds match the new points before any test reads
  // them.
  shape->UpdateArea();
  return shape;
}

// Device points are the stored points passed through the matrix, the ones the shape draws with.
std::vector<POINT> Device(CFODrawShape& shape) {
  return std::vector<POINT>(shape.GetPointsData(), shape.GetPointsData() + shape.GetPointCount());
}

// Stored points are the raw list, which scales and moves leave unchanged.
std::vector<POINT> Stored(const CFODrawShape& shape) {
  return std::vector<POINT>(shape.GetStoredPoints(), shape.GetStoredPoints() + shape.GetPointCount());
}

// Vectors of different sizes never match; otherwise every x and y must be equal in order.
bool Same(const std::vector<POINT>& a, const std::vector<POINT>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

// A second property object kind for the routing tests.
class TaggedProperties : public CFOBaseProperties {
 public:
  TaggedProperties(int id, int tag) : CFOBaseProperties(id), m_tag(tag) {}
  // Clone returns a copy of the same kind, so copies of a shape keep each object's tag.
  CFOBaseProperties* Clone() const override { return new TaggedProperties(*this); }
  int m_tag;
};

int TagOf(CFOBaseProperties* p) {
  auto* tagged = dynamic_cast<TaggedProperties*>(p);
  // Returns -1 for a null pointer or for any object that is not a TaggedProperties, such as the
  // composite block.
  return tagged != nullptr ? tagged->m_tag : -1;
}

// Uses TMPDIR when it is set and /tmp when it is not.
std::string TempPath(const char* name) { return std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + name; }

}  // namespace

TEST(CFOBaseShape, BoundsSizeAndCentre) {
  ShapePtr shape = NewShape();
  shape->Create(CRect(10, 10, 10, 20));
  // A zero-width rectangle from 10 to 10 is widened to a width of 1 by the shape's own Create.
  EXPECT_EQ(shape->GetBoundRect(), CRect(10, 10, 11, 20));
  shape->CFOBaseShape::Create(CRect(30, 40, 10, 5));
  EXPECT_EQ(shape->GetBoundRect(), CRect(10, 5, 30, 40));
  // The bounds are normalised, but the size is right minus left and bottom minus top of the given
  // rectangle: 10-30 = -20 and 5-40 = -35.
  EXPECT_EQ(shape->GetSize(), CSize(-20, -35));
  shape->CFOBaseShape::Create(CRect(-3, 0, 0, 3));
  // The centre x is (-3+0)/2, which integer division truncates toward zero to -1, and y is (0+3)/2
  // = 1.
  EXPECT_EQ(shape->GetCenterPoint(), CPoint(-1, 1));
  CRect out;
  shape->GetBoundRect(out);
  EXPECT_EQ(out, CRect(-3, 0, 0, 3));
  shape->CFOBaseShape::Create(CRect(0, 0, 96, 192));
  // Widths come back at 25.4 for every 96 units, so 96 gives 25.4 and 192 gives 50.8.
  EXPECT_FLOAT_EQ(static_cast<float>(shape->GetWidth()), 25.4f);
  EXPECT_FLOAT_EQ(static_cast<float>(shape->GetHeight()), 50.8f);
}

TEST(CFODrawShape, NewShapeTakesTheDefaultBlock) {
  FOSetDefaultProperties(0, 0, 0, 0, 0, 0, 0, 0, FALSE, 0, 0);
  ShapePtr shape = NewShape();
  EXPECT_EQ(shape->GetPropertiesCount(), 1);
  CFOCompProperties* p = shape->GetCompProperties();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetObjectId(), 5001);
  EXPECT_EQ(shape->GetPointCount(), 0);
  EXPECT_TRUE(shape->IsFillOn());
  EXPECT_TRUE(shape->IsLineOn());
  EXPECT_FALSE(shape->IsTextOn());
  EXPECT_TRUE(shape->IsShadowOn());
  EXPECT_FALSE(shape->CanTransform());
  EXPECT_EQ(p->GetLineWidth(), 0);
  EXPECT_EQ(p->GetLineColor(), 0u);
  EXPECT_EQ(p->GetFillColor(), 0u);
  EXPECT_EQ(p->GetTextColor(), 0u);
  EXPECT_EQ(p->GetFillType(), 0);
  EXPECT_EQ(p->GetPenStyle(), 0);
  EXPECT_FALSE(p->IsShadow());
  EXPECT_EQ(p->GetStartArrowType(), 0);
  EXPECT_EQ(p->GetFontPointSize(), 9);
  EXPECT_EQ(shape->GetDrawTextFormat(), 0x11u);

  // Sets line, fill and text colours, line width 3, the unused value 99, pen style 2, fill type
  // 40, the pattern colour, shadow on, and start and end arrows 1 and 3, which the checks below
  // read back from a new shape.
  FOSetDefaultProperties(RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), 3, 99, 2, 40, RGB(1, 1, 1), TRUE, 1, 3);
  FODefaultProperties block{};
  FOGetDefaultProperties(&block);
  // The unused slot is stored in the block even though no property reads it.
  EXPECT_EQ(block.nUnused, 99);
  ShapePtr styled = NewShape();
  CFOCompProperties* q = styled->GetCompProperties();
  EXPECT_EQ(q->GetFontPointSize(), 12);
  EXPECT_EQ(q->GetLineColor(), RGB(255, 0, 0));
  EXPECT_EQ(q->GetFillColor(), RGB(0, 255, 0));
  EXPECT_EQ(q->GetTextColor(), RGB(0, 0, 255));
  EXPECT_EQ(q->GetLineWidth(), 3);
  EXPECT_EQ(q->GetPenStyle(), 2);
  EXPECT_EQ(q->GetFillType(), 40);
  EXPECT_EQ(q->GetPatternColor(), RGB(1, 1, 1));
  EXPECT_TRUE(q->IsShadow());
  EXPECT_EQ(q->GetStartArrowType(), 1);
  EXPECT_EQ(q->GetEndArrowType(), 3);
  // Resets the defaults so later tests do not inherit this styled block.
  FOSetDefaultProperties(0, 0, 0, 0, 0, 0, 0, 0, FALSE, 0, 0);
}

TEST(CFODrawShape, PropertyObjectsAreUniquePerIdAndRoutedInOrder) {
  ShapePtr shape = NewShape();
  CFOCompProperties duplicate;
  // The shape already holds id 5001 from its default block, so both ways of adding another object
  // with that id fail and the count stays at 1.
  EXPECT_FALSE(shape->AddProperties(&duplicate));
  EXPECT_FALSE(shape->AttachProperties(new CFOCompProperties));
  EXPECT_EQ(shape->GetPropertiesCount(), 1);

  TaggedProperties first(6000, 1);
  EXPECT_TRUE(shape->AddProperties(&first));
  EXPECT_TRUE(shape->AttachProperties(new TaggedProperties(6001, 2)));
  EXPECT_EQ(shape->GetPropertiesCount(), 3);
  EXPECT_EQ(TagOf(shape->FindProperties(6000)), 1);
  TaggedProperties replacement(6000, 7);
  // Replace finds the object by id and swaps it in, so a lookup of 6000 now returns tag 7.
  EXPECT_TRUE(shape->ReplaceProperties(&replacement));
  EXPECT_EQ(TagOf(shape->FindProperties(6000)), 7);
  TaggedProperties stranger(6002, 0);
  // Replace only works on an id that is already present, and 6002 is not.
  EXPECT_FALSE(shape->ReplaceProperties(&stranger));

  CFOPropertyValue caption;
  caption.m_strValue = u"Hello";
  // A caption value goes to the composite object, which is why GetCaption can read it back.
  EXPECT_TRUE(shape->SetPropValue(P_ID_CAPTION, caption));
  EXPECT_EQ(shape->GetCaption(), CString(u"Hello"));
  CFOPropertyValue none;
  EXPECT_FALSE(shape->SetPropValue(2001, none));
  EXPECT_FALSE(shape->GetPropValue(none, 1049));
  EXPECT_TRUE(shape->RemoveProperties(6001));
  // The second removal fails because id 6001 is already gone.
  EXPECT_FALSE(shape->RemoveProperties(6001));
}

TEST(CFODrawShape, CopiesReverseThePropertyOrder) {
  ShapePtr shape = NewShape();
  // With every object removed, the composite lookup returns null.
  shape->RemoveAllProperties();
  EXPECT_EQ(shape->GetCompProperties(), nullptr);
  TaggedProperties a(6000, 1), b(6001, 2);
  shape->AddProperties(&a);
  shape->AddProperties(&b);
  // The copy has both objects, and the existing comment below explains that their order is
  // reversed.
  ShapePtr copy(shape->Copy());
  EXPECT_EQ(copy->GetPropertiesCount(), 2);
  CFOBaseProperties* head = copy->FindProperties(6001);
  EXPECT_EQ(TagOf(head), 2);
  // CopyFrom inserted every clone at the head: B comes first now.
  ShapePtr again(copy->Copy());
  // A copy of a copy reverses the order again, back to the original.
  EXPECT_EQ(TagOf(again->FindProperties(6000)), 1);
  EXPECT_TRUE(copy->RemoveProperties(6000));
  EXPECT_EQ(copy->GetPropertiesCount(), 1);
}

TEST(CFODrawShape, ScaleRotateMoveAndResize) {
  ShapePtr shape = Square(10);
  shape->Scale(2, 2, 0, 0);
  // Scaling by 2 about the origin doubles the device points and the bounds while the stored points
  // stay at 10.
  EXPECT_TRUE(Same(Device(*shape), {{0, 0}, {20, 0}, {20, 20}, {0, 20}}));
  EXPECT_TRUE(Same(Stored(*shape), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_EQ(shape->GetBoundRect(), CRect(0, 0, 20, 20));

  ShapePtr turned = NewShape();
  POINT one[2] = {{10, 0}, {20, 0}};
  turned->SetPoints(one, 2);
  // An angle of 900 turns (10,0) to (0,10), a quarter turn about the origin, so angles are given
  // in tenths of a degree.
  turned->Rotate(900, 0, 0);
  EXPECT_EQ(turned->GetPoint(0), CPoint(0, 10));
  EXPECT_EQ(turned->GetRotateAngle(), 900);

  ShapePtr moved = Square(10);
  moved->MoveToRect(CRect(100, 100, 120, 140));
  EXPECT_EQ(moved->GetBoundRect(), CRect(100, 100, 120, 140));
  moved->MoveToRect(CRect(5, 5, 5, 50));  // empty: nothing happens
  EXPECT_EQ(moved->GetBoundRect(), CRect(100, 100, 120, 140));

  const struct {
    UINT reference;
    CRect bounds;
  } resizes[] = {{0, CRect(10, 10, 30, 30)}, {4, CRect(0, 0, 20, 20)}, {8, CRect(5, 5, 25, 25)}};
  for (const auto& r : resizes) {
    ShapePtr s = NewShape();
    POINT pts[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    s->SetPoints(pts, 4);
    s->UpdateArea();
    s->ResizeByAnchor(CSize(20, 20), r.reference);
    EXPECT_EQ(s->GetBoundRect(), r.bounds) << r.reference;
    // A size with zero width leaves the bounds as they were for every reference.
    s->ResizeByAnchor(CSize(0, 20), r.reference);
    EXPECT_EQ(s->GetBoundRect(), r.bounds) << r.reference;
  }

  ShapePtr offset = Square(10);
  offset->Move(0, 0);
  // A move by zero leaves the x translation at 0.
  EXPECT_EQ(offset->GetMatrix()->m31, 0);
  offset->Move(3, -4);
  EXPECT_EQ(offset->GetBoundRect(), CRect(3, -4, 13, 6));
  // The move changes only the matrix, so the stored points keep their original values.
  EXPECT_TRUE(Same(Stored(*offset), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
}

TEST(CFODrawShape, PointEditingThroughTheMatrix) {
  ShapePtr shape = Square(10);
  shape->Move(5, 5);
  // Device (25,25) goes back through the +5 move to the stored value (20,20).
  EXPECT_TRUE(shape->InsertPoint(4, POINT{25, 25}));  // at the count: appends
  EXPECT_EQ(shape->GetPointCount(), 5);
  EXPECT_EQ(shape->GetStoredPoints()[4].x, 20);
  EXPECT_EQ(shape->GetPoint(4), CPoint(25, 25));
  EXPECT_FALSE(shape->InsertPoint(-1, POINT{0, 0}));
  // Index 6 is past the count of 5, so it fails, as does -1; index 4, equal to the count, appended
  // above.
  EXPECT_FALSE(shape->InsertPoint(6, POINT{0, 0}));
  POINT two[2] = {{7, 7}, {8, 8}};
  EXPECT_TRUE(shape->InsertPoints(0, two, 2));
  EXPECT_EQ(shape->GetPoint(0), CPoint(7, 7));
  EXPECT_EQ(shape->GetPoint(1), CPoint(8, 8));
  EXPECT_EQ(shape->GetPoint(2), CPoint(5, 5));
  EXPECT_FALSE(shape->InsertPoints(0, two, 0));
  EXPECT_TRUE(shape->OffsetPoint(0, 1, 2));
  EXPECT_EQ(shape->GetPoint(0), CPoint(8, 9));
  // After the two inserts there are 7 points, so index 7 is out of range.
  EXPECT_FALSE(shape->OffsetPoint(7, 1, 1));
  EXPECT_TRUE(shape->RemovePoint(0));
  EXPECT_FALSE(shape->RemovePoint(6));
  EXPECT_EQ(shape->GetPointCount(), 6);
  // Reading a point past the end gives (0,0) instead of failing.
  EXPECT_EQ(shape->GetPoint(9), CPoint(0, 0));
  shape->SetPoint(0, POINT{100, 100});
  // SetPoint takes a device point, so (100,100) is stored as 95 after the +5 move is taken back.
  EXPECT_EQ(shape->GetStoredPoints()[0].x, 95);

  ShapePtr single = NewShape();
  single->AddPoint(POINT{1, 1});
  EXPECT_TRUE(single->RemovePoint(0));
  EXPECT_EQ(single->GetPointCount(), 0);
  // A negative count is clamped to zero.
  single->SetPointCount(-3);
  EXPECT_EQ(single->GetPointCount(), 0);
}

TEST(CFODrawShape, SnapSquareExcludesItsRightAndBottomEdge) {
  ShapePtr shape = Square(100);
  CPoint result;
  // (104,100) lies 4 outside the corner and still snaps to (100,100), while (96,50), 4 inside the
  // right edge's midpoint, finds nothing.
  EXPECT_TRUE(shape->GetSnapPoint(result, CPoint(104, 100)));
  EXPECT_EQ(result, CPoint(100, 100));
  EXPECT_FALSE(shape->GetSnapPoint(result, CPoint(96, 50)));
  EXPECT_TRUE(shape->GetSnapPoint(result, CPoint(51, 52)));  // the centre
  EXPECT_EQ(result, CPoint(50, 50));
  EXPECT_TRUE(shape->GetSnapPoint(result, CPoint(74, 1)));   // a quarter point of the top edge
  EXPECT_EQ(result, CPoint(75, 0));
}

TEST(CFODrawShape, HandlesAreTheEightPointsOfTheBounds) {
  ShapePtr shape = Square(10);
  CFOPointArray handles;
  shape->GetHandlePoints(handles);
  ASSERT_EQ(handles.GetSize(), 8);
  // The order goes clockwise from the top-left corner and alternates corners with edge midpoints.
  const POINT expected[8] = {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(CPoint(handles[i]), CPoint(expected[i])) << i;
}

TEST(CFODrawShape, AnchorsMapThroughTheMatrix) {
  ShapePtr shape = Square(10);
  shape->Move(5, 5);
  shape->SetAnchorPoint(CPoint(15, 15));
  // The anchor is given and read in device coordinates, so it follows the shape's later moves
  // through the matrix.
  EXPECT_EQ(shape->GetAnchorPoint(), CPoint(15, 15));
  shape->Move(1, 0);
  EXPECT_EQ(shape->GetAnchorPoint(), CPoint(16, 15));
  EXPECT_TRUE(shape->OffsetFourAnchorPoint(2, 3));
  EXPECT_EQ(shape->GetFourAnchorPoint(), CPoint(8, 8));
  EXPECT_EQ(shape->GetFiveAnchorPoint(), CPoint(6, 5));
}

TEST(CFODrawShape, TrackingCopyFollowsWithoutChangingTheShape) {
  ShapePtr shape = Square(10);
  shape->ResetTrack();
  shape->TrackMove(5, 5);
  EXPECT_EQ(shape->GetTrackBoundRect(), CRect(5, 5, 15, 15));
  // Moving the track copy leaves the shape's own bounds at 0..10.
  EXPECT_EQ(shape->GetBoundRect(), CRect(0, 0, 10, 10));
  shape->ScaleTrack(2, 2, 0, 0);
  EXPECT_EQ(shape->GetTrackBoundRect(), CRect(0, 0, 20, 20));
  EXPECT_TRUE(shape->TrackOffsetPoint(2, 1, 1));
  // The square has 4 points, so index 4 is out of range for the track.
  EXPECT_FALSE(shape->TrackOffsetPoint(4, 1, 1));
  EXPECT_EQ(shape->GetTrackPointsData()[2].x, 11);
  shape->ResetTrack();
  // ResetTrack copies the shape's geometry back into the track, undoing the track move and scale.
  EXPECT_EQ(shape->GetTrackBoundRect(), CRect(0, 0, 10, 10));
}

TEST(CFODrawShape, LoadPointsFromFileSkipsLinesWithoutAComma) {
  const std::string path = TempPath("points.txt");
  // The leading "2" limits the load to two points, so "9,9" is never read, and "7, 8" shows that a
  // space after the comma still parses.
  std::ofstream(path) << "2\n5,6\nno comma here\n7, 8\n9,9\n";
  ShapePtr shape = NewShape();
  EXPECT_TRUE(shape->LoadPointsFromFile(CString(path.c_str())));
  EXPECT_TRUE(Same(Device(*shape), {{5, 6}, {7, 8}}));
  // Loaded points are stored as they are, and the fresh shape's matrix leaves them unchanged in
  // device form.
  EXPECT_TRUE(Same(Stored(*shape), {{5, 6}, {7, 8}}));
  EXPECT_FALSE(shape->LoadPointsFromFile(CString(TempPath("missing.txt").c_str())));
}

TEST(CFODrawShape, ClickActionWithoutALinkDoesNothing) {
  ShapePtr shape = NewShape();
  CFOPropertyValue action;
  action.m_nValue = 1;
  shape->SetPropValue(P_ID_CLICK_ACTION, action);
  // Passes as long as the call returns, because no link is set for the click action to follow.
  shape->DoClickAction();
  SUCCEED();
}

TEST(CFODrawShape, WholeObjectFiles) {
  const std::string path = TempPath("shape.obj");
  ShapePtr shape = Square(10);
  shape->Move(2, 3);
  ASSERT_TRUE(shape->SaveToFile(CString(path.c_str())));
  ShapePtr loaded = NewShape();
  ASSERT_TRUE(loaded->LoadFromFile(CString(path.c_str())));
  // The loaded shape has the same device points, so the move saved with the file comes back.
  EXPECT_TRUE(Same(Device(*loaded), Device(*shape)));

  const std::string empty = TempPath("empty.obj");
  std::ofstream(empty).close();
  ShapePtr untouched = Square(4);
  // An empty file counts as success and leaves the shape's 4 points as they were.
  EXPECT_TRUE(untouched->LoadFromFile(CString(empty.c_str())));
  EXPECT_EQ(untouched->GetPointCount(), 4);
  EXPECT_FALSE(untouched->LoadFromFile(CString(TempPath("missing.obj").c_str())));
  EXPECT_FALSE(untouched->SaveToFile(CString(TempPath("no/such/folder/x.obj").c_str())));

  // Three bytes are too short for a record, so the load reports failure.
  std::ofstream(TempPath("truncated.obj"), std::ios::binary) << std::string("\x01\x00\x00", 3);
  EXPECT_FALSE(untouched->LoadFromFile(CString(TempPath("truncated.obj").c_str())));
}
