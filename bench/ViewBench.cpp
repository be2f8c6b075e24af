// The canvas view on the headless desktop: a full repaint of a 1920x1080 view of a board holding
// 1,000 free-hand strokes (rendered into the off-screen buffer, then blitted by the window's paint),
// the update after one stroke moves (its old and new area only), and one free-hand stroke of 200
// points drawn by injected input, timed from each input event until the view has drawn it on the
// window (median and worst), all against a memcpy of the frame's bytes measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOUndoManager.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOPointArray.h"
#include "canvas/shapes/CanvasModelClasses.h"
#include "canvas/view/CFODrawView.h"
#include "canvas/view/CanvasViewClasses.h"
#include "framework/core/CRuntimeClass.h"
#include "platform/window/WindowTesting.h"

namespace {

constexpr int kViewBenchWidth = 1920;
constexpr int kViewBenchHeight = 1080;
constexpr int kViewBenchStrokes = 1000;
constexpr int kViewBenchPoints = 200;

// A full-HD view bound to a full-HD board of strokes, made once for the whole run.
struct ViewBenchScene {
  ViewBenchScene() {
    setenv("ZURERER_BACKEND", "headless", 1);
    zurerer::window::testing::SetScreenSize(kViewBenchWidth, kViewBenchHeight);
    RegisterFrameworkClasses();
    RegisterCanvasModelClasses();
    RegisterCanvasViewClasses();
    FOSetDefaultProperties(RGB(200, 0, 0), 0, 0, 3, 0, 0, 1, 0, FALSE, 0, 0);
    model.SetCanvasRect(CRect(0, 0, kViewBenchWidth, kViewBenchHeight));
    unsigned seed = 4242;
    auto next = [&seed](int range) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    for (int s = 0; s < kViewBenchStrokes; ++s) {
      auto* stroke = new CFOFreeLineShape;
      stroke->AddRef();
      CFOPointArray points;
      POINT p{next(kViewBenchWidth), next(kViewBenchHeight)};
      for (int i = 0; i < kViewBenchPoints; ++i) {
        p.x += next(13) - 6;
        p.y += next(13) - 6;
        points.Add(p);
      }
      stroke->SetPointArray(&points);
      stroke->SetShadowOn(FALSE);
      model.InsertShape(stroke);
      if (s == kViewBenchStrokes / 2) moved.AddTail(stroke);
      stroke->Release();
    }
    parent.CreateEx(0, nullptr, u"bench", WS_POPUP | WS_VISIBLE, 0, 0, kViewBenchWidth, kViewBenchHeight, nullptr,
                    nullptr);
    view = new CFODrawView;
    view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kViewBenchWidth, kViewBenchHeight), &parent, 1);
    view->SetCurrentModel(&model);
    view->OnInitialUpdate();
    zurerer::window::testing::PumpMessages();
  }

  CFOCompList moved;
  CFODataModel model;
  CWnd parent;
  CFODrawView* view = nullptr;
};

ViewBenchScene& Scene() {
  static ViewBenchScene* scene = new ViewBenchScene;
  return *scene;
}

void BM_ViewFullRepaint(benchmark::State& state) {
  ViewBenchScene& scene = Scene();
  for (auto _ : state) scene.view->InvalidateAll(FALSE, TRUE);
  state.SetBytesProcessed(state.iterations() * kViewBenchWidth * kViewBenchHeight * 4);
}
BENCHMARK(BM_ViewFullRepaint)->Unit(benchmark::kMillisecond);

void BM_ViewMovedShapeUpdate(benchmark::State& state) {
  ViewBenchScene& scene = Scene();
  int step = 4;
  for (auto _ : state) {
    scene.view->MoveShapes(&scene.moved, step, step);
    scene.view->UpdateWindow();
    step = -step;
  }
  scene.view->DeselectAll();
  scene.view->UpdateWindow();
}
BENCHMARK(BM_ViewMovedShapeUpdate)->Unit(benchmark::kMillisecond);

// Each input event of a stroke (the press, 200 moves, the release) is injected and the messages it
// causes are handled: the stroke's outline drawn on, and at the release the new shape made and
// painted. The stroke is undone between iterations, so the board keeps its 1,000 strokes.
void BM_ViewFreeHandStroke(benchmark::State& state) {
  namespace wt = zurerer::window::testing;
  using Clock = std::chrono::steady_clock;
  ViewBenchScene& scene = Scene();
  std::vector<double> latencies;
  auto timed = [&latencies](auto&& input) {
    const Clock::time_point start = Clock::now();
    input();
    wt::PumpMessages();
    latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  };
  for (auto _ : state) {
    state.PauseTiming();
    scene.view->ArmTool(37, CFODrawView::kStateFreeArmed, 28285);
    wt::MouseMove(300, 300);
    wt::PumpMessages();
    state.ResumeTiming();
    timed([] { wt::MouseDown(1); });
    for (int i = 1; i <= kViewBenchPoints; ++i) {
      const int x = 300 + i * 6, y = 300 + ((i / 10) % 2 == 0 ? i % 10 : 10 - i % 10) * 20;
      timed([x, y] { wt::MouseMove(x, y); });
    }
    timed([] { wt::MouseUp(1); });
    state.PauseTiming();
    scene.model.GetUndoManager()->Undo();
    scene.view->DeselectAll();
    scene.view->UpdateWindow();
    state.ResumeTiming();
  }
  std::sort(latencies.begin(), latencies.end());
  if (!latencies.empty()) {
    state.counters["median_us"] = latencies[latencies.size() / 2];
    state.counters["worst_us"] = latencies.back();
  }
}
BENCHMARK(BM_ViewFreeHandStroke)->Unit(benchmark::kMillisecond);

void BM_ViewFrameMemcpy(benchmark::State& state) {
  std::vector<std::uint32_t> from(static_cast<std::size_t>(kViewBenchWidth) * kViewBenchHeight, 0x00FF8040u);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(from.size() * sizeof(std::uint32_t)));
}
BENCHMARK(BM_ViewFrameMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace
