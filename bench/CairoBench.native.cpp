// The same shapes drawn by cairo without anti-aliasing, for comparison only.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "bench/BenchScene.h"

using namespace zurerer::bench;

namespace {

// Owns a frame-sized RGB24 image surface and a context on it, with anti-aliasing off and the whole
// surface painted mid-grey once; the destructor releases the context and then the surface, so a
// copy of the struct would release both twice.
struct CairoCanvas {
  CairoCanvas() {
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kFrameWidth, kFrameHeight);
    cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
  }
  ~CairoCanvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  cairo_surface_t* surface;
  cairo_t* cr;
};

void BM_CairoPolygonFill(benchmark::State& state) {
  CairoCanvas c;
  auto pts = StarPolygon();
  cairo_set_source_rgb(c.cr, 0.8, 0.1, 0.1);
  // cairo_fill clears the current path, so the star is rebuilt on every iteration; the flush makes
  // cairo finish writing into the surface before the next round starts.
  for (auto _ : state) {
    cairo_move_to(c.cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(c.cr, pts[i].x, pts[i].y);
    cairo_close_path(c.cr);
    cairo_fill(c.cr);
    cairo_surface_flush(c.surface);
  }
}
BENCHMARK(BM_CairoPolygonFill);

void BM_CairoPolyline10k(benchmark::State& state) {
  CairoCanvas c;
  auto pts = RandomPolyline();
  cairo_set_source_rgb(c.cr, 0, 0, 0);
  cairo_set_line_width(c.cr, 1);
  for (auto _ : state) {
    // The half-pixel shift puts the one-pixel line on pixel centres: a stroke along y = 10 would
    // straddle 9.5 to 10.5 and touch two rows, while at 10.5 it covers row 10 alone.
    cairo_move_to(c.cr, pts[0].x + 0.5, pts[0].y + 0.5);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(c.cr, pts[i].x + 0.5, pts[i].y + 0.5);
    cairo_stroke(c.cr);
    cairo_surface_flush(c.surface);
  }
}
BENCHMARK(BM_CairoPolyline10k);

void BM_CairoWideLines(benchmark::State& state) {
  CairoCanvas c;
  auto strokes = WideStrokes();
  cairo_set_source_rgb(c.cr, 0.1, 0.1, 0.8);
  cairo_set_line_width(c.cr, static_cast<double>(state.range(0)));
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
  for (auto _ : state) {
    for (const auto& pts : strokes) {
      cairo_move_to(c.cr, pts[0].x + 0.5, pts[0].y + 0.5);
      for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(c.cr, pts[i].x + 0.5, pts[i].y + 0.5);
      cairo_stroke(c.cr);
    }
    cairo_surface_flush(c.surface);
  }
}
BENCHMARK(BM_CairoWideLines)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_CairoEllipse(benchmark::State& state) {
  CairoCanvas c;
  for (auto _ : state) {
    // The unit circle, scaled 800 by 450 about (960, 540), spans 160..1760 by 90..990; the path
    // survives the restore, so the outline is stroked one device pixel wide instead of scaled.
    cairo_save(c.cr);
    cairo_translate(c.cr, 960, 540);
    cairo_scale(c.cr, 800, 450);
    cairo_arc(c.cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
    cairo_restore(c.cr);
    cairo_set_source_rgb(c.cr, 0.1, 0.8, 0.1);
    // Preserving the path lets the same ellipse be outlined in black right after the fill.
    cairo_fill_preserve(c.cr);
    cairo_set_source_rgb(c.cr, 0, 0, 0);
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
    cairo_surface_flush(c.surface);
  }
}
BENCHMARK(BM_CairoEllipse);

}  // namespace
