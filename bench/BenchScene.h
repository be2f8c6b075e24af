// The shapes both sides of the GDI comparison draw, so that the figures compare like with like.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zurerer::bench {

constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;

struct BenchPoint {
  int x;
  int y;
};

// A 64-point star around the middle of the frame.
inline std::vector<BenchPoint> StarPolygon() {
  std::vector<BenchPoint> pts;
  for (int i = 0; i < 64; ++i) {
    double a = i * 3.14159265358979323846 * 2 / 64;
    double r = (i % 2) ? 250 : 520;
    pts.push_back({static_cast<int>(960 + r * std::cos(a)), static_cast<int>(540 + r * std::sin(a))});
  }
  return pts;
}

// 10,001 points of a pseudo-random walk inside the frame (10,000 segments).
inline std::vector<BenchPoint> RandomPolyline() {
  std::vector<BenchPoint> pts;
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i <= 10000; ++i)
    pts.push_back({static_cast<int>(next() % kFrameWidth), static_cast<int>(next() % kFrameHeight)});
  return pts;
}

// 1,000 strokes of 200 points each: short pseudo-random steps of a pen across the frame, as
// free-hand strokes on a board are.
inline std::vector<std::vector<BenchPoint>> WideStrokes() {
  std::vector<std::vector<BenchPoint>> strokes;
  std::uint32_t seed = 54321;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>(seed >> 8);
  };
  for (int s = 0; s < 1000; ++s) {
    std::vector<BenchPoint> stroke;
    int x = 40 + next() % (kFrameWidth - 80), y = 40 + next() % (kFrameHeight - 80);
    for (int i = 0; i < 200; ++i) {
      x = std::clamp(x + next() % 13 - 6, 0, kFrameWidth - 1);
      y = std::clamp(y + next() % 13 - 6, 0, kFrameHeight - 1);
      stroke.push_back({x, y});
    }
    strokes.push_back(std::move(stroke));
  }
  return strokes;
}

}  // namespace zurerer::bench
