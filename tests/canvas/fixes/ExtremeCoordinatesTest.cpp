/*
 * Checks that coordinate arithmetic clamps at the ends of the int range instead of wrapping.
 * FOShiftPoint adds 64-bit offsets to a point and saturates the result. Single-point moves, anchor
 * moves, drag feedback and the moves that group and composite shapes pass to their children are
 * all expected to stop at INT_MAX and INT_MIN. Moves of holders and of shapes with ports whose
 * spans or offset would leave the range are refused, and the bounds stay as they were. The helpers
 * copy stored and track points into vectors, so whole arrays can be compared at once.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "canvas/shapes/CFOCompositeShape.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOGeometry.h"
#include "canvas/shapes/FOPtr.h"

// EXPECT_EQ on std::vector<POINT> needs an equality for POINT. Argument-dependent lookup finds it
// in the global namespace, where POINT is declared.
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

namespace {

std::vector<POINT> StoredOf(const CFODrawShape& shape) {
  return std::vector<POINT>(shape.GetStoredPoints(), shape.GetStoredPoints() + shape.GetPointCount());
}

std::vector<POINT> TrackOf(CFODrawShape& shape) {
  return std::vector<POINT>(shape.GetTrackPointsData(), shape.GetTrackPointsData() + shape.GetTrackPointCount());
}

FOPtr<CFODrawShape> ExtremeShape() {
  FOPtr<CFODrawShape> shape(new CFODrawShape);
  // The first point lies five short of both ends of the range, so even small offsets carry it past
  // them. The second point at the origin shows that the other points stay put.
  POINT points[2] = {{INT_MAX - 5, INT_MIN + 5}, {0, 0}};
  shape->SetPoints(points, 2);
  return shape;
}

}  // namespace

TEST(FOGeometry, ShiftPointSaturatesAtTheCoordinateRange) {
  struct Case {
    POINT from;
    long long dx, dy;
    POINT to;
  };
  // Trace: INT_MAX - 1 + 5 passes INT_MAX and stops there, and INT_MIN + 1 - 5 stops at INT_MIN.
  // The last case adds INT_MIN to INT_MAX, which is exactly -1, so no clamping happens.
  const Case cases[] = {
      {{1, 2}, 3, -4, {4, -2}},
      {{INT_MAX - 1, INT_MIN + 1}, 5, -5, {INT_MAX, INT_MIN}},
      {{INT_MAX, INT_MIN}, INT_MAX, INT_MIN, {INT_MAX, INT_MIN}},
      {{INT_MIN, INT_MAX}, INT_MIN, INT_MAX, {INT_MIN, INT_MAX}},
      {{INT_MAX, INT_MIN}, INT_MIN, INT_MAX, {-1, -1}},
  };
  for (const Case& c : cases) {
    const POINT got = FOShiftPoint(c.from, c.dx, c.dy);
    EXPECT_EQ(got.x, c.to.x) << c.from.x << " + " << c.dx;
    EXPECT_EQ(got.y, c.to.y) << c.from.y << " + " << c.dy;
  }
}

TEST(CFODrawShape, PointMovesSaturateAtExtremeCoordinates) {
  {
    FOPtr<CFODrawShape> shape = ExtremeShape();
    // An x of INT_MAX - 5 + 100 clamps to INT_MAX, and INT_MIN + 5 - 100 clamps to INT_MIN. Point
    // 1 stays at the origin.
    EXPECT_TRUE(shape->OffsetPoint(0, 100, -100));
    EXPECT_EQ(StoredOf(*shape), (std::vector<POINT>{{INT_MAX, INT_MIN}, {0, 0}}));
    EXPECT_EQ(shape->GetPoint(0), CPoint(INT_MAX, INT_MIN));
  }
  {
    // Through a transform: the device point is taken to the range's end and mapped back.
    FOPtr<CFODrawShape> shape = ExtremeShape();
    shape->Scale(2.0, 2.0, 0, 0);
    EXPECT_TRUE(shape->OffsetPoint(0, INT_MAX, INT_MIN));
    // With a scale of 2 about the origin, INT_MAX halved is 1073741823.5, which is stored as
    // 1073741824. INT_MIN halved is exactly -1073741824.
    EXPECT_EQ(StoredOf(*shape), (std::vector<POINT>{{1073741824, -1073741824}, {0, 0}}));
  }
  {
    FOPtr<CFODrawShape> shape = ExtremeShape();
    // The anchor is set one short of each end, so the offset of INT_MAX, INT_MIN overshoots both
    // ends by almost the whole range.
    shape->SetAnchorPoint(CPoint(INT_MAX - 1, INT_MIN + 1));
    EXPECT_TRUE(shape->OffsetAnchorPoint(INT_MAX, INT_MIN));
    EXPECT_EQ(shape->GetAnchorPoint(), CPoint(INT_MAX, INT_MIN));
  }
}

TEST(CFODrawShape, DragFeedbackSaturatesAtExtremeCoordinates) {
  FOPtr<CFODrawShape> plain = ExtremeShape();
  FOPtr<CFODrawShape> rect(new CFORectShape);
  // The rectangle already touches both ends of the range, so the track move is checked on a
  // subclass whose points sit at the range's edge.
  static_cast<CFORectShape*>(rect.Get())->Create(CRect(INT_MAX - 10, INT_MIN, INT_MAX, INT_MIN + 10));
  for (CFODrawShape* shape : {plain.Get(), rect.Get()}) {
    // ResetTrack makes the track points match the stored points before the drag offset is applied.
    shape->ResetTrack();
    EXPECT_TRUE(shape->TrackOffsetPoint(0, INT_MAX, INT_MIN));
    EXPECT_EQ(TrackOf(*shape)[0], (POINT{INT_MAX, INT_MIN}));
  }
}

// Point moves and drag feedback of a shape holding one 10x10 child reach the child, saturated.
template <class Holder>
void ExpectHolderPointMovesSaturate(Holder* holder) {
  auto* child = new CFORectShape;
  child->Create(CRect(0, 0, 10, 10));
  holder->AddChild(child);
  // The second round starts from points that are already at the range's ends. It checks that
  // clamping holds on repeated moves and does not wrap around.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(holder->OffsetPoint(0, INT_MAX, INT_MIN));
    EXPECT_TRUE(holder->TrackOffsetPoint(0, INT_MAX, INT_MIN));
  }
  EXPECT_EQ(StoredOf(*child)[0], (POINT{INT_MAX, INT_MIN}));
  EXPECT_EQ(TrackOf(*child)[0], (POINT{INT_MAX, INT_MIN}));
}

TEST(CFOGroupShape, PointMovesReachChildrenWithoutOverflow) {
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  ExpectHolderPointMovesSaturate(group.Get());
}

TEST(CFOCompositeShape, PointMovesReachChildrenWithoutOverflow) {
  FOPtr<CFOCompositeShape> composite(new CFOCompositeShape);
  ExpectHolderPointMovesSaturate(composite.Get());
  // The composite's own drag feedback point is saturated as well.
  composite->ResetTrack();
  EXPECT_TRUE(composite->TrackOffsetPoint(0, INT_MAX, INT_MIN));
  EXPECT_EQ(TrackOf(*composite)[0], (POINT{INT_MAX, INT_MIN}));
}

// A move whose offset leaves the coordinate range (as from a damaged document) moves nothing.
TEST(CFOChildHolderShape, MoveToRectOutsideTheCoordinateRangeMovesNothing) {
  auto expectStays = [](auto* holder) {
    auto* child = new CFORectShape;
    // The child sits near INT_MIN. The target below lies near INT_MAX, about 4e9 away, which is
    // more than an int offset can hold.
    const CRect far(-2000000000, -2000000000, -1999999990, -1999999990);
    child->Create(far);
    holder->AddChild(child);
    holder->MoveToRect(CRect(2000000000, 2000000000, 2000000010, 2000000010));
    EXPECT_EQ(holder->GetBoundRect(), far);
    EXPECT_EQ(child->GetBoundRect(), far);
    // Within the range the same holder still moves.
    holder->MoveToRect(CRect(0, 0, 20, 20));
    EXPECT_EQ(holder->GetBoundRect(), CRect(0, 0, 20, 20));
  };
  FOPtr<CFOGroupShape> group(new CFOGroupShape);
  expectStays(group.Get());
  FOPtr<CFOCompositeShape> composite(new CFOCompositeShape);
  expectStays(composite.Get());
}

// A shape with ports refuses a move whose spans or offset leave the coordinate range (a damaged
// document's shape, or a fit to text of one) and stays where it was; in range it still moves.
TEST(CFODrawPortsShape, MoveToRectOutsideTheCoordinateRangeMovesNothing) {
  // Trace: CRect(INT_MIN, 0, INT_MAX, 10) has a width of 2^32 - 1, and the span of -2e9 to 2e9 is
  // 4e9. Both are beyond int, and so is the offset of 4e9 in the last case.
  struct Case {
    const char* what;
    CRect from, to;
  } cases[] = {
      {"target wider than the range", CRect(0, 0, 10, 10), CRect(INT_MIN, 0, INT_MAX, 10)},
      {"target higher than the range", CRect(0, 0, 10, 10), CRect(0, -2000000000, 10, 2000000000)},
      {"shape wider than the range", CRect(-2000000000, 0, 2000000000, 10), CRect(0, 0, 10, 10)},
      {"offset beyond the range", CRect(-2000000000, -2000000000, -1999999990, -1999999990),
       CRect(2000000000, 2000000000, 2000000010, 2000000010)},
  };
  for (const Case& c : cases) {
    FOPtr<CFORectShape> shape(new CFORectShape);
    shape->Create(c.from);
    shape->MoveToRect(c.to);
    EXPECT_EQ(shape->GetBoundRect(), c.from) << c.what;
  }
  FOPtr<CFORectShape> shape(new CFORectShape);
  shape->Create(CRect(-2000000000, 0, -1999999990, 10));
  // The shape starts at x = -2e9, but the target offset is in range, so the move is taken. The
  // size also changes from 10x10 to 20x40.
  shape->MoveToRect(CRect(100, 100, 120, 140));
  EXPECT_EQ(shape->GetBoundRect(), CRect(100, 100, 120, 140));
}
