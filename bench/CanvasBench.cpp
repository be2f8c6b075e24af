// Hit-testing free-hand strokes: 10,000 strokes of 200 points each (their areas are open polylines,
// one segment piece per pair of points), probed at 1,000 points with the board's tolerance of 8.
// The board rejects a stroke by its area's bounding rectangle, widened by the tolerance, first.
// The memory the areas of those strokes hold is reported as a ratio to the bytes of their points.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

#include "canvas/shapes/CFOArea.h"

namespace {

struct CanvasBenchScene {
  std::vector<CFOArea> strokes;
  std::vector<CRect> bounds;
  std::vector<POINT> probes;
};

constexpr int kCanvasBenchStrokes = 10000;
constexpr int kCanvasBenchPoints = 200;

// The points of the strokes: random walks from random starts.
std::vector<std::vector<POINT>> StrokePoints() {
  unsigned state = 12345;
  auto next = [&state](int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(range));
  };
  std::vector<std::vector<POINT>> strokes(kCanvasBenchStrokes, std::vector<POINT>(kCanvasBenchPoints));
  for (std::vector<POINT>& points : strokes) {
    POINT p{next(1920), next(1080)};
    for (POINT& q : points) {
      p.x += next(9) - 4;
      p.y += next(9) - 4;
      q = p;
    }
  }
  return strokes;
}

const CanvasBenchScene& Scene() {
  static const CanvasBenchScene scene = [] {
    CanvasBenchScene s;
    unsigned state = 54321;
    auto next = [&state](int range) {
      state = state * 1103515245u + 12345u;
      return static_cast<int>((state >> 16) % static_cast<unsigned>(range));
    };
    const std::vector<std::vector<POINT>> points = StrokePoints();
    s.strokes.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      CFOArea& stroke = s.strokes[i];
      stroke.CreateFromPoints(points[i].data(), kCanvasBenchPoints, CFOArea::kPolyline);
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

// Building the areas of all strokes; the counter "ratio" is the heap they hold over the bytes of their
// points.
void BM_HitAreaMemoryOfStrokes(benchmark::State& state) {
  const std::vector<std::vector<POINT>> points = StrokePoints();
  double ratio = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    std::vector<CFOArea> areas(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
      areas[i].CreateFromPoints(points[i].data(), kCanvasBenchPoints, CFOArea::kPolyline);
    const std::size_t held = mallinfo2().uordblks - before;
    ratio = static_cast<double>(held) / (static_cast<double>(points.size()) * kCanvasBenchPoints * sizeof(POINT));
    benchmark::DoNotOptimize(areas.data());
  }
  state.counters["ratio"] = ratio;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_HitAreaMemoryOfStrokes)->Unit(benchmark::kMillisecond);

}  // namespace
