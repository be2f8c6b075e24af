/*
 * Test controls for the headless backend. They inject raw events into its queue as a display
 * would, and read back screen pixels, titles, icons and the pointer. StepRunner holds a script of
 * actions, waits and checks. The script runs one step per idle moment of whichever message loop is
 * idle, reached through RunIdleStep and a process-wide pointer to the active runner. Waiting steps
 * move the fake clock forward in fixed ticks instead of sleeping.
 */
#include "platform/window/WindowTesting.h"

#include <cstdio>

#include "platform/base/Clock.h"
#include "platform/base/Diagnostics.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/headless/HeadlessBackend.h"

namespace zurerer::window::testing {
namespace {

// Each unmet wait advances the clock by this much. With a 100 ms limit there are 10 advances, and
// the 11th failed check times out.
constexpr DWORD kStepTick = 10;

// Calling Sys() constructs the window system, which also selects the backend. The assertion fails
// when the X server backend was chosen.
HeadlessBackend& Desktop() {
  Sys();  // the window system first, so the desktop window exists
  // The test side exists only on the virtual desktop (tests force ZURERER_BACKEND=headless).
  auto* desktop = dynamic_cast<HeadlessBackend*>(&CurrentBackend());
  ZASSERT(desktop);
  return *desktop;
}

void Inject(RawEventKind kind, int x, int y, int button, int key, bool global) {
  RawEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.button = button;
  e.key = key;
  e.globalOnly = global;
  Desktop().Inject(e);
}

// One pointer shared by every loop; Run saves and restores it around its own loop, and RunIdle
// clears it when a started runner finishes.
StepRunner*& ActiveRunner() {
  static StepRunner* runner = nullptr;
  return runner;
}

}  // namespace

bool OnVirtualDesktop() { return dynamic_cast<HeadlessBackend*>(&CurrentBackend()) != nullptr; }

// The size is read back from the desktop rather than trusted as requested. Only the desktop
// window's rect follows it; other windows keep theirs.
void SetScreenSize(int width, int height) {
  Desktop().SetScreenSize(width, height);
  SIZE s = Desktop().ScreenSize();
  gdi::SetScreenSize(s.cx, s.cy);
  if (Window* d = GetWnd(Sys().desktop)) d->rect = RECT{0, 0, s.cx, s.cy};
}

void SetWallpaper(int width, int height, const std::vector<std::uint32_t>& pixels) {
  PixelImage image;
  image.width = width;
  image.height = height;
  image.pixels = pixels;
  // Pads with zeros or truncates to width*height, with negative sizes counted as 0. Example: a 2x2
  // image given 3 pixels gets a fourth pixel of 0.
  image.pixels.resize(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height), 0);
  Desktop().SetWallpaper(image);
}

std::uint32_t ScreenPixel(int x, int y) {
  // Presents every window first so pending drawing shows in the pixel read.
  PresentAll();
  return Desktop().ScreenPixel(x, y);
}

bool PointerShown() { return Desktop().PointerVisible(); }

bool DumpScreen(const std::string& path) {
  SIZE s = Desktop().ScreenSize();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Example: 640x480 gives 1,228,800 bytes of pixels and a file size of 1,228,854 with the 54-byte
  // header.
  std::uint32_t imageSize = static_cast<std::uint32_t>(s.cx) * s.cy * 4;
  unsigned char header[54] = {'B', 'M'};
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) header[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  put32(2, 54 + imageSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(s.cx));
  // A positive height marks the rows as bottom-up, which is why the loop below starts at the last
  // screen row.
  put32(22, static_cast<std::uint32_t>(s.cy));
  header[26] = 1;
  header[28] = 32;
  put32(34, imageSize);
  bool ok = std::fwrite(header, 1, sizeof(header), f) == sizeof(header);
  for (int y = s.cy - 1; y >= 0 && ok; --y)
    for (int x = 0; x < s.cx && ok; ++x) {
      std::uint32_t p = ScreenPixel(x, y);
      ok = std::fwrite(&p, 4, 1, f) == 1;
    }
  // The file is closed even after a failed write; either failure makes the result false.
  return std::fclose(f) == 0 && ok;
}

