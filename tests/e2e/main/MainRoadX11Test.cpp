// The `zurerer` program started as a user starts it, driven from outside by real input while another
// program holds the keyboard: the hot key freezes the screen, a free-hand stroke is drawn and kept as
// a board, the drawing shows over the live desktop and lets clicks through, the lecture is saved
// under a new name and opened again. On a bare server, beside a window manager and beside a
// compositor (ZURERER_E2E_DESKTOP). Without an X display the program says so in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/CZurererApp.h"
#include "app/CZurererDoc.h"
#include "app/OBackShape.h"
#include "app/ProgramClasses.h"
#include "canvas/shapes/CFODrawShape.h"
#include "framework/ui/AfxRes.h"
#include "platform/services/SingleInstance.h"
#include "platform/window/WindowTesting.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/E2ESession.h"

namespace {

namespace fs = std::filesystem;
namespace wt = zurerer::window::testing;
using Windows = std::vector<unsigned long>;

constexpr std::uint32_t kRoot = 0x202020;
constexpr std::uint32_t kOther = 0x3060A0;
constexpr std::uint32_t kPen = 0xFF0000;  // the default pen, red
constexpr std::uint32_t kNotCompared = 0xFF000000;
// The test server's screen.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

e2e::XTestClient& Client() { return e2e::TheSession().client; }

// Waits (a bounded time) in real time: the program runs in a process of its own.
bool WaitFor(const std::function<bool()>& done, int limitMs = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// `top` over `below` at alpha/255, per channel.
std::uint32_t Blend(std::uint32_t top, std::uint32_t below, unsigned alpha) {
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0})
    out |= (((top >> shift) & 0xFF) * alpha + ((below >> shift) & 0xFF) * (255 - alpha)) / 255 << shift;
  return out;
}

// Each channel within 2: a compositor's blend rounds its own way.
bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {16, 8, 0}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 2 || d < -2) return false;
  }
  return true;
}

bool Shows(int x, int y, std::uint32_t rgb) {
  return WaitFor([&] { return Client().Grab(x, y, 1, 1)[0] == rgb; });
}

