// Where a DC's calls go: while a path is open the figure calls only build the path (the other
// drawing calls still paint), and an information DC answers every call without pixels.
#include <functional>

#include "tests/platform/gdi/GdiFixture.h"

namespace zurerer::gdi::test {
namespace {

class DeviceTest : public GdiTest {};

const POINT kPoints[] = {{2, 2}, {20, 6}, {12, 20}, {30, 28}};
const INT kCounts[] = {3};

struct FigureCase {
  const char* name;
  std::function<BOOL(HDC)> call;
};

const FigureCase kFigureCalls[] = {
    {"LineTo", [](HDC dc) { return LineTo(dc, 25, 25); }},
    {"Polyline", [](HDC dc) { return Polyline(dc, kPoints, 3); }},
    {"PolylineTo", [](HDC dc) { return PolylineTo(dc, kPoints, 3); }},
    {"PolyBezier", [](HDC dc) { return PolyBezier(dc, kPoints, 4); }},
    {"PolyBezierTo", [](HDC dc) { return PolyBezierTo(dc, kPoints + 1, 3); }},
    {"Polygon", [](HDC dc) { return Polygon(dc, kPoints, 3); }},
    {"PolyPolygon", [](HDC dc) { return PolyPolygon(dc, kPoints, kCounts, 1); }},
    {"Rectangle", [](HDC dc) { return Rectangle(dc, 3, 3, 28, 20); }},
    {"RoundRect", [](HDC dc) { return RoundRect(dc, 3, 3, 28, 20, 8, 8); }},
    {"Ellipse", [](HDC dc) { return Ellipse(dc, 3, 3, 28, 20); }},
    {"AngleArc", [](HDC dc) { return AngleArc(dc, 16, 16, 10, 0, 270); }},
};

TEST_F(DeviceTest, FigureCallsInsideAPathPaintNothingAndStrokeLikeTheCallOutside) {
  HBRUSH brush = CreateSolidBrush(kBlue);
  for (const FigureCase& c : kFigureCalls) {
    SCOPED_TRACE(c.name);
    Canvas inPath(32, 32), direct(32, 32);
    HGDIOBJ old = SelectObject(inPath.dc(), brush);
    MoveToEx(inPath.dc(), 5, 1, nullptr);
    ASSERT_TRUE(BeginPath(inPath.dc()));
    EXPECT_TRUE(c.call(inPath.dc()));
    ASSERT_TRUE(EndPath(inPath.dc()));
    EXPECT_EQ(inPath.Count(kWhite), 32 * 32);
    ASSERT_TRUE(StrokePath(inPath.dc()));
    SelectObject(inPath.dc(), old);
    // Stroked, the path is the outline the call draws outside a path (closed shapes without
    // their fill: the direct drawing uses a null brush).
    HGDIOBJ oldDirect = SelectObject(direct.dc(), GetStockObject(NULL_BRUSH));
    MoveToEx(direct.dc(), 5, 1, nullptr);
    c.call(direct.dc());
    SelectObject(direct.dc(), oldDirect);
    EXPECT_GT(direct.Count(kBlack), 0);
    if (std::string(c.name) != "Ellipse" && std::string(c.name) != "RoundRect")
      EXPECT_EQ(inPath.Snapshot(), direct.Snapshot());
  }
  DeleteObject(brush);
}

TEST_F(DeviceTest, CallsThatAreNoFiguresStillPaintWhileAPathIsOpen) {
  Canvas canvas(16, 16);
  BeginPath(canvas.dc());
  RECT r{2, 2, 6, 6};
  HBRUSH brush = CreateSolidBrush(kRed);
  EXPECT_EQ(FillRect(canvas.dc(), &r, brush), 1);
  EXPECT_EQ(SetPixel(canvas.dc(), 10, 10, kGreen), kGreen);
  EXPECT_TRUE(PatBlt(canvas.dc(), 12, 0, 2, 2, BLACKNESS));
  AbortPath(canvas.dc());
  DeleteObject(brush);
  EXPECT_EQ(canvas.Count(kRed), 16);
  EXPECT_EQ(canvas.Color(10, 10), kGreen);
  EXPECT_EQ(canvas.Count(kBlack), 4);
}

TEST_F(DeviceTest, AnInformationDcTakesDrawingCallsAndHasNoPixels) {
  HDC info = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(info, nullptr);
  Canvas source(4, 4, kRed);
  for (const FigureCase& c : kFigureCalls) EXPECT_TRUE(c.call(info)) << c.name;
  RECT r{0, 0, 4, 4};
  EXPECT_EQ(FillRect(info, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
  EXPECT_TRUE(BitBlt(info, 0, 0, 4, 4, source.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(SetPixel(info, 1, 1, kRed), CLR_INVALID);
  EXPECT_EQ(GetPixel(info, 1, 1), CLR_INVALID);
  // Nothing can be read from it either.
  EXPECT_FALSE(BitBlt(source.dc(), 0, 0, 4, 4, info, 0, 0, SRCCOPY));
  EXPECT_EQ(source.Count(kRed), 16);
  DeleteDC(info);
}

}  // namespace
}  // namespace zurerer::gdi::test
