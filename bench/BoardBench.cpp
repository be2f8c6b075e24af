// Saving, loading and filling a lecture's boards: a board manager of 20 boards of free-hand strokes of
// 24 points each, at 125, 250 and 500 strokes a board, stored to memory and loaded back; reported as
// MB/s of archive bytes and as a ratio to a plain memcpy of the same bytes at the same size, so that a
// ratio that stays put from size to size shows the work growing linearly with the shapes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOMultiPageModelManager.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CanvasModelClasses.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "framework/core/CRuntimeClass.h"

namespace {

constexpr int kBoardBenchBoards = 20;

void BoardBenchFill(CFOMultiPageModelManager& manager, int strokes) {
  for (int board = 0; board < kBoardBenchBoards; ++board) {
    CFOMultiPageModel* page = manager.InsertPage(CString());
    for (int stroke = 0; stroke < strokes; ++stroke) {
      CFOPointArray points;
      for (int i = 0; i < 24; ++i) points.Add(POINT{(stroke % 25) * 30 + i * 3, (stroke / 25) * 40 + (i % 5) * 4});
      page->CreateFreeLineShape(37, &points, FALSE);
    }
    page->ClearAll();
  }
}

std::vector<BYTE> BoardBenchStore(CFOMultiPageModelManager& manager) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    manager.Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// One filled manager per size, made once for the whole run.
CFOMultiPageModelManager& BoardBenchManager(int strokes) {
  static std::map<int, std::unique_ptr<CFOMultiPageModelManager>> managers;
  std::unique_ptr<CFOMultiPageModelManager>& manager = managers[strokes];
  if (manager == nullptr) {
    RegisterFrameworkClasses();
    RegisterCanvasModelClasses();
    manager = std::make_unique<CFOMultiPageModelManager>();
    BoardBenchFill(*manager, strokes);
  }
  return *manager;
}

void BoardBenchReference(benchmark::State& state) {
  state.SetLabel("ref=BM_MemcpyBoardManagerBytes/" + std::to_string(state.range(0)));
}

void BM_SaveBoardManager(benchmark::State& state) {
  CFOMultiPageModelManager& manager = BoardBenchManager(static_cast<int>(state.range(0)));
  std::size_t size = 0;
  for (auto _ : state) {
    const std::vector<BYTE> bytes = BoardBenchStore(manager);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  BoardBenchReference(state);
}
BENCHMARK(BM_SaveBoardManager)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_LoadBoardManager(benchmark::State& state) {
  std::vector<BYTE> bytes = BoardBenchStore(BoardBenchManager(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    CFOMultiPageModelManager loaded;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    ar.Close();
    benchmark::DoNotOptimize(loaded.GetPageCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  BoardBenchReference(state);
}
BENCHMARK(BM_LoadBoardManager)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

// Drawing every stroke of the boards one after the other, as a lecturer fills them.
void BM_FillBoardManager(benchmark::State& state) {
  const int strokes = static_cast<int>(state.range(0));
  const std::size_t size = BoardBenchStore(BoardBenchManager(strokes)).size();
  for (auto _ : state) {
    CFOMultiPageModelManager manager;
    BoardBenchFill(manager, strokes);
    benchmark::DoNotOptimize(manager.GetPageCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  BoardBenchReference(state);
}
BENCHMARK(BM_FillBoardManager)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_MemcpyBoardManagerBytes(benchmark::State& state) {
  const std::vector<BYTE> bytes = BoardBenchStore(BoardBenchManager(static_cast<int>(state.range(0))));
  std::vector<BYTE> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpyBoardManagerBytes)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
