// A wide stroke drawn with a raster operation that may paint a pixel twice (copy, merge, mask)
// has its pieces filled one by one; with exclusive-or every pixel must be touched once, so its
// pieces are merged into one fill. On black with a white pen both must paint the same pixels.
#include <cstdint>
#include <vector>

#include "GdiFixture.h"

namespace zurerer::gdi::test {
namespace {

class WideStroke : public GdiTest {};

struct StrokeCase {
  const char* name;
  int pen;         // 0: cosmetic CreatePen; else ExtCreatePen geometric style bits
  int width;
  bool closed;
};

// Random walks of short and long steps, with repeated points and sharp turns.
std::vector<POINT> StrokeWalk(std::uint32_t& state, int count, int w, int h) {
  auto next = [&state](int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(range));
  };
  std::vector<POINT> points;
  POINT p{next(w), next(h)};
  for (int i = 0; i < count; ++i) {
    if (next(5) == 0) {
      p = POINT{next(w + 40) - 20, next(h + 40) - 20};
    } else {
      p.x += next(13) - 6;
      p.y += next(13) - 6;
    }
    points.push_back(p);
  }
  return points;
}

HPEN StrokePen(const StrokeCase& c, COLORREF color) {
  if (c.pen == 0) return CreatePen(PS_SOLID, c.width, color);
  LOGBRUSH brush{BS_SOLID, color, 0};
  return ExtCreatePen(static_cast<DWORD>(PS_GEOMETRIC | c.pen), static_cast<DWORD>(c.width), &brush, 0, nullptr);
}

void StrokeDraw(const Canvas& canvas, const StrokeCase& c, int rop2, const std::vector<POINT>& points,
                HRGN clip) {
  Selected pen(canvas.dc(), StrokePen(c, RGB(255, 255, 255)));
  HGDIOBJ brush = SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  SetROP2(canvas.dc(), rop2);
  SelectClipRgn(canvas.dc(), clip);
  if (c.closed) Polygon(canvas.dc(), points.data(), static_cast<int>(points.size()));
  else Polyline(canvas.dc(), points.data(), static_cast<int>(points.size()));
  SelectClipRgn(canvas.dc(), nullptr);
  SelectObject(canvas.dc(), brush);
}

TEST_F(WideStroke, PiecesFilledOneByOnePaintWhatTheMergedFillPaints) {
  const StrokeCase cases[] = {
      {"cosmetic 2", 0, 2, false},
      {"cosmetic 3", 0, 3, false},
      {"cosmetic 8", 0, 8, false},
      {"cosmetic 13 closed", 0, 13, true},
      {"round dash 5", PS_DASH | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 5, false},
      {"square miter 6", PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 6, false},
      {"flat bevel 7 closed", PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_BEVEL, 7, true},
  };
  std::uint32_t state = 20261213;
  for (const StrokeCase& c : cases) {
    for (int run = 0; run < 6; ++run) {
      SCOPED_TRACE(::testing::Message() << c.name << ", run " << run);
      const std::vector<POINT> points = StrokeWalk(state, 60, 90, 70);
      // Every other run clips to two rectangles, so pieces also fall outside the clip.
      HRGN clip = nullptr;
      if (run % 2 == 1) {
        clip = CreateRectRgn(5, 4, 50, 40);
        HRGN second = CreateRectRgn(40, 30, 85, 66);
        CombineRgn(clip, clip, second, RGN_OR);
        DeleteObject(second);
      }
      Canvas copied(90, 70, kBlack), merged(90, 70, kBlack);
      StrokeDraw(copied, c, R2_COPYPEN, points, clip);
      StrokeDraw(merged, c, R2_XORPEN, points, clip);
      if (clip) DeleteObject(clip);
      EXPECT_EQ(copied.Picture(kWhite), merged.Picture(kWhite));
      EXPECT_GT(copied.Count(kWhite), 0);
    }
  }
}

}  // namespace
}  // namespace zurerer::gdi::test
