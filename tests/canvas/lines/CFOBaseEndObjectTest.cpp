/*
 * Tests the line-end objects that FOCreateEndObject makes for types 1 to 39. Each case in
 * FigureCases lists the points a type must compute from the end point, reference point, length and
 * width, and the strokes, outlines, fills and circles that draw them. The drawing test renders
 * each end and compares it pixel for pixel with DrawReference, which draws the same figures with
 * plain GDI calls. Other tests check filled against outline-only heads, twin types, brush and pen
 * styles, defaults, copies, hit areas, stored bytes, rejection of damaged records, and
 * whole-object files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "canvas/shapes/CFOArea.h"
#include "canvas/shapes/CFOArrowObjects.h"
#include "framework/core/CArchive.h"
#include "tests/canvas/lines/LinesCanvas.h"
#include "tests/canvas/support/CanvasTestSupport.h"

using canvas_test::Bytes;
using canvas_test::Expect;
using canvas_test::LoadBytes;
using canvas_test::StoreBytes;

namespace {

// How a figure is drawn, as the family table says: a stroke between two points, the closed outline
// of a run of points, a filled polygon of the first points, or a circle of radius W or L/2.
struct FigureOp {
  // Stroke joins point a to point b. Outline starts at point a and closes a run of b points. Fill
  // is a polygon of the first a points and ignores b. The two circle kinds are centred on point a.
  enum Kind { Stroke, Outline, Fill, CircleW, CircleHalfL } kind;
  int a;
  int b;
};

struct FigureCase {
  int type;
  std::vector<POINT> points;
  std::vector<FigureOp> ops;
};

using O = FigureOp;

// End (100, 80), reference (60, 50), length 14, width 6: every point from x = E.x + trunc(-a L c - b W s),
// y = E.y + trunc(-a L s + b W c), and the notch of types 2 and 3 rounded in single precision.
const std::vector<FigureCase>& FigureCases() {
  // Trace: the line runs from (60, 50) to (100, 80), which gives c = 0.8 and s = 0.6. With a = 1
  // and b = 1, x = 100 + trunc(-11.2 - 3.6) = 86 and y = 80 + trunc(-8.4 + 4.8) = 77. With b = -1
  // the point is (93, 67), which gives type 1's three points.
  static const std::vector<FigureCase> cases = {
      {1, {{100, 80}, {86, 77}, {93, 67}}, {{O::Stroke, 0, 1}, {O::Stroke, 0, 2}}},
      {2, {{100, 80}, {75, 69}, {89, 72}, {82, 59}}, {{O::Outline, 0, 4}}},
      {3, {{100, 80}, {75, 69}, {89, 72}, {82, 59}}, {{O::Fill, 4, 0}}},
      {4, {{100, 80}, {86, 77}, {93, 67}}, {{O::Outline, 0, 3}}},
      {5, {{100, 80}, {86, 77}, {93, 67}}, {{O::Fill, 3, 0}}},
      {6, {{89, 72}, {97, 84}, {103, 76}}, {{O::Outline, 0, 3}}},
      {7, {{89, 72}, {97, 84}, {103, 76}}, {{O::Fill, 3, 0}}},
      {8, {{86, 77}, {93, 67}, {103, 76}, {97, 84}}, {{O::Outline, 0, 4}}},
      {9, {{86, 77}, {93, 67}, {103, 76}, {97, 84}}, {{O::Fill, 4, 0}}},
      {10, {{100, 80}}, {{O::CircleW, 0, 0}}},
      {11, {{100, 80}}, {{O::CircleW, 0, 0}}},
      {12, {{100, 80}, {91, 80}, {89, 72}, {98, 71}}, {{O::Outline, 0, 4}}},
      {13, {{100, 80}, {91, 80}, {89, 72}, {98, 71}}, {{O::Fill, 4, 0}}},
      {14, {{86, 77}, {93, 67}}, {{O::Stroke, 0, 1}}},
      {15, {{86, 77}, {93, 67}}, {{O::Stroke, 0, 1}}},
      {16, {{91, 80}, {98, 71}, {86, 77}, {93, 67}}, {{O::Stroke, 0, 1}, {O::Stroke, 2, 3}}},
      {17, {{93, 82}, {100, 73}, {89, 80}, {97, 70}, {86, 77}, {93, 67}},
       {{O::Stroke, 0, 1}, {O::Stroke, 2, 3}, {O::Stroke, 4, 5}}},
      {18, {{89, 72}, {97, 84}, {103, 76}}, {{O::Stroke, 0, 1}, {O::Stroke, 0, 2}}},
      {19, {{89, 72}, {97, 84}, {103, 76}, {86, 77}, {93, 67}},
       {{O::Stroke, 0, 1}, {O::Stroke, 0, 2}, {O::Stroke, 3, 4}}},
      {20, {{89, 72}, {97, 84}, {103, 76}, {84, 68}},
       {{O::Stroke, 0, 1}, {O::Stroke, 0, 2}, {O::CircleHalfL, 3, 0}}},
      {21, {{88, 79}, {96, 69}, {84, 68}}, {{O::Stroke, 0, 1}, {O::CircleHalfL, 2, 0}}},
      {22, {{100, 80}, {86, 77}, {93, 67}}, {{O::CircleHalfL, 0, 0}, {O::Stroke, 1, 2}}},
      {23, {{100, 80}, {86, 77}, {93, 67}, {88, 79}, {96, 69}},
       {{O::CircleHalfL, 0, 0}, {O::Stroke, 1, 2}, {O::Stroke, 3, 4}}},
      {24, {{100, 80}, {86, 77}, {93, 67}, {89, 80}, {97, 70}, {88, 78}, {95, 69}},
       {{O::CircleHalfL, 0, 0}, {O::Stroke, 1, 2}, {O::Stroke, 3, 4}, {O::Stroke, 5, 6}}},
      {25, {{100, 80}, {95, 76}, {86, 77}, {84, 68}, {93, 67}}, {{O::CircleHalfL, 0, 0}, {O::Outline, 1, 4}}},
      {26, {{100, 80}, {86, 77}, {93, 67}}, {{O::CircleHalfL, 0, 0}, {O::Stroke, 1, 2}}},
      {27, {{100, 80}, {86, 77}, {93, 67}, {88, 79}, {96, 69}},
       {{O::CircleW, 0, 0}, {O::Stroke, 1, 2}, {O::Stroke, 3, 4}}},
      {28, {{100, 80}, {86, 77}, {93, 67}, {89, 80}, {97, 70}, {88, 78}, {95, 69}},
       {{O::CircleW, 0, 0}, {O::Stroke, 1, 2}, {O::Stroke, 3, 4}, {O::Stroke, 5, 6}}},
      {29, {{100, 80}, {95, 76}, {86, 77}, {84, 68}, {93, 67}}, {{O::CircleW, 0, 0}, {O::Outline, 1, 4}}},
      {30, {{100, 80}, {91, 80}, {98, 71}, {95, 76}, {86, 77}, {93, 67}}, {{O::Outline, 0, 3}, {O::Outline, 3, 3}}},
      {31, {{100, 80}, {91, 80}, {98, 71}, {95, 76}, {86, 77}, {93, 67}}, {{O::Outline, 0, 3}, {O::Outline, 3, 3}}},
      {32, {{100, 80}, {86, 77}, {93, 67}, {85, 74}, {89, 67}},
       {{O::Stroke, 0, 1}, {O::Stroke, 0, 2}, {O::Stroke, 3, 4}}},
      {33, {{100, 80}, {86, 77}, {93, 67}, {92, 74}, {80, 73}, {87, 63}, {78, 69}, {83, 63}},
       {{O::Stroke, 0, 1}, {O::Stroke, 0, 2}, {O::Stroke, 3, 4}, {O::Stroke, 3, 5}, {O::Stroke, 6, 7}}},
      {34, {{100, 80}, {95, 76}, {86, 77}, {93, 67}}, {{O::CircleW, 0, 0}, {O::Outline, 1, 3}}},
      {35, {{100, 80}, {95, 76}, {86, 77}, {93, 67}}, {{O::CircleW, 0, 0}, {O::Outline, 1, 3}}},
      {36, {{100, 80}, {91, 80}, {98, 71}, {89, 72}}, {{O::CircleHalfL, 0, 0}, {O::Outline, 1, 3}}},
      {37, {{100, 80}, {91, 80}, {98, 71}, {89, 72}}, {{O::CircleW, 0, 0}, {O::Outline, 1, 3}}},
      {38, {{86, 77}, {93, 67}, {103, 76}, {97, 84}}, {{O::Stroke, 2, 1}, {O::Stroke, 1, 0}, {O::Stroke, 0, 3}}},
      {39, {{97, 84}, {103, 76}}, {{O::Stroke, 0, 1}}},
  };
  return cases;
}

constexpr COLORREF kEndRed = RGB(255, 0, 0);
// The values 14 and 6 differ from the class defaults of 8 and 4, so the points show that SetLength
// and SetWidth were applied.
constexpr int kEndLength = 14;
constexpr int kEndWidth = 6;

std::unique_ptr<CFOBaseEndObject> MakeEnd(int type) {
  std::unique_ptr<CFOBaseEndObject> end(FOCreateEndObject(type));
  end->SetLength(kEndLength);
  end->SetWidth(kEndWidth);
  end->SetLineColor(kEndRed);
  // The first pair is the end point E and the second is the reference point the head faces away
  // from, as in the formula above.
  end->SetLineCoords(100, 80, 60, 50);
  return end;
}

// The figure drawn straight with GDI from the expected points, a one-pixel red pen and a red brush.
void DrawReference(CDC* dc, const FigureCase& c) {
  HPEN pen = CreatePen(PS_SOLID, 1, kEndRed);
  HBRUSH brush = CreateSolidBrush(kEndRed);
  // The reference draws with its own pen and brush. It restores the old objects before deleting
  // its own, so the dc is left as it was found.
  HGDIOBJ oldPen = dc->SelectObject(static_cast<HGDIOBJ>(pen));
  HGDIOBJ oldBrush = dc->SelectObject(static_cast<HGDIOBJ>(brush));
  const POINT* p = c.points.data();
  for (const FigureOp& op : c.ops) {
    switch (op.kind) {
      case FigureOp::Stroke:
        dc->MoveTo(p[op.a]);
        dc->LineTo(p[op.b]);
        break;
      case FigureOp::Outline:
        dc->MoveTo(p[op.a]);
        for (int i = 1; i < op.b; ++i) dc->LineTo(p[op.a + i]);
        dc->LineTo(p[op.a]);
        break;
      case FigureOp::Fill:
        dc->Polygon(p, op.a);
        break;
      case FigureOp::CircleW:
      case FigureOp::CircleHalfL: {
        const int r = op.kind == FigureOp::CircleW ? kEndWidth : kEndLength / 2;
        // AngleArc draws a line from the current position to the start of the arc. Moving to the
        // arc's 0-degree point first makes that line empty.
        dc->MoveTo(p[op.a].x + r, p[op.a].y);
        AngleArc(dc->m_hDC, p[op.a].x, p[op.a].y, static_cast<DWORD>(r), 0.0f, 360.0f);
        break;
      }
    }
  }
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

}  // namespace

TEST(CFOBaseEndObject, EveryTypeBuildsItsPointsFromTheFormula) {
  for (const FigureCase& c : FigureCases()) {
    auto end = MakeEnd(c.type);
    // ASSERT stops this case on a count mismatch, so the loop below never reads past the points
    // the end holds.
    ASSERT_EQ(end->GetPointCount(), static_cast<int>(c.points.size())) << "type " << c.type;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(end->GetPointsData()[i].x, c.points[i].x) << "type " << c.type << " point " << i;
      EXPECT_EQ(end->GetPointsData()[i].y, c.points[i].y) << "type " << c.type << " point " << i;
    }
  }
}

TEST(CFOBaseEndObject, EveryTypeDrawsItsFigureWithItsOwnPenAndBrush) {
  for (const FigureCase& c : FigureCases()) {
    LinesCanvas drawn(160, 120), expected(160, 120);
    auto end = MakeEnd(c.type);
    end->DrawEnd(drawn.dc());
    DrawReference(expected.dc(), c);
    // Without this check, two blank canvases would also compare equal.
    EXPECT_GT(drawn.CountNotWhite(), 0) << "type " << c.type;
    EXPECT_EQ(drawn.Snapshot(), expected.Snapshot()) << "type " << c.type;
  }
}

TEST(CFOBaseEndObject, LineToTheRightGivesTheDocumentedHeads) {
  struct Case {
    int type;
    std::vector<POINT> points;
  };
  // With the line along +x, c = 1 and s = 0, so each point is (100 - a*8, b*6). Type 1 uses a = 1
  // and b = 1 and -1, which gives (92, 6) and (92, -6).
  const Case cases[] = {
      {3, {{100, 0}, {84, 6}, {92, 0}, {84, -6}}},
      {1, {{100, 0}, {92, 6}, {92, -6}}},
      {13, {{100, 0}, {96, 6}, {92, 0}, {96, -6}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CFOBaseEndObject> end(FOCreateEndObject(c.type));
    end->SetLength(8);
    end->SetWidth(6);
    end->SetLineCoords(100, 0, 0, 0);
    ASSERT_EQ(end->GetPointCount(), static_cast<int>(c.points.size()));
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(end->GetPointsData()[i].x, c.points[i].x) << c.type;
      EXPECT_EQ(end->GetPointsData()[i].y, c.points[i].y) << c.type;
    }
  }
}

TEST(CFOBaseEndObject, FilledHeadsFillAndRoundOnesDrawOnlyTheirOutline) {
  struct Case {
    int type;
    COLORREF inside;
  };
  // (92, 76) lies inside the triangle of types 4 and 5.
  for (const Case& c : {Case{5, kEndRed}, Case{4, RGB(255, 255, 255)}}) {
    LinesCanvas canvas(160, 120);
    auto end = MakeEnd(c.type);
    end->DrawEnd(canvas.dc());
    // Type 5 fills its triangle red. Type 4 draws only the outline, so the point inside stays
    // white.
    EXPECT_EQ(canvas.At(92, 76), c.inside) << c.type;
  }
  LinesCanvas circle(160, 120);
  // Type 11 is a circle of radius W = 6 about (100, 80). (106, 80) lies on its outline, and the
  // centre stays white because the circle is not filled.
  MakeEnd(11)->DrawEnd(circle.dc());
  EXPECT_EQ(circle.At(106, 80), kEndRed);
  EXPECT_EQ(circle.At(100, 80), RGB(255, 255, 255));
}

TEST(CFOBaseEndObject, TwinTypesDrawIdenticalFigures) {
  for (auto [a, b] : {std::pair{14, 15}, std::pair{22, 26}, std::pair{30, 31}, std::pair{34, 35}, std::pair{10, 11}}) {
    LinesCanvas first(160, 120), second(160, 120);
    MakeEnd(a)->DrawEnd(first.dc());
    MakeEnd(b)->DrawEnd(second.dc());
    EXPECT_EQ(first.Snapshot(), second.Snapshot()) << a << " and " << b;
  }
}

TEST(CFOBaseEndObject, BrushStylesHollowHatchedAndSolid) {
  struct Case {
    int brushStyle;
    COLORREF inside;
  };
  // A square of type 9 from (40, 40) to (56, 56): the hatch of HS_HORIZONTAL in blue covers row 48.
  for (const Case& c : {Case{0, kEndRed}, Case{1, RGB(255, 255, 255)}, Case{2, RGB(0, 0, 255)}}) {
    LinesCanvas canvas(100, 100);
    std::unique_ptr<CFOBaseEndObject> end(FOCreateEndObject(9));
    end->SetLength(16);
    end->SetWidth(8);
    end->SetLineColor(kEndRed);
    end->SetBrushStyle(c.brushStyle);
    end->SetHatchStyle(HS_HORIZONTAL);
    end->SetHatchColor(RGB(0, 0, 255));
    end->SetTransparent(TRUE);
    end->SetLineCoords(40, 48, 0, 48);
    end->DrawEnd(canvas.dc());
    EXPECT_EQ(canvas.At(32, 48), c.inside) << c.brushStyle;
  }
}

TEST(CFOBaseEndObject, PenStyleOutsideTheRangeIsIgnored) {
  CFOSolidArrowObject end;
  end.SetPenStyle(2);
  // The values 7 and -1 are both ignored, so the 2 set first stays in place.
  end.SetPenStyle(7);
  EXPECT_EQ(end.GetPenStyle(), 2);
  end.SetPenStyle(-1);
  EXPECT_EQ(end.GetPenStyle(), 2);
}

TEST(CFOBaseEndObject, ClassDefaultsAndBaseDefaults) {
  CFOBaseEndObject base;
  // A base object defaults to 16 by 8. Every created type instead starts at 8 by 4 and has no
  // points until SetLineCoords is called.
  EXPECT_EQ(base.GetLength(), 16);
  EXPECT_EQ(base.GetWidth(), 8);
  for (int type = 1; type <= 39; ++type) {
    std::unique_ptr<CFOBaseEndObject> end(FOCreateEndObject(type));
    EXPECT_EQ(end->GetLength(), 8);
    EXPECT_EQ(end->GetWidth(), 4);
    EXPECT_EQ(end->GetLineWidth(), 1);
    EXPECT_EQ(end->GetHatchStyle(), HS_BDIAGONAL);
    EXPECT_EQ(end->GetHatchColor(), RGB(255, 255, 255));
    EXPECT_EQ(end->GetPointCount(), 0);
  }
  // Types outside 1 to 39 give nullptr, not an object.
  EXPECT_EQ(FOCreateEndObject(0), nullptr);
  EXPECT_EQ(FOCreateEndObject(40), nullptr);
}

TEST(CFOBaseEndObject, CopyKeepsClassFieldsAndPoints) {
  auto end = MakeEnd(33);
  end->SetBkColor(RGB(1, 2, 3));
  end->SetPenStyle(3);
  end->SetLineWidth(5);
  std::unique_ptr<CFOBaseEndObject> copy(end->Copy());
  EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CFOBiNormalCrossArrowObject));
  // Comparing serialized bytes checks every stored field and point at once, including the
  // background color, pen style and line width set above.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { copy->Serialize(ar); }), StoreBytes([&](CArchive& ar) { end->Serialize(ar); }));
}

TEST(CFOBaseEndObject, AreaIsThePolygonOfItsPoints) {
  struct Case {
    int type;
    int pieces;
  };
  // A single point gives one piece, two points a segment and a polygon, more points one polygon.
  for (const Case& c : {Case{11, 1}, Case{14, 2}, Case{3, 1}, Case{33, 1}}) {
    auto end = MakeEnd(c.type);
    CFOArea area;
    end->BuildArea(&area);
    EXPECT_EQ(area.GetCount(), c.pieces) << c.type;
  }
  auto end = MakeEnd(5);
  CFOArea area;
  end->BuildArea(&area);
  // The triangle (100, 80), (86, 77), (93, 67) spans x from 86 to 100 and y from 67 to 80.
  EXPECT_EQ(area.GetBoundRect(), CRect(86, 67, 100, 80));
  EXPECT_TRUE(area.PtInArea(93, 75, 0));
  // The reference point (60, 50) is outside the head's area even with a tolerance of 8.
  EXPECT_FALSE(area.PtInArea(60, 50, 8));
  CFOBaseEndObject empty;
  // After building from an end with no points, the area holds one piece.
  empty.BuildArea(&area);
  EXPECT_EQ(area.GetCount(), 1);
}

TEST(CFOBaseEndObject, RecordBytesAndRoundTrip) {
  auto end = MakeEnd(5);
  end->SetBkColor(RGB(9, 8, 7));
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(end.get()); });
  Expect e;
  e.NewClass("CFOSolidTriArrowObject");
  // After the class record come 14 and 6 for length and width, then the end point (100, 80), the
  // reference point (60, 50) and the background color.
  e.Dword(14).Dword(6).Dword(100).Dword(80).Dword(60).Dword(50).Dword(RGB(9, 8, 7)).Dword(0).Dword(1);
  // HS_BDIAGONAL and 0xFFFFFF match the hatch style and white hatch color that every created type
  // starts with.
  e.Dword(kEndRed).Dword(0).Dword(0).Dword(0).Dword(HS_BDIAGONAL).Dword(0xFFFFFF);
  // The point count, 3, comes before the three points as x, y pairs.
  e.Dword(3).Dword(100).Dword(80).Dword(86).Dword(77).Dword(93).Dword(67);
  EXPECT_EQ(bytes, e.bytes());

  CObject* loaded = nullptr;
  LoadBytes(bytes, [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(CFOBaseEndObject)); });
  std::unique_ptr<CObject> owner(loaded);
  ASSERT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CFOSolidTriArrowObject)));
  // Storing the loaded object again gives the same bytes, so the load restored every stored field.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(loaded); }), bytes);
}

TEST(CFOBaseEndObject, DamagedRecordsRaiseArchiveExceptions) {
  auto end = MakeEnd(24);
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(end.get()); });
  auto fails = [](const Bytes& damaged) {
    try {
      CObject* loaded = nullptr;
      LoadBytes(damaged, [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(CFOBaseEndObject)); });
      delete loaded;
    } catch (CArchiveException* e) {
      e->Delete();
      return true;
    }
    return false;
  };
  // Every prefix shorter than the full record must throw, from zero bytes up to one byte short.
  for (std::size_t n = 0; n < bytes.size(); ++n) EXPECT_TRUE(fails(Bytes(bytes.begin(), bytes.begin() + n))) << n;
  // The point count is the sixteenth value after the class record.
  const std::size_t countAt = 2 + 2 + 2 + std::strlen("CFORounTriCrossArrowObject") + 15 * 4;
  // The first two counts are far larger than the record. The value 8 is one more than the seven
  // points type 24 stores, so the read runs out of bytes.
  for (DWORD count : {0xFFFFFFFFu, 0x10000000u, 8u}) {
    Bytes damaged = bytes;
    std::memcpy(&damaged[countAt], &count, 4);
    EXPECT_TRUE(fails(damaged)) << count;
  }
}

TEST(CFOBaseEndObject, WholeObjectFileHoldsExactlyTheFields) {
  const char* tmp = std::getenv("TMPDIR");
  // The file goes to TMPDIR, or to /tmp when that variable is not set.
  const CString path((std::string(tmp != nullptr ? tmp : "/tmp") + "/end.obj").c_str());
  auto end = MakeEnd(27);
  end->SetPenStyle(4);
  ASSERT_TRUE(end->SaveToFile(path));
  // The record is loaded into a separate object of the class that MakeEnd(27) made, and then
  // compared by bytes.
  CFOSRoundBiCrossArrowObject loaded;
  ASSERT_TRUE(loaded.LoadFromFile(path));
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), StoreBytes([&](CArchive& ar) { end->Serialize(ar); }));
  // Loading from a file that does not exist returns FALSE.
  EXPECT_FALSE(loaded.LoadFromFile(CString((std::string(tmp != nullptr ? tmp : "/tmp") + "/missing.obj").c_str())));
}
