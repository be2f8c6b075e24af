/*
 * Draws with the GDI calls on Canvas bitmaps and checks exact pixels: half-open coverage of
 * rectangles and fills, the last-pixel rule of lines, polygon fill modes, the pixel-centre rule of
 * ellipses, wide pens, styled pens, and Bézier and arc calls. Each test runs under GdiTest, so any
 * pen, brush, bitmap or DC left undeleted fails at teardown. Created pens and brushes go through
 * Selected, while stock objects are selected directly and never deleted. A table of primitives and
 * a table of pens are crossed in a NOT-XOR test in which two identical passes must restore the
 * bitmap.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/gdi/GdiFixture.h"

using namespace zurerer::gdi::test;

using Primitives = GdiTest;

TEST_F(Primitives, RectangleWithOnePixelPenTouchesLeftToRightMinusOne) {
  Canvas c(12, 12);
  // Selecting NULL_BRUSH leaves only the DC's default one-pixel black pen drawing.
  SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
  Rectangle(c.dc(), 0, 0, 10, 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(c.Color(0, i), kBlack);
    EXPECT_EQ(c.Color(9, i), kBlack);
    EXPECT_EQ(c.Color(i, 0), kBlack);
    EXPECT_EQ(c.Color(i, 9), kBlack);
  }
  // Four sides of 10 pixels share 4 corners, so 40 - 4 = 36.
  EXPECT_EQ(c.Count(kBlack), 36);
  EXPECT_EQ(c.Color(10, 5), kWhite);
  EXPECT_EQ(c.Color(5, 10), kWhite);
}

TEST_F(Primitives, RectangleFillsInsideItsOutlineWithTheBrush) {
  Canvas c(6, 6);
  Selected brush(c.dc(), CreateSolidBrush(kRed));
  Rectangle(c.dc(), 1, 1, 5, 5);
  EXPECT_EQ(c.Picture(kRed), (Rows{"......", "......", "..##..", "..##..", "......", "......"}));
  // The outline is the 4 x 4 ring over columns and rows 1 to 4, which is 16 - 4 = 12 pixels, and
  // the brush fills only the 2 x 2 inside it.
  EXPECT_EQ(c.Count(kBlack), 12);
}

TEST_F(Primitives, FillRectPaintsExactlyTheHalfOpenRectangle) {
  Canvas c(12, 12);
  HBRUSH red = CreateSolidBrush(kRed);
  RECT r{0, 0, 10, 10};
  EXPECT_EQ(FillRect(c.dc(), &r, red), 1);
  // A 10 x 10 rectangle gives 100 pixels. Column and row 10 are excluded.
  EXPECT_EQ(c.Count(kRed), 100);
  EXPECT_EQ(c.Color(9, 9), kRed);
  EXPECT_EQ(c.Color(10, 9), kWhite);
  DeleteObject(red);
}

TEST_F(Primitives, LineExcludesItsLastPixelAndTiesStepLate) {
  Canvas c(6, 3);
  MoveToEx(c.dc(), 0, 0, nullptr);
  LineTo(c.dc(), 4, 2);
  EXPECT_EQ(c.Picture(kBlack), (Rows{"##....", "..##..", "......"}));
  POINT pos;
  GetCurrentPositionEx(c.dc(), &pos);
  // The current position moves to (4,2) even though that pixel is not drawn.
  EXPECT_EQ(pos.x, 4);
  EXPECT_EQ(pos.y, 2);
}

TEST_F(Primitives, PolylineDrawsEachInnerVertexOnce) {
  Canvas c(5, 5);
  SetROP2(c.dc(), R2_NOTXORPEN);
  POINT pts[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}};
  // The loop ends on its first vertex. Each segment leaves out its last pixel, which the next
  // segment draws, so the 12-pixel ring is drawn once everywhere, including (0,0).
  Polyline(c.dc(), pts, 5);
  // NOTXOR with a black pen inverts; a pixel drawn twice would be white again.
  EXPECT_EQ(c.Picture(kBlack), (Rows{"####.", "#..#.", "#..#.", "####.", "....."}));
}

TEST_F(Primitives, PolygonAlternateLeavesTheInnerPentagramPointEmptyWindingFillsIt) {
  // Visiting every other point of a five-pointed star gives a pentagram. Its central pentagon is
  // crossed twice by a ray, so alternate mode leaves (10,11) empty and winding mode fills it.
  // (10,3) lies in the top point, which is filled in both modes.
  POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  for (int mode : {ALTERNATE, WINDING}) {
    Canvas c(21, 21);
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    Selected brush(c.dc(), CreateSolidBrush(kRed));
    SetPolyFillMode(c.dc(), mode);
    Polygon(c.dc(), star, 5);
    EXPECT_EQ(c.Color(10, 11), mode == ALTERNATE ? kWhite : kRed) << mode;
    EXPECT_EQ(c.Color(10, 3), kRed);
  }
}

TEST_F(Primitives, PolygonFillOfAnAxisAlignedSquareMatchesFillRect) {
  Canvas c(8, 8);
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  Selected brush(c.dc(), CreateSolidBrush(kRed));
  POINT square[] = {{1, 1}, {6, 1}, {6, 5}, {1, 5}};
  Polygon(c.dc(), square, 4);
  // A 5 x 4 fill equals FillRect over (1,1)-(6,5): the right and bottom vertex lines are not
  // filled.
  EXPECT_EQ(c.Count(kRed), 20);
  EXPECT_EQ(c.Color(1, 1), kRed);
  EXPECT_EQ(c.Color(5, 4), kRed);
  EXPECT_EQ(c.Color(6, 4), kWhite);
}

TEST_F(Primitives, EllipseFollowsThePixelCentreRule) {
  Canvas c(8, 6);
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  Selected brush(c.dc(), CreateSolidBrush(kRed));
  Ellipse(c.dc(), 0, 0, 8, 6);
  // Row 0: dy = 1 - 6 = -5, so dx^2 x 36 + 25 x 64 <= 64 x 36 needs |dx| <= 4. With dx = 2x - 7,
  // that leaves x = 2 to 5.
  EXPECT_EQ(c.Picture(kRed), (Rows{"..####..", ".######.", "########", "########", ".######.", "..####.."}));
}

TEST_F(Primitives, EllipseOutlineAndFillPartitionTheEllipse) {
  Canvas c(12, 10);
  Selected brush(c.dc(), CreateSolidBrush(kRed));
  Ellipse(c.dc(), 0, 0, 12, 10);
  Canvas whole(12, 10);
  SelectObject(whole.dc(), GetStockObject(NULL_PEN));
  SelectObject(whole.dc(), GetStockObject(BLACK_BRUSH));
  Ellipse(whole.dc(), 0, 0, 12, 10);
  int inside = whole.Count(kBlack);
  // The outline and the fill together must count exactly the pixels of the same ellipse filled
  // with no pen.
  EXPECT_EQ(c.Count(kRed) + c.Count(kBlack), inside);
  EXPECT_GT(c.Count(kRed), 0);
  EXPECT_EQ(c.Color(6, 5), kRed);
  EXPECT_EQ(c.Color(0, 5), kBlack);
}

TEST_F(Primitives, WidePenRectangleRingGrowsHalfOutwardAndHalfInward) {
  Canvas c(14, 14);
  SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
  Selected pen(c.dc(), CreatePen(PS_SOLID, 3, kBlack));
  Rectangle(c.dc(), 3, 3, 11, 11);
  // w = 3: outer box (2,2)-(12,12), inner box (5,5)-(9,9).
  EXPECT_EQ(c.Count(kBlack), 100 - 16);
  EXPECT_EQ(c.Color(2, 2), kBlack);
  EXPECT_EQ(c.Color(11, 11), kBlack);
  EXPECT_EQ(c.Color(12, 12), kWhite);
  EXPECT_EQ(c.Color(5, 5), kWhite);
  EXPECT_EQ(c.Color(4, 4), kBlack);
}

TEST_F(Primitives, SetPixelAndGetPixelAreExact) {
  Canvas c(4, 4);
  EXPECT_EQ(SetPixel(c.dc(), 2, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(c.dc(), 2, 1), RGB(1, 2, 3));
  // At returns 0x00RRGGBB, so RGB(1, 2, 3) is stored as 0x010203.
  EXPECT_EQ(c.At(2, 1), 0x010203u);
  EXPECT_TRUE(SetPixelV(c.dc(), 0, 0, kRed));
  // x = 4 is one past the right edge of the 4-wide canvas.
  EXPECT_EQ(GetPixel(c.dc(), 4, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(c.dc(), -1, 0, kRed), CLR_INVALID);
}

// Draws shapes that cover the usual cases of every primitive.
struct PrimitiveCase {
  const char* name;
  std::function<void(HDC)> draw;
};

std::vector<PrimitiveCase> AllPrimitives() {
  // Each entry draws one primitive with whatever pen and brush are selected. The Bézier's control
  // point at y = -10 lies above the canvas. AngleArc starts from its own 0-degree point (32,16),
  // 12 to the right of the centre.
  return {
      {"LineTo", [](HDC dc) { MoveToEx(dc, 1, 2, nullptr); LineTo(dc, 37, 29); }},
      {"Polyline", [](HDC dc) { POINT p[] = {{2, 2}, {30, 5}, {8, 25}, {35, 30}, {2, 2}}; Polyline(dc, p, 5); }},
      {"Polygon", [](HDC dc) { POINT p[] = {{20, 1}, {38, 30}, {1, 12}, {38, 12}, {3, 30}}; Polygon(dc, p, 5); }},
      {"Rectangle", [](HDC dc) { Rectangle(dc, 3, 4, 33, 27); }},
      {"Ellipse", [](HDC dc) { Ellipse(dc, 2, 3, 37, 29); }},
      {"RoundRect", [](HDC dc) { RoundRect(dc, 2, 3, 37, 29, 12, 9); }},
      {"PolyBezier", [](HDC dc) { POINT p[] = {{2, 28}, {10, -10}, {30, 40}, {37, 2}}; PolyBezier(dc, p, 4); }},
      {"AngleArc", [](HDC dc) { MoveToEx(dc, 32, 16, nullptr); AngleArc(dc, 20, 16, 12, 0, 360); }},
      {"PathStrokeAndFill",
       [](HDC dc) {
         BeginPath(dc);
         MoveToEx(dc, 3, 3, nullptr);
         LineTo(dc, 35, 8);
         LineTo(dc, 20, 28);
         CloseFigure(dc);
         EndPath(dc);
         StrokeAndFillPath(dc);
       }},
  };
}

HPEN MakePen(int which) {
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
  // A user style of 5 on, 2 off, 1 on, 2 off, in pen units.
  static const DWORD dashes[] = {5, 2, 1, 2};
  // Indices 0 to 4 are one-pixel cosmetic styles, 5 is a wide styled cosmetic pen, and 6 to 8 are
  // geometric pens with different caps and joins. The default case serves 8.
  switch (which) {
    case 0: return CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    case 1: return CreatePen(PS_DASH, 1, RGB(0, 0, 0));
    case 2: return CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    case 3: return CreatePen(PS_DASHDOT, 1, RGB(0, 0, 0));
    case 4: return CreatePen(PS_DASHDOTDOT, 1, RGB(0, 0, 0));
    case 5: return CreatePen(PS_DASH, 5, RGB(0, 0, 0));
    case 6: return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 3, &lb, 4, dashes);
    case 7: return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_BEVEL, 4, &lb, 0, nullptr);
    default: return ExtCreatePen(PS_GEOMETRIC | PS_DOT | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 2, &lb, 0, nullptr);
  }
}

TEST_F(Primitives, NotXorOutlineDrawnTwiceLeavesTheBitmapUnchanged) {
  for (const PrimitiveCase& prim : AllPrimitives()) {
    for (int pen = 0; pen < 9; ++pen) {
      Canvas c(40, 32);
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x) SetPixelV(c.dc(), x, y, RGB(x * 6, y * 8, (x * y) & 0xFF));
      std::vector<std::uint32_t> before = c.Snapshot();
      Selected selected(c.dc(), MakePen(pen));
      SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
      SetROP2(c.dc(), R2_NOTXORPEN);
      SetBkColor(c.dc(), RGB(30, 200, 90));
      prim.draw(c.dc());
      // The first pass must change something, so a primitive that draws nothing cannot pass.
      EXPECT_NE(c.Snapshot(), before) << prim.name << " pen " << pen;
      prim.draw(c.dc());
      // NOT(p XOR d) applied twice gives d back. The second pass therefore restores the bitmap
      // only if it touches exactly the pixels the first pass touched.
      EXPECT_EQ(c.Snapshot(), before) << prim.name << " pen " << pen;
    }
  }
}

TEST_F(Primitives, WideNotXorPolylineChangesEveryTouchedPixelOnce) {
  POINT pts[] = {{4, 4}, {36, 6}, {10, 30}, {30, 30}, {20, 2}, {6, 20}};
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
  const DWORD styles[] = {PS_ENDCAP_ROUND | PS_JOIN_ROUND, PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                          PS_ENDCAP_FLAT | PS_JOIN_BEVEL};
  for (DWORD style : styles) {
    Canvas copy(44, 36), xored(44, 36);
    Selected p1(copy.dc(), ExtCreatePen(PS_GEOMETRIC | style, 7, &lb, 0, nullptr));
    Selected p2(xored.dc(), ExtCreatePen(PS_GEOMETRIC | style, 7, &lb, 0, nullptr));
    Polyline(copy.dc(), pts, 6);
    SetROP2(xored.dc(), R2_NOTXORPEN);
    // With a black pen on white, NOT-XOR leaves black where a pixel is hit an odd number of times
    // and white where it is hit an even number. Matching the copy-pen picture shows every covered
    // pixel, including overlaps at joins, is changed once.
    Polyline(xored.dc(), pts, 6);
    // More than 200 black pixels shows the 7-wide pen actually drew.
    EXPECT_GT(copy.Count(kBlack), 200) << style;
    EXPECT_EQ(xored.Picture(kBlack), copy.Picture(kBlack)) << style;
  }
}

TEST_F(Primitives, StyledCosmeticPenContinuesItsPatternAcrossVertices) {
  Canvas c(30, 3);
  Selected pen(c.dc(), CreatePen(PS_DOT, 0, kBlack));
  SetBkMode(c.dc(), TRANSPARENT);
  POINT pts[] = {{0, 1}, {4, 1}, {20, 1}};
  // The line covers x = 0 to 19, and x = 20 is left out. The dot pattern carries over the vertex
  // at x = 4, which is drawn once, so x = 18 and 19 start a new dash.
  Polyline(c.dc(), pts, 3);
  // 3 on, 3 off from the first pixel, carried over the vertex at x = 4.
  EXPECT_EQ(c.Picture(kBlack)[1], "###...###...###...##..........");
}

TEST_F(Primitives, StyledPenGapsTakeTheBackgroundColourOnlyWhenOpaque) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    // A dash is 18 pixels on and 6 off.
    Canvas d(30, 1);
    Selected pen2(d.dc(), CreatePen(PS_DASH, 1, kBlack));
    SetBkMode(d.dc(), mode);
    SetBkColor(d.dc(), kRed);
    MoveToEx(d.dc(), 0, 0, nullptr);
    // Pixel 17 is the last one of the first dash, 18 to 23 are the gap, and 24 starts the next
    // dash.
    LineTo(d.dc(), 30, 0);
    EXPECT_EQ(d.Color(17, 0), kBlack);
    EXPECT_EQ(d.Color(18, 0), mode == OPAQUE ? kRed : kWhite);
    EXPECT_EQ(d.Color(23, 0), mode == OPAQUE ? kRed : kWhite);
    EXPECT_EQ(d.Color(24, 0), kBlack);
  }
}

TEST_F(Primitives, StyledCosmeticPenWiderThanOnePixelDrawsSolid) {
  Canvas c(40, 6);
  Selected pen(c.dc(), CreatePen(PS_DOT, 3, kBlack));
  MoveToEx(c.dc(), 2, 3, nullptr);
  LineTo(c.dc(), 37, 3);
  // Only the centre row is checked, over x = 2 to 36. The endpoint at 37 is left out.
  for (int x = 2; x < 37; ++x) EXPECT_EQ(c.Color(x, 3), kBlack) << x;
}

TEST_F(Primitives, PolyBezierRefusesCountsThatAreNotThreeNPlusOne) {
  Canvas c(8, 8);
  POINT p[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  // 5 and 1 are not of the form 3n + 1. 4 points make one cubic segment.
  EXPECT_FALSE(PolyBezier(c.dc(), p, 5));
  EXPECT_FALSE(PolyBezier(c.dc(), p, 1));
  EXPECT_TRUE(PolyBezier(c.dc(), p, 4));
}

TEST_F(Primitives, AngleArcDrawsAClosedCircleAndMovesTheCurrentPosition) {
  Canvas c(30, 30);
  MoveToEx(c.dc(), 25, 15, nullptr);
  // The start point (25,15) is the arc's 0-degree point, and a full 360 degrees returns to it. No
  // connecting line is drawn, and the current position ends where it started.
  AngleArc(c.dc(), 15, 15, 10, 0, 360);
  POINT pos;
  GetCurrentPositionEx(c.dc(), &pos);
  EXPECT_EQ(pos.x, 25);
  EXPECT_EQ(pos.y, 15);
  EXPECT_EQ(c.Color(25, 15), kBlack);
  EXPECT_EQ(c.Color(5, 15), kBlack);
  EXPECT_EQ(c.Color(15, 5), kBlack);
  EXPECT_EQ(c.Color(15, 25), kBlack);
  // Four compass points on the radius-10 circle are black, while the centre stays white.
  EXPECT_EQ(c.Color(15, 15), kWhite);
}
