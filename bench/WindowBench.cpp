// The window system on the headless desktop: messages per second through the queue, composing a
// full 1920 x 1080 desktop of five windows (one layered) against a memcpy of the frame, and a short
// line drawn on the screen's DC.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"

namespace {

constexpr int kWindowBenchWidth = 1920;
constexpr int kWindowBenchHeight = 1080;
constexpr UINT kWindowBenchPing = WM_APP + 1;

long windowBenchHandled = 0;

LRESULT CALLBACK WindowBenchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWindowBenchPing) {
    ++windowBenchHandled;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The headless desktop at full-HD size with the bench's window class registered once.
void WindowBenchDesktop() {
  static bool ready = [] {
    setenv("ZURERER_BACKEND", "headless", 1);
    zurerer::window::testing::SetScreenSize(kWindowBenchWidth, kWindowBenchHeight);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowBenchProc;
    wc.hbrBackground = CreateSolidBrush(RGB(40, 90, 160));
    wc.lpszClassName = u"ZurererWindowBench";
    RegisterClassExW(&wc);
    return true;
  }();
  (void)ready;
}

HWND WindowBenchWindow(DWORD exStyle, int x, int y, int width, int height) {
  return CreateWindowExW(exStyle, u"ZurererWindowBench", u"", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr,
                         nullptr, nullptr, nullptr);
}

void BM_PostGetDispatch(benchmark::State& state) {
  WindowBenchDesktop();
  HWND hwnd = WindowBenchWindow(0, 0, 0, 100, 100);
  const int batch = static_cast<int>(state.range(0));
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  windowBenchHandled = 0;
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) PostMessageW(hwnd, kWindowBenchPing, 0, 0);
    for (int i = 0; i < batch && GetMessageW(&msg, nullptr, 0, 0); ++i) DispatchMessageW(&msg);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * batch);
  if (windowBenchHandled != static_cast<long>(state.iterations()) * batch) state.SkipWithError("messages lost");
  DestroyWindow(hwnd);
}
BENCHMARK(BM_PostGetDispatch)->Arg(1)->Arg(256);

// Each iteration moves the full-screen window by one pixel, which damages the whole screen, and
// reads a pixel, which composes it: the four other windows, one layered at half alpha, on top.
void BM_ComposeDesktop(benchmark::State& state) {
  WindowBenchDesktop();
  std::vector<HWND> windows = {
      WindowBenchWindow(0, 0, 0, kWindowBenchWidth, kWindowBenchHeight),
      WindowBenchWindow(0, 100, 100, 800, 600),
      WindowBenchWindow(0, 1000, 200, 700, 500),
      WindowBenchWindow(0, 300, 700, 900, 300),
      WindowBenchWindow(WS_EX_LAYERED, 500, 300, 900, 500),
  };
  SetLayeredWindowAttributes(windows.back(), 0, 128, LWA_ALPHA);
  zurerer::window::testing::PumpMessages();
  int x = 0;
  for (auto _ : state) {
    x ^= 1;
    SetWindowPos(windows.front(), nullptr, x, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    benchmark::DoNotOptimize(zurerer::window::testing::ScreenPixel(960, 540));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWindowBenchWidth * kWindowBenchHeight * 4);
  for (HWND h : windows) DestroyWindow(h);
}
BENCHMARK(BM_ComposeDesktop)->Unit(benchmark::kMillisecond);

// A 40-pixel line on the screen's DC per iteration, as the pointer draws one per mouse move, over a
// full-screen window (the screen overlay made before timing).
void BM_DisplayDcLine(benchmark::State& state) {
  WindowBenchDesktop();
  HWND window = WindowBenchWindow(0, 0, 0, kWindowBenchWidth, kWindowBenchHeight);
  zurerer::window::testing::PumpMessages();
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  int step = 0;
  auto line = [&] {
    const int x = 200 + (step++ % 200);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, pen);
    MoveToEx(screen, x, 300, nullptr);
    LineTo(screen, x + 40, 330);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    zurerer::window::testing::PumpMessages();
  };
  line();
  for (auto _ : state) line();
  DeleteObject(pen);
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  DestroyWindow(window);
}
BENCHMARK(BM_DisplayDcLine)->Unit(benchmark::kMillisecond);

// The floor the composition is measured against: one copy of a full frame.
void BM_FrameMemcpy(benchmark::State& state) {
  std::vector<std::uint32_t> from(static_cast<std::size_t>(kWindowBenchWidth) * kWindowBenchHeight, 0x336699);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(from.data());
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kWindowBenchWidth * kWindowBenchHeight * 4);
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace
