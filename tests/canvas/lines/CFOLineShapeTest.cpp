/*
 * Tests for straight lines and free-hand strokes: their property defaults, the line-end objects
 * sized from the line width, the null-pen flag, orthogonal routing, point moves through the
 * tracking copy, hit areas, drawing and archive records. Helpers in the anonymous namespace build
 * a shape from a point list, read and write properties through CFOPropertyValue, and load a shape
 * back from bytes. Drawing tests compare a canvas the shape painted with one drawn by direct GDI
 * calls. Storage tests compare bytes exactly, so a changed field order in a record breaks them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "canvas/shapes/CFOArrowObjects.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOLineShape.h"
#include "canvas/shapes/CFOPointArray.h"
#include "canvas/shapes/FOPtr.h"
#include "tests/canvas/lines/LinesCanvas.h"
#include "tests/canvas/support/CanvasTestSupport.h"

using canvas_test::Bytes;
using canvas_test::Expect;
using canvas_test::LoadBytes;
using canvas_test::StoreBytes;

namespace {

constexpr COLORREF kLineRed = RGB(255, 0, 0);
// Untouched canvas pixels compare equal to this colour in the drawing tests, so it marks where
// nothing was painted.
constexpr COLORREF kLineWhite = RGB(255, 255, 255);

class CFOLineShapeTest : public testing::Test {
 protected:
  // Resets the global default properties before each test, because new shapes take their starting
  // values from them; expectations such as the default line-end width of 5 depend on it.
  void SetUp() override { FOSetDefaultProperties(0, 0, 0, 1, 0, 0, 1, 0, FALSE, 0, 0); }
};

template <class Shape>
FOPtr<Shape> LineMakeShape(std::vector<POINT> points) {
  FOPtr<Shape> shape(new Shape);
  CFOPointArray array;
  for (const POINT& p : points) array.Add(p);
  shape->SetPointArray(&array);
  return shape;
}

std::vector<POINT> LinePointsOf(CFODrawShape* shape) {
  // Snapshot of the shape's current point list, used to compare whole routes with one EXPECT_EQ.
  return std::vector<POINT>(shape->GetPointsData(), shape->GetPointsData() + shape->GetPointCount());
}

void LineSetInt(CFODrawShape* shape, int id, int v) {
  CFOPropertyValue value;
  value.m_nValue = v;
  // Both members are set so the same helper serves integer properties and BOOL switches such as
  // P_ID_NULL_PEN and P_ID_SHADOW.
  value.m_bValue = v;
  value.m_nType = CFOPropertyValue::TypeInt;
  shape->SetPropValue(id, value);
}

void LineSetColor(CFODrawShape* shape, int id, COLORREF c) {
  CFOPropertyValue value;
  value.m_crValue = c;
  value.m_nType = CFOPropertyValue::TypeColor;
  shape->SetPropValue(id, value);
}

int LineGetInt(CFODrawShape* shape, int id) {
  CFOPropertyValue value;
  shape->GetPropValue(value, id);
  return value.m_nValue;
}

BOOL LineGetBool(CFODrawShape* shape, int id) {
  CFOPropertyValue value;
  shape->GetPropValue(value, id);
  // Reads m_bValue rather than m_nValue, matching how LineSetInt fills both.
  return value.m_bValue;
}

CFODrawShape* LineReadShape(const Bytes& bytes) {
  CFODrawShape* shape = nullptr;
  // The caller owns the returned shape and wraps it in FOPtr; it stays nullptr if the lambda never
  // assigns it.
  LoadBytes(bytes, [&](CArchive& ar) { ar >> shape; });
  return shape;
}

bool LineLoadFails(const Bytes& bytes) {
  try {
    FOPtr<CFODrawShape> shape(LineReadShape(bytes));
  } catch (CArchiveException* e) {
    // MFC exceptions thrown by pointer are released with Delete rather than delete.
    e->Delete();
    return true;
  }
  // A load that succeeds returns false; the shape read is freed when the FOPtr leaves the try
  // block.
  return false;
}

}  // namespace

TEST_F(CFOLineShapeTest, NewLineAndStrokeCarryTheirTypeAndSwitches) {
  FOPtr<CFOLineShape> line(new CFOLineShape);
  FOPtr<CFOFreeLineShape> stroke(new CFOFreeLineShape);
  EXPECT_EQ(LineGetInt(line.Get(), P_ID_TYPE), 24);
  EXPECT_EQ(LineGetInt(stroke.Get(), P_ID_TYPE), 37);
  // Both classes are run through the same checks via their shared base, so the defaults must match
  // for line and stroke.
  for (CFOLineShapeBase* shape : {static_cast<CFOLineShapeBase*>(line.Get()), static_cast<CFOLineShapeBase*>(stroke.Get())}) {
    EXPECT_TRUE(shape->CanTransform());
    EXPECT_FALSE(shape->IsFillOn());
    EXPECT_TRUE(shape->IsShadowOn());
    EXPECT_FALSE(shape->IsOrthogonalLine());
    EXPECT_EQ(shape->GetStartArrowObject(), nullptr);
    EXPECT_EQ(shape->GetEndArrowObject(), nullptr);
    EXPECT_EQ(LineGetInt(shape, P_ID_START_ARROW_WIDTH), 5);
    EXPECT_EQ(LineGetInt(shape, P_ID_END_ARROW_LENGTH), 6);
  }
  // Point editing is the one switch in which the two classes differ.
  EXPECT_FALSE(line->IsPointEditing());
  EXPECT_TRUE(stroke->IsPointEditing());
}

TEST_F(CFOLineShapeTest, LineEndsFollowTheLineWidthAndColour) {
  auto line = LineMakeShape<CFOLineShape>({{0, 0}, {100, 0}});
  LineSetInt(line.Get(), P_ID_START_ARROW, 13);
  LineSetInt(line.Get(), P_ID_END_ARROW, 3);
  LineSetColor(line.Get(), P_ID_LINE_COLOR, kLineRed);
  LineSetColor(line.Get(), P_ID_FILL_COLOR, RGB(1, 2, 3));
  struct Case {
    int lineWidth, width, length;
  };
  // The cases show width = line width + 5 and length = 2 * line width + 6, e.g. line width 4 gives
  // 9 and 14; both ends follow the same rule whatever their type.
  for (const Case& c : {Case{1, 6, 8}, Case{2, 7, 10}, Case{4, 9, 14}, Case{8, 13, 22}}) {
    LineSetInt(line.Get(), P_ID_LINE_WIDTH, c.lineWidth);
    // Property changes reach the line-end objects only after UpdateFromProperties, so it runs
    // inside the loop for each width.
    line->UpdateFromProperties();
    for (CFOBaseEndObject* end : {line->GetStartArrowObject(), line->GetEndArrowObject()}) {
      ASSERT_NE(end, nullptr);
      EXPECT_EQ(end->GetWidth(), c.width);
      EXPECT_EQ(end->GetLength(), c.length);
      EXPECT_EQ(end->GetLineColor(), kLineRed);
      EXPECT_EQ(end->GetLineWidth(), c.lineWidth);
      EXPECT_EQ(end->GetBkColor(), RGB(1, 2, 3));
    }
  }
  // Type 13 yields a flag-shaped end and type 3 a solid arrow.
  EXPECT_TRUE(line->GetStartArrowObject()->IsKindOf(RUNTIME_CLASS(CFOSolidFlagArrowObject)));
  EXPECT_TRUE(line->GetEndArrowObject()->IsKindOf(RUNTIME_CLASS(CFOSolidArrowObject)));
}

TEST_F(CFOLineShapeTest, NoLineFlagFollowsWidthOnlyForSolidPens) {
  struct Case {
    int penStyle;
    int width;
    BOOL before;
    BOOL after;
  };
  // With pen style 0 the flag follows the width: width 0 sets it, width 2 clears it. With style 1
  // the stored flag is kept as it was, FALSE or TRUE.
  for (const Case& c : {Case{0, 0, FALSE, TRUE}, Case{0, 2, TRUE, FALSE}, Case{1, 0, FALSE, FALSE}, Case{1, 0, TRUE, TRUE}}) {
    FOPtr<CFOLineShape> line(new CFOLineShape);
    LineSetInt(line.Get(), P_ID_PEN_STYLE, c.penStyle);
    LineSetInt(line.Get(), P_ID_LINE_WIDTH, c.width);
    LineSetInt(line.Get(), P_ID_NULL_PEN, c.before);
    line->UpdateFromProperties();
    EXPECT_EQ(LineGetBool(line.Get(), P_ID_NULL_PEN), c.after) << c.penStyle << " " << c.width;
  }
}

TEST_F(CFOLineShapeTest, UnknownTypeKeepsTheNumberWithoutObject) {
  FOPtr<CFOLineShape> line(new CFOLineShape);
  // A type number with no matching class is still stored, but no object is created for it.
  line->SetStartArrow(40);
  EXPECT_EQ(LineGetInt(line.Get(), P_ID_START_ARROW), 40);
  EXPECT_EQ(line->GetStartArrowObject(), nullptr);
  // Clearing the object also resets the stored type to 0, so number and object never disagree
  // after that call.
  line->SetStartArrowObject(nullptr);
  EXPECT_EQ(LineGetInt(line.Get(), P_ID_START_ARROW), 0);
  line->SetEndArrow(7);
  // Type 7 maps to the right-triangle arrow class.
  EXPECT_TRUE(line->GetEndArrowObject()->IsKindOf(RUNTIME_CLASS(CFOSolidRTriArrowObject)));
  line->RemoveEndArrowObject();
  EXPECT_EQ(line->GetEndArrowObject(), nullptr);
  EXPECT_EQ(LineGetInt(line.Get(), P_ID_END_ARROW), 0);
}

TEST_F(CFOLineShapeTest, CopyKeepsTheLookOfItsLineEnds) {
  for (bool freeLine : {false, true}) {
    FOPtr<CFOLineShapeBase> line(freeLine ? static_cast<CFOLineShapeBase*>(new CFOFreeLineShape) : new CFOLineShape);
    POINT points[2] = {{0, 0}, {100, 0}};
    // The qualified call uses the CFODrawShape version and not any override in the line classes,
    // so the points are taken as given.
    line->CFODrawShape::SetPoints(points, 2);
    LineSetInt(line.Get(), P_ID_END_ARROW, 3);
    LineSetInt(line.Get(), P_ID_LINE_WIDTH, 4);
    LineSetColor(line.Get(), P_ID_LINE_COLOR, kLineRed);
    line->UpdateFromProperties();
    line->SetOrthogonalLine(TRUE);
    FOPtr<CFODrawShape> copy(line->Copy());
    auto* copied = static_cast<CFOLineShapeBase*>(copy.Get());
    EXPECT_EQ(copy->GetRuntimeClass(), line->GetRuntimeClass());
    EXPECT_TRUE(copied->IsOrthogonalLine());
    ASSERT_NE(copied->GetEndArrowObject(), nullptr);
    // The copy owns its own line-end object rather than sharing the pointer with the original.
    EXPECT_NE(copied->GetEndArrowObject(), line->GetEndArrowObject());
    // Line width 4 gives 9 and 14 by the same rule as the sizing test.
    EXPECT_EQ(copied->GetEndArrowObject()->GetWidth(), 9);
    EXPECT_EQ(copied->GetEndArrowObject()->GetLength(), 14);
    EXPECT_EQ(copied->GetEndArrowObject()->GetLineColor(), kLineRed);
    EXPECT_EQ(copied->GetEndArrowObject()->GetLineWidth(), 4);
    // Byte-equal records show the copy kept every stored field, not only those checked above.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(copy.Get()); }),
              StoreBytes([&](CArchive& ar) { ar.WriteObject(line.Get()); }));
  }
}

TEST_F(CFOLineShapeTest, SidePointsOfARectangle) {
  FOPtr<CFOLineShape> line(new CFOLineShape);
  const CRect r(0, 0, 101, 51);
  // Codes 0 to 7 walk clockwise from the top-left corner through corners and side midpoints; 8 and
  // -1 give the centre. Midpoints use integer halves: (0 + 101) / 2 = 50 and (0 + 51) / 2 = 25.
  const POINT expected[] = {{0, 0}, {50, 0}, {101, 0}, {101, 25}, {101, 51}, {50, 51}, {0, 51}, {0, 25}, {50, 25}, {50, 25}};
  const int codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
  for (int i = 0; i < 10; ++i) {
    const CPoint p = line->GetSidePoint(r, codes[i]);
    EXPECT_EQ(p.x, expected[i].x) << codes[i];
    EXPECT_EQ(p.y, expected[i].y) << codes[i];
  }
  // Integer division truncates toward zero, so the centre of -3..0 is -3 / 2 = -1, not -2.
  EXPECT_EQ(line->GetSidePoint(CRect(-3, -3, 0, 0), 8), CPoint(-1, -1));
}

TEST_F(CFOLineShapeTest, OrthogonalSegments) {
  EXPECT_TRUE(LineMakeShape<CFOLineShape>({{0, 0}, {0, 10}, {5, 10}})->HasOrthogonalSegments());
  EXPECT_FALSE(LineMakeShape<CFOLineShape>({{0, 0}, {3, 4}})->HasOrthogonalSegments());
  // A single point has no segment that breaks the rule, so it counts as orthogonal.
  EXPECT_TRUE(LineMakeShape<CFOLineShape>({{7, 7}})->HasOrthogonalSegments());
}

TEST_F(CFOLineShapeTest, MakeOrthogonalRoutesBetweenFirstAndLast) {
  struct Case {
    std::vector<POINT> in, out;
  };
  // Only the first and last points matter; inner points are dropped. When the horizontal span is
  // the larger the route bends at the middle x, e.g. 0..100 bends at x 50; when the vertical span
  // is larger, as in 0..90, it bends at y 45. Equal spans of 1 give a single corner at (1, 0), and
  // an already straight or zero-length pair keeps its two points.
  const Case cases[] = {
      {{{0, 0}, {30, 40}, {100, 50}}, {{0, 0}, {50, 0}, {50, 50}, {100, 50}}},
      {{{100, 50}, {0, 0}}, {{100, 50}, {50, 50}, {50, 0}, {0, 0}}},
      {{{0, 0}, {100, 0}}, {{0, 0}, {100, 0}}},
      {{{0, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}},
      {{{0, 0}, {20, 90}}, {{0, 0}, {0, 45}, {20, 45}, {20, 90}}},
      {{{5, 5}, {5, 5}}, {{5, 5}, {5, 5}}},
  };
  for (const Case& c : cases) {
    auto line = LineMakeShape<CFOLineShape>(c.in);
    line->MakeOrthogonal();
    EXPECT_EQ(LinePointsOf(line.Get()), c.out);
  }
  // An orthogonal line reroutes the points it is given.
  FOPtr<CFOLineShape> line(new CFOLineShape);
  line->SetOrthogonalLine(TRUE);
  POINT points[3] = {{0, 0}, {30, 40}, {100, 50}};
  // With the orthogonal switch on, SetPoints itself reroutes, giving the same result as
  // MakeOrthogonal on these points.
  line->SetPoints(points, 3);
  EXPECT_EQ(LinePointsOf(line.Get()), (std::vector<POINT>{{0, 0}, {50, 0}, {50, 50}, {100, 50}}));
}

TEST_F(CFOLineShapeTest, OrthogonalPointMovesDragTheirNeighbours) {
  struct Case {
    int index, dx, dy;
    std::vector<POINT> out;
  };
  const std::vector<POINT> start{{0, 0}, {0, 50}, {100, 50}, {100, 100}};
  // Moving an inner point shifts its whole segment along the perpendicular only, so index 1 or 2
  // moved by (10, 10) lifts both to y 60 and ignores dx. An end point moves freely and drags the
  // coordinate its neighbour shares, e.g. index 0 to (7, 3) moves point 1 to x 7.
  const Case cases[] = {
      {1, 10, 10, {{0, 0}, {0, 60}, {100, 60}, {100, 100}}},
      {2, 10, 10, {{0, 0}, {0, 60}, {100, 60}, {100, 100}}},
      {0, 7, 3, {{7, 3}, {7, 50}, {100, 50}, {100, 100}}},
      {3, 4, 6, {{0, 0}, {0, 50}, {104, 50}, {104, 106}}},
  };
  for (const Case& c : cases) {
    auto line = LineMakeShape<CFOLineShape>(start);
    line->SetOrthogonalLine(TRUE);
    EXPECT_TRUE(line->OffsetPoint(c.index, c.dx, c.dy));
    EXPECT_EQ(LinePointsOf(line.Get()), c.out) << c.index;
  }
  auto plain = LineMakeShape<CFOLineShape>(start);
  EXPECT_TRUE(plain->OffsetPoint(1, 10, 10));
  // Without the switch only the named point moves, by both dx and dy.
  EXPECT_EQ(LinePointsOf(plain.Get()), (std::vector<POINT>{{0, 0}, {10, 60}, {100, 50}, {100, 100}}));
  // Indices outside 0..count-1 return FALSE and leave the points unchanged.
  EXPECT_FALSE(plain->OffsetPoint(4, 1, 1));
  EXPECT_FALSE(plain->OffsetPoint(-1, 1, 1));
  EXPECT_EQ(LinePointsOf(plain.Get()), (std::vector<POINT>{{0, 0}, {10, 60}, {100, 50}, {100, 100}}));
}

TEST_F(CFOLineShapeTest, PointMovesThroughTheMatrixAndOnTheTrackingCopy) {
  auto line = LineMakeShape<CFOLineShape>({{0, 0}, {0, 50}, {100, 50}, {100, 100}});
  line->SetOrthogonalLine(TRUE);
  // The move of (10, 20) is held apart from the stored points, as the last checks show: reported
  // points include it, stored ones do not.
  line->Move(10, 20);
  line->ResetTrack();
  // Tracking edits only the tracking copy; the shape's own points stay at y 70 until OffsetPoint
  // is called.
  EXPECT_TRUE(line->TrackOffsetPoint(1, 10, 10));
  CFOPointArray track;
  line->GetTrackPoints(track);
  const std::vector<POINT> tracked(track.GetData(), track.GetData() + track.GetSize());
  EXPECT_EQ(tracked, (std::vector<POINT>{{10, 20}, {10, 80}, {110, 80}, {110, 120}}));
  EXPECT_EQ(LinePointsOf(line.Get()), (std::vector<POINT>{{10, 20}, {10, 70}, {110, 70}, {110, 120}}));
  EXPECT_FALSE(line->TrackOffsetPoint(4, 1, 1));
  EXPECT_TRUE(line->OffsetPoint(1, 10, 10));
  // The same offset applied for real gives the exact route the tracking copy showed.
  EXPECT_EQ(LinePointsOf(line.Get()), tracked);
  // Stored point 1 is (0, 60): the drag applied without the (10, 20) move.
  EXPECT_EQ(line->GetStoredPoints()[1].x, 0);
  EXPECT_EQ(line->GetStoredPoints()[1].y, 60);
}

TEST_F(CFOLineShapeTest, CreateGivesTwoPointsOrFourCorners) {
  FOPtr<CFOLineShape> line(new CFOLineShape);
  line->Create(CRect(0, 0, 200, 200), u"Caption");
  // A line takes the top-left and bottom-right corners of the rectangle.
  EXPECT_EQ(LinePointsOf(line.Get()), (std::vector<POINT>{{0, 0}, {200, 200}}));
  EXPECT_EQ(line->GetCaption(), CString(u"Caption"));
  FOPtr<CFOFreeLineShape> stroke(new CFOFreeLineShape);
  stroke->Create(CRect(0, 0, 200, 200));
  EXPECT_EQ(LinePointsOf(stroke.Get()), (std::vector<POINT>{{0, 0}, {200, 0}, {200, 200}, {0, 200}}));
  // An open chain of three sides: the left side is no part of the area.
  EXPECT_EQ(stroke->GetArea()->GetCount(), 3);
  // The stroke's point order runs from the top-left corner clockwise to the bottom-left corner, so
  // no piece joins (0, 200) back to (0, 0).
  EXPECT_FALSE(stroke->GetArea()->PtInArea(0, 100, 2));
  EXPECT_TRUE(stroke->GetArea()->PtInArea(200, 100, 2));
}

TEST_F(CFOLineShapeTest, StrokeBecomesOrthogonalWhenItsSegmentsAre) {
  // A stroke whose every segment is horizontal or vertical turns the orthogonal switch on by
  // itself.
  EXPECT_TRUE(LineMakeShape<CFOFreeLineShape>({{10, 10}, {11, 10}, {11, 11}, {12, 11}})->IsOrthogonalLine());
  EXPECT_FALSE(LineMakeShape<CFOFreeLineShape>({{10, 10}, {11, 11}})->IsOrthogonalLine());
  auto stroke = LineMakeShape<CFOFreeLineShape>({{0, 0}, {0, 10}});
  CFOPointArray again;
  for (POINT p : {POINT{0, 0}, POINT{30, 40}, POINT{100, 50}}) again.Add(p);
  // Once orthogonal, the stroke reroutes a new point array between its first and last points.
  stroke->SetPointArray(&again);
  EXPECT_EQ(LinePointsOf(stroke.Get()), (std::vector<POINT>{{0, 0}, {50, 0}, {50, 50}, {100, 50}}));
}

TEST_F(CFOLineShapeTest, HandlesArePointsForLinesAndTheBoxForStrokes) {
  auto line = LineMakeShape<CFOLineShape>({{0, 0}, {40, 10}, {80, 0}});
  CFOPointArray handles;
  line->GetHandlePoints(handles);
  // A line's handles are exactly its points.
  EXPECT_EQ(std::vector<POINT>(handles.GetData(), handles.GetData() + handles.GetSize()), LinePointsOf(line.Get()));
  auto stroke = LineMakeShape<CFOFreeLineShape>({{0, 0}, {40, 10}, {80, 0}});
  stroke->GetHandlePoints(handles);
  // A stroke gives 8 handles whatever its point count; here it has 3 points.
  EXPECT_EQ(handles.GetSize(), 8);
}

TEST_F(CFOLineShapeTest, AreaIsTheSegmentsAndTheLineEndPolygons) {
  // The line runs along y 50; type 5 adds a closed head at its far end.
  auto line = LineMakeShape<CFOLineShape>({{10, 50}, {110, 50}});
  LineSetInt(line.Get(), P_ID_END_ARROW, 5);
  line->UpdateFromProperties();
  line->UpdateArea();
  const CFOArea* area = line->GetArea();
  // One piece for the segment and one for the head polygon.
  EXPECT_EQ(area->GetCount(), 2);
  // With tolerance 8, a point 3 away from the line hits and one 8 away misses.
  EXPECT_TRUE(area->PtInArea(60, 53, 8));
  EXPECT_FALSE(area->PtInArea(60, 58, 8));
  // The head (110, 50), (102, 56), (102, 44) is hit inside, beyond the segment's band.
  EXPECT_TRUE(area->PtInArea(104, 53, 0));
  EXPECT_FALSE(area->PtInArea(96, 53, 0));
  // The bound rectangle grows to the head's width: 50 - 6 and 50 + 6.
  EXPECT_EQ(line->GetBoundRect().top, 44);
  EXPECT_EQ(line->GetBoundRect().bottom, 56);
  // A free-hand stroke of n points has n - 1 pieces.
  EXPECT_EQ(LineMakeShape<CFOFreeLineShape>({{0, 0}, {3, 1}, {6, 4}, {9, 9}, {12, 16}})->GetArea()->GetCount(), 4);
}

TEST_F(CFOLineShapeTest, DrawsPolylineAndHeadsWithTheirOwnPen) {
  auto line = LineMakeShape<CFOLineShape>({{10, 20}, {60, 20}, {60, 70}});
  LineSetInt(line.Get(), P_ID_START_ARROW, 1);
  LineSetInt(line.Get(), P_ID_END_ARROW, 5);
  LineSetColor(line.Get(), P_ID_LINE_COLOR, kLineRed);
  line->UpdateFromProperties();
  LinesCanvas drawn(100, 100), expected(100, 100);
  // The DC's own blue pen shows which parts use the pen the caller selected and which use the
  // shape's line colour.
  HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HGDIOBJ old = drawn.dc()->SelectObject(static_cast<HGDIOBJ>(blue));
  line->OnDrawShape(drawn.dc());
  drawn.dc()->SelectObject(old);

  // The line in the DC's pen; the heads (L = 8, W = 6) in the red pen and brush. The products of the
  // formula meet the near-zero cosine and sine of the axis directions and are cut toward zero.
  old = expected.dc()->SelectObject(static_cast<HGDIOBJ>(blue));
  const POINT chain[3] = {{10, 20}, {60, 20}, {60, 70}};
  expected.dc()->Polyline(chain, 3);
  HPEN red = CreatePen(PS_SOLID, 1, kLineRed);
  HBRUSH redBrush = CreateSolidBrush(kLineRed);
  expected.dc()->SelectObject(static_cast<HGDIOBJ>(red));
  HGDIOBJ oldBrush = expected.dc()->SelectObject(static_cast<HGDIOBJ>(redBrush));
  expected.dc()->MoveTo(10, 20);
  expected.dc()->LineTo(17, 14);
  expected.dc()->MoveTo(10, 20);
  expected.dc()->LineTo(18, 25);
  const POINT head[3] = {{60, 70}, {54, 62}, {65, 62}};
  expected.dc()->Polygon(head, 3);
  expected.dc()->SelectObject(old);
  expected.dc()->SelectObject(oldBrush);
  DeleteObject(blue);
  DeleteObject(red);
  DeleteObject(redBrush);
  // Pixel-equal snapshots mean the shape drew nothing beyond the expected polyline and heads.
  EXPECT_EQ(drawn.Snapshot(), expected.Snapshot());
  EXPECT_EQ(drawn.At(30, 20), RGB(0, 0, 255));
  EXPECT_EQ(drawn.At(60, 66), kLineRed);
}

TEST_F(CFOLineShapeTest, TrackingFeedbackTwiceLeavesNoTrace) {
  auto line = LineMakeShape<CFOLineShape>({{10, 20}, {60, 20}, {60, 70}});
  LineSetInt(line.Get(), P_ID_END_ARROW, 3);
  line->UpdateFromProperties();
  line->ResetTrack();
  line->TrackOffsetShape(5, 5);
  LinesCanvas canvas(100, 100);
  const auto before = canvas.Snapshot();
  // R2_NOTXORPEN sets each pixel to the inverse of pen XOR screen, so drawing the same figure
  // twice returns every pixel to its first value.
  canvas.dc()->SetROP2(R2_NOTXORPEN);
  line->OnDrawTrack(canvas.dc());
  // The first pass must paint something, or the later equality would prove nothing.
  EXPECT_GT(canvas.CountNotWhite(), 0);
  // The tracking figure is drawn at the (5, 5) offset, so the moved first segment passes through
  // (40, 25).
  EXPECT_NE(canvas.At(40, 25), kLineWhite);
  line->OnDrawTrack(canvas.dc());
  EXPECT_EQ(canvas.Snapshot(), before);
}

TEST_F(CFOLineShapeTest, OnePointStrokeWithLineEndsDrawsAndStoresSafely) {
  // A single point gives no segment and no direction for the line ends of types 3 and 11.
  auto stroke = LineMakeShape<CFOFreeLineShape>({{40, 40}});
  LineSetInt(stroke.Get(), P_ID_START_ARROW, 3);
  LineSetInt(stroke.Get(), P_ID_END_ARROW, 11);
  stroke->UpdateFromProperties();
  stroke->UpdateArea();
  EXPECT_EQ(stroke->GetPointCount(), 1);
  // No area pieces are built, not even for the line ends.
  EXPECT_EQ(stroke->GetArea()->GetCount(), 0);
  LinesCanvas canvas(100, 100);
  stroke->OnDrawShape(canvas.dc());
  stroke->ResetTrack();
  stroke->OnDrawTrack(canvas.dc());
  stroke->OnDrawShadow(canvas.dc());
  // None of the draw calls paints anything for one point.
  EXPECT_EQ(canvas.CountNotWhite(), 0);
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(stroke.Get()); });
  FOPtr<CFODrawShape> loaded(LineReadShape(bytes));
  EXPECT_EQ(loaded->GetPointCount(), 1);
  // Storing the loaded shape again gives the same bytes, so the single-point record survives a
  // round trip.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(loaded.Get()); }), bytes);
}

TEST_F(CFOLineShapeTest, RecordEndsWithOrthogonalFlagAndLineEnds) {
  for (bool freeLine : {false, true}) {
    FOPtr<CFOLineShapeBase> line(freeLine ? static_cast<CFOLineShapeBase*>(new CFOFreeLineShape) : new CFOLineShape);
    POINT points[2] = {{0, 0}, {100, 0}};
    line->CFODrawShape::SetPoints(points, 2);
    LineSetInt(line.Get(), P_ID_END_ARROW, 3);
    line->UpdateFromProperties();
    line->SetOrthogonalLine(TRUE);
    // The area is rebuilt before storing because the record written here includes stored points
    // after the line-end object.
    line->UpdateArea();
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(line.Get()); });
    // Only the end of the record is pinned, so fields written earlier may change without failing
    // this test.
    Expect tail;
    tail.Dword(1).Word(0).NewClass("CFOSolidArrowObject");
    tail.Dword(8).Dword(6).Dword(100).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(1).Dword(0).Dword(0);
    tail.Dword(0).Dword(0).Dword(HS_BDIAGONAL).Dword(0xFFFFFF);
    tail.Dword(4).Dword(100).Dword(0).Dword(84).Dword(6).Dword(92).Dword(0).Dword(84).Dword(static_cast<DWORD>(-6));
    ASSERT_GT(bytes.size(), tail.bytes().size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.bytes().size()), bytes.end()), tail.bytes());
    Expect head;
    // The record starts with a new-class entry naming the concrete class, which decides what type
    // the loader creates.
    head.NewClass(freeLine ? "CFOFreeLineShape" : "CFOLineShape").Dword(1);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.bytes().size())), head.bytes());

    FOPtr<CFODrawShape> loaded(LineReadShape(bytes));
    auto* copy = static_cast<CFOLineShapeBase*>(loaded.Get());
    // Type number and point-editing switch come back matching the class named in the record.
    EXPECT_EQ(LineGetInt(copy, P_ID_TYPE), freeLine ? 37 : 24);
    EXPECT_EQ(copy->IsPointEditing(), freeLine ? TRUE : FALSE);
    EXPECT_TRUE(copy->IsOrthogonalLine());
    EXPECT_EQ(copy->GetStartArrowObject(), nullptr);
    ASSERT_NE(copy->GetEndArrowObject(), nullptr);
    EXPECT_EQ(copy->GetEndArrowObject()->GetWidth(), 6);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(loaded.Get()); }), bytes);
  }
}

TEST_F(CFOLineShapeTest, DamagedLineRecordsRaiseArchiveExceptions) {
  auto line = LineMakeShape<CFOLineShape>({{0, 0}, {50, 20}, {100, 0}});
  LineSetInt(line.Get(), P_ID_START_ARROW, 11);
  LineSetInt(line.Get(), P_ID_END_ARROW, 3);
  line->UpdateFromProperties();
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(line.Get()); });
  // Every strict prefix of a valid record, from zero bytes up, must throw a CArchiveException
  // rather than load partly.
  for (std::size_t n = 0; n < bytes.size(); ++n) EXPECT_TRUE(LineLoadFails(Bytes(bytes.begin(), bytes.begin() + n))) << n;

  // The end slot pointing back at the start line end: one object would be owned twice.
  const Bytes startOnly = StoreBytes([&](CArchive& ar) {
    FOPtr<CFOLineShape> other(new CFOLineShape);
    other->SetStartArrow(11);
    ar.WriteObject(other.Get());
  });
  // Dropping the last two bytes removes the final end slot, which is filled again by hand below.
  Bytes shared(startOnly.begin(), startOnly.end() - 2);
  // Objects: 1 the line class, 2 the line, 3 properties class, 4 properties, 5 end class, 6 the start end.
  shared.push_back(6);
  // Together with the 6 this forms a little-endian WORD, a reference to object 6.
  shared.push_back(0);
  EXPECT_TRUE(LineLoadFails(shared));
}

TEST_F(CFOLineShapeTest, PaintedWithShadowUnderLineAndHeads) {
  auto line = LineMakeShape<CFOLineShape>({{10, 20}, {80, 20}});
  LineSetInt(line.Get(), P_ID_END_ARROW, 5);
  // Through LineSetInt the shadow switch is stored as both integer and BOOL.
  LineSetInt(line.Get(), P_ID_SHADOW, TRUE);
  LineSetColor(line.Get(), P_ID_LINE_COLOR, kLineRed);
  LineSetColor(line.Get(), P_ID_SHADOW_COLOR, RGB(0, 0, 255));
  line->UpdateFromProperties();
  LinesCanvas canvas(100, 50);
  // OnDraw paints the shadow as well as the shape, unlike OnDrawShape in the earlier test.
  line->OnDraw(canvas.dc());
  // The line and its head (80, 20), (72, 26), (72, 14) in red; the shadow 4 right and 4 down.
  EXPECT_EQ(canvas.At(40, 20), kLineRed);
  EXPECT_EQ(canvas.At(76, 20), kLineRed);
  EXPECT_EQ(canvas.At(40, 24), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(78, 28), RGB(0, 0, 255));
  // The shadow starts 4 below the line, so a pixel 2 below stays white.
  EXPECT_EQ(canvas.At(40, 22), kLineWhite);
  // Without the shadow flag the shape draws no shadow.
  LineSetInt(line.Get(), P_ID_SHADOW, FALSE);
  LinesCanvas plain(100, 50);
  // The switch is read at draw time here, without UpdateFromProperties.
  line->OnDraw(plain.dc());
  EXPECT_EQ(plain.At(40, 24), kLineWhite);
  EXPECT_EQ(plain.At(40, 20), kLineRed);
}
