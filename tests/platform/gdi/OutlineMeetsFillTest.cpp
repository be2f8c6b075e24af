// An outlined figure: its brush fill and its one-pixel outline must meet with no white speck between
// them and no brush pixel outside the outline, on every slope.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/gdi/GdiFixture.h"

using namespace zurerer::gdi::test;

namespace {

using OutlineMeetsFill = GdiTest;

// What drawing with a black one-pixel pen and a red brush on white left behind: the white pixels
// the outline encloses (gaps), and the red pixels that touch the white outside (fill outside the
// outline). The outside is what a 4-connected flood from the canvas border reaches over white.
struct Enclosure {
  std::vector<POINT> gaps;
  std::vector<POINT> leaks;
  int filled = 0;
};

Enclosure CheckEnclosure(const Canvas& c) {
  const int w = c.width(), h = c.height();
  std::vector<char> outside(static_cast<std::size_t>(w * h), 0);
  std::vector<POINT> todo;
  auto reach = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    char& seen = outside[static_cast<std::size_t>(y * w + x)];
    if (seen || c.Color(x, y) != kWhite) return;
    seen = 1;
    todo.push_back(POINT{x, y});
  };
  for (int x = 0; x < w; ++x) {
    reach(x, 0);
    reach(x, h - 1);
  }
  for (int y = 0; y < h; ++y) {
    reach(0, y);
    reach(w - 1, y);
  }
  while (!todo.empty()) {
    POINT p = todo.back();
    todo.pop_back();
    reach(p.x + 1, p.y);
    reach(p.x - 1, p.y);
    reach(p.x, p.y + 1);
    reach(p.x, p.y - 1);
  }
  Enclosure e;
  auto isOutside = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && outside[static_cast<std::size_t>(y * w + x)];
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      COLORREF px = c.Color(x, y);
      if (px == kWhite && !isOutside(x, y)) e.gaps.push_back(POINT{x, y});
      if (px == kRed) {
        ++e.filled;
        if (isOutside(x + 1, y) || isOutside(x - 1, y) || isOutside(x, y + 1) || isOutside(x, y - 1))
          e.leaks.push_back(POINT{x, y});
      }
    }
  }
  return e;
}

std::string Where(const std::vector<POINT>& points) {
  std::string s;
  for (const POINT& p : points) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
  return s;
}

struct Figure {
  std::string name;
  std::function<void(HDC)> draw;
};

void ExpectOutlineEnclosesFill(const Figure& figure, int size) {
  Canvas c(size, size);
  Selected brush(c.dc(), CreateSolidBrush(kRed));
  figure.draw(c.dc());
  Enclosure e = CheckEnclosure(c);
  EXPECT_GT(e.filled, 0) << figure.name;
  EXPECT_TRUE(e.gaps.empty()) << figure.name << ": white inside the outline at " << Where(e.gaps);
  EXPECT_TRUE(e.leaks.empty()) << figure.name << ": fill outside the outline at " << Where(e.leaks);
}

void DrawPolygon(HDC dc, std::vector<POINT> points) { Polygon(dc, points.data(), static_cast<int>(points.size())); }

// A w x h rectangle turned by `degrees` about (cx, cy), its corners rounded to pixels.
std::vector<POINT> TurnedRectangle(double cx, double cy, double w, double h, double degrees) {
  double a = degrees * 3.14159265358979323846 / 180, cs = std::cos(a), sn = std::sin(a);
  std::vector<POINT> out;
  for (auto [u, v] : {std::pair{-w / 2, -h / 2}, std::pair{w / 2, -h / 2}, std::pair{w / 2, h / 2}, std::pair{-w / 2, h / 2}})
    out.push_back(POINT{static_cast<LONG>(std::lround(cx + u * cs - v * sn)), static_cast<LONG>(std::lround(cy + u * sn + v * cs))});
  return out;
}

void InPath(HDC dc, const std::function<void()>& record) {
  BeginPath(dc);
  record();
  EndPath(dc);
  StrokeAndFillPath(dc);
}

}  // namespace

TEST_F(OutlineMeetsFill, TrianglesOfEverySlopeAndOrientation) {
  std::vector<Figure> figures;
  // Each triangle in both windings, with slopes from flat to steep on every side.
  const std::vector<std::vector<POINT>> triangles = {
      {{2, 2}, {30, 2}, {2, 30}},   {{2, 2}, {30, 30}, {2, 30}},  {{30, 2}, {30, 30}, {2, 30}},
      {{16, 2}, {30, 30}, {2, 30}}, {{16, 30}, {30, 2}, {2, 2}},  {{2, 16}, {30, 2}, {30, 30}},
      {{2, 5}, {30, 2}, {20, 30}},  {{3, 2}, {29, 11}, {9, 29}},  {{2, 2}, {30, 7}, {4, 30}},
      {{5, 9}, {29, 3}, {27, 26}},  {{14, 2}, {17, 30}, {2, 20}}, {{2, 14}, {30, 17}, {11, 29}},
  };
  for (const auto& t : triangles) {
    std::vector<POINT> reversed(t.rbegin(), t.rend());
    std::string name = "triangle " + Where(t);
    figures.push_back({name, [t](HDC dc) { DrawPolygon(dc, t); }});
    figures.push_back({name + " reversed", [reversed](HDC dc) { DrawPolygon(dc, reversed); }});
    figures.push_back({name + " as a path", [t](HDC dc) {
                         InPath(dc, [&] {
                           MoveToEx(dc, t[0].x, t[0].y, nullptr);
                           LineTo(dc, t[1].x, t[1].y);
                           LineTo(dc, t[2].x, t[2].y);
                           CloseFigure(dc);
                         });
                       }});
  }
  for (const Figure& f : figures) ExpectOutlineEnclosesFill(f, 33);
}

