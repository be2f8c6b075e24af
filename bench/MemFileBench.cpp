// Writing a memory file the way an archive does, in 4 KB pieces (the archive's buffer), at 1, 4 and
// 16 MB, against a memcpy of the same bytes into a block made once: the ratio stays put from size to
// size when the file's block grows geometrically. The counter "blocks" is the number of blocks the
// file asked its allocator for on the way.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/core/CMemFile.h"

namespace {

constexpr std::size_t kMemFileBenchPiece = 4096;

// Counts the blocks the file asks for.
class CountingMemFile : public CMemFile {
 public:
  int blocks = 0;

 protected:
  BYTE* Alloc(SIZE_T nBytes) override {
    ++blocks;
    return CMemFile::Alloc(nBytes);
  }
  BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override {
    ++blocks;
    return CMemFile::Realloc(lpMem, nBytes);
  }
};

void BM_MemFileWrite(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
  const std::vector<BYTE> piece(kMemFileBenchPiece, 0x5A);
  int blocks = 0;
  for (auto _ : state) {
    CountingMemFile file;
    for (std::size_t written = 0; written < size; written += kMemFileBenchPiece)
      file.Write(piece.data(), static_cast<UINT>(kMemFileBenchPiece));
    benchmark::DoNotOptimize(file.GetLength());
    blocks = file.blocks;
  }
  state.counters["blocks"] = blocks;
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
