// For a child just forked by a test (a server, a desktop program, the program under test): it is
// killed when the test process ends, even when that process is itself killed on a timeout, so
// nothing outlives its test.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace e2e {

// Call in the child right after fork; `parent` is the test process's id taken before the fork.
inline void EndWithParent(pid_t parent) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The test may have ended between the fork and the call above.
  if (::getppid() != parent) ::_exit(127);
}

}  // namespace e2e