TEST_F(OutlineMeetsFill, TurnedRectanglesOfSeveralSizes) {
  for (double degrees : {5.0, 15.0, 30.0, 45.0, 60.0, 80.0, 100.0, 135.0, 170.0}) {
    for (SIZE size : {SIZE{6, 4}, SIZE{12, 7}, SIZE{26, 11}}) {
      double w = size.cx, h = size.cy;
      std::vector<POINT> r = TurnedRectangle(20, 20, w, h, degrees);
      std::string name = std::to_string(w) + " x " + std::to_string(h) + " turned " + std::to_string(degrees);
      ExpectOutlineEnclosesFill({name, [r](HDC dc) { DrawPolygon(dc, r); }}, 41);
    }
  }
}

TEST_F(OutlineMeetsFill, EllipsesRoundedRectanglesAndEllipsePathsOfSeveralSizes) {
  // Thin ones (3 x 20, 20 x 3) are where the brush once reached past the ends of the outline.
  for (SIZE size : {SIZE{3, 3}, SIZE{4, 7}, SIZE{5, 5}, SIZE{8, 6}, SIZE{11, 4}, SIZE{13, 13}, SIZE{20, 9},
                    SIZE{9, 30}, SIZE{31, 31}, SIZE{36, 17}, SIZE{3, 20}, SIZE{20, 3}, SIZE{4, 33}}) {
    int w = size.cx, h = size.cy;
    std::string name = std::to_string(w) + " x " + std::to_string(h);
    ExpectOutlineEnclosesFill({"Ellipse " + name, [w, h](HDC dc) { Ellipse(dc, 2, 2, 2 + w, 2 + h); }}, 40);
    ExpectOutlineEnclosesFill({"RoundRect " + name, [w, h](HDC dc) { RoundRect(dc, 2, 2, 2 + w, 2 + h, w / 2, h / 3); }},
                              40);
    ExpectOutlineEnclosesFill({"ellipse path " + name, [w, h](HDC dc) { InPath(dc, [&] { Ellipse(dc, 2, 2, 2 + w, 2 + h); }); }},
                              40);
  }
}

TEST_F(OutlineMeetsFill, ClosedBezierPaths) {
  const std::vector<std::vector<POINT>> curves = {
      {{3, 20}, {3, 2}, {36, 2}, {36, 20}, {36, 38}, {3, 38}, {3, 20}},
      {{4, 4}, {30, 0}, {40, 30}, {20, 36}, {10, 30}, {0, 20}, {4, 4}},
      {{20, 3}, {38, 10}, {2, 30}, {20, 37}},
  };
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const auto& p = curves[i];
    ExpectOutlineEnclosesFill({"curve " + std::to_string(i), [p](HDC dc) {
                                 InPath(dc, [&] {
                                   MoveToEx(dc, p[0].x, p[0].y, nullptr);
                                   PolyBezierTo(dc, p.data() + 1, static_cast<DWORD>(p.size() - 1));
                                   CloseFigure(dc);
                                 });
                               }},
                              41);
  }
}

// The outline is Polyline through the vertices; the brush covers the pixel centres inside the
// triangle whose corners are the centres of the vertex pixels, so on both slopes it reaches the
// outline and stops under it (rows 2 and 3 show where a fill half a pixel off would differ).
TEST_F(OutlineMeetsFill, TriangleFillReachesItsOutlineOnBothSlopes) {
  Canvas c(9, 7);
  Selected brush(c.dc(), CreateSolidBrush(kRed));
  POINT t[] = {{4, 0}, {8, 6}, {0, 6}};
  Polygon(c.dc(), t, 3);
  EXPECT_EQ(c.Picture(kBlack), (Rows{"....#....", "...#.#...", "...#.#...", "..#...#..", ".#.....#.", ".#.....#.", "#########"}));
  EXPECT_EQ(c.Picture(kRed), (Rows{".........", "....#....", "....#....", "...###...", "..#####..", "..#####..", "........."}));
}

// A polygon region, a path filled or turned into a region and a polygon drawn with no pen cover
// the same pixels.
TEST_F(OutlineMeetsFill, PolygonRegionsAndPathsCoverTheFillOfThePolygon) {
  POINT t[] = {{3, 1}, {17, 6}, {6, 13}};
  Canvas polygon(20, 15);
  SelectObject(polygon.dc(), GetStockObject(NULL_PEN));
  {
    Selected brush(polygon.dc(), CreateSolidBrush(kRed));
    Polygon(polygon.dc(), t, 3);
  }
  auto viaRegion = [&](const std::function<HRGN(HDC)>& make) {
    Canvas c(20, 15);
    HRGN rgn = make(c.dc());
    HBRUSH red = CreateSolidBrush(kRed);
    FillRgn(c.dc(), rgn, red);
    DeleteObject(red);
    DeleteObject(rgn);
    return c.Picture(kRed);
  };
  auto path = [&](HDC dc) {
    BeginPath(dc);
    Polygon(dc, t, 3);
    EndPath(dc);
  };
  EXPECT_EQ(viaRegion([&](HDC) { return CreatePolygonRgn(t, 3, ALTERNATE); }), polygon.Picture(kRed));
  EXPECT_EQ(viaRegion([&](HDC dc) {
              path(dc);
              return PathToRegion(dc);
            }),
            polygon.Picture(kRed));
  Canvas filled(20, 15);
  {
    Selected brush(filled.dc(), CreateSolidBrush(kRed));
    path(filled.dc());
    FillPath(filled.dc());
  }
  EXPECT_EQ(filled.Picture(kRed), polygon.Picture(kRed));
  EXPECT_EQ(polygon.Color(8, 6), kRed);
  EXPECT_EQ(polygon.Color(17, 6), kWhite);
}
