// Undo and redo through a board's undo manager: a board of 1,000 rectangles on which 256 moves of all
// shapes were done (a full undo stack); one iteration undoes all 256 moves and redoes them again, so
// each iteration moves 512,000 shapes and makes and deletes 512 inverse or repeat actions.
#include <benchmark/benchmark.h>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOMoveCompsAction.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/CanvasModelClasses.h"
#include "framework/core/CRuntimeClass.h"

namespace {

void BM_UndoRedo256MovesOf1000Shapes(benchmark::State& state) {
  RegisterFrameworkClasses();
  RegisterCanvasModelClasses();
  CFODataModel model;
  CFOCompList shapes;
  for (int i = 0; i < 1000; ++i) {
    auto* const shape = new CFORectShape;
    const int x = (i % 40) * 45;
    const int y = (i / 40) * 40;
    shape->Create(CRect(x, y, x + 30, y + 25), CString());
    model.InsertShape(shape);
    shapes.AddTail(shape);
  }
  for (int i = 0; i < 256; ++i) {
    if (!model.Do(new CFOMoveCompsAction(&model, &shapes, (i % 2) != 0 ? 3 : -2, 1))) {
      state.SkipWithError("a move was refused");
      return;
    }
  }
  for (auto _ : state) {
    model.UndoSteps(256);
    model.RedoSteps(256);
  }
  state.SetItemsProcessed(state.iterations() * 512);
  state.counters["shape_moves_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 512 * 1000, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_UndoRedo256MovesOf1000Shapes)->Unit(benchmark::kMillisecond);
