// Saving and loading a lecture's boards: a board manager of 20 boards with 500 free-hand strokes of 24
// points each, stored to memory and loaded back; reported as MB/s of archive bytes, against a plain
// memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOMultiPageModelManager.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CanvasModelClasses.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "framework/core/CRuntimeClass.h"

namespace {

void BoardBenchFill(CFOMultiPageModelManager& manager) {
  for (int board = 0; board < 20; ++board) {
    CFOMultiPageModel* page = manager.InsertPage(CString());
    for (int stroke = 0; stroke < 500; ++stroke) {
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

CFOMultiPageModelManager& BoardBenchManager() {
  static CFOMultiPageModelManager* manager = [] {
    RegisterFrameworkClasses();
    RegisterCanvasModelClasses();
    auto* m = new CFOMultiPageModelManager();
    BoardBenchFill(*m);
    return m;
  }();
  return *manager;
}

void BM_SaveBoardManager(benchmark::State& state) {
  CFOMultiPageModelManager& manager = BoardBenchManager();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::vector<BYTE> bytes = BoardBenchStore(manager);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SaveBoardManager)->Unit(benchmark::kMillisecond);

void BM_LoadBoardManager(benchmark::State& state) {
  std::vector<BYTE> bytes = BoardBenchStore(BoardBenchManager());
  for (auto _ : state) {
    CFOMultiPageModelManager loaded;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    ar.Close();
    benchmark::DoNotOptimize(loaded.GetPageCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadBoardManager)->Unit(benchmark::kMillisecond);

void BM_MemcpyBoardManagerBytes(benchmark::State& state) {
  const std::vector<BYTE> bytes = BoardBenchStore(BoardBenchManager());
  std::vector<BYTE> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpyBoardManagerBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
