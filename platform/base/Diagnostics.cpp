/*
 * Each function writes a line naming the failed check or unbuilt call and its source place to
 * stderr, then aborts without returning.
 */
#include "platform/base/Diagnostics.h"

#include <cstdio>
#include <cstdlib>

namespace zurerer {

void NotImplemented(const char* function, const char* file, int line) {
  std::fprintf(stderr, "NOT_IMPLEMENTED: %s (%s:%d)\n", function, file, line);
  std::abort();
}

void AssertionFailed(const char* expression, const char* file, int line) {
  std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expression, file, line);
  std::abort();
}

}  // namespace zurerer