class MainRoadX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::Session& s = e2e::TheSession();
    ASSERT_TRUE(s.up) << s.error;
    // The program's whole world is the test's: its lock and channel, settings, desktop registration
    // and program folder. The test talks to it through the same channel.
    // A short path: the channel's socket lives below it.
    root_ = fs::temp_directory_path() / "road";
    fs::remove_all(root_);
    fs::create_directories(root_ / "runtime");
    fs::create_directories(Folder());
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
    ::setenv("HOME", root_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    // What this process reads of the lecture it reads on the virtual desktop; the program started
    // from here runs on the server.
    ::setenv("ZURERER_BACKEND", "headless", 1);
    Client().SetRootColour(kRoot);
    Client().ShowOtherWindow(100, 100, 600, 400, kOther);
    ASSERT_TRUE(Shows(400, 300, kOther));
  }
  void TearDown() override {
    e2e::SaveScreenIfFailed();
    if (program_.Running()) program_.Kill();
    Client().HideOtherWindow();
  }
  fs::path Folder() const { return root_ / "program"; }

  // Starts the program as scripts/run does, with these arguments, and waits for its panel.
  void Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{ZURERER_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string error;
    ASSERT_TRUE(program_.Start(argv, {"ZURERER_HOME=" + Folder().string(), "ZURERER_BACKEND", "ZURERER_TEST_SCRIPT"},
                               error))
        << error;
    ASSERT_TRUE(WaitFor([&] { return !Client().ShownWindowsTitled("Zurerer").empty() || !program_.Running(); }, 30000))
        << program_.Output();
    ASSERT_TRUE(program_.Running()) << program_.Ending() << program_.Output();
    // The panel shows before the program listens for other starts: the road goes on once it does.
    ASSERT_TRUE(WaitFor([] {
      zurerer::services::InstanceChannel channel;
      return channel.Connect() && channel.FindWindow(kFindInstanceMessage, 1000);
    }, 30000)) << program_.Output();
  }
  Windows Shown() { return Client().ShownWindowsOf(program_.Pid()); }
  // The program's windows that show now and did not before (waiting until there are `count`).
  Windows NewWindows(const Windows& before, std::size_t count = 1) {
    Windows added;
    WaitFor([&] {
      added.clear();
      for (unsigned long w : Shown())
        if (std::find(before.begin(), before.end(), w) == before.end()) added.push_back(w);
      return added.size() >= count || !program_.Running();
    });
    return added;
  }
  bool Gone(const Windows& windows) {
    return WaitFor([&] {
      const Windows now = Shown();
      for (unsigned long w : windows)
        if (std::find(now.begin(), now.end(), w) != now.end()) return false;
      return true;
    });
  }
  static void HotKey(const std::string& key) {
    Client().Key("Control_L", true);
    Client().Key("Shift_L", true);
    Client().Key(key, true);
    Client().Key(key, false);
    Client().Key("Shift_L", false);
    Client().Key("Control_L", false);
  }
  static void Press(const std::string& key) {
    Client().Key(key, true);
    Client().Key(key, false);
  }
  // Right-clicks at (x, y) and clicks the item of the menu that opens whose middle is `row` pixels
  // below its top.
  void MenuItem(int x, int y, int row) {
    const Windows before = Shown();
    Client().Click(x, y, 3);
    const Windows menu = NewWindows(before);
    ASSERT_EQ(menu.size(), 1u);
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(Client().PlaceOf(menu[0], left, top, width, height));
    Client().Click(left + 60, top + row);
    ASSERT_TRUE(Gone(menu));
  }
  // Sends a command to the running program's panel, as a second start does.
  static bool Command(UINT id) {
    zurerer::services::InstanceChannel channel;
    return channel.Connect() && channel.FindWindow(kFindInstanceMessage, 5000) &&
           channel.Send(WM_COMMAND, id, nullptr, nullptr);
  }

  // The road up to a lecture to save: Ctrl+Shift+D pressed in the other program freezes the screen,
  // a free-hand stroke is drawn, "Save to board" keeps it with the frozen screen as a new board, and
  // "Return to Win" shows the drawing over the live desktop, where a click beside the stroke reaches
  // the other program. `frozen` is the screen as it was frozen.
  void FreezeDrawAndKeepBoard(std::vector<std::uint32_t>& frozen) {
    Client().MoveTo(400, 250);
    const Windows idle = Shown();
    HotKey("d");
    // The drawing layer and its close-tool window.
    const Windows layer = NewWindows(idle, 2);
    ASSERT_EQ(layer.size(), 2u);
    // The frozen screen as the layer shows it, but where the program's other windows (the panel,
    // the close-tool window) lie above it: once shown whole, nothing but the other program and the
    // bare root.
    std::vector<RECT> above;
    for (unsigned long w : Shown()) {
      int x = 0, y = 0, width = 0, height = 0;
      if (Client().PlaceOf(w, x, y, width, height) && (width != kWidth || height != kHeight))
        above.push_back(RECT{x, y, x + width, y + height});
    }
    EXPECT_TRUE(WaitFor([&] {
      frozen = Client().Grab(0, 0, kWidth, kHeight);
      for (const RECT& r : above)
        for (int row = std::max<int>(r.top, 0); row < std::min<int>(r.bottom, kHeight); ++row)
          for (int column = std::max<int>(r.left, 0); column < std::min<int>(r.right, kWidth); ++column)
            frozen[static_cast<std::size_t>(row * kWidth + column)] = kNotCompared;
      return std::all_of(frozen.begin(), frozen.end(),
                         [](std::uint32_t p) { return p == kRoot || p == kOther || p == kNotCompared; });
    })) << "the frozen screen shows whole";
    // The free pen, and a stroke across the other program's window.
    Press("f");
    Client().MoveTo(300, 300);
    Client().Button(1, true);
    for (int x = 310; x <= 500; x += 10) Client().MoveTo(x, 300);
    Client().Button(1, false);
    EXPECT_TRUE(WaitFor([] { return Client().Grab(350, 300, 1, 1)[0] != kOther; })) << "the stroke shows";
    ASSERT_NO_FATAL_FAILURE(MenuItem(800, 600, kSaveToBoard));
    ASSERT_NO_FATAL_FAILURE(MenuItem(800, 600, kReturnToWin));
    // The stroke over the other program: the pen's own colour, or 60 percent of it over the other
    // program where a compositor blends the drawing.
    const std::uint32_t pen = e2e::TheSession().compositor ? Blend(kPen, kOther, 153) : kPen;
    EXPECT_TRUE(WaitFor([&] { return Near(Client().Grab(350, 300, 1, 1)[0], pen); }))
        << std::hex << Client().Grab(350, 300, 1, 1)[0];
    EXPECT_TRUE(Shows(350, 200, kOther));
    // A compositor that has just started may take a moment to pass the layer's see-through shape on:
    // a click that the layer still took leaves a dot there, so a later try clicks further along.
    Client().TakeOtherClicks();
    bool through = false;
    for (int x = 400; x < 700 && !through; x += 30) {
      Client().Click(x, 400);
      through = WaitFor([] { return Client().TakeOtherClicks() > 0; }, 1000);
    }
    EXPECT_TRUE(through) << "a click beside the stroke goes through";
  }
  // Exit from the panel's menu; the new lecture's question is answered Yes and the lecture is saved
  // as `path` in the dialog that follows. The program ends with 0.
  void ExitSavingAs(const fs::path& path) {
    const Windows running = Shown();
    std::atomic<int> sent{-1};
    std::thread exit([&] { sent = Command(ID_APP_EXIT) ? 1 : 0; });
    const Windows question = NewWindows(running);
    if (question.size() != 1u) {
      exit.join();
      FAIL() << "no question; Exit sent: " << sent.load();
    }
    EXPECT_EQ(Client().TextOf(question[0], "WM_NAME"), "Zurerer");
    // Yes is the question's default button.
    Press("Return");
    std::vector<unsigned long> dialog;
    EXPECT_TRUE(WaitFor([&] { return !(dialog = Client().ShownWindowsTitled("Save As")).empty(); }));
    // The file name box has the keyboard.
    Client().Type(path.string());
    Press("Return");
    EXPECT_TRUE(program_.Wait(20000)) << program_.Output();
    exit.join();
    EXPECT_EQ(program_.Ending(), "exit code 0") << program_.Output();
  }

  // Rows of the drawing's menu, from its top.
  static constexpr int kSaveToBoard = 80;
  static constexpr int kReturnToWin = 122;

  fs::path root_;
  e2e::ChildProcess program_;
};

