/*
 * Checks how CFOArea splits point lists into CFOSmallArea pieces and hit-tests them. A two-point
 * piece is a band around its segment within a tolerance, a longer piece is a polygon tested by
 * crossings, and the area is hit when any piece is hit. The tests also pin piece counts per list
 * kind, Bezier flattening, how bound rectangles join, and appending and copying. The two helpers
 * copy a piece's points into a vector and compare lists point by point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "canvas/shapes/CFOArea.h"

namespace {

std::vector<POINT> PiecePoints(const CFOSmallArea& piece) {
  return std::vector<POINT>(piece.GetPoints(), piece.GetPoints() + piece.GetCount());
}

bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

}  // namespace

// Tolerance 8 around y = 10 makes an uneven band. y = 2 (8 above) is in while y = 18 (8 below) is
// out, and x must stay within the segment's ends, 0 to 100.
TEST(CFOArea, SegmentBandEdgesWithToleranceEight) {
  const POINT segment[2] = {{0, 10}, {100, 10}};
  const CFOSmallArea piece(segment, 2);
  const struct {
    int x, y;
    bool inside;
  } cases[] = {
      {50, 10, true},   {50, 17, true},  {50, 18, false},  {50, 19, false}, {50, 2, true},  {50, 1, false},
      {105, 10, false}, {-3, 10, false}, {0, 2, true},     {100, 2, true},  {1, 10, true},  {99, 10, true},
      {99, 17, true},   {1, 17, true},
  };
  for (const auto& c : cases) EXPECT_EQ(FOPtInSmallArea(piece, c.x, c.y, 8) != FALSE, c.inside) << c.x << "," << c.y;
}

// The vertical band takes x = 3 and x = 17 but not x = 19, nor a y beyond the segment's end. The
// diagonal checks distance from the line, not just its bounding rectangle.
TEST(CFOArea, SlantedAndVerticalSegmentBands) {
  const POINT vertical[2] = {{10, 0}, {10, 100}};
  const CFOSmallArea v(vertical, 2);
  EXPECT_TRUE(FOPtInSmallArea(v, 17, 50, 8));
  EXPECT_TRUE(FOPtInSmallArea(v, 3, 50, 8));
  EXPECT_FALSE(FOPtInSmallArea(v, 19, 50, 8));
  EXPECT_FALSE(FOPtInSmallArea(v, 10, 105, 8));

  const POINT diagonal[2] = {{0, 0}, {100, 100}};
  const CFOSmallArea d(diagonal, 2);
  EXPECT_TRUE(FOPtInSmallArea(d, 50, 55, 8));   // 3.5 units off the line
  EXPECT_FALSE(FOPtInSmallArea(d, 50, 62, 8));  // 8.5 units off
  EXPECT_FALSE(FOPtInSmallArea(d, 90, 10, 8));  // inside the rectangle, far from the line
}

TEST(CFOArea, PolygonPieceIsTestedByCrossings) {
  const POINT square[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  CFOArea area;
  area.CreateFromPolygon(square, 4);
  ASSERT_EQ(area.GetCount(), 1);
  EXPECT_TRUE(area.PtInArea(50, 50, 8));
  EXPECT_TRUE(area.PtInArea(0, 0, 8));
  EXPECT_FALSE(area.PtInArea(101, 50, 8));
  EXPECT_FALSE(area.PtInArea(100, 50, 8));  // the piece's rectangle excludes its right edge
  EXPECT_EQ(area.GetBoundRect(), CRect(0, 0, 100, 100));
}

// Each row is kind, point count and expected pieces. Kind 0 gives one piece per consecutive pair
// (1, 2 and 3 points give 0, 1 and 2 pieces), and kinds 4 and -1 give no pieces.
TEST(CFOArea, KindsOfPointLists) {
  const POINT pts[3] = {{0, 0}, {10, 0}, {10, 10}};
  const struct {
    int kind, count, pieces;
  } cases[] = {{0, 1, 0}, {0, 2, 1}, {0, 3, 2}, {1, 2, 2}, {1, 3, 1}, {2, 3, 2}, {3, 3, 1}, {4, 3, 0}, {-1, 3, 0}};
  for (const auto& c : cases) {
    CFOArea area;
    area.CreateFromPoints(pts, c.count, c.kind);
    EXPECT_EQ(area.GetCount(), c.pieces) << c.kind << "/" << c.count;
  }
  // A single point makes no piece, so the bound stays the empty rectangle and nothing is hit.
  CFOArea single;
  single.CreateFromPoints(pts, 1, CFOArea::kPolyline);
  EXPECT_EQ(single.GetBoundRect(), CRect(0, 0, 0, 0));
  EXPECT_FALSE(single.PtInArea(0, 0, 8));

  // A two-point polygon is stored as two pieces with the same points.
  CFOArea twoPoint;
  twoPoint.CreateFromPolygon(pts, 2);
  EXPECT_TRUE(SamePoints(PiecePoints(twoPoint.GetAt(0)), PiecePoints(twoPoint.GetAt(1))));
}

TEST(CFOArea, BezierFlattening) {
  // Four collinear control points: the first point, the curve's midpoint and the last point.
  const POINT line[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
  CFOArea open;
  open.CreateFromPoints(line, 4, CFOArea::kBezier);
  ASSERT_EQ(open.GetCount(), 2);
  // The split point is B(1/2). For collinear x values 0, 10, 20 and 30 that is (0 + 3·10 + 3·20 +
  // 30) / 8 = 15.
  EXPECT_TRUE(SamePoints(PiecePoints(open.GetAt(0)), {{0, 0}, {15, 0}}));
  EXPECT_TRUE(SamePoints(PiecePoints(open.GetAt(1)), {{15, 0}, {30, 0}}));

  // A real curve: halving stops at eighths of the parameter here (the points of B(k/8), truncated),
  // and the closed form keeps them all in one piece.
  const POINT arc[4] = {{0, 0}, {0, 40}, {40, 40}, {40, 0}};
  CFOArea closed;
  closed.CreateFromPoints(arc, 4, CFOArea::kClosedBezier);
  ASSERT_EQ(closed.GetCount(), 1);
  const std::vector<POINT> flat = PiecePoints(closed.GetAt(0));
  // For example, at k = 4: x = (3·40 + 40) / 8 = 20 and y = (3·40 + 3·40) / 8 = 30, giving (20,
  // 30).
  const std::vector<POINT> expected = {{0, 0},   {1, 13},  {6, 22},  {12, 28}, {20, 30},
                                       {27, 28}, {33, 22}, {38, 13}, {40, 0}};
  EXPECT_TRUE(SamePoints(flat, expected)) << flat.size();

  // Points after the last full segment are ignored; a second segment continues the chain.
  const POINT chain[8] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {99, 99}};
  CFOArea chained;
  chained.CreateFromPoints(chain, 8, CFOArea::kBezier);
  // Points 0 to 3 and 3 to 6 form two segments, each split into two pieces. The eighth point (99,
  // 99) stays out of the pieces and out of the bound.
  EXPECT_EQ(chained.GetCount(), 4);
  EXPECT_EQ(chained.GetBoundRect(), CRect(0, 0, 60, 0));
}

// An all-zero rectangle is skipped on either side of the union, while a zero-size rectangle
// elsewhere, such as (7, 1), still stretches the result.
TEST(CFOArea, UnionAndAppendRules) {
  EXPECT_EQ(CRect(FOAreaUnionRect({0, 0, 0, 0}, {5, 5, 5, 20})), CRect(5, 5, 5, 20));
  EXPECT_EQ(CRect(FOAreaUnionRect({5, 5, 5, 20}, {0, 0, 0, 0})), CRect(5, 5, 5, 20));
  EXPECT_EQ(CRect(FOAreaUnionRect({5, 5, 5, 20}, {7, 1, 7, 1})), CRect(5, 1, 7, 20));

  const POINT seg[2] = {{1, 1}, {4, 8}};
  CFOArea area;
  area.CreateFromPoints(seg, 2, CFOArea::kPolyline);
  CFOArea empty;
  area.Append(empty);
  EXPECT_EQ(area.GetCount(), 1);
  EXPECT_EQ(area.GetBoundRect(), CRect(1, 1, 4, 8));
  // Appending the area to itself doubles its pieces, from 1 to 2.
  area.Append(area);
  EXPECT_EQ(area.GetCount(), 2);

  // The copy owns its own pieces, so emptying it leaves the source's two pieces.
  CFOArea copy(area);
  EXPECT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(copy.GetBoundRect(), CRect(1, 1, 4, 8));
  copy.RemoveAll();
  EXPECT_EQ(copy.GetCount(), 0);
  EXPECT_EQ(area.GetCount(), 2);
}

// Indexes 2 and -1 fall outside the two points and read as (0, 0). PtInBound with the reversed
// rectangle (10, 10, 0, 0) takes (9, 9) but not x = 10.
TEST(CFOArea, PieceAccessorsOutsideTheRange) {
  const POINT pts[2] = {{3, 4}, {5, 6}};
  const CFOSmallArea piece(pts, 2);
  EXPECT_EQ(piece.GetPoint(2).x, 0);
  EXPECT_EQ(piece.GetPoint(-1).y, 0);
  EXPECT_EQ(piece.GetPoint(1).y, 6);
  EXPECT_TRUE(CFOSmallArea::PtInBound({9, 9}, {10, 10, 0, 0}));
  EXPECT_FALSE(CFOSmallArea::PtInBound({10, 5}, {10, 10, 0, 0}));
}

TEST(CFOArea, PolylinePiecesShareTheirPointsAndMatchSingleSegments) {
  // A zigzag with a repeated point, a stroke through the origin and an appended polygon: every probe
  // of the grid hits the area exactly when it hits one of the pieces taken one by one.
  const POINT zigzag[6] = {{0, 0}, {0, 0}, {40, 30}, {40, 30}, {80, -10}, {120, 60}};
  const POINT square[4] = {{150, 0}, {190, 0}, {190, 40}, {150, 40}};
  CFOArea area;
  area.CreateFromPoints(zigzag, 6, CFOArea::kPolyline);
  CFOArea polygon;
  polygon.CreateFromPolygon(square, 4);
  area.Append(polygon);
  // Five pieces come from the six zigzag points, the repeated points giving zero-length pieces,
  // plus one piece for the square.
  ASSERT_EQ(area.GetCount(), 6);
  EXPECT_TRUE(SamePoints(PiecePoints(area.GetAt(2)), {{40, 30}, {40, 30}}));
  EXPECT_TRUE(SamePoints(PiecePoints(area.GetAt(4)), {{80, -10}, {120, 60}}));
  EXPECT_TRUE(SamePoints(PiecePoints(area.GetAt(5)), {{150, 0}, {190, 0}, {190, 40}, {150, 40}}));
  EXPECT_EQ(area.GetAt(6).GetCount(), 0);
  EXPECT_EQ(area.GetAt(-1).GetCount(), 0);
  EXPECT_EQ(area.GetBoundRect(), CRect(0, -10, 190, 60));

  std::vector<CFOSmallArea> pieces;
  for (int i = 0; i < 5; ++i) pieces.emplace_back(zigzag + i, 2);
  pieces.emplace_back(square, 4);
  // The grid steps by 3 from (-15, -25) to (200, 75). Requiring more than 100 hits keeps the
  // comparison from passing on an area that hits nothing.
  for (int tolerance : {0, 1, 8}) {
    int hits = 0;
    for (int y = -25; y <= 75; y += 3) {
      for (int x = -15; x <= 200; x += 3) {
        bool expected = false;
        for (const CFOSmallArea& piece : pieces) expected = expected || FOPtInSmallArea(piece, x, y, tolerance);
        ASSERT_EQ(area.PtInArea(x, y, tolerance) != FALSE, expected) << x << "," << y << " tolerance " << tolerance;
        hits += expected;
      }
    }
    EXPECT_GT(hits, 100) << tolerance;
  }
}

// Three origin points give two zero-length pieces whose bound is the all-zero rectangle, which the
// later union then skips.
TEST(CFOArea, StrokeAtTheOriginOnlyHasAnEmptyBound) {
  const POINT origin[3] = {{0, 0}, {0, 0}, {0, 0}};
  CFOArea area;
  area.CreateFromPoints(origin, 3, CFOArea::kPolyline);
  EXPECT_EQ(area.GetCount(), 2);
  EXPECT_EQ(area.GetBoundRect(), CRect(0, 0, 0, 0));
  const POINT far[2] = {{-7, 9}, {-3, 12}};
  CFOArea other;
  other.CreateFromPoints(far, 2, CFOArea::kPolyline);
  area.Append(other);
  EXPECT_EQ(area.GetBoundRect(), CRect(-7, 9, -3, 12));  // the origin's empty rectangle takes no part
}
