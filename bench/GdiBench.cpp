/*
 * Times GDI work on frame-sized 32-bit memory bitmaps: whole-frame copies and blends, a rectangle
 * fill, a polygon, polylines, an ellipse, wide-pen strokes and the growth of a region, with a
 * plain memcpy of one frame's bytes as the floor. BenchCanvas supplies a memory DC with a top-down
 * DIB section selected and every byte set to 0x80. Benchmarks build their canvases, brushes and
 * pens before the timed loop, and convert the shared scene's BenchPoint data to POINT outside the
 * timing.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/BenchScene.h"
#include "platform/gdi/Gdi.h"

using namespace zurerer::bench;

namespace {

struct BenchCanvas {
  BenchCanvas() {
    BITMAPINFO info{};
    // A negative height makes the DIB top-down, so bits holds rows from the top, each kFrameWidth
    // * 4 bytes long with no padding at 32 bits.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kFrameWidth, -kFrameHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The previous bitmap is kept so the destructor can select it back first; a bitmap still
    // selected into a DC cannot be deleted.
    old = SelectObject(dc, bitmap);
    std::memset(bits, 0x80, static_cast<std::size_t>(kFrameWidth) * kFrameHeight * 4);
  }
  ~BenchCanvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  void* bits = nullptr;
};

void BM_MemcpyFrame(benchmark::State& state) {
  std::size_t n = static_cast<std::size_t>(kFrameWidth) * kFrameHeight * 4;
  std::vector<std::uint8_t> a(n, 1), b(n, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), n);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame);

void BM_GdiBitBltSrcCopy(benchmark::State& state) {
  BenchCanvas src, dst;
  for (auto _ : state) BitBlt(dst.dc, 0, 0, kFrameWidth, kFrameHeight, src.dc, 0, 0, SRCCOPY);
}
BENCHMARK(BM_GdiBitBltSrcCopy);

void BM_GdiAlphaBlend(benchmark::State& state) {
  BenchCanvas src, dst;
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
  for (auto _ : state) AlphaBlend(dst.dc, 0, 0, kFrameWidth, kFrameHeight, src.dc, 0, 0, kFrameWidth, kFrameHeight, blend);
}
BENCHMARK(BM_GdiAlphaBlend);

void BM_GdiAlphaBlendPerPixel(benchmark::State& state) {
  BenchCanvas src, dst;
  // Premultiplied pixels of every alpha.
  auto* p = static_cast<std::uint32_t*>(src.bits);
  for (std::size_t i = 0; i < static_cast<std::size_t>(kFrameWidth) * kFrameHeight; ++i) {
    // Alpha cycles 0..255 along the pixels and each colour channel is half of it, never above
    // alpha as premultiplied pixels require; pixel 300 gets a = 44 and c = 22, giving 0x2C161616.
    std::uint32_t a = i & 0xFF, c = a / 2;
    p[i] = a << 24 | c << 16 | c << 8 | c;
  }
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  for (auto _ : state) AlphaBlend(dst.dc, 0, 0, kFrameWidth, kFrameHeight, src.dc, 0, 0, kFrameWidth, kFrameHeight, blend);
}
BENCHMARK(BM_GdiAlphaBlendPerPixel);

void BM_GdiFillRect(benchmark::State& state) {
  BenchCanvas c;
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  RECT r{0, 0, kFrameWidth, kFrameHeight};
  for (auto _ : state) FillRect(c.dc, &r, brush);
  DeleteObject(brush);
}
BENCHMARK(BM_GdiFillRect);

void BM_GdiPolygonFill(benchmark::State& state) {
  BenchCanvas c;
  std::vector<POINT> pts;
  for (BenchPoint p : StarPolygon()) pts.push_back(POINT{p.x, p.y});
  HBRUSH brush = CreateSolidBrush(RGB(200, 20, 30));
  SelectObject(c.dc, brush);
  // The null pen leaves only the interior to be drawn, as cairo_fill does.
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  for (auto _ : state) Polygon(c.dc, pts.data(), static_cast<int>(pts.size()));
  // The white stock brush takes the brush's place in the DC so the brush can be deleted.
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}
BENCHMARK(BM_GdiPolygonFill);

void BM_GdiPolyline10k(benchmark::State& state) {
  BenchCanvas c;
  std::vector<POINT> pts;
  for (BenchPoint p : RandomPolyline()) pts.push_back(POINT{p.x, p.y});
  for (auto _ : state) Polyline(c.dc, pts.data(), static_cast<int>(pts.size()));
}
BENCHMARK(BM_GdiPolyline10k);

void BM_GdiEllipse(benchmark::State& state) {
  BenchCanvas c;
  HBRUSH brush = CreateSolidBrush(RGB(20, 200, 30));
  SelectObject(c.dc, brush);
  for (auto _ : state) Ellipse(c.dc, 160, 90, 1760, 990);
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}
BENCHMARK(BM_GdiEllipse);

// 1,000 strokes of 200 points with a round pen of the width given.
void BM_GdiWideLines(benchmark::State& state) {
  BenchCanvas c;
  std::vector<std::vector<POINT>> strokes;
  for (const auto& stroke : WideStrokes()) {
    strokes.emplace_back();
    for (BenchPoint p : stroke) strokes.back().push_back(POINT{p.x, p.y});
  }
  HPEN pen = CreatePen(PS_SOLID, static_cast<int>(state.range(0)), RGB(20, 20, 200));
  HGDIOBJ old = SelectObject(c.dc, pen);
  for (auto _ : state)
    for (const auto& stroke : strokes) Polyline(c.dc, stroke.data(), static_cast<int>(stroke.size()));
  SelectObject(c.dc, old);
  DeleteObject(pen);
}
BENCHMARK(BM_GdiWideLines)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);

// n small rectangles ORed into one region one by one, as invalidations add up.
void BM_GdiRegionUnion(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Both regions are made inside the timed loop; the single square region is moved with
    // SetRectRgn and ORed in place into all. For i = 1 the square spans (37, 53) to (61, 77), and
    // the modulo keeps every 24-pixel square inside the frame.
    HRGN all = CreateRectRgn(0, 0, 0, 0);
    HRGN one = CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < n; ++i) {
      int x = (i * 37) % (kFrameWidth - 24), y = (i * 53) % (kFrameHeight - 24);
      SetRectRgn(one, x, y, x + 24, y + 24);
      CombineRgn(all, all, one, RGN_OR);
    }
    DeleteObject(one);
    DeleteObject(all);
  }
  // N feeds Complexity(), which fits the times for 100, 1,000 and 10,000 squares to a growth
  // curve.
  state.SetComplexityN(n);
}
BENCHMARK(BM_GdiRegionUnion)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