// The saved lecture, read back here: the boards of a new lecture and the one kept, whose background
// is the frozen screen, pixel for pixel (where the test could see it), and which holds the stroke where it was drawn.
void ExpectKeptBoard(const fs::path& path, const std::vector<std::uint32_t>& frozen) {
  static const bool registered = (RegisterProgramClasses(), true);
  (void)registered;
  // A damaged lecture would be told in a message box: answered at once, and counted.
  wt::ClearMessageBoxes();
  wt::SetMessageBoxAnswer(IDOK);
  CZurererDoc doc;
  doc.m_bAutoDelete = FALSE;
  ASSERT_TRUE(doc.OnOpenDocument(CString(path.u16string().c_str())));
  EXPECT_FALSE(doc.IsRecovered());
  EXPECT_TRUE(wt::MessageBoxesShown().empty());
  const CObList& boards = doc.m_pDataManager->GetPageList();
  ASSERT_EQ(boards.GetCount(), 4);
  auto* kept = static_cast<CExtDataModel*>(boards.GetTail());
  auto* back = dynamic_cast<OBackShape*>(kept->GetBackShape());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetType(), OBackShape::kEmbedded);
  const CFOBitmap* picture = back->GetEmbeddedPicture();
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->GetWidth(), kWidth);
  ASSERT_EQ(picture->GetHeight(), kHeight);
  ASSERT_GE(picture->GetBitCount(), 24);
  const int bytes = picture->GetBitCount() / 8;
  const DWORD row = CFOBitmap::RowBytes(picture->GetWidth(), picture->GetBitCount());
  const bool bottomUp = picture->GetHeader()->biHeight > 0;
  int differ = 0;
  std::string first;
  for (int y = 0; y < kHeight; ++y) {
    const BYTE* line = picture->GetPixels() + row * static_cast<DWORD>(bottomUp ? kHeight - 1 - y : y);
    for (int x = 0; x < kWidth; ++x) {
      const BYTE* p = line + x * bytes;
      const std::uint32_t rgb = static_cast<std::uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
      const std::uint32_t want = frozen[static_cast<std::size_t>(y * kWidth + x)];
      if (want != kNotCompared && rgb != want && differ++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + std::to_string(rgb) + " for " +
                std::to_string(want);
    }
  }
  EXPECT_EQ(differ, 0) << "first " << first;
  // The stroke: one free-hand shape from (300, 300) to (500, 300).
  const CFOCompList* shapes = kept->GetShapes();
  ASSERT_EQ(shapes->GetCount(), 1);
  auto* stroke = dynamic_cast<CFODrawShape*>(shapes->GetHead());
  ASSERT_NE(stroke, nullptr);
  EXPECT_EQ(stroke->GetPointsBoundRect(), CRect(300, 300, 500, 300));
}

