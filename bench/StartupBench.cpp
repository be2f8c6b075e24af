// The program's start on a private Xvfb of 1920 x 1080: the time from starting the process until its
// control panel is shown and the program answers a second start (the panel is created visible just
// before the program starts answering), and the resident memory 3 s later. Goals: 100 ms and 40 MB.
// Each start has a fresh program folder, so it makes a new lecture; the first start of the run also
// registers the lecture type for its private user.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/CZurererApp.h"
#include "platform/services/SingleInstance.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/XvfbSession.h"

namespace {

bool StartupBenchServer() {
  static e2e::XvfbSession server;
  static const bool up = [] {
    std::string error;
    if (!server.Start(error, 1920, 1080)) {
      std::fprintf(stderr, "no Xvfb: %s\n", error.c_str());
      return false;
    }
    return true;
  }();
  return up;
}

// VmRSS of the process in kilobytes, 0 when it cannot be read.
long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

void BM_StartToPanelShown(benchmark::State& state) {
  if (!StartupBenchServer()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "zurerer-startup-bench";
  double residentMb = 0;
  int runs = 0;
  // The program's whole world is private: its lock, socket, settings and desktop registration. The
  // registration stays from start to start, as it does for a user; the program folder is new.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "runtime");
  std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
  ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  ::setenv("HOME", root.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  for (auto _ : state) {
    std::filesystem::remove_all(root / "program");
    std::filesystem::create_directories(root / "program");
    e2e::ChildProcess program;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    if (!program.Start({ZURERER_PROGRAM}, {"ZURERER_HOME=" + (root / "program").string(), "ZURERER_BACKEND"}, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    bool shown = false;
    while (!shown && program.Running() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
      zurerer::services::InstanceChannel channel;
      shown = channel.Connect() && channel.FindWindow(kFindInstanceMessage, 200);
      if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (!shown) {
      state.SkipWithError(("the panel never showed: " + program.Output()).c_str());
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    std::this_thread::sleep_for(std::chrono::seconds(3));
    residentMb += ResidentKb(program.Pid()) / 1024.0;
    ++runs;
    // Its new lecture counts as changed, so Exit would ask about it: the measured start is simply ended.
    program.Kill();
  }
  if (runs > 0) state.counters["resident_mb_after_3s"] = residentMb / runs;
}
BENCHMARK(BM_StartToPanelShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
