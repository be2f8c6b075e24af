/*
 * Tests of the geometry and port handling of rectangle, ellipse and port shapes: the points and
 * bounds that creation yields, where the shapes paint, port hit boxes and drawing styles, port
 * placement by type and lookup by point, and how ports follow their owner through moves, scales,
 * copies and removal. MakeShape sets the global defaults immediately before constructing, so each
 * shape is built with a black line and the given fill type. PortAt walks the owner's port list,
 * whose order is the order of creation, with the centre port made by Create first.
 */
#include <gtest/gtest.h>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOEllipseShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOPtr.h"
#include "tests/canvas/paint/PaintCanvas.h"

namespace {

constexpr COLORREF kPortBlack = RGB(0, 0, 0), kPortWhite = RGB(255, 255, 255), kPortBlue = RGB(0, 0, 200);

template <class Shape>
FOPtr<Shape> MakeShape(const RECT& r, int fillType = 1) {
  FOSetDefaultProperties(kPortBlack, kPortBlue, kPortBlack, 1, 0, PS_SOLID, fillType, kPortWhite, FALSE, 0, 0);
  FOPtr<Shape> shape(new Shape);
  shape->Create(CRect(r));
  return shape;
}

CFOPortShape* PortAt(const CFODrawPortsShape& shape, int index) {
  POSITION pos = shape.GetPorts().GetHeadPosition();
  CFOPortShape* port = nullptr;
  // Steps index + 1 times. If index is past the end, the last port is returned, and nullptr only
  // for an empty list.
  for (int i = 0; i <= index && pos != nullptr; ++i) port = static_cast<CFOPortShape*>(shape.GetPorts().GetNext(pos));
  return port;
}

bool IsIdentity(const CFOMatrix* m) {
  // Exact comparisons, so any rounding in a matrix counts as a transform.
  return m->m11 == 1 && m->m12 == 0 && m->m21 == 0 && m->m22 == 1 && m->m31 == 0 && m->m32 == 0;
}

void ExpectPoint(const CPoint& actual, LONG x, LONG y) {
  EXPECT_EQ(actual.x, x);
  EXPECT_EQ(actual.y, y);
}

TEST(CFORectShape, CreateGivesFourCornersBoundsAndACentrePort) {
  FOPtr<CFORectShape> shape = MakeShape<CFORectShape>(RECT{10, 20, 110, 70});
  ASSERT_EQ(shape->GetPointCount(), 4);
  // The corners come back clockwise from the top-left, and the single centre port sits at the
  // midpoint ((10 + 110) / 2, (20 + 70) / 2) = (60, 45).
  ExpectPoint(shape->GetPoint(0), 10, 20);
  ExpectPoint(shape->GetPoint(1), 110, 20);
  ExpectPoint(shape->GetPoint(2), 110, 70);
  ExpectPoint(shape->GetPoint(3), 10, 70);
  EXPECT_EQ(shape->GetBoundRect(), CRect(10, 20, 110, 70));
  ASSERT_EQ(shape->GetPortCount(), 1);
  ExpectPoint(PortAt(*shape, 0)->GetPortPoint(), 60, 45);
  EXPECT_TRUE(PortAt(*shape, 0)->IsCenterPort());
  EXPECT_EQ(PortAt(*shape, 0)->GetOwner(), shape.Get());
}

TEST(CFORectShape, DrawsOutlineAndFillAtItsCoordinates) {
  PaintCanvas canvas(40, 30);
  FOPtr<CFORectShape> shape = MakeShape<CFORectShape>(RECT{10, 10, 30, 20});
  shape->OnDraw(canvas.dc());
  // The outline runs through the corner points; the fill covers what lies between.
  EXPECT_EQ(canvas.CountOther(RECT{11, 11, 30, 20}, kPortBlue), 0);
  EXPECT_EQ(canvas.At(10, 10), kPortBlack);
  EXPECT_EQ(canvas.At(30, 15), kPortBlack);
  EXPECT_EQ(canvas.At(20, 20), kPortBlack);
  EXPECT_EQ(canvas.At(30, 20), kPortBlack);
  EXPECT_EQ(canvas.At(31, 15), kPortWhite);
  EXPECT_EQ(canvas.At(20, 21), kPortWhite);
  EXPECT_EQ(canvas.At(9, 9), kPortWhite);
}

TEST(CFOEllipseShape, BezierPointsAreTruncatedAndBoundsComeFromTheCurve) {
  FOPtr<CFOEllipseShape> shape = MakeShape<CFOEllipseShape>(RECT{0, 0, 100, 50});
  // Thirteen points make four cubic Bezier segments, 1 + 3 * 4, and points 0 and 12 coincide,
  // which closes the curve.
  ASSERT_EQ(shape->GetPointCount(), 13);
  ExpectPoint(shape->GetPoint(0), 85, 42);
  ExpectPoint(shape->GetPoint(3), 85, 7);
  ExpectPoint(shape->GetPoint(12), 85, 42);
  EXPECT_EQ(shape->GetBoundRect(), CRect(shape->GetArea()->GetBoundRect()));
  EXPECT_NE(shape->GetBoundRect(), CRect(0, 0, 100, 50));
  EXPECT_TRUE(IsIdentity(shape->GetMatrix()));
}

TEST(CFOEllipseShape, SmallFiguresAreBuiltLargeAndScaledDown) {
  struct Case {
    RECT rect;
    bool scaled;
  } cases[] = {{{0, 0, 30, 30}, true}, {{0, 0, 100, 39}, true}, {{0, 0, 39, 100}, true}, {{0, 0, 40, 40}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rect.bottom);
    FOPtr<CFOEllipseShape> shape = MakeShape<CFOEllipseShape>(c.rect);
    EXPECT_EQ(!IsIdentity(shape->GetMatrix()), c.scaled);
    const CRect bounds = shape->GetBoundRect();
    EXPECT_GE(bounds.left, 0);
    EXPECT_LE(bounds.right, c.rect.right);
    EXPECT_LE(bounds.bottom, c.rect.bottom);
    ASSERT_EQ(shape->GetPortCount(), 1);
  }
  FOPtr<CFOEllipseShape> small = MakeShape<CFOEllipseShape>(RECT{0, 0, 30, 30});
  ExpectPoint(small->GetPoint(0), 26, 26);  // (85, 85) of the 100 square, scaled by 0.3, halves away from zero
}

TEST(CFOEllipseShape, PaintsInsideTheCurveOnly) {
  PaintCanvas canvas(80, 60);
  FOPtr<CFOEllipseShape> shape = MakeShape<CFOEllipseShape>(RECT{10, 10, 70, 50});
  shape->OnDraw(canvas.dc());
  EXPECT_EQ(canvas.CountOther(RECT{30, 25, 50, 35}, kPortBlue), 0);
  // The corner pixels of the bounding box lie outside the curve, so they stay white while the
  // centre is filled.
  EXPECT_EQ(canvas.At(12, 12), kPortWhite);
  EXPECT_EQ(canvas.At(68, 48), kPortWhite);
  EXPECT_GT(canvas.CountOther(RECT{10, 10, 70, 50}, kPortWhite), 0);
}

TEST(CFOPortShape, HitBoxIsHalfThePortSizeRightAndBottomExcluded) {
  FOSetDefaultProperties(kPortBlack, kPortBlue, kPortBlack, 1, 0, PS_SOLID, 1, kPortWhite, FALSE, 0, 0);
  FOPtr<CFOPortShape> port(new CFOPortShape);
  port->CreatePortAt(100, 100, nullptr);
  const struct {
    POINT p;
    BOOL in;
  } cases[] = {{{96, 96}, TRUE}, {{103, 103}, TRUE}, {{104, 100}, FALSE}, {{100, 104}, FALSE}, {{95, 100}, FALSE}};
  for (const auto& c : cases) EXPECT_EQ(port->PtInPort(c.p), c.in) << c.p.x << "," << c.p.y;
  EXPECT_EQ(port->GetBoundRect(), CRect(96, 96, 104, 104));
}

TEST(CFOPortShape, IsDrawnAsAQuarterSizeBoxOfItsStyle) {
  for (int style : {0, 1, 2, 3}) {
    SCOPED_TRACE(style);
    FOSetDefaultProperties(kPortBlack, kPortBlue, kPortBlack, 1, 0, PS_SOLID, 1, kPortWhite, FALSE, 0, 0);
    FOPtr<CFOPortShape> port(new CFOPortShape);
    port->CreatePortAt(20, 20, nullptr);
    CFOPropertyValue value;
    value.m_nValue = style;
    value.m_nType = CFOPropertyValue::TypeInt;
    port->SetPropValue(P_ID_PORT_SHAPE, value);
    PaintCanvas canvas(40, 40);
    port->OnDraw(canvas.dc());
    // Everything lies on the box (18, 18)-(22, 22); a rectangle inks its corner, a diamond its tips only.
    EXPECT_EQ(canvas.CountOther(RECT{0, 0, 40, 40}, kPortWhite), canvas.CountOther(RECT{18, 18, 23, 23}, kPortWhite));
    EXPECT_EQ(canvas.At(18, 18) == kPortBlack, style == 0);
    EXPECT_EQ(canvas.At(18, 20) == kPortBlack, style != 3);
    EXPECT_EQ(canvas.CountOther(RECT{18, 18, 23, 23}, kPortWhite) == 0, style == 3);
  }
}

TEST(CFODrawPortsShape, PortsAreDrawnOnlyWhileShown) {
  // Fill type 0 keeps the interior white, so the black pixel at (28, 23) can only come from the
  // port box.
  FOPtr<CFORectShape> shape = MakeShape<CFORectShape>(RECT{10, 10, 50, 40}, 0);
  for (BOOL show : {FALSE, TRUE}) {
    PaintCanvas canvas(60, 50);
    shape->SetShowPorts(show);
    shape->OnDraw(canvas.dc());
    EXPECT_EQ(canvas.At(28, 23) == kPortBlack, show == TRUE);  // the port box (28, 23)-(32, 27)
  }
  PaintCanvas printer(60, 50);
  // Shows are still on from the last pass; the canvas is given the traits this test calls a
  // printer, and there the port must not appear.
  zurerer::gdi::SetDeviceTestTraits(printer.dc()->m_hDC, 32, true);
  shape->OnDraw(printer.dc());
  EXPECT_EQ(printer.At(28, 23), kPortWhite);
}

TEST(CFODrawPortsShape, CreatePortByTypePlacesItOnTheBounds) {
  const struct {
    UINT kind;
    POINT at;
  } cases[] = {{0, {60, 45}}, {1, {10, 20}}, {2, {60, 20}}, {3, {110, 20}}, {4, {110, 45}}, {5, {110, 70}},
               {6, {60, 70}}, {7, {10, 70}}, {8, {10, 45}}, {9, {10, 20}}, {1000, {10, 20}}};
  for (const auto& c : cases) {
    FOPtr<CFORectShape> shape = MakeShape<CFORectShape>(RECT{10, 20, 110, 70});
    CFOPortShape* port = shape->CreatePortByType(c.kind);
    SCOPED_TRACE(c.kind);
    ExpectPoint(port->GetPortPoint(), c.at.x, c.at.y);
    // The new port is added beside the centre port made by Create.
    EXPECT_EQ(shape->GetPortCount(), 2);
  }
}

TEST(CFODrawPortsShape, PortAtPointPrefersTheLaterBoxThenTheNearestInsideTheShrunkBounds) {
  FOPtr<CFORectShape> shape = MakeShape<CFORectShape>(RECT{0, 0, 100, 100});
  CFOPortShape* centre = PortAt(*shape, 0);
  // The extra port lands at (53, 50), so the boxes around (50, 50) and (53, 50) overlap at (52,
  // 50).
  CFOPortShape* near = shape->CreatePort(0.53, 0.5);
  EXPECT_EQ(shape->PortAtPoint(CPoint(52, 50)), near);  // inside both boxes: the later one
  EXPECT_EQ(shape->PortAtPoint(CPoint(40, 50)), centre);
  // The bounds shrunk by 20 run from 20 to 80, so x 10 finds nothing while x 21 and x 40 fall back
  // to the nearest port even though they are outside its box.
  EXPECT_EQ(shape->PortAtPoint(CPoint(10, 50)), nullptr);  // left of the bounds shrunk by 20
  EXPECT_EQ(shape->PortAtPoint(CPoint(21, 50)), centre);
  FOPtr<CFORectShape> narrow = MakeShape<CFORectShape>(RECT{0, 0, 30, 30});
  EXPECT_EQ(narrow->PortAtPoint(CPoint(5, 15)), nullptr);
  // (14, 14) lies in the centre port's box around (15, 15) of the 30-square shape, while (5, 15)
  // finds nothing.
  EXPECT_EQ(narrow->PortAtPoint(CPoint(14, 14)), PortAt(*narrow, 0));
}

TEST(CFODrawPortsShape, PortsFollowMovesAndScalesOfTheirOwner) {
  FOPtr<CFORectShape> shape = MakeShape<CFORectShape>(RECT{10, 20, 110, 70});
  shape->Move(5, -5);
  // Worked numbers: a move of (5, -5) takes the centre to (65, 40). Scaling by 2 about (15, 15)
  // gives 15 + 2 * 50 = 115 and 15 + 2 * 25 = 65, and MoveToRect to (0, 0)-(50, 20) gives (25,
  // 10).
  ExpectPoint(PortAt(*shape, 0)->GetPortPoint(), 65, 40);
  shape->Scale(2, 2, 15, 15);
  ExpectPoint(PortAt(*shape, 0)->GetPortPoint(), 115, 65);
  shape->MoveToRect(CRect(0, 0, 50, 20));
  ExpectPoint(PortAt(*shape, 0)->GetPortPoint(), 25, 10);
  EXPECT_EQ(shape->GetBoundRect(), CRect(0, 0, 50, 20));
}

TEST(CFODrawPortsShape, OffsetPointOutsideThePointsFailsAndMovesNoPort) {
  FOPtr<CFORectShape> shape = MakeShape<CFORectShape>(RECT{10, 20, 110, 70});
  // A rectangle has points 0 to 3, so index 9 is refused. A valid index shifts the centre port by
  // the same (5, 5).
  EXPECT_FALSE(shape->OffsetPoint(9, 5, 5));
  ExpectPoint(PortAt(*shape, 0)->GetPortPoint(), 60, 45);
  EXPECT_TRUE(shape->OffsetPoint(0, 5, 5));
  ExpectPoint(PortAt(*shape, 0)->GetPortPoint(), 65, 50);
}

TEST(CFODrawPortsShape, RemovedPortLosesItsOwnerAndCopiesGetTheirOwnPorts) {
  FOPtr<CFORectShape> shape = MakeShape<CFORectShape>(RECT{10, 20, 110, 70});
  // The extra port is also held by its own FOPtr, so it outlives its removal and its owner can
  // still be read.
  FOPtr<CFOPortShape> extra(shape->CreatePort(0.0, 0.0));
  FOPtr<CFODrawShape> copy(shape->Copy());
  CFORectShape* rectCopy = static_cast<CFORectShape*>(copy.Get());
  ASSERT_EQ(rectCopy->GetPortCount(), 2);
  EXPECT_EQ(PortAt(*rectCopy, 1)->GetOwner(), rectCopy);
  EXPECT_NE(PortAt(*rectCopy, 1), extra.Get());
  shape->RemovePort(extra.Get());
  EXPECT_EQ(extra->GetOwner(), nullptr);
  EXPECT_EQ(shape->GetPortCount(), 1);
  // Removing a port that is no longer in the list leaves the count unchanged.
  shape->RemovePort(extra.Get());
  EXPECT_EQ(shape->GetPortCount(), 1);
  EXPECT_EQ(shape->GetCenterPort(), PortAt(*shape, 0));
}

TEST(CFOPortShape, RelativePositionMovesThePointOnlyWhenPlaced) {
  FOPtr<CFORectShape> shape = MakeShape<CFORectShape>(RECT{10, 20, 110, 70});
  CFOPortShape* port = PortAt(*shape, 0);
  // A position just off (0.5, 0.5) is enough for IsCenterPort to be false, yet GetCenterPort still
  // returns this port.
  port->SetRelativePosition(0.5, 0.49);
  EXPECT_FALSE(port->IsCenterPort());
  EXPECT_EQ(shape->GetCenterPort(), port);
  port->SetRelativePosition(0.25, 0.5);
  // Changing the relative position leaves the point as it was until PlacePorts; then 10 + 0.25 *
  // 100 = 35 and 20 + 0.5 * 50 = 45.
  ExpectPoint(port->GetPortPoint(), 60, 45);
  EXPECT_EQ(shape->GetCenterPort(), nullptr);
  shape->PlacePorts();
  ExpectPoint(port->GetPortPoint(), 35, 45);
}

TEST(CFOPortShape, AddLinkKeepsOneEntryPerLink) {
  FOSetDefaultProperties(kPortBlack, kPortBlue, kPortBlack, 1, 0, PS_SOLID, 1, kPortWhite, FALSE, 0, 0);
  FOPtr<CFOPortShape> port(new CFOPortShape);
  FOPtr<CFODrawShape> link(new CFODrawShape);
  const POSITION first = port->AddLink(link.Get());
  // Adding the same link again returns the position of the existing entry rather than a new one.
  EXPECT_EQ(port->AddLink(link.Get()), first);
  EXPECT_EQ(port->GetLinkCount(), 1);
  port->RemoveLink(link.Get());
  EXPECT_EQ(port->GetLinkCount(), 0);
}

}  // namespace
