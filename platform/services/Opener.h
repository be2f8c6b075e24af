// Starting other programs for the shell calls: an argument vector handed to posix_spawnp, never a
// command line for a shell. The fakes only record the vector.
#pragma once

#include <string>
#include <vector>

namespace zurerer::services {

// Starts argv[0] (found on PATH) with the arguments and does not wait for it; the child is reaped
// in the background. False when it cannot be started. With the fakes: recorded, true.
bool SpawnDetached(const std::vector<std::string>& argv);

// The desktop's opener for one file, folder or address.
bool OpenWithDesktop(const std::string& target);

}  // namespace zurerer::services
