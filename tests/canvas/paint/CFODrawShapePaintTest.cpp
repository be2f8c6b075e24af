/*
 * Pixel tests for how rectangle shapes and the shared fill helpers paint onto a PaintCanvas, each
 * comparing chosen pixels with colours the test works out itself. MakeRect sets the global default
 * properties right before it builds the shape, so each shape takes its look from the latest call,
 * and single properties are then overridden through SetPropValue. Fill families are checked pixel
 * by pixel against expected-colour functions, and gradients against a banded grey model. Tracking
 * feedback, the tab-order label, the focus frame and the preview bitmap are checked at a few
 * telling pixels.
 */
#include <gtest/gtest.h>

#include <functional>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOFillPainters.h"
#include "canvas/shapes/FOPtr.h"
#include "framework/ui/CBitmap.h"
#include "tests/canvas/paint/PaintCanvas.h"

namespace {

constexpr COLORREF kPaintBlack = RGB(0, 0, 0), kPaintWhite = RGB(255, 255, 255), kPaintNavy = RGB(0, 0, 128);

// A rectangle shape made with the given default look: black one-pixel line, no shadow.
FOPtr<CFORectShape> MakeRect(const RECT& r, int fillType, COLORREF fill, COLORREF pattern, BOOL shadow = FALSE) {
  FOSetDefaultProperties(kPaintBlack, fill, kPaintBlack, 1, 0, PS_SOLID, fillType, pattern, shadow, 0, 0);
  FOPtr<CFORectShape> shape(new CFORectShape);
  shape->Create(CRect(r));
  return shape;
}

void SetColorProperty(CFODrawShape& shape, int id, COLORREF color) {
  CFOPropertyValue value;
  value.m_crValue = color;
  value.m_nType = CFOPropertyValue::TypeColor;
  shape.SetPropValue(id, value);
}

void SetIntProperty(CFODrawShape& shape, int id, int v) {
  CFOPropertyValue value;
  value.m_nValue = v;
  // Both the int and the bool member carry v, so the same helper serves integer properties and
  // flag properties such as P_ID_VISIBLE.
  value.m_bValue = v;
  value.m_nType = CFOPropertyValue::TypeInt;
  shape.SetPropValue(id, value);
}

COLORREF TexturePixel(int index, int x, int y) {
  FOGetGlobalData().LoadResources();
  HBITMAP texture = FOGetGlobalData().textures[index];
  BITMAP info{};
  GetObject(texture, sizeof(info), &info);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, texture);
  // The coordinates wrap by the bitmap size, so the texture tiles: in a texture 32 pixels wide, x
  // 35 reads column 3.
  const COLORREF c = GetPixel(dc, x % info.bmWidth, y % info.bmHeight);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

// One fill family: its fill type, a function giving the expected colour of each interior pixel,
// and the colour expected on the outline.
struct FillCase {
  const char* name;
  int fillType;
  // The expected colour of an interior pixel, in canvas coordinates.
  std::function<COLORREF(int x, int y)> inside;
  COLORREF outline;
};

constexpr COLORREF kPaintFill = RGB(200, 0, 0), kPaintPattern = RGB(0, 0, 180);

TEST(CFODrawShapePaint, EachFillFamilyPaintsTheFigureInterior) {
  const RECT r{10, 10, 50, 40};
  // Pattern 5 reads row y % 8 and tests bit 7 - x % 8, with the leftmost pixel in the high bit; a
  // set bit gives the fill colour. The hatches put the pattern colour on every eighth canvas row
  // or column, so cross-hatch pixel (16, 24) is pattern colour because 24 % 8 == 0. The texture is
  // read from the rectangle's corner, so its tiles start at (10, 10).
  const FillCase cases[] = {
      {"hollow", 0, [](int, int) { return kPaintWhite; }, kPaintBlack},
      {"fill colour", 1, [](int, int) { return kPaintFill; }, kPaintBlack},
      {"pattern colour", 2, [](int, int) { return kPaintPattern; }, kPaintBlack},
      {"pattern 5", 8,
       [](int x, int y) { return (FOGetPatternRows(5)[y % 8] >> (7 - x % 8)) & 1 ? kPaintFill : kPaintPattern; }, kPaintBlack},
      {"horizontal hatch", 36, [](int, int y) { return y % 8 == 0 ? kPaintPattern : kPaintFill; }, kPaintBlack},
      {"cross hatch", 40, [](int x, int y) { return x % 8 == 0 || y % 8 == 0 ? kPaintPattern : kPaintFill; }, kPaintBlack},
      {"texture 3", 65, [](int x, int y) { return TexturePixel(3, x - 10, y - 10); }, kPaintBlack},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    PaintCanvas canvas(60, 50);
    FOPtr<CFORectShape> shape = MakeRect(r, c.fillType, kPaintFill, kPaintPattern);
    shape->OnDraw(canvas.dc());
    int wrong = 0;
    // The loops stop one pixel short of every edge of the rectangle so that only interior pixels
    // are checked; wrong counts the mismatches, so one failure reports all of them.
    for (int y = 11; y < 39; ++y)
      for (int x = 11; x < 49; ++x) wrong += canvas.At(x, y) != c.inside(x, y);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(canvas.At(10, 25), c.outline);
    EXPECT_EQ(canvas.At(30, 10), c.outline);
    // Pixels well outside the rectangle must stay white.
    EXPECT_EQ(canvas.At(5, 5), kPaintWhite);
    EXPECT_EQ(canvas.At(55, 45), kPaintWhite);
  }
}

// Grey of a row of a black-to-white gradient over an extent, banded as the gradient bands are.
BYTE GradientGrey(int row, int extent) {
  // The model adds band * step once for each band that ends at or before row and truncates only at
  // the end. For extent 100, step is 2.55 and the band is 3 rows: rows 3 to 5 give 7 and row 6
  // gives 15. For extent 50 the band is one row: row 3 gives 15 and row 4 gives 20.
  const double step = 255.0 / extent;
  const int band = extent < 70 ? 1 : 3;
  double running = 0;
  for (int start = 0; start + band <= row; start += band) running += band * step;
  return static_cast<BYTE>(static_cast<int>(running));
}

TEST(CFODrawShapePaint, GradientFillPaintsBandsFromTheFirstColourDown) {
  for (int height : {100, 50}) {
    SCOPED_TRACE(height);
    PaintCanvas canvas(60, 120);
    // The test expects fill type 42 to grade from the fill colour, black, at the top down to the
    // pattern colour, white.
    FOPtr<CFORectShape> shape = MakeRect(RECT{10, 10, 50, 10 + height}, 42, kPaintBlack, kPaintWhite);
    shape->OnDraw(canvas.dc());
    int wrong = 0;
    // The first and last rows of the rectangle are skipped because they belong to the outline.
    for (int y = 11; y < 9 + height; ++y) {
      const BYTE g = GradientGrey(y - 10, height);
      wrong += canvas.At(30, y) != RGB(g, g, g);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(canvas.At(30, 10), kPaintBlack);  // the outline is drawn over the bands
    // Bands of three rows over 100 pixels, one row under 70.
    if (height == 100) {
      EXPECT_EQ(canvas.At(30, 13), canvas.At(30, 15));
      EXPECT_NE(canvas.At(30, 15), canvas.At(30, 16));
    } else {
      EXPECT_NE(canvas.At(30, 13), canvas.At(30, 14));
    }
  }
}

TEST(CFODrawShapePaint, EveryGradientKindCoversItsRectangleAndNothingElse) {
  const COLORREF grey = RGB(128, 128, 128), from = RGB(250, 0, 10), to = RGB(0, 40, 250);
  for (int kind = 0; kind < 20; ++kind) {
    SCOPED_TRACE(kind);
    PaintCanvas canvas(130, 80);
    canvas.Clear(grey);
    FOFillGradient(canvas.dc(), CRect(10, 10, 110, 60), from, to, kind, nullptr);
    // Two equal counts of 100 * 50 mean every pixel inside the rectangle changed and none outside
    // it did.
    EXPECT_EQ(canvas.CountOther(RECT{0, 0, 130, 80}, grey), 100 * 50);
    EXPECT_EQ(canvas.CountOther(RECT{10, 10, 110, 60}, grey), 100 * 50);
    // Each kind starts from its own side with one colour and ends with the other.
    const COLORREF corners[4] = {canvas.At(10, 10), canvas.At(109, 10), canvas.At(10, 59), canvas.At(109, 59)};
    bool hasFirst = false;
    // Only one corner has to hold either end colour exactly.
    for (COLORREF c : corners) hasFirst = hasFirst || c == from || c == to;
    EXPECT_TRUE(hasFirst);
  }
}

TEST(CFODrawShapePaint, GradientOnAPaletteScreenFillsWithTheFirstColour) {
  PaintCanvas canvas(60, 120);
  // Gives the canvas device the traits this test treats as a palette screen; there, the whole area
  // must come out in the first colour alone.
  zurerer::gdi::SetDeviceTestTraits(canvas.dc()->m_hDC, 8, false);
  FOFillGradient(canvas.dc(), CRect(0, 0, 60, 120), RGB(10, 20, 30), kPaintWhite, 0, nullptr);
  EXPECT_EQ(canvas.CountOther(RECT{0, 0, 60, 120}, RGB(10, 20, 30)), 0);
}

TEST(CFODrawShapePaint, ShadowIsTheFigureShiftedByTheOffsetsWithoutOutline) {
  PaintCanvas canvas(60, 50);
  FOPtr<CFORectShape> shape = MakeRect(RECT{10, 10, 40, 30}, 1, kPaintFill, kPaintPattern, TRUE);
  const COLORREF green = RGB(0, 128, 0);
  SetColorProperty(*shape, P_ID_SHADOW_COLOR, green);
  SetIntProperty(*shape, P_ID_SHADOW_OFFSET_X, 5);
  SetIntProperty(*shape, P_ID_SHADOW_OFFSET_Y, 7);
  shape->GetCompProperties()->ReleaseShadowBrush();
  shape->OnDraw(canvas.dc());
  EXPECT_EQ(canvas.At(12, 12), kPaintFill);
  EXPECT_EQ(canvas.At(10, 12), kPaintBlack);
  // The shadow covers (15, 17)-(45, 37) under the shape.
  EXPECT_EQ(canvas.CountOther(RECT{41, 17, 45, 37}, green), 0);
  EXPECT_EQ(canvas.CountOther(RECT{15, 31, 45, 37}, green), 0);
  EXPECT_EQ(canvas.At(45, 20), kPaintWhite);
  EXPECT_EQ(canvas.At(20, 37), kPaintWhite);
  EXPECT_EQ(canvas.At(14, 35), kPaintWhite);
}

TEST(CFODrawShapePaint, FillTypeAboveTheLastPaintsNotEvenTheOutline) {
  PaintCanvas canvas(60, 50);
  FOPtr<CFORectShape> shape = MakeRect(RECT{10, 10, 40, 30}, 1, kPaintFill, kPaintPattern);
  const POINT corners[4] = {{10, 10}, {40, 10}, {40, 30}, {10, 30}};
  // The two direct fill calls sit between PrepareDC and ClearDC. With out-of-range fill types,
  // neither the polygon nor the Bezier may leave a single pixel, outline included.
  shape->PrepareDC(canvas.dc());
  shape->DrawFillPolygon(canvas.dc(), corners, 4, kPaintFill, kPaintPattern, 92);
  shape->DrawFillBezier(canvas.dc(), corners, 4, kPaintFill, kPaintPattern, 0xFFFFFFFF);
  shape->ClearDC(canvas.dc());
  EXPECT_EQ(canvas.CountOther(RECT{0, 0, 60, 50}, kPaintWhite), 0);
}

TEST(CFODrawShapePaint, InvisibleShapePaintsNothing) {
  PaintCanvas canvas(60, 50);
  FOPtr<CFORectShape> shape = MakeRect(RECT{10, 10, 40, 30}, 1, kPaintFill, kPaintPattern, TRUE);
  // The shadow is turned on as well, so this also shows that the shadow is suppressed.
  SetIntProperty(*shape, P_ID_VISIBLE, FALSE);
  shape->OnDraw(canvas.dc());
  EXPECT_EQ(canvas.CountOther(RECT{0, 0, 60, 50}, kPaintWhite), 0);
}

TEST(CFODrawShapePaint, DottedNotXorFeedbackDrawnTwiceRestoresThePicture) {
  PaintCanvas canvas(60, 50);
  // A gradient background makes neighbouring pixels differ, so an inverted pixel can be told apart
  // from an untouched one.
  FOFillGradient(canvas.dc(), CRect(0, 0, 60, 50), RGB(30, 60, 90), RGB(220, 180, 140), 2, nullptr);
  const auto before = canvas.Snapshot();
  const COLORREF corner = canvas.At(10, 10), third = canvas.At(12, 10), fourth = canvas.At(13, 10);
  FOPtr<CFORectShape> shape = MakeRect(RECT{10, 10, 50, 40}, 1, kPaintFill, kPaintPattern);
  shape->ResetTrack();
  // The moves end at offset zero, so the feedback lies on the shape itself and its dots start at
  // the corner (10, 10).
  shape->TrackMove(2, 0);
  shape->TrackMove(0, 0);
  shape->DrawTrack(canvas.dc());
  // Three pixels on, three off, each inverted where it is on.
  EXPECT_EQ(canvas.At(10, 10), ~corner & 0x00FFFFFF);
  EXPECT_EQ(canvas.At(12, 10), ~third & 0x00FFFFFF);
  EXPECT_EQ(canvas.At(13, 10), fourth);
  EXPECT_NE(canvas.Snapshot(), before);
  // Inverting the same pixels a second time restores every one of them.
  shape->DrawTrack(canvas.dc());
  EXPECT_EQ(canvas.Snapshot(), before);
}

TEST(CFODrawShapePaint, ResizeFeedbackReplacesTheCornersOfTheHandle) {
  FOPtr<CFORectShape> shape = MakeRect(RECT{10, 10, 50, 40}, 1, kPaintFill, kPaintPattern);
  // The test expects corner handle 4, moved to (5, 5), to replace the top-left corner. The points
  // come back in the order top-left, bottom-left, bottom-right, top-right, which differs from the
  // shape's own corner order.
  shape->TrackMoveToRect(CRect(10, 10, 50, 40), 4, CPoint(5, 5));
  CFOPointArray points;
  shape->GetTrackPoints(points);
  ASSERT_EQ(points.GetSize(), 4);
  const POINT expected[4] = {{5, 5}, {5, 40}, {50, 40}, {50, 5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(points[i].x, expected[i].x) << i;
    EXPECT_EQ(points[i].y, expected[i].y) << i;
  }
}

TEST(CFODrawShapePaint, TabOrderLabelIsANavyBoxUpAndLeftOfTheShape) {
  PaintCanvas canvas(160, 100);
  FOPtr<CFORectShape> shape = MakeRect(RECT{100, 50, 140, 80}, 1, kPaintFill, kPaintPattern);
  SetIntProperty(*shape, P_ID_TAB_ORDER, 7);
  // The number is drawn in the DC's text colour; white makes it stand out from the navy box, so
  // the last check can find it.
  canvas.dc()->SetTextColor(kPaintWhite);
  shape->OnDrawTabOrder(canvas.dc());
  // The box runs from (94, 44) to (111, 59) inclusive, starting 6 pixels left of and above the
  // shape's corner (100, 50).
  EXPECT_EQ(canvas.At(94, 44), kPaintNavy);
  EXPECT_EQ(canvas.At(111, 44), kPaintNavy);
  EXPECT_EQ(canvas.At(94, 59), kPaintNavy);
  EXPECT_EQ(canvas.At(93, 44), kPaintWhite);
  EXPECT_EQ(canvas.At(94, 43), kPaintWhite);
  EXPECT_GT(canvas.CountOther(RECT{94, 44, 112, 60}, kPaintNavy), 0);  // the number
}

TEST(CFODrawShapePaint, FocusFrameIsANavyBandWithWhiteSpansAndDots) {
  PaintCanvas canvas(60, 60);
  FOPtr<CFORectShape> shape = MakeRect(RECT{20, 20, 40, 40}, 1, kPaintFill, kPaintPattern);
  shape->DrawFocusFrame(canvas.dc(), CRect(20, 20, 40, 40));
  // The frame is (14, 14)-(46, 46); corner and middle squares stay navy, dots lie on the white.
  EXPECT_EQ(canvas.CountOther(RECT{14, 14, 20, 20}, kPaintNavy), 0);
  EXPECT_EQ(canvas.CountOther(RECT{27, 14, 33, 20}, kPaintNavy), 0);
  EXPECT_EQ(canvas.CountOther(RECT{14, 27, 20, 33}, kPaintNavy), 0);
  EXPECT_EQ(canvas.CountOther(RECT{40, 40, 46, 46}, kPaintNavy), 0);
  // (21, 14) lies on a white span between two navy squares. The next three checks sample the dot
  // pattern on the band, and (13, 30) and (20, 30) lie just outside the band and just inside its
  // hole.
  EXPECT_EQ(canvas.At(21, 14), kPaintWhite);
  EXPECT_EQ(canvas.At(20, 16), kPaintNavy);
  EXPECT_EQ(canvas.At(22, 18), kPaintNavy);
  EXPECT_EQ(canvas.At(21, 18), kPaintWhite);
  EXPECT_EQ(canvas.At(13, 30), kPaintWhite);
  EXPECT_EQ(canvas.At(20, 30), kPaintWhite);
}

TEST(CFODrawShapePaint, PreviewKeepsTheProportionsInsideAOnePixelMargin) {
  FOPtr<CFORectShape> shape = MakeRect(RECT{0, 0, 96, 46}, 1, kPaintFill, kPaintPattern);
  CBitmap preview;
  shape->GetPreviewBitmap(&preview, 64, 32, kPaintWhite);
  BITMAP info{};
  ASSERT_NE(preview.GetBitmap(&info), 0);
  EXPECT_EQ(info.bmWidth, 64);
  EXPECT_EQ(info.bmHeight, 32);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, preview);
  // The pixel at the middle of the left edge and the one at the middle of the top edge fall in the
  // white margin, while the centre shows the fill.
  EXPECT_EQ(GetPixel(dc, 0, 16), kPaintWhite);
  EXPECT_EQ(GetPixel(dc, 32, 0), kPaintWhite);
  EXPECT_EQ(GetPixel(dc, 30, 15), kPaintFill);
  SelectObject(dc, old);
  DeleteDC(dc);
}

}  // namespace
