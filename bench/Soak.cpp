// The program under a long load on a private Xvfb of 1920 x 1080, driven from outside as a lecturer
// drives it while another program has the keyboard: the spotlight, curtain, full-screen zoom, zoom
// window and pointer by their hot keys, a free-hand stroke on the frozen screen kept as a new board
// from the drawing's menu, and every fourth round another lecture handed over as a second start hands
// it over: the program saves the current one and opens that one, new, in its place (so the boards do
// not pile up). Each minute (at the same point of those four rounds) it writes the program's resident memory, open files, threads and X windows;
// at the end it compares every sample after the first ten minutes with the one at ten minutes and
// exits with 0 when all stayed within 5 % (1 when not, 2 when the program could not be driven).
//   zurerer_soak HOURS
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/CZurererApp.h"
#include "framework/ui/AfxRes.h"
#include "platform/services/SingleInstance.h"
#include "res/resource.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/XTestClient.h"
#include "tests/e2e/XvfbSession.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr std::uint32_t kOther = 0x4080C0;

struct Sample {
  double minutes = 0;
  long residentKb = 0;
  long files = 0;
  long threads = 0;
  long windows = 0;
  long rounds = 0;
};

long StatusField(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return 0;
}

long OpenFiles(pid_t pid) {
  std::error_code error;
  long count = 0;
  for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error), end; !error && it != end;
       it.increment(error))
    ++count;
  return count;
}

