/*
 * Checks region objects through the GDI test fixture. The tests cover combining two overlapping
 * squares, box normalisation, offsets and equality, and polygon and elliptic regions that must
 * cover exactly the pixels the matching fills paint. They also cover the serialised form read by
 * GetRegionData and rebuilt by ExtCreateRegion, clip regions on a device context together with
 * their read-back, FrameRgn borders, and clipping to a path. Each test creates its own handles and
 * deletes them before it returns.
 */
#include <vector>

#include "tests/platform/gdi/GdiFixture.h"

using namespace zurerer::gdi::test;

using Regions = GdiTest;

// a is [0,4)x[0,4) and b is [2,6)x[2,6), 16 pixels each, overlapping in the 2x2 square
// [2,4)x[2,4). So AND is 4 and OR is 16+16-4=28. XOR is 28-4=24, DIFF is 16-4=12, and COPY is a
// alone, 16. Only AND and COPY leave a single rectangle, which is why they expect SIMPLEREGION.
TEST_F(Regions, CombineModesGiveTheExpectedPixelSets) {
  struct Case {
    int mode;
    int area;
    int type;
  } cases[] = {{RGN_AND, 4, SIMPLEREGION}, {RGN_OR, 28, COMPLEXREGION}, {RGN_XOR, 24, COMPLEXREGION},
               {RGN_DIFF, 12, COMPLEXREGION}, {RGN_COPY, 16, SIMPLEREGION}};
  for (const Case& k : cases) {
    // d starts empty and receives the result, so a and b are never modified and each case starts
    // fresh.
    HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(2, 2, 6, 6), d = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d, a, b, k.mode), k.type) << k.mode;
    int area = 0;
    // The sample grid runs from -1 to 7, one pixel beyond both squares on every side, so any pixel
    // wrongly added outside [0,6) would raise the count.
    for (int y = -1; y < 8; ++y)
      for (int x = -1; x < 8; ++x) area += PtInRegion(d, x, y);
    EXPECT_EQ(area, k.area) << k.mode;
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(d);
  }
}

TEST_F(Regions, BoxesOffsetsAndEquality) {
  // Left and right are given reversed (5 then 1); the box read back shows they are stored in
  // order, as left 1 and right 5.
  HRGN a = CreateRectRgn(5, 1, 1, 4);
  RECT box;
  EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.right, 5);
  // Moving [1,5)x[1,4) by (2,-1) gives [3,7)x[0,3), which is exactly b.
  EXPECT_EQ(OffsetRgn(a, 2, -1), SIMPLEREGION);
  HRGN b = CreateRectRgn(3, 0, 7, 3);
  EXPECT_TRUE(EqualRgn(a, b));
  // a now covers x 3..6 and y 0..2. inside shares the pixel (6,2) with it, while outside begins at
  // x=7, the exclusive right edge, and touches nothing.
  RECT inside{6, 2, 9, 9}, outside{7, 0, 9, 9};
  EXPECT_TRUE(RectInRegion(a, &inside));
  EXPECT_FALSE(RectInRegion(a, &outside));
  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(empty);
}

TEST_F(Regions, PolygonAndEllipseRegionsCoverWhatTheFillsCover) {
  POINT hexagon[] = {{5, 0}, {14, 0}, {19, 8}, {14, 16}, {5, 16}, {0, 8}};
  Canvas c(20, 17), d(20, 17);
  // The null pen leaves only the interior of the polygon, which is the set of pixels the region
  // should contain. An outline would add pixels that FillRgn never paints.
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
  Polygon(c.dc(), hexagon, 6);
  HRGN poly = CreatePolygonRgn(hexagon, 6, WINDING);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  FillRgn(d.dc(), poly, black);
  EXPECT_EQ(d.Snapshot(), c.Snapshot());

  Canvas e(13, 9), f(13, 9);
  SelectObject(e.dc(), GetStockObject(NULL_PEN));
  SelectObject(e.dc(), GetStockObject(BLACK_BRUSH));
  Ellipse(e.dc(), 1, 1, 12, 8);
  HRGN ell = CreateEllipticRgn(1, 1, 12, 8);
  FillRgn(f.dc(), ell, black);
  EXPECT_EQ(f.Snapshot(), e.Snapshot());
  DeleteObject(poly);
  DeleteObject(ell);
}

