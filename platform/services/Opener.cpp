/*
 * Starts programs without waiting for them. With the fakes, SpawnDetached only appends the
 * argument vector to a process-wide log that the test helpers read and clear under the same mutex;
 * otherwise posix_spawnp runs it and a detached thread reaps the child. OpenWithDesktop is
 * xdg-open with the target as its single argument.
 */
#include "platform/services/Opener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "platform/services/ServiceMode.h"
#include "platform/services/ServicesTesting.h"

extern char** environ;

namespace zurerer::services {
namespace {

struct OpenerRecord {
  std::mutex mutex;
  std::vector<std::vector<std::string>> spawned;
};

OpenerRecord& OpenerLog() {
  static OpenerRecord record;
  return record;
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv) {
  // An empty vector fails on both paths, so the log never holds one.
  if (argv.empty()) return false;
  if (FakeServices()) {
    std::lock_guard<std::mutex> lock(OpenerLog().mutex);
    OpenerLog().spawned.push_back(argv);
    return true;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The pointers into argv's strings end with the null the spawn call requires.
  args.push_back(nullptr);

  // The child starts with default signal handling and no blocked signals, whatever ours are.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  // No file actions: the child gets our environment and every descriptor not marked close-on-exec.
  int err = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (err != 0) return false;
  std::thread([pid] {
    int status = 0;
    // Waits until the child ends so it does not stay a zombie, retrying when a signal interrupts
    // the wait.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

bool OpenWithDesktop(const std::string& target) { return SpawnDetached({"xdg-open", target}); }

namespace testing {

std::vector<std::vector<std::string>> SpawnedPrograms() {
  std::lock_guard<std::mutex> lock(OpenerLog().mutex);
  return OpenerLog().spawned;
}

void ClearSpawnedPrograms() {
  std::lock_guard<std::mutex> lock(OpenerLog().mutex);
  OpenerLog().spawned.clear();
}

}  // namespace testing
}  // namespace zurerer::services
