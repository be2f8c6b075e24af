/*
 * Tests the single-instance channel across two processes of this same binary. The first process
 * registers a panel window class that answers the registered find message and records a show
 * command and an open message. It then starts the channel and spawns itself to run only the
 * disabled second-side test. That child connects through the runtime directory passed in
 * ZURERER_FIRST_RUNTIME, finds the panel, sends the show command, brings the panel to the front
 * and hands over a path. Meanwhile the parent pumps its message queue so that these requests are
 * served.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/services/SingleInstance.h"
#include "platform/window/WinUser.h"

extern char** environ;

namespace {

constexpr char16_t kInstanceFindName[] = u"ZURERERFIND-TEST-7C1B4E90";
constexpr UINT kInstanceShowCommand = 26027;
constexpr UINT kInstanceOpenMessage = WM_USER + 1010;
constexpr char16_t kInstancePath[] = u"/home/lecturer/My Lectures/week 3 \u00e9t\u00e9.trv";

struct InstancePanel {
  static std::vector<std::u16string>& Seen() {
    static std::vector<std::u16string> seen;
    return seen;
  }
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    UINT find = RegisterWindowMessageW(kInstanceFindName);
    // The find message is answered with its own registered id; windows of other classes give only
    // the default reply.
    if (m == find) return find;
    if (m == WM_COMMAND && LOWORD(w) == kInstanceShowCommand) {
      Seen().push_back(u"show");
      return 0;
    }
    if (m == kInstanceOpenMessage) {
      // The handed-over path is read while this message is being handled; after the exchange the
      // parent sees it empty again.
      Seen().push_back(u"open " + zurerer::services::HandedOverPath());
      // 7 is the result that the second side expects to get back.
      return 7;
    }
    return DefWindowProcW(h, m, w, l);
  }
};

}  // namespace

// The running instance: a panel answering the find message; a second process (this test binary
// running the side below) finds it through the socket, shows it and hands over a path.
TEST(SingleInstance, SecondProcessFindsShowsAndHandsOverPath) {
  InstancePanel::Seen().clear();
  WNDCLASSW wc{};
  wc.lpfnWndProc = InstancePanel::Proc;
  wc.lpszClassName = u"InstancePanel";
  RegisterClassW(&wc);
  // A second window, which does not answer the find message.
  HWND other = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  HWND panel = CreateWindowExW(0, u"InstancePanel", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(panel, nullptr);
  // Minimised so that IsIconic can later show whether BringToFront restored it.
  ShowWindow(panel, SW_MINIMIZE);
  ASSERT_TRUE(zurerer::services::StartInstanceChannel());
  // The parent's own channel object has not connected, so a find through it fails.
  EXPECT_FALSE(zurerer::services::InstanceChannel().FindWindow(kInstanceFindName, 200));  // not connected

  std::string self(4096, '\0');
  // The child is this same executable, located through /proc/self/exe.
  self.resize(static_cast<std::size_t>(readlink("/proc/self/exe", self.data(), self.size())));
  // Passes this process's runtime directory to the child, which restores it before it connects.
  setenv("ZURERER_FIRST_RUNTIME", getenv("XDG_RUNTIME_DIR"), 1);
  std::vector<std::string> args = {self, "--gtest_filter=SingleInstance.DISABLED_SecondInstanceSide",
                                   "--gtest_also_run_disabled_tests"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  int status = -1;
  // Waits up to 2000 rounds of about 10 ms, pumping messages throughout, because this process's
  // message loop serves the child's requests.
  for (int i = 0; i < 2000; ++i) {
    if (waitpid(child, &status, WNOHANG) == child) break;
    int none = -1;
    MsgWaitForDescriptors(&none, 0, 10, 0);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(InstancePanel::Seen(), (std::vector<std::u16string>{u"show", std::u16string(u"open ") + kInstancePath}));
  EXPECT_FALSE(IsIconic(panel));
  // The handed-over path does not outlive the open message.
  EXPECT_EQ(zurerer::services::HandedOverPath(), u"");
  zurerer::services::StopInstanceChannel();
  zurerer::services::InstanceChannel late;
  // Once the channel is stopped, a new channel has nothing to connect to.
  EXPECT_FALSE(late.Connect());
  DestroyWindow(panel);
  DestroyWindow(other);
}

// Disabled so that a normal run skips it; only the spawned child runs it, selected by filter with
// disabled tests allowed.
TEST(SingleInstance, DISABLED_SecondInstanceSide) {
  const char* runtime = getenv("ZURERER_FIRST_RUNTIME");
  ASSERT_NE(runtime, nullptr);
  setenv("XDG_RUNTIME_DIR", runtime, 1);
  zurerer::services::InstanceChannel channel;
  ASSERT_TRUE(channel.Connect());
  // A name that no window answers gives false rather than a match.
  EXPECT_FALSE(channel.FindWindow(u"NOBODY-ANSWERS-THIS", 200));
  ASSERT_TRUE(channel.FindWindow(kInstanceFindName, 200));
  EXPECT_FALSE(channel.Send(WM_DESTROY, 0, nullptr, nullptr));  // not carried
  LRESULT result = -1;
  ASSERT_TRUE(channel.Send(WM_COMMAND, kInstanceShowCommand, nullptr, &result));
  ASSERT_TRUE(channel.BringToFront());
  // Sends the path with the open message; the panel's result 7 comes back through result.
  ASSERT_TRUE(channel.Send(kInstanceOpenMessage, 0, kInstancePath, &result));
  EXPECT_EQ(result, 7);
}
