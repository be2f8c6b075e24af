// The X11 back end on a private Xvfb of 1920 x 1080, per frame, against a memcpy of the frame's
// bytes: painting and presenting a full frame of a top-level window, presenting a back buffer
// straight through the projector (whole, and a 64 x 64 damage), capturing the root, and a short
// line drawn on the screen's DC (what the pointer draws per mouse move).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/window/Backend.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowSystem.h"
#include "tests/e2e/XvfbSession.h"

namespace {

constexpr int kX11BenchWidth = 1920;
constexpr int kX11BenchHeight = 1080;

int x11BenchFrame = 0;

LRESULT CALLBACK X11BenchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush((x11BenchFrame & 1) ? RGB(40, 90, 160) : RGB(200, 120, 30));
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// One server for the whole run, made before the window system opens the display.
bool X11BenchServer() {
  static e2e::XvfbSession server;
  static const bool up = [] {
    std::string error;
    if (!server.Start(error, kX11BenchWidth, kX11BenchHeight)) {
      std::fprintf(stderr, "no Xvfb: %s\n", error.c_str());
      return false;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = X11BenchProc;
    wc.lpszClassName = u"ZurererX11Bench";
    RegisterClassExW(&wc);
    return true;
  }();
  return up;
}

void X11BenchPump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

void BM_PresentFullFrame(benchmark::State& state) {
  if (!X11BenchServer()) return state.SkipWithError("no Xvfb");
  HWND hwnd = CreateWindowExW(0, u"ZurererX11Bench", u"", WS_POPUP | WS_VISIBLE, 0, 0, kX11BenchWidth,
                              kX11BenchHeight, nullptr, nullptr, nullptr, nullptr);
  X11BenchPump();
  for (auto _ : state) {
    ++x11BenchFrame;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    zurerer::window::PresentAll();
  }
  state.SetBytesProcessed(state.iterations() * kX11BenchWidth * kX11BenchHeight * 4);
  DestroyWindow(hwnd);
  X11BenchPump();
}
BENCHMARK(BM_PresentFullFrame)->Unit(benchmark::kMillisecond);

// The projector's own present of a full-HD back buffer, damaged in a square of the given side.
void BM_PresentBackBuffer(benchmark::State& state) {
  if (!X11BenchServer()) return state.SkipWithError("no Xvfb");
  HWND hwnd = CreateWindowExW(0, u"ZurererX11Bench", u"", WS_POPUP | WS_VISIBLE, 0, 0, kX11BenchWidth,
                              kX11BenchHeight, nullptr, nullptr, nullptr, nullptr);
  X11BenchPump();
  zurerer::window::PixelImage buffer;
  buffer.width = kX11BenchWidth;
  buffer.height = kX11BenchHeight;
  buffer.pixels.assign(static_cast<std::size_t>(kX11BenchWidth) * kX11BenchHeight, 0x336699);
  // 0: the whole frame.
  const int side = static_cast<int>(state.range(0));
  const std::vector<RECT> damage{side ? RECT{100, 100, 100 + side, 100 + side}
                                      : RECT{0, 0, kX11BenchWidth, kX11BenchHeight}};
  const std::int64_t bytes = side ? side * side * 4 : std::int64_t{kX11BenchWidth} * kX11BenchHeight * 4;
  zurerer::window::Backend* backend = zurerer::window::Sys().backend;
  for (auto _ : state) {
    buffer.pixels[100 * static_cast<std::size_t>(kX11BenchWidth) + 100] ^= 0xFFFFFF;
    backend->Present(hwnd, buffer, damage);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  DestroyWindow(hwnd);
  X11BenchPump();
}
BENCHMARK(BM_PresentBackBuffer)->Arg(64)->Arg(0)->Unit(benchmark::kMillisecond);

// A 40-pixel line on the screen's DC, as the pointer draws one per mouse move (and the messages
// that follow it), over a full-HD window of ours.
void BM_DisplayDcLine(benchmark::State& state) {
  if (!X11BenchServer()) return state.SkipWithError("no Xvfb");
  HWND hwnd = CreateWindowExW(0, u"ZurererX11Bench", u"", WS_POPUP | WS_VISIBLE, 0, 0, kX11BenchWidth,
                              kX11BenchHeight, nullptr, nullptr, nullptr, nullptr);
  X11BenchPump();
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
    X11BenchPump();
  };
  line();  // the first line also makes the screen overlay: not part of a move
  for (auto _ : state) line();
  DeleteObject(pen);
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  DestroyWindow(hwnd);
  X11BenchPump();
}
BENCHMARK(BM_DisplayDcLine)->Unit(benchmark::kMillisecond);

void BM_CaptureRoot(benchmark::State& state) {
  if (!X11BenchServer()) return state.SkipWithError("no Xvfb");
  X11BenchPump();
  // The projector's own capture: the desktop DC keeps what it read until the screen changes.
  zurerer::window::Backend* backend = zurerer::window::Sys().backend;
  for (auto _ : state) {
    zurerer::window::PixelImage frame = backend->CaptureScreen(RECT{0, 0, kX11BenchWidth, kX11BenchHeight}, {});
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * kX11BenchWidth * kX11BenchHeight * 4);
}
BENCHMARK(BM_CaptureRoot)->Unit(benchmark::kMillisecond);

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<std::uint32_t> from(static_cast<std::size_t>(kX11BenchWidth) * kX11BenchHeight, 0x336699);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
  }
  state.SetBytesProcessed(state.iterations() * kX11BenchWidth * kX11BenchHeight * 4);
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
