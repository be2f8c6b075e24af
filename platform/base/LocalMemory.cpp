/*
 * Hands out zeroed calloc blocks whose pointer is the handle. Each block is recorded in a
 * mutex-guarded set, and LocalFree releases only recorded blocks.
 */
#include "platform/base/LocalMemory.h"

#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "platform/base/Errors.h"

namespace {

// The blocks handed out, so that LocalFree of anything else is refused instead of freeing it.
std::mutex& LocalBlocksMutex() {
  static std::mutex mutex;
  return mutex;
}
std::unordered_set<void*>& LocalBlocks() {
  static std::unordered_set<void*> blocks;
  return blocks;
}

}  // namespace

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
  // A request for zero bytes still gets one byte, so every success is a distinct non-null pointer.
  // flags are never read.
  void* block = std::calloc(bytes ? bytes : 1, 1);
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(LocalBlocksMutex());
  LocalBlocks().insert(block);
  return block;
}

HLOCAL LocalFree(HLOCAL block) {
  if (!block) return nullptr;
  {
    std::lock_guard<std::mutex> lock(LocalBlocksMutex());
    // A second LocalFree of the same block is refused here too, since the first one erased it.
    if (LocalBlocks().erase(block) == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return block;
    }
  }
  std::free(block);
  return nullptr;
}
