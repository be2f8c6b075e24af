// The presentation tools on a 1920 x 1080 headless desktop: one refresh of the magnifier (a move and
// a doubled copy of 200 x 60 screen pixels, as its timer does every 100 ms) and one step of a
// spotlight drag (the window region cut again, the dark face and the ring repainted and composed),
// both against a memcpy of a full frame measured in the same run. The magnifier's share of one core
// at its default interval is reported as the counter "core_percent".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tools/CSpotLightWnd.h"
#include "tools/CZoomWnd.h"

namespace {

constexpr int kToolsBenchWidth = 1920;
constexpr int kToolsBenchHeight = 1080;
constexpr double kZoomIntervalMs = 100.0;

void ToolsBenchDesktop() {
  static bool ready = [] {
    setenv("ZURERER_BACKEND", "headless", 1);
    zurerer::window::testing::SetScreenSize(kToolsBenchWidth, kToolsBenchHeight);
    std::vector<std::uint32_t> wallpaper(static_cast<std::size_t>(kToolsBenchWidth) * kToolsBenchHeight);
    for (std::size_t i = 0; i < wallpaper.size(); ++i) wallpaper[i] = static_cast<std::uint32_t>(i * 2654435761u);
    zurerer::window::testing::SetWallpaper(kToolsBenchWidth, kToolsBenchHeight, wallpaper);
    return true;
  }();
  (void)ready;
}

void BM_ZoomRefresh(benchmark::State& state) {
  ToolsBenchDesktop();
  CZoomWnd zoom;
  zoom.Create();
  zoom.vSetActive(TRUE);
  zoom.vSetParams(200, 60, 100, 2);
  zoom.vShow(TRUE);
  int step = 0;
  for (auto _ : state) {
    SetCursorPos(400 + (step & 255), 300 + (step & 127));
    ++step;
    zoom.UpdateZoomWindow();
  }
  // Seconds per refresh over the interval's seconds, in percent.
  state.counters["core_percent"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (kZoomIntervalMs / 1000.0) / 100.0,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  zoom.DestroyWindow();
}
BENCHMARK(BM_ZoomRefresh)->Unit(benchmark::kMicrosecond);

void BM_SpotlightDragStep(benchmark::State& state) {
  ToolsBenchDesktop();
  CSpotLightWnd spot;
  spot.Create();
  const CRect hole = spot.GetHole();
  // Press on the ring just above the hole, then move one pixel back and forth.
  const int x = hole.CenterPoint().x;
  const int y = hole.top - 5;
  spot.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  int dx = 1;
  for (auto _ : state) {
    spot.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, y));
    dx = dx == 1 ? 0 : 1;
    benchmark::DoNotOptimize(zurerer::window::testing::ScreenPixel(x, y));
  }
  spot.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  spot.DestroyWindow();
}
BENCHMARK(BM_SpotlightDragStep)->Unit(benchmark::kMicrosecond);

void BM_ToolsFrameCopy(benchmark::State& state) {
  std::vector<std::uint32_t> from(static_cast<std::size_t>(kToolsBenchWidth) * kToolsBenchHeight, 0x336699);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ToolsFrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