void MouseMove(int x, int y) { Inject(RawEventKind::PointerMotion, x, y, 0, 0, false); }
// Presses at the desktop's current pointer position, so MouseMove chooses where a press lands.
void MouseDown(int button) {
  POINT p = Desktop().PointerPosition();
  Inject(RawEventKind::ButtonDown, p.x, p.y, button, 0, false);
}
void MouseUp(int button) {
  POINT p = Desktop().PointerPosition();
  Inject(RawEventKind::ButtonUp, p.x, p.y, button, 0, false);
}
// Only injects three raw events; nothing reaches a window until a message loop pumps.
void Click(int x, int y, int button) {
  MouseMove(x, y);
  MouseDown(button);
  MouseUp(button);
}
// Built by hand because Inject has no delta parameter.
void Wheel(int delta) {
  POINT p = Desktop().PointerPosition();
  RawEvent e;
  e.kind = RawEventKind::Wheel;
  e.x = p.x;
  e.y = p.y;
  e.delta = delta;
  Desktop().Inject(e);
}
void KeyDown(int vk) { Inject(RawEventKind::KeyDown, 0, 0, 0, vk, false); }
void KeyUp(int vk) { Inject(RawEventKind::KeyUp, 0, 0, 0, vk, false); }
void TypeText(const std::u16string& text) {
  RawEvent e;
  e.kind = RawEventKind::Text;
  e.text = text;
  Desktop().Inject(e);
}
void RequestClose(HWND surface) {
  RawEvent e;
  e.kind = RawEventKind::CloseRequest;
  e.surface = surface;
  Desktop().Inject(e);
}
std::u16string SurfaceTitle(HWND surface) { return Desktop().SurfaceTitle(surface); }

ArgbPicture SurfaceIcon(HWND surface) {
  PixelImage icon = Desktop().SurfaceIcon(surface);
  return ArgbPicture{icon.width, icon.height, std::move(icon.pixels)};
}

int PointerSystemShape() { return Desktop().Pointer().systemShape; }

ArgbPicture PointerPicture() {
  const PixelImage& p = Desktop().Pointer().argb;
  return ArgbPicture{p.width, p.height, p.pixels};
}
void GlobalKeyDown(int vk) { Inject(RawEventKind::KeyDown, 0, 0, 0, vk, true); }
void GlobalKeyUp(int vk) { Inject(RawEventKind::KeyUp, 0, 0, 0, vk, true); }
void GlobalMouseMove(int x, int y) { Inject(RawEventKind::PointerMotion, x, y, 0, 0, true); }

void DragTo(const DropData& data, int x, int y) {
  RawEvent e;
  e.kind = RawEventKind::DragMotion;
  e.x = x;
  e.y = y;
  e.data = std::make_shared<DropData>(data);
  Desktop().Inject(e);
}

void DragLeave() {
  RawEvent e;
  e.kind = RawEventKind::DragLeave;
  Desktop().Inject(e);
}

void DropAt(int x, int y) {
  RawEvent e;
  e.kind = RawEventKind::Drop;
  e.x = x;
  e.y = y;
  Desktop().Inject(e);
}

void DropFiles(const std::vector<std::u16string>& files, int x, int y) {
  DragTo(DropData::FromFiles(files), x, y);
  DropAt(x, y);
}

// WM_QUIT is posted again so that an enclosing loop still sees it and ends.
void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

StepRunner& StepRunner::Do(std::string name, std::function<void()> action) {
  steps_.push_back(Step{Step::Action, std::move(name), std::move(action), nullptr, 0});
  return *this;
}

StepRunner& StepRunner::WaitUntil(std::string name, std::function<bool()> condition, DWORD limitMs) {
  steps_.push_back(Step{Step::Wait, std::move(name), nullptr, std::move(condition), limitMs});
  return *this;
}

StepRunner& StepRunner::Check(std::string name, std::function<bool()> condition) {
  steps_.push_back(Step{Step::Assert, std::move(name), nullptr, std::move(condition), 0});
  return *this;
}

// DumpScreen's result is dropped, so a write failure is not recorded as a step failure.
StepRunner& StepRunner::Dump(std::string name, std::string path) {
  return Do(std::move(name), [path] { DumpScreen(path); });
}

