// giflib reading the benchmark GIF with DGifSlurp (colour indices in memory, no RGB picture):
// the comparison for our GifFile load.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include "bench/PictureBenchFiles.h"
#include "platform/base/WideString.h"

namespace zurerer::bench {

namespace {

void BM_GifGiflibSlurp1080p(benchmark::State& state) {
  const std::string path = ToUtf8(std::u16string_view(BenchGifPath()));
  for (auto _ : state) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
      state.SkipWithError("giflib open failed");
      break;
    }
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) state.SkipWithError("giflib slurp failed");
    benchmark::DoNotOptimize(gif->SavedImages);
    DGifCloseFile(gif, &error);
  }
  state.SetItemsProcessed(state.iterations() * kPictureWidth * kPictureHeight);
}
BENCHMARK(BM_GifGiflibSlurp1080p)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zurerer::bench