bool WaitFor(const std::function<bool()>& done, int limitMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class Soak {
 public:
  Soak(e2e::XTestClient& client, e2e::ChildProcess& program, fs::path folder)
      : client_(client), program_(program), folder_(std::move(folder)) {}

  // One round; false when the program stopped answering.
  bool Round(long round) {
    for (const char* key : {"s", "c", "f"}) {
      if (!Tool(key, [&] { Esc(); })) return false;
    }
    if (!Tool("z", [&] { HotKey("z"); })) return false;
    // The pointer: on and off again.
    HotKey("p");
    HotKey("p");
    if (!Draw(round)) return false;
    if (round % 4 == 3) {
      // The other lecture, new again, in place of this one, which is saved first.
      const fs::path next = folder_ / ((round / 4) % 2 == 0 ? "b.trv" : "a.trv");
      std::ofstream(next, std::ios::trunc).close();
      if (!Send(WM_OPEN_HANDED_OVER, 0, next.u16string().c_str())) return false;
    }
    return program_.Running();
  }
  int Misses() const { return misses_; }

 private:
  void HotKey(const std::string& key) {
    client_.Key("Control_L", true);
    client_.Key("Shift_L", true);
    client_.Key(key, true);
    client_.Key(key, false);
    client_.Key("Shift_L", false);
    client_.Key("Control_L", false);
  }
  void Esc() {
    client_.Key("Escape", true);
    client_.Key("Escape", false);
  }
  using Windows = std::vector<unsigned long>;
  Windows Shown() { return client_.ShownWindowsOf(program_.Pid()); }
  // Waits until windows not in `before` show; those.
  Windows WaitForNew(const Windows& before) {
    Windows added;
    WaitFor(
        [&] {
          added.clear();
          for (unsigned long w : Shown())
            if (std::find(before.begin(), before.end(), w) == before.end()) added.push_back(w);
          return !added.empty() || !program_.Running();
        },
        10000);
    return added;
  }
  // Waits until none of these windows shows any more.
  bool WaitForGone(const Windows& windows) {
    return WaitFor(
        [&] {
          const Windows now = Shown();
          for (unsigned long w : windows)
            if (std::find(now.begin(), now.end(), w) != now.end()) return !program_.Running();
          return true;
        },
        10000);
  }
  // A tool that shows windows of its own while it runs: started by its hot key, ended by `end`.
  bool Tool(const char* key, const std::function<void()>& end) {
    // The keyboard follows the pointer on a bare server: it rests on the other program, away from
    // the spotlight's clear middle.
    client_.MoveTo(150, 150);
    const Windows before = Shown();
    HotKey(key);
    const Windows added = WaitForNew(before);
    if (added.empty()) Miss("Ctrl+Shift+", key, "showed nothing");
    end();
    if (!WaitForGone(added)) Miss("Ctrl+Shift+", key, "did not end");
    return program_.Running();
  }
  bool Draw(long round) {
    client_.MoveTo(150, 150);
    const Windows before = Shown();
    HotKey("d");
    const Windows added = WaitForNew(before);
    if (added.empty()) Miss("Ctrl+Shift+", "d", "showed nothing");
    // The free pen, then a stroke.
    client_.Key("f", true);
    client_.Key("f", false);
    const int y = 200 + static_cast<int>(round % 40) * 20;
    client_.MoveTo(300, y);
    client_.Button(1, true);
    for (int i = 1; i <= 40; ++i) client_.MoveTo(300 + i * 20, y + (i % 5) * 4);
    client_.Button(1, false);
    // "Save to board", then "Exit Draw", from the drawing's own menu.
    MenuItem(kSaveToBoardRow);
    MenuItem(kExitDrawRow);
    if (!WaitForGone(added)) Miss("the drawing layer", "", "did not close");
    return program_.Running();
  }
  // Opens the drawing's menu with the right button and clicks the item whose middle is `row`
  // pixels below the menu's top.
  static constexpr int kSaveToBoardRow = 80;
  static constexpr int kExitDrawRow = 143;
  void MenuItem(int row) {
    const Windows before = Shown();
    client_.Click(1000, 700, 3);
    const Windows added = WaitForNew(before);
    if (added.empty()) {
      Miss("the drawing's menu", "", "did not show");
      return;
    }
    int x = 0, y = 0, width = 0, height = 0;
    client_.PlaceOf(added[0], x, y, width, height);
    client_.Click(x + 60, y + row);
    if (!WaitForGone(added)) Miss("the drawing's menu", "", "did not close");
  }
  void Miss(const char* what, const char* key, const char* how) {
    ++misses_;
    std::fprintf(stderr, "soak: %s%s %s\n", what, key, how);
    // The screen of the first few, for a look afterwards.
    if (misses_ <= 5) {
      const std::string path = (fs::temp_directory_path() / ("zurerer-soak-miss-" + std::to_string(misses_) + ".png")).string();
      if (client_.SaveScreen(path)) std::fprintf(stderr, "soak: the screen then: %s\n", path.c_str());
    }
  }
  bool Send(UINT message, WPARAM wParam, LPCWSTR path) {
    zurerer::services::InstanceChannel channel;
    if (!channel.Connect() || !channel.FindWindow(kFindInstanceMessage, 5000)) return false;
    return channel.Send(message, wParam, path, nullptr);
  }

  e2e::XTestClient& client_;
  e2e::ChildProcess& program_;
  fs::path folder_;
  int misses_ = 0;
};

void Print(const Sample& s) {
  std::printf("%8.1f min  %8ld rounds  resident %8ld kB  files %4ld  threads %3ld  windows %4ld\n", s.minutes,
              s.rounds, s.residentKb, s.files, s.threads, s.windows);
  std::fflush(stdout);
}

// The largest departure, in percent, of any later sample from the base sample.
double WorstPercent(const std::vector<Sample>& samples, std::size_t base, long Sample::*field) {
  double worst = 0;
  for (std::size_t i = base; i < samples.size(); ++i) {
    const double b = static_cast<double>(samples[base].*field);
    if (b > 0) worst = std::max(worst, std::fabs(static_cast<double>(samples[i].*field) - b) * 100.0 / b);
  }
  return worst;
}

}  // namespace

