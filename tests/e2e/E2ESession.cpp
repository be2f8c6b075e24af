/*
 * Builds the process-wide test session on first use by starting the private X server and
 * connecting the test client. When ZURERER_E2E_DESKTOP is set, it also starts openbox or picom and
 * waits for it to take its selection. The other helpers drive our own message loop against that
 * server. PumpUntil dispatches our queue, checks a condition, and then sleeps on the window
 * backend's event descriptor, while PumpFor pumps for a fixed time. SaveScreenIfFailed asks the
 * session's client to save a screenshot named after a failed test.
 */
#include "tests/e2e/E2ESession.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/window/WinUser.h"
#include "platform/window/WindowSystem.h"

namespace e2e {
namespace {

// Starts the desktop program and waits until it owns its selection on the server.
bool StartDesktop(Session& session, const std::string& name) {
  std::vector<std::string> argv;
  std::string selection;
  std::string ready;  // a root property the program sets once it has started
  if (name == "openbox") {
    argv = {"openbox", "--sm-disable"};
    selection = "WM_S0";
    ready = "_NET_SUPPORTING_WM_CHECK";
  } else if (name == "picom") {
    argv = {"picom", "--backend", "xrender", "--no-fading-openclose", "--config", "/dev/null"};
    selection = "_NET_WM_CM_S0";
  } else {
    session.error = "unknown desktop \"" + name + "\"";
    return false;
  }
  if (!session.server.Run(argv, session.error)) return false;
  // Polls up to 250 times with 20 ms sleeps, which gives the desktop about five seconds to claim
  // its selection. openbox must also have set its root property by then, while picom has no such
  // property and waits only on the selection.
  for (int i = 0; i < 250; ++i) {
    if (session.client.SelectionOwned(selection) && (ready.empty() || session.client.RootHasProperty(ready))) {
      // Only picom composites, and tests read this flag to skip checks that assume a screen
      // without compositing.
      session.compositor = name == "picom";
      // A window manager that has just started may still pass over map requests for a moment.
      if (name == "openbox" && !session.client.WindowManagerMapsWindows()) {
        session.error = "openbox does not show new windows";
        return false;
      }
      return true;
    }
    ::usleep(20000);
  }
  session.error = name + " did not take " + selection;
  return false;
}

}  // namespace

Session& TheSession() {
  static Session session;
  // The lambda runs once, on the first call, under the language's thread-safe static
  // initialisation. A failed start is not retried, so later calls return the same session with up
  // false and error set.
  static const bool started = [] {
    session.up = session.server.Start(session.error) && session.client.Open(session.error);
    const char* desktop = std::getenv("ZURERER_E2E_DESKTOP");
    // An unset or empty variable leaves a bare server, and StartDesktop runs only if both the
    // server and the client came up.
    if (session.up && desktop && *desktop) session.up = StartDesktop(session, desktop);
    return true;
  }();
  (void)started;
  return session;
}

bool EnsureWindowClass(const char16_t* name, WNDPROC proc) {
  static std::set<std::u16string> registered;
  // The set holds only names this function registered successfully, so asking again for the same
  // class returns at once. A name whose registration failed is tried again on the next call.
  if (registered.count(name)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  if (!RegisterClassExW(&wc)) return false;
  registered.insert(name);
  return true;
}

bool PumpUntil(const std::function<bool()>& done, int limitMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    MSG msg;
    // Every queued message is dispatched before done() is checked, so a condition that the
    // handlers make true is seen on this same pass.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    // The deadline is checked only after done(), so even a limitMs of 0 gets one full pass.
    if (std::chrono::steady_clock::now() > end) return false;
    // Waits at most 10 ms for the X connection to become readable, so the loop wakes on new events
    // without spinning. A timeout simply loops round to peek again.
    pollfd p{zurerer::window::Sys().backend->EventDescriptor(), POLLIN, 0};
    ::poll(&p, 1, 10);
  }
}

void PumpFor(int ms) {
  PumpUntil([] { return false; }, ms);
}

void SaveScreenIfFailed() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info || !info->result()->Failed()) return;
  const char* dir = std::getenv("TMPDIR");
  std::string name = info->name();
  // gtest puts slashes in the names of parameterised tests, and here they would become directory
  // separators in the path.
  for (char& c : name)
    if (c == '/') c = '_';
  std::string path = std::string(dir ? dir : "/tmp") + "/" + name + ".png";
  if (TheSession().client.SaveScreen(path)) std::printf("screen saved to %s\n", path.c_str());
}

}  // namespace e2e
