// Hit-testing free-hand strokes: 10,000 strokes of 200 points each (their areas are open polylines,
// one segment piece per pair of points), probed at 1,000 points with the board's tolerance of 8.
// The board rejects a stroke by its area's bounding rectangle, widened by the tolerance, first.
#include <benchmark/benchmark.h>

#include <vector>

#include "canvas/shapes/CFOArea.h"

namespace {

struct CanvasBenchScene {
  std::vector<CFOArea> strokes;
  std::vector<CRect> bounds;
  std::vector<POINT> probes;
};

const CanvasBenchScene& Scene() {
  static const CanvasBenchScene scene = [] {
    CanvasBenchScene s;
    unsigned state = 12345;
    auto next = [&state](int range) {
      state = state * 1103515245u + 12345u;
      return static_cast<int>((state >> 16) % static_cast<unsigned>(range));
    };
    s.strokes.resize(10000);
    for (CFOArea& stroke : s.strokes) {
      std::vector<POINT> points(200);
      POINT p{next(1920), next(1080)};
      for (POINT& q : points) {
        p.x += next(9) - 4;
        p.y += next(9) - 4;
        q = p;
      }
      stroke.CreateFromPoints(points.data(), 200, CFOArea::kPolyline);
      CRect r = stroke.GetBoundRect();
      r.InflateRect(8, 8);
      s.bounds.push_back(r);
    }
    for (int i = 0; i < 1000; ++i) s.probes.push_back(POINT{next(1920), next(1080)});
    return s;
  }();
  return scene;
}

void BM_HitTestFreeHandStrokes(benchmark::State& state) {
  const CanvasBenchScene& scene = Scene();
  for (auto _ : state) {
    int hits = 0;
    for (const POINT& probe : scene.probes) {
      for (std::size_t i = 0; i < scene.strokes.size(); ++i) {
        if (!scene.bounds[i].PtInRect(probe)) continue;
        if (scene.strokes[i].PtInArea(probe.x, probe.y, 8)) ++hits;
      }
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.probes.size()));
}
BENCHMARK(BM_HitTestFreeHandStrokes)->Unit(benchmark::kMillisecond);

}  // namespace
