/*
 * Keeps one atomic live-handle counter per HandleKind, indexed by the enum value, so slot 0 stays
 * unused. Tables add to and subtract from it, and leak checks read it.
 */
#include "platform/base/HandleTable.h"

#include <array>
#include <atomic>

namespace zurerer {
namespace {
std::array<std::atomic<long>, static_cast<std::size_t>(HandleKind::Count)>& LiveCounts() {
  static std::array<std::atomic<long>, static_cast<std::size_t>(HandleKind::Count)> counts{};
  return counts;
}
}  // namespace

std::size_t LiveHandleCount(HandleKind kind) {
  return static_cast<std::size_t>(LiveCounts()[static_cast<std::size_t>(kind)].load());
}

void AdjustLiveHandleCount(HandleKind kind, long delta) {
  LiveCounts()[static_cast<std::size_t>(kind)] += delta;
}

}  // namespace zurerer
