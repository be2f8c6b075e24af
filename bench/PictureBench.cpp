// Decoding a 1920 x 1080 JPEG and GIF into a CDib, from files made by our own writers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/PictureBenchFiles.h"
#include "pictures/CDib.h"
#include "pictures/GifFile.h"
#include "pictures/JpegFile.h"
#include "tests/pictures/JpegTestWriter.h"
#include "tests/pictures/PictureTestFiles.h"

namespace zurerer::bench {

namespace {

// A smooth gradient with a little texture, so neither format gets a trivial picture.
int BenchSample(int x, int y, int channel) { return (x * (channel + 1) / 8 + y / 4 + ((x ^ y) & 7)) & 0xFF; }

}  // namespace

const std::u16string& BenchJpegPath() {
  static const std::u16string path = [] {
    std::vector<unsigned char> samples;
    samples.reserve(std::size_t{kPictureWidth} * kPictureHeight * 3);
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x)
        for (int c = 0; c < 3; ++c) samples.push_back(static_cast<unsigned char>(BenchSample(x, y, c)));
    return WriteTestFile("bench.jpg", JpegTestEncode(kPictureWidth, kPictureHeight, JpegTestColour::YCbCr, samples));
  }();
  return path;
}

const std::u16string& BenchGifPath() {
  static const std::u16string path = [] {
    std::vector<BYTE> table;
    for (int i = 0; i < 256; ++i) table.insert(table.end(), {BYTE(i), BYTE(255 - i), BYTE(i / 2)});
    GifImage image;
    image.width = kPictureWidth;
    image.height = kPictureHeight;
    image.minCodeSize = 8;
    image.indices.reserve(std::size_t{kPictureWidth} * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x) image.indices.push_back(BYTE(BenchSample(x, y, 0)));
    return WriteTestFile("bench.gif", GifFileBytes(table, {image}));
  }();
  return path;
}

namespace {

// Each benchmark's label names the comparison library's decode of the same file (scripts/bench
// prints the ratio). A load makes the packed DIB; its DIB section follows on the first drawing.
void BM_JpegLoad1080p(benchmark::State& state) {
  const std::u16string& path = BenchJpegPath();
  for (auto _ : state) {
    JpegFile jpeg;
    if (!jpeg.Load(path.c_str())) state.SkipWithError("JPEG load failed");
    benchmark::DoNotOptimize(jpeg.GetDib());
  }
  state.SetItemsProcessed(state.iterations() * kPictureWidth * kPictureHeight);
  state.SetLabel("ref=BM_JpegLibjpegDirect1080p");
}
BENCHMARK(BM_JpegLoad1080p)->Unit(benchmark::kMillisecond);

// A load followed by what the first drawing adds: the DIB section made from the picture.
void BM_JpegLoadWithBitmap1080p(benchmark::State& state) {
  const std::u16string& path = BenchJpegPath();
  for (auto _ : state) {
    JpegFile jpeg;
    if (!jpeg.Load(path.c_str()) || !jpeg.GetDib()->GetBitmap()) state.SkipWithError("JPEG load failed");
    benchmark::DoNotOptimize(jpeg.GetDib());
  }
  state.SetItemsProcessed(state.iterations() * kPictureWidth * kPictureHeight);
  state.SetLabel("ref=BM_JpegLibjpegDirect1080p");
}
BENCHMARK(BM_JpegLoadWithBitmap1080p)->Unit(benchmark::kMillisecond);

// The decoding alone: red, green, blue rows in a plain buffer, as the comparison library gives them.
void BM_JpegReadRgb1080p(benchmark::State& state) {
  const std::u16string& path = BenchJpegPath();
  for (auto _ : state) {
    JpegFile jpeg;
    UINT width = 0, height = 0;
    PictureBuffer rgb = jpeg.ReadRgb(path.c_str(), &width, &height);
    if (!rgb) state.SkipWithError("JPEG decode failed");
    benchmark::DoNotOptimize(rgb.get());
  }
  state.SetItemsProcessed(state.iterations() * kPictureWidth * kPictureHeight);
  state.SetLabel("ref=BM_JpegLibjpegDirect1080p");
}
BENCHMARK(BM_JpegReadRgb1080p)->Unit(benchmark::kMillisecond);

void BM_GifLoad1080p(benchmark::State& state) {
  const std::u16string& path = BenchGifPath();
  for (auto _ : state) {
    GifFile gif;
    if (!gif.Load(path.c_str())) state.SkipWithError("GIF load failed");
    benchmark::DoNotOptimize(gif.GetDib());
  }
  state.SetItemsProcessed(state.iterations() * kPictureWidth * kPictureHeight);
  state.SetLabel("ref=BM_GifGiflibSlurp1080p");
}
BENCHMARK(BM_GifLoad1080p)->Unit(benchmark::kMillisecond);

void BM_GifReadRgb1080p(benchmark::State& state) {
  const std::u16string& path = BenchGifPath();
  for (auto _ : state) {
    GifFile gif;
    UINT width = 0, height = 0;
    PictureBuffer rgb = gif.GIFRead(path.c_str(), &width, &height);
    if (!rgb) state.SkipWithError("GIF decode failed");
    benchmark::DoNotOptimize(rgb.get());
  }
  state.SetItemsProcessed(state.iterations() * kPictureWidth * kPictureHeight);
  state.SetLabel("ref=BM_GifGiflibSlurp1080p");
}
BENCHMARK(BM_GifReadRgb1080p)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zurerer::bench