int main(int argc, char** argv) {
  const double hours = argc > 1 ? std::atof(argv[1]) : 0;
  if (hours <= 0) {
    std::fprintf(stderr, "usage: zurerer_soak HOURS\n");
    return 2;
  }
  const double totalMinutes = hours * 60;
  // Samples each minute, and the base at ten minutes; a short trial run scales both down.
  const double settleMinutes = std::min(10.0, totalMinutes / 6);
  const double everyMinutes = std::min(1.0, totalMinutes / 30);

  const fs::path root = fs::temp_directory_path() / ("zurerer-soak-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "runtime");
  fs::create_directories(root / "program");
  fs::permissions(root / "runtime", fs::perms::owner_all);
  ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  ::setenv("HOME", root.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

  e2e::XvfbSession server;
  e2e::XTestClient client;
  std::string error;
  if (!server.Start(error, 1920, 1080) || !client.Open(error)) {
    std::fprintf(stderr, "soak: no X server: %s\n", error.c_str());
    return 2;
  }
  client.SetRootColour(0x202020);
  client.ShowOtherWindow(100, 100, 1200, 800, kOther);

  const fs::path first = root / "program" / "a.trv";
  std::ofstream(first).close();
  e2e::ChildProcess program;
  if (!program.Start({ZURERER_PROGRAM, first.string()},
                     {"ZURERER_HOME=" + (root / "program").string(), "ZURERER_BACKEND", "ZURERER_TEST_SCRIPT"}, error)) {
    std::fprintf(stderr, "soak: %s\n", error.c_str());
    return 2;
  }
  unsigned long panel = 0;
  if (!WaitFor(
          [&] {
            const auto shown = client.ShownWindowsTitled("Zurerer");
            if (!shown.empty()) panel = shown[0];
            return panel != 0 || !program.Running();
          },
          30000) ||
      panel == 0) {
    std::fprintf(stderr, "soak: the panel never showed\n%s\n", program.Output().c_str());
    return 2;
  }

  Soak soak(client, program, root / "program");
  std::vector<Sample> samples;
  const auto start = Clock::now();
  const auto minutesSince = [&] { return std::chrono::duration<double, std::ratio<60>>(Clock::now() - start).count(); };
  long rounds = 0;
  double nextSample = 0;
  bool answered = true;
  while (minutesSince() < totalMinutes) {
    if (!soak.Round(rounds)) {
      answered = false;
      break;
    }
    ++rounds;
    // Samples are taken at one point of the four rounds between lectures, with as many boards.
    if (minutesSince() >= nextSample && rounds % 4 == 2) {
      Sample s;
      s.minutes = minutesSince();
      s.rounds = rounds;
      s.residentKb = StatusField(program.Pid(), "VmRSS");
      s.threads = StatusField(program.Pid(), "Threads");
      s.files = OpenFiles(program.Pid());
      s.windows = client.WindowsOfClientOf(panel);
      samples.push_back(s);
      Print(s);
      nextSample += everyMinutes;
    }
  }
  if (!answered) {
    std::fprintf(stderr, "soak: the program stopped answering after %ld rounds (%s)\n%s\n", rounds,
                 program.Ending().c_str(), program.Output().c_str());
    return 2;
  }

  // Exit, as from the panel's menu; the lecture was saved in the last round.
  {
    zurerer::services::InstanceChannel channel;
    if (channel.Connect() && channel.FindWindow(kFindInstanceMessage, 5000))
      channel.Send(WM_COMMAND, ID_APP_EXIT, nullptr, nullptr);
  }
  const bool ended = program.Wait(30000);
  std::printf("rounds %ld, tools that did not show or end in time %d, exit: %s\n", rounds, soak.Misses(),
              ended ? program.Ending().c_str() : "did not end within 30 s");

  std::size_t base = 0;
  while (base < samples.size() && samples[base].minutes < settleMinutes) ++base;
  if (base >= samples.size()) {
    std::fprintf(stderr, "soak: no sample after the first %.1f minutes\n", settleMinutes);
    return 2;
  }
  struct Measure {
    const char* name;
    long Sample::*field;
  };
  bool flat = true;
  std::printf("after %.1f min (base at %.1f min):\n", settleMinutes, samples[base].minutes);
  for (const Measure& m : {Measure{"resident", &Sample::residentKb}, Measure{"files", &Sample::files},
                           Measure{"threads", &Sample::threads}, Measure{"windows", &Sample::windows}}) {
    const double worst = WorstPercent(samples, base, m.field);
    long low = samples[base].*m.field, high = low;
    for (std::size_t i = base; i < samples.size(); ++i) {
      low = std::min(low, samples[i].*m.field);
      high = std::max(high, samples[i].*m.field);
    }
    std::printf("  %-9s base %8ld  low %8ld  high %8ld  worst %5.1f %%\n", m.name, samples[base].*m.field, low, high,
                worst);
    flat = flat && worst <= 5.0;
  }
  std::printf("%s\n", flat ? "flat within 5 %" : "NOT flat within 5 %");
  fs::remove_all(root);
  return flat && ended && program.ExitedWith(0) ? 0 : 1;
}
