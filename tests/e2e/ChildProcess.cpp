/*
 * Runs a program as a child process with fork and execve, with standard input from /dev/null and
 * standard output and error both sent to a temporary file. Start must succeed before the other
 * calls mean anything. Running, Wait and Kill all reach the exit status through Collect, which
 * stores it once in ended_ and status_. Ending and ExitedWith only read that stored state. Output
 * rereads the file each time, so it shows what the child has written so far, even while it runs.
 */
#include "tests/e2e/ChildProcess.h"

#include "tests/e2e/EndWithParent.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

// Never-started and already-collected children are left alone.
ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !ended_) Kill();
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         std::string& error) {
  // The environment: ours, without the names env changes, then env's settings.
  std::vector<std::string> vars;
  // An environment entry is dropped when any env change names the same variable. Afterwards only
  // changes containing '=' are appended. For example, with FOO=0 set, "FOO=1" replaces it, while
  // "FOO" alone removes FOO.
  for (char** e = environ; *e; ++e) {
    std::string var = *e;
    std::string name = var.substr(0, var.find('='));
    bool changed = false;
    for (const std::string& change : env) changed = changed || change.substr(0, change.find('=')) == name;
    if (!changed) vars.push_back(var);
  }
  for (const std::string& change : env)
    if (change.find('=') != std::string::npos) vars.push_back(change);

  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/child-output-XXXXXX";
  // mkstemp replaces the XXXXXX in path in place and opens the file, so outputPath_ records the
  // real name.
  int out = ::mkstemp(path.data());
  if (out < 0) {
    error = "cannot make the output file " + path;
    return false;
  }
  outputPath_ = path;

  // Everything the child needs is made before the fork: after it, only exec and descriptor calls.
  std::vector<char*> args;
  // The argument and environment pointers point into argv and vars, which stay alive until the
  // execve in the child.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& v : vars) envp.push_back(const_cast<char*>(v.c_str()));
  envp.push_back(nullptr);

  pid_ = ::fork();
  if (pid_ < 0) {
    ::close(out);
    error = "no fork";
    return false;
  }
  if (pid_ == 0) {
    // Standard input comes from /dev/null when it can be opened; otherwise the child keeps the
    // parent's standard input.
    int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) ::dup2(devNull, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  ::close(out);
  // An exec failure is not seen here; the child then exits with 127, which Ending reports as "exit
  // code 127".
  ended_ = false;
  return true;
}

bool ChildProcess::Collect(int options) {
  // Before Start, this returns false; after the end has been collected, it returns true without
  // calling waitpid again.
  if (pid_ <= 0 || ended_) return ended_;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child runs, so ended_ stays false.
  if (::waitpid(pid_, &status, options) == pid_) {
    ended_ = true;
    status_ = status;
  }
  return ended_;
}

// A process never started counts as not running.
bool ChildProcess::Running() { return pid_ > 0 && !Collect(WNOHANG); }

bool ChildProcess::Wait(int limitMs) {
  // Polls every 10 ms. Returns true once the child has ended, or false when the limit passes
  // first.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (Running()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void ChildProcess::Kill() {
  // An ended or never-started child is not signalled.
  if (!Running()) return;
  ::kill(pid_, SIGKILL);
  // This is a blocking wait for the killed child, so ended_ and status_ are set when Kill returns.
  Collect(0);
}

std::string ChildProcess::Ending() const {
  // Before the end is collected, the status is not read.
  if (!ended_) return "still running";
  if (WIFEXITED(status_)) return "exit code " + std::to_string(WEXITSTATUS(status_));
  return "killed by signal " + std::to_string(WTERMSIG(status_));
}

// Holds only for a normal exit with that code; a child ended by a signal never matches.
bool ChildProcess::ExitedWith(int code) const { return ended_ && WIFEXITED(status_) && WEXITSTATUS(status_) == code; }

// Opened anew on each call, so repeated calls see new output. Before Start, the path is empty and
// this yields an empty string.
std::string ChildProcess::Output() const {
  std::ifstream in(outputPath_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace e2e
