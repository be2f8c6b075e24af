// The drawing layer on a private Xvfb of 1920 x 1080: from the request to freeze (what the hot key
// asks of the drawing view) until the frozen screen is presented on the server, and the parts of it:
// the capture of the screen alone, and a full repaint of the frozen view presented. The freeze waits
// 110 ms of its own for the screen to settle (100 ms before the capture, 10 ms after the repaint).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/CMainFrame.h"
#include "app/CZurererApp.h"
#include "app/CZurererDoc.h"
#include "app/CZurererView.h"
#include "app/ProgramClasses.h"
#include "framework/ui/CSingleDocTemplate.h"
#include "framework/ui/CWinApp.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowSystem.h"
#include "res/resource.h"
#include "tests/e2e/XvfbSession.h"

namespace {

constexpr int kDrawingBenchWidth = 1920;
constexpr int kDrawingBenchHeight = 1080;

void DrawingBenchPump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// One server and one lecture with its hidden drawing layer for the whole run.
CZurererView* DrawingBenchView() {
  static e2e::XvfbSession server;
  static CZurererView* view = [] () -> CZurererView* {
    std::string error;
    if (!server.Start(error, kDrawingBenchWidth, kDrawingBenchHeight)) {
      std::fprintf(stderr, "no Xvfb: %s\n", error.c_str());
      return nullptr;
    }
    RegisterProgramClasses();
    auto* tmpl = new CSingleDocTemplate(IDR_ZURERER_DOCUMENT, RUNTIME_CLASS(CZurererDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CZurererView));
    TheApp().AddDocTemplate(tmpl);
    if (tmpl->OpenDocumentFile(nullptr, FALSE) == nullptr) return nullptr;
    DrawingBenchPump();
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame != nullptr ? dynamic_cast<CZurererView*>(frame->GetActiveView()) : nullptr;
  }();
  return view;
}

void BM_FreezeToPresented(benchmark::State& state) {
  CZurererView* view = DrawingBenchView();
  if (view == nullptr) return state.SkipWithError("no drawing layer");
  for (auto _ : state) {
    state.PauseTiming();
    view->bSwitchState(CZurererView::kHidden);
    DrawingBenchPump();
    zurerer::window::PresentAll();
    state.ResumeTiming();
    view->bSwitchState(CZurererView::kFrozen);
    DrawingBenchPump();
    zurerer::window::PresentAll();
  }
}
BENCHMARK(BM_FreezeToPresented)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CaptureScreen(benchmark::State& state) {
  CZurererView* view = DrawingBenchView();
  if (view == nullptr) return state.SkipWithError("no drawing layer");
  view->bSwitchState(CZurererView::kHidden);
  DrawingBenchPump();
  zurerer::window::Backend* backend = zurerer::window::Sys().backend;
  for (auto _ : state) {
    zurerer::window::PixelImage frame = backend->CaptureScreen(RECT{0, 0, kDrawingBenchWidth, kDrawingBenchHeight}, {});
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_CaptureScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrozenRepaintPresented(benchmark::State& state) {
  CZurererView* view = DrawingBenchView();
  if (view == nullptr) return state.SkipWithError("no drawing layer");
  view->bSwitchState(CZurererView::kFrozen);
  DrawingBenchPump();
  for (auto _ : state) {
    view->InvalidateAll(TRUE, 0);
    view->UpdateWindow();
    zurerer::window::PresentAll();
  }
}
BENCHMARK(BM_FrozenRepaintPresented)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
