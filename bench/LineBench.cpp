// Drawing free-hand strokes: 1,000 strokes of 200 points each at line width 3 painted onto a
// 1920x1080 32-bit bitmap through the shapes' own painting (properties, cached pen, polyline), against
// the same polylines drawn straight with one wide pen.
#include <benchmark/benchmark.h>

#include <vector>

#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOPointArray.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr int kLineBenchStrokes = 1000;
constexpr int kLineBenchPoints = 200;

// A fixed-seed linear congruential walk gives identical paths on every call, so both benchmarks
// draw the same lines: each stroke starts anywhere in 1920 x 1080 and moves -6..+6 pixels per axis
// per point, free to wander off the frame.
std::vector<std::vector<POINT>> LineBenchPaths() {
  std::vector<std::vector<POINT>> paths(kLineBenchStrokes);
  unsigned state = 4242;
  auto next = [&state](int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(range));
  };
  for (std::vector<POINT>& path : paths) {
    POINT p{next(1920), next(1080)};
    for (int i = 0; i < kLineBenchPoints; ++i) {
      p.x += next(13) - 6;
      p.y += next(13) - 6;
      path.push_back(p);
    }
  }
  return paths;
}

// A full-HD frame behind a framework DC.
class LineBenchFrame {
 public:
  // A top-down 32-bit DIB section is selected into a memory DC that the CDC takes by Attach; the
  // destructor selects the old bitmap back, then Detach hands the handle out for DeleteDC.
  LineBenchFrame() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 1920;
    info.bmiHeader.biHeight = -1080;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_.Attach(::CreateCompatibleDC(nullptr));
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(dc_.m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = ::SelectObject(dc_.m_hDC, bitmap_);
  }
  ~LineBenchFrame() {
    ::SelectObject(dc_.m_hDC, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_.Detach());
  }
  CDC* dc() { return &dc_; }

 private:
  CDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

void BM_DrawFreeLineShapes(benchmark::State& state) {
  FOSetDefaultProperties(RGB(200, 0, 0), 0, 0, 3, 0, 0, 1, 0, FALSE, 0, 0);
  std::vector<CFOFreeLineShape*> strokes;
  for (const std::vector<POINT>& path : LineBenchPaths()) {
    CFOFreeLineShape* stroke = new CFOFreeLineShape;
    // Each shape is made with new and held by this one reference, which the Release after the
    // timed loop gives up.
    stroke->AddRef();
    CFOPointArray points;
    for (const POINT& p : path) points.Add(p);
    stroke->SetPointArray(&points);
    stroke->SetShadowOn(FALSE);
    strokes.push_back(stroke);
  }
  LineBenchFrame frame;
  for (auto _ : state) {
    for (CFOFreeLineShape* stroke : strokes) stroke->OnDraw(frame.dc());
  }
  for (CFOFreeLineShape* stroke : strokes) stroke->Release();
  // Items are strokes, so the two benchmarks' rates compare stroke for stroke.
  state.SetItemsProcessed(state.iterations() * kLineBenchStrokes);
}
BENCHMARK(BM_DrawFreeLineShapes)->Unit(benchmark::kMillisecond);

void BM_DrawPolylinesDirect(benchmark::State& state) {
  const std::vector<std::vector<POINT>> paths = LineBenchPaths();
  LineBenchFrame frame;
  // Same colour and width 3 as passed to FOSetDefaultProperties above, so both benchmarks ask for
  // the same line.
  HPEN pen = ::CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
  HGDIOBJ old = frame.dc()->SelectObject(static_cast<HGDIOBJ>(pen));
  for (auto _ : state) {
    // kLineBenchPoints serves as the count because every path holds exactly that many points.
    for (const std::vector<POINT>& path : paths) frame.dc()->Polyline(path.data(), kLineBenchPoints);
  }
  frame.dc()->SelectObject(old);
  ::DeleteObject(pen);
  state.SetItemsProcessed(state.iterations() * kLineBenchStrokes);
}
BENCHMARK(BM_DrawPolylinesDirect)->Unit(benchmark::kMillisecond);

}  // namespace