// The whole road as a lecturer takes it.
TEST_F(MainRoadX11, FrozenStrokeKeptAsBoardSavedAsFromThePanelMenuAndOpenedAgain) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  std::vector<std::uint32_t> frozen;
  ASSERT_NO_FATAL_FAILURE(FreezeDrawAndKeepBoard(frozen));
  // Save As from the panel's menu (its button at the bottom left), "x.trv" typed in the dialog.
  const Windows open = Shown();
  Client().Click(13, 438);
  const Windows popup = NewWindows(open);
  ASSERT_EQ(popup.size(), 1u);
  int x = 0, y = 0, width = 0, height = 0;
  Client().PlaceOf(popup[0], x, y, width, height);
  Client().Click(x + 51, y + 137);
  std::vector<unsigned long> dialog;
  ASSERT_TRUE(WaitFor([&] { return !(dialog = Client().ShownWindowsTitled("Save As")).empty(); }));
  Client().Type((Folder() / "x.trv").string());
  Press("Return");
  ASSERT_TRUE(WaitFor([&] { return Client().ShownWindowsTitled("Save As").empty(); }));
  // Exit: the named lecture is saved without a question.
  ASSERT_TRUE(Command(ID_APP_EXIT));
  ASSERT_TRUE(program_.Wait(20000)) << program_.Output();
  EXPECT_EQ(program_.Ending(), "exit code 0") << program_.Output();
  EXPECT_EQ(fs::file_size(Folder() / "AppOption.data"), 281u);

  ASSERT_NO_FATAL_FAILURE(Start({(Folder() / "x.trv").string()}));
  ASSERT_TRUE(Command(ID_APP_EXIT));
  ASSERT_TRUE(program_.Wait(20000)) << program_.Output();
  EXPECT_EQ(program_.Ending(), "exit code 0") << program_.Output();
  ExpectKeptBoard(Folder() / "x.trv", frozen);
}