bool StepRunner::RunIdle() {
  // The callback is moved out and cleared before it is called, so a nested idle call during it
  // cannot run it twice.
  if (finished_ && Done()) {
    std::function<void()> finished = std::move(finished_);
    finished_ = nullptr;
    if (ActiveRunner() == this) ActiveRunner() = nullptr;
    finished();
    return true;
  }
  // Returning false tells the idle loop there is no step work, so it can block.
  if (stopped_) return false;
  if (next_ >= steps_.size()) {
    // A loop went idle with nothing left to do: end it rather than wait forever.
    failures_.push_back("a message loop was still waiting after the last step");
    stopped_ = true;
    // Posts a quit to whichever loop is idle, ending it with code 1.
    PostQuitMessage(1);
    return true;
  }
  Step& step = steps_[next_];
  switch (step.kind) {
    case Step::Action:
      // The step is done before its action runs: an action that starts a modal loop hands the
      // following steps to that loop, which must not run this one again.
      ++next_;
      step.action();
      break;
    case Step::Assert:
      // A failed check is recorded, but the script carries on to the next step.
      if (!step.condition()) failures_.push_back("check failed: " + step.name);
      ++next_;
      break;
    case Step::Wait:
      if (step.condition()) {
        ++next_;
        waited_ = 0;
      } else if (waited_ >= step.limitMs) {
        failures_.push_back("timed out: " + step.name);
        stopped_ = true;
        // A runner of its own loop ends that loop; a started one reports at the next idle moment.
        if (!finished_) PostQuitMessage(1);
      } else {
        Clock::Advance(kStepTick);
        waited_ += kStepTick;
      }
      break;
  }
  return true;
}

// Replaces any active runner without saving it, unlike Run.
void StepRunner::Start(std::function<void()> finished) {
  finished_ = std::move(finished);
  ActiveRunner() = this;
}

bool StepRunner::Run() {
  // Nested Run calls stack: the outer runner becomes active again on return.
  StepRunner* outer = ActiveRunner();
  ActiveRunner() = this;
  MSG msg;
  while (!stopped_ && next_ < steps_.size()) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      RunIdle();
    }
  }
  // Messages still queued after the last step are dispatched before the result is reported.
  PumpMessages();
  ActiveRunner() = outer;
  return failures_.empty();
}

}  // namespace zurerer::window::testing

namespace zurerer::window {

// False with no active runner, letting the loop wait for messages.
bool RunIdleStep() {
  testing::StepRunner* runner = testing::ActiveRunner();
  return runner && runner->RunIdle();
}

bool StepsRunning() { return testing::ActiveRunner() != nullptr; }

}  // namespace zurerer::window

namespace zurerer::window::testing {
namespace {

void InjectDesktopChange(RawEventKind kind, HWND surface) {
  RawEvent e;
  e.kind = kind;
  e.surface = surface;
  Desktop().Inject(e);
}

}  // namespace

void ActivateOtherProgram() { InjectDesktopChange(RawEventKind::ForeignActivated, nullptr); }

void ActivateByDesktop(HWND surface) { InjectDesktopChange(RawEventKind::SurfaceActivated, surface); }

void MoveByDesktop(HWND surface, const RECT& screenRect) {
  // The backend gets the new rectangle before the event, so the desktop already reports it when
  // the event is applied.
  Desktop().SetSurfaceGeometry(surface, screenRect);
  RawEvent e;
  e.kind = RawEventKind::SurfaceConfigured;
  e.surface = surface;
  e.x = screenRect.left;
  e.y = screenRect.top;
  e.width = screenRect.right - screenRect.left;
  e.height = screenRect.bottom - screenRect.top;
  Desktop().Inject(e);
}

void MinimizeByDesktop(HWND surface) {
  // The surface is unmapped on the desktop first, then the window system is told it was minimised.
  Desktop().UnmapSurface(surface);
  InjectDesktopChange(RawEventKind::SurfaceMinimized, surface);
}

void RestoreByDesktop(HWND surface) { InjectDesktopChange(RawEventKind::SurfaceRestored, surface); }

void SetDesktopPanel(const RECT* reserved) {
  // A nullptr removes the panel, and the work-area event follows either way.
  Desktop().SetForeignPanel(reserved);
  InjectDesktopChange(RawEventKind::WorkAreaChanged, nullptr);
}

void SetCompositingManager(bool runs) { Desktop().SetCompositorRunning(runs); }

}  // namespace zurerer::window::testing
