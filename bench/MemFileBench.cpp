// Writing a memory file the way an archive does, in 4 KB pieces (the archive's buffer), at 1, 4 and
// 16 MB, against a memcpy of the same bytes into a block made once: the ratio stays put from size to
// size when the file's block grows geometrically.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/core/CMemFile.h"

namespace {

constexpr std::size_t kMemFileBenchPiece = 4096;

void BM_MemFileWrite(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
  const std::vector<BYTE> piece(kMemFileBenchPiece, 0x5A);
  for (auto _ : state) {
    CMemFile file;
    for (std::size_t written = 0; written < size; written += kMemFileBenchPiece)
      file.Write(piece.data(), static_cast<UINT>(kMemFileBenchPiece));
    benchmark::DoNotOptimize(file.GetLength());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.SetLabel("ref=BM_MemcpyPieces/" + std::to_string(state.range(0)));
}
BENCHMARK(BM_MemFileWrite)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_MemcpyPieces(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
  const std::vector<BYTE> piece(kMemFileBenchPiece, 0x5A);
  std::vector<BYTE> block(size);
  for (auto _ : state) {
    for (std::size_t written = 0; written < size; written += kMemFileBenchPiece)
      std::memcpy(block.data() + written, piece.data(), kMemFileBenchPiece);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_MemcpyPieces)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
