// The running program on a private Xvfb of 1920 x 1080, driven from outside by real input while
// another program has the keyboard: the time from the Ctrl+Shift+D hot key until the drawing layer
// with the frozen screen is shown (goal 150 ms; the freeze waits 110 ms of it for the screen to
// settle), and the resident memory after 50 tool switches by hot key (the spotlight, the curtain and
// full-screen zoom in turn, each ended by Esc; goal 40 MB).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/CZurererApp.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/XTestClient.h"
#include "tests/e2e/XvfbSession.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Windows = std::vector<unsigned long>;

constexpr int kProgramBenchWidth = 1920;
constexpr int kProgramBenchHeight = 1080;

bool ProgramBenchWait(const std::function<bool()>& done, int limitMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// One server, one other program and one run of the program, with its panel shown, for the whole run.
struct ProgramBenchScene {
  ProgramBenchScene() {
    const fs::path root = fs::temp_directory_path() / ("zurerer-program-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "runtime");
    fs::create_directories(root / "program");
    fs::permissions(root / "runtime", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    ::setenv("HOME", root.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    std::string error;
    if (!server.Start(error, kProgramBenchWidth, kProgramBenchHeight) || !client.Open(error)) {
      std::fprintf(stderr, "no Xvfb: %s\n", error.c_str());
      return;
    }
    client.SetRootColour(0x202020);
    client.ShowOtherWindow(100, 100, 1200, 800, 0x4080C0);
    if (!program.Start({ZURERER_PROGRAM}, {"ZURERER_HOME=" + (root / "program").string(), "ZURERER_BACKEND",
                                           "ZURERER_TEST_SCRIPT"},
                       error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return;
    }
    up = ProgramBenchWait([&] { return !client.ShownWindowsTitled("Zurerer").empty() || !program.Running(); }, 30000) &&
         program.Running();
    if (!up) std::fprintf(stderr, "the panel never showed: %s\n", program.Output().c_str());
  }

  Windows Shown() { return client.ShownWindowsOf(program.Pid()); }
  Windows NewWindows(const Windows& before, std::size_t count) {
    Windows added;
    ProgramBenchWait(
        [&] {
          added.clear();
          for (unsigned long w : Shown())
            if (std::find(before.begin(), before.end(), w) == before.end()) added.push_back(w);
          return added.size() >= count;
        },
        10000);
    return added;
  }
  bool Gone(const Windows& windows) {
    return ProgramBenchWait(
        [&] {
          const Windows now = Shown();
          return std::none_of(windows.begin(), windows.end(),
                              [&](unsigned long w) { return std::find(now.begin(), now.end(), w) != now.end(); });
        },
        10000);
  }
  void HotKey(const std::string& key) {
    client.Key("Control_L", true);
    client.Key("Shift_L", true);
    client.Key(key, true);
    client.Key(key, false);
    client.Key("Shift_L", false);
    client.Key("Control_L", false);
  }
  void Press(const std::string& key) {
    client.Key(key, true);
    client.Key(key, false);
  }

  e2e::XvfbSession server;
  e2e::XTestClient client;
  e2e::ChildProcess program;
  bool up = false;
};

// Ended at exit: the program killed, then the server.
ProgramBenchScene& Scene() {
  static ProgramBenchScene scene;
  return scene;
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// From the hot key pressed in the other program until the drawing layer (the full-screen window
// showing the frozen screen) and its close-tool window are shown; the drawing's menu ends it again.
void BM_HotKeyToFrozenScreen(benchmark::State& state) {
  ProgramBenchScene& scene = Scene();
  if (!scene.up) return state.SkipWithError("the program did not start");
  for (auto _ : state) {
    scene.client.MoveTo(150, 150);
    const Windows idle = scene.Shown();
    const auto start = Clock::now();
    scene.HotKey("d");
    const Windows layer = scene.NewWindows(idle, 2);
    const auto elapsed = Clock::now() - start;
    if (layer.size() < 2) return state.SkipWithError("the drawing layer did not show");
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    // "Exit Draw" of the drawing's menu, its last item, ends it.
    const Windows shown = scene.Shown();
    scene.client.Click(1000, 700, 3);
    const Windows menu = scene.NewWindows(shown, 1);
    int x = 0, y = 0, width = 0, height = 0;
    if (menu.empty() || !scene.client.PlaceOf(menu[0], x, y, width, height))
      return state.SkipWithError("the drawing's menu did not show");
    scene.client.Click(x + 60, y + height - 12);
    if (!scene.Gone(layer)) return state.SkipWithError("the drawing layer did not close");
  }
}
BENCHMARK(BM_HotKeyToFrozenScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Resident memory after 50 tool switches, 3 s after the last, in MB (the time is the switching).
void BM_ResidentAfter50ToolSwitches(benchmark::State& state) {
  ProgramBenchScene& scene = Scene();
  if (!scene.up) return state.SkipWithError("the program did not start");
  const char* tools[] = {"s", "c", "f"};
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      // On the other program, away from the spotlight's clear middle, which has the keyboard.
      scene.client.MoveTo(150, 150);
      const Windows idle = scene.Shown();
      scene.HotKey(tools[i % 3]);
      const Windows tool = scene.NewWindows(idle, 1);
      if (tool.empty()) return state.SkipWithError("a tool did not show");
      scene.Press("Escape");
      if (!scene.Gone(tool)) return state.SkipWithError("a tool did not end");
    }
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));
  state.counters["resident_mb"] = ResidentKb(scene.program.Pid()) / 1024.0;
}
BENCHMARK(BM_ResidentAfter50ToolSwitches)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