// The same road with the lecture saved as "x.trv" where Exit asks about the new lecture: started
// with no default lecture, the frozen stroke kept as a board is in x.trv, which a second start
// opens and saves again unasked.
TEST_F(MainRoadX11, FrozenStrokeKeptAsBoardSavedAsOnExitAndOpenedAgain) {
  ASSERT_FALSE(fs::exists(Folder() / "Default.trv"));
  ASSERT_NO_FATAL_FAILURE(Start({}));
  std::vector<std::uint32_t> frozen;
  ASSERT_NO_FATAL_FAILURE(FreezeDrawAndKeepBoard(frozen));
  ASSERT_NO_FATAL_FAILURE(ExitSavingAs(Folder() / "x.trv"));
  EXPECT_EQ(fs::file_size(Folder() / "AppOption.data"), 281u);
  ASSERT_NO_FATAL_FAILURE(ExpectKeptBoard(Folder() / "x.trv", frozen));

  const auto saved = fs::last_write_time(Folder() / "x.trv");
  ASSERT_NO_FATAL_FAILURE(Start({(Folder() / "x.trv").string()}));
  EXPECT_TRUE(Client().ShownWindowsTitled("Save As").empty());
  ASSERT_TRUE(Command(ID_APP_EXIT));
  ASSERT_TRUE(program_.Wait(20000)) << program_.Output();
  EXPECT_EQ(program_.Ending(), "exit code 0") << program_.Output();
  EXPECT_GE(fs::last_write_time(Folder() / "x.trv"), saved);
  ExpectKeptBoard(Folder() / "x.trv", frozen);
}

// Double-clicking a lecture on the desktop: xdg-open of a .trv while the program runs opens it in the
// running program, which saves the lecture it had first. The program registers the lecture type for
// its folder at each start, as scripts/install does; its folder here holds the program (a link).
TEST_F(MainRoadX11, XdgOpenOfALectureOpensItInTheRunningProgram) {
  fs::create_symlink(ZURERER_PROGRAM, Folder() / "zurerer");
  std::ofstream(Folder() / "a.trv").close();
  std::ofstream(root_ / "b.trv").close();
  ASSERT_NO_FATAL_FAILURE(Start({(Folder() / "a.trv").string()}));
  // The registration, with the databases the desktop reads rebuilt.
  ASSERT_TRUE(WaitFor([&] {
    return fs::exists(root_ / "data/mime/mime.cache") && fs::exists(root_ / "data/applications/mimeinfo.cache");
  }));
  e2e::ChildProcess open;
  std::string error;
  ASSERT_TRUE(open.Start({"/usr/bin/xdg-open", (root_ / "b.trv").string()}, {}, error)) << error;
  ASSERT_TRUE(open.Wait(30000)) << open.Output();
  EXPECT_EQ(open.Ending(), "exit code 0") << open.Output();
  // The running program took it: it saved a.trv and has b.trv open, which Exit saves.
  EXPECT_TRUE(WaitFor([&] { return fs::file_size(Folder() / "a.trv") > 0; }));
  ASSERT_TRUE(Command(ID_APP_EXIT));
  ASSERT_TRUE(program_.Wait(20000)) << program_.Output();
  EXPECT_EQ(program_.Ending(), "exit code 0") << program_.Output();
  EXPECT_GT(fs::file_size(root_ / "b.trv"), 0u);
}

// Without an X display the program starts nothing: one line says why, and it ends with 3, as when
// the display named cannot be opened.
TEST(MainRoad, WithoutAnXDisplayOneLineAndExitCode3) {
  const std::string noDisplay = "zurerer: no X display (DISPLAY is not set); an X11 session with XInput2 is needed.\n";
  const std::string wayland =
      "zurerer: this Wayland session offers no X11 (DISPLAY is not set); an X11 session with XInput2 is needed "
      "(Xorg, or XWayland).\n";
  struct Row {
    std::vector<std::string> env;
    const std::string& line;
  };
  const Row rows[] = {
      {{"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}, noDisplay},
      {{"DISPLAY=", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE=x11"}, noDisplay},
      {{"DISPLAY", "WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE"}, wayland},
      {{"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE=wayland"}, wayland},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.env[0] + " " + r.env[1] + " " + r.env[2]);
    std::vector<std::string> env = r.env;
    env.insert(env.end(), {"ZURERER_BACKEND", "ZURERER_TEST_SCRIPT"});
    e2e::ChildProcess program;
    std::string error;
    ASSERT_TRUE(program.Start({ZURERER_PROGRAM}, env, error)) << error;
    ASSERT_TRUE(program.Wait(20000)) << program.Output();
    EXPECT_EQ(program.Ending(), "exit code 3");
    EXPECT_EQ(program.Output(), r.line);
  }
}

}  // namespace
