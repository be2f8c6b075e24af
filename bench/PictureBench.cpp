// Decoding a 1920 x 1080 JPEG and GIF into a CDib, from files made by our own writers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "pictures/CDib.h"
#include "pictures/GifFile.h"
#include "pictures/JpegFile.h"
#include "tests/pictures/JpegTestWriter.h"
#include "tests/pictures/PictureTestFiles.h"

namespace {

constexpr int kBenchWidth = 1920;
constexpr int kBenchHeight = 1080;

// A smooth gradient with a little texture, so neither format gets a trivial picture.
int BenchSample(int x, int y, int channel) { return (x * (channel + 1) / 8 + y / 4 + ((x ^ y) & 7)) & 0xFF; }

const std::u16string& BenchJpegPath() {
  static const std::u16string path = [] {
    std::vector<unsigned char> samples;
    samples.reserve(std::size_t{kBenchWidth} * kBenchHeight * 3);
    for (int y = 0; y < kBenchHeight; ++y)
      for (int x = 0; x < kBenchWidth; ++x)
        for (int c = 0; c < 3; ++c) samples.push_back(static_cast<unsigned char>(BenchSample(x, y, c)));
    return WriteTestFile("bench.jpg", JpegTestEncode(kBenchWidth, kBenchHeight, JpegTestColour::YCbCr, samples));
  }();
  return path;
}

const std::u16string& BenchGifPath() {
  static const std::u16string path = [] {
    std::vector<BYTE> table;
    for (int i = 0; i < 256; ++i) table.insert(table.end(), {BYTE(i), BYTE(255 - i), BYTE(i / 2)});
    GifImage image;
    image.width = kBenchWidth;
    image.height = kBenchHeight;
    image.minCodeSize = 8;
    image.indices.reserve(std::size_t{kBenchWidth} * kBenchHeight);
    for (int y = 0; y < kBenchHeight; ++y)
      for (int x = 0; x < kBenchWidth; ++x) image.indices.push_back(BYTE(BenchSample(x, y, 0)));
    return WriteTestFile("bench.gif", GifFileBytes(table, {image}));
  }();
  return path;
}

void BM_JpegLoad1080p(benchmark::State& state) {
  const std::u16string& path = BenchJpegPath();
  for (auto _ : state) {
    JpegFile jpeg;
    if (!jpeg.Load(path.c_str())) state.SkipWithError("JPEG load failed");
    benchmark::DoNotOptimize(jpeg.GetDib());
  }
  state.SetItemsProcessed(state.iterations() * kBenchWidth * kBenchHeight);
}
BENCHMARK(BM_JpegLoad1080p)->Unit(benchmark::kMillisecond);

void BM_GifLoad1080p(benchmark::State& state) {
  const std::u16string& path = BenchGifPath();
  for (auto _ : state) {
    GifFile gif;
    if (!gif.Load(path.c_str())) state.SkipWithError("GIF load failed");
    benchmark::DoNotOptimize(gif.GetDib());
  }
  state.SetItemsProcessed(state.iterations() * kBenchWidth * kBenchHeight);
}
BENCHMARK(BM_GifLoad1080p)->Unit(benchmark::kMillisecond);

}  // namespace