TEST_F(Regions, RegionDataRoundTrips) {
  HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(2, 2, 6, 6);
  // The union of the two offset squares splits into three horizontal bands: y 0..2 for x 0..4, y
  // 2..4 for x 0..6, and y 4..6 for x 2..6. Those bands are the three RECTs expected below.
  CombineRgn(a, a, b, RGN_OR);
  // A null buffer with size 0 asks only for the number of bytes the data needs.
  DWORD size = GetRegionData(a, 0, nullptr);
  ASSERT_EQ(size, sizeof(RGNDATAHEADER) + 3 * sizeof(RECT));
  std::vector<std::uint8_t> buffer(size);
  EXPECT_EQ(GetRegionData(a, size, reinterpret_cast<RGNDATA*>(buffer.data())), size);
  HRGN copy = ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(buffer.data()));
  EXPECT_TRUE(EqualRgn(a, copy));
  // A count larger than the data is refused.
  reinterpret_cast<RGNDATAHEADER*>(buffer.data())->nCount = 1000;
  EXPECT_EQ(ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(buffer.data())), nullptr);
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(copy);
}

TEST_F(Regions, ClipRegionLimitsDrawingAndCanBeReadBack) {
  Canvas c(10, 10);
  HRGN clip = CreateRectRgn(2, 2, 8, 8);
  EXPECT_EQ(SelectClipRgn(c.dc(), clip), SIMPLEREGION);
  // Cutting the 2x2 hole at (4,4)-(6,6) out of the 6x6 clip leaves a ring, which is no longer one
  // rectangle.
  EXPECT_EQ(ExcludeClipRect(c.dc(), 4, 4, 6, 6), COMPLEXREGION);
  HBRUSH red = CreateSolidBrush(kRed);
  RECT all{0, 0, 10, 10};
  FillRect(c.dc(), &all, red);
  // The clip square holds 6*6=36 pixels, minus the 4 of the excluded hole.
  EXPECT_EQ(c.Count(kRed), 36 - 4);
  EXPECT_EQ(c.Color(4, 4), kWhite);
  HRGN back = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn returns 1 while a clip region is set and copies that region into back. After the
  // clip is removed it returns 0.
  EXPECT_EQ(GetClipRgn(c.dc(), back), 1);
  EXPECT_TRUE(PtInRegion(back, 2, 2));
  EXPECT_FALSE(PtInRegion(back, 5, 5));
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.bottom, 8);
  EXPECT_FALSE(PtVisible(c.dc(), 5, 5));
  EXPECT_TRUE(PtVisible(c.dc(), 3, 3));
  SelectClipRgn(c.dc(), nullptr);
  EXPECT_EQ(GetClipRgn(c.dc(), back), 0);
  // A null region is refused with every mode except RGN_COPY; RGN_AND gives ERROR here.
  EXPECT_EQ(ExtSelectClipRgn(c.dc(), nullptr, RGN_AND), ERROR);
  DeleteObject(red);
  DeleteObject(clip);
  DeleteObject(back);
}

TEST_F(Regions, FrameRgnPaintsTheInnerBorderOfTheRegion) {
  Canvas c(8, 8);
  HRGN r = CreateRectRgn(1, 1, 7, 7);
  HBRUSH red = CreateSolidBrush(kRed);
  // The border lies inside the region: its vertical sides are 2 pixels wide and its horizontal
  // sides 1 pixel high. The picture shows this on the 6x6 square from 1 to 7.
  FrameRgn(c.dc(), r, red, 2, 1);
  EXPECT_EQ(c.Picture(kRed), (std::vector<std::string>{"........", ".######.", ".##..##.", ".##..##.",
                                                        ".##..##.", ".##..##.", ".######.", "........"}));
  DeleteObject(red);
  DeleteObject(r);
}

TEST_F(Regions, ClipPathIntersectsWithTheCurrentClip) {
  Canvas c(10, 10);
  // This narrows the clip to x 0..4 before the path clip is ANDed with it.
  IntersectClipRect(c.dc(), 0, 0, 5, 10);
  BeginPath(c.dc());
  Rectangle(c.dc(), 2, 2, 9, 9);
  EndPath(c.dc());
  EXPECT_TRUE(SelectClipPath(c.dc(), RGN_AND));
  HBRUSH red = CreateSolidBrush(kRed);
  RECT all{0, 0, 10, 10};
  FillRect(c.dc(), &all, red);
  // The path rectangle (2,2)-(8,8) in device points, cut at x = 5.
  EXPECT_EQ(c.Count(kRed), 3 * 6);
  EXPECT_EQ(c.Color(2, 2), kRed);
  EXPECT_EQ(c.Color(5, 2), kWhite);
  // SelectClipPath uses up the path, so no path is left to stroke and StrokePath fails.
  EXPECT_FALSE(StrokePath(c.dc()));
  DeleteObject(red);
}
