// A program a test starts as a process of its own, in the test's private world (its environment
// with some variables changed), with its output kept in a file and every wait for it bounded.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e {

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A child still running is killed.
  ~ChildProcess();

  // Starts argv[0] (a path) with argv. Each entry of env is "NAME=VALUE" to set a variable or
  // "NAME" to remove it. Standard output and error both go to a file in TMPDIR.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env, std::string& error);
  pid_t Pid() const { return pid_; }
  bool Running();
  // Waits at most limitMs for the end; false when it still runs.
  bool Wait(int limitMs);
  // Ends it at once (SIGKILL) and collects it.
  void Kill();
  // How it ended: "exit code N", "killed by signal N" or "still running".
  std::string Ending() const;
  bool ExitedWith(int code) const;
  // What it wrote so far.
  std::string Output() const;

 private:
  bool Collect(int options);

  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  std::string outputPath_;
};

}  // namespace e2e
