/*
 * Runs a private Xvfb server and helper programs as child processes of the test process, and ends
 * them. Start forks Xvfb, reads the display number it writes to a pipe within 15 seconds, and then
 * sets DISPLAY. Run forks and execs a program and keeps its pid. The destructor ends those
 * programs first and the server last.
 */
#include "tests/e2e/XvfbSession.h"

#include "tests/e2e/EndWithParent.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace e2e {
namespace {

// Sends SIGTERM and polls for exit 100 times, 20 ms apart (about 2 s). It then sends SIGKILL and
// blocks in waitpid, so the child is always reaped.
void EndProcess(pid_t pid) {
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    ::usleep(20000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace

XvfbSession::~XvfbSession() {
  for (pid_t program : programs_) EndProcess(program);
  if (pid_ > 0) EndProcess(pid_);
}

bool XvfbSession::Run(const std::vector<std::string>& argv, std::string& error) {
  std::vector<char*> args;
  // The pointers point into argv's strings; execvp needs the array to end with a null entry.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Read before the fork, because getpid in the child would give the child's own pid.
  const pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid < 0) {
    error = "no fork";
    return false;
  }
  // In the child, if exec fails, _exit(127) leaves without running the parent's destructors or
  // atexit handlers.
  if (pid == 0) {
    EndWithParent(parent);
    // A desktop program reads the system's fonts and font cache, not the tests' own font set
    // (building a cache for that would hold up its start).
    ::unsetenv("FONTCONFIG_FILE");
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  programs_.push_back(pid);
  return true;
}

bool XvfbSession::Start(std::string& error, int width, int height) {
  int fds[2];
  if (::pipe(fds) != 0) {
    error = "no pipe";
    return false;
  }
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ < 0) {
    error = "no fork";
    return false;
  }
  if (pid_ == 0) {
    EndWithParent(parent);
    ::close(fds[0]);
    std::string fd = std::to_string(fds[1]);
    // For example, 1024 and 768 give "1024x768x24".
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  // The server writes its display number once it accepts connections.
  std::string number;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    // A timeout or an interrupted poll loops back to the deadline check.
    if (::poll(&p, 1, 100) <= 0) continue;
    char c;
    ssize_t n = ::read(fds[0], &c, 1);
    // EOF means Xvfb closed the pipe or exited, so waiting longer is pointless.
    if (n <= 0) break;
    if (c == '\n') break;
    number.push_back(c);
  }
  ::close(fds[0]);
  if (number.empty()) {
    error = "Xvfb did not start";
    return false;
  }
  display_ = ":" + number;
  ::setenv("DISPLAY", display_.c_str(), 1);
  ::unsetenv("ZURERER_BACKEND");
  return true;
}

}  // namespace e2e
