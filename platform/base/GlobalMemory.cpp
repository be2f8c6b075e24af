/*
 * Emulates global memory handles over calloc. Each block is a GlobalBlock owned by a Global handle
 * table, and a map from each block's first byte back to its handle serves GlobalHandle. Every
 * function holds GlobalMemoryMutex while it reads or changes blocks, so lock counts, sizes and the
 * map change together; GlobalAlloc allocates before taking the mutex. A zero-byte block holds no
 * buffer: it is absent from the map, cannot be locked and reports GMEM_DISCARDED.
 */
#include "platform/base/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"

namespace {

struct GlobalBytesFree {
  void operator()(unsigned char* p) const { std::free(p); }
};
using GlobalBytes = std::unique_ptr<unsigned char[], GlobalBytesFree>;

// locks counts GlobalLock calls not yet undone. It never exceeds 255, so it fits the
// GMEM_LOCKCOUNT bits that GlobalFlags reports.
struct GlobalBlock {
  GlobalBytes bytes;
  SIZE_T size = 0;
  UINT flags = 0;
  UINT locks = 0;
};

// The table of blocks and the index from the start of each block's bytes to its handle. Lock
// counts and sizes change only under GlobalMemoryMutex.
zurerer::HandleTable<GlobalBlock>& GlobalBlocks() {
  static zurerer::HandleTable<GlobalBlock> table(zurerer::HandleKind::Global);
  return table;
}
std::mutex& GlobalMemoryMutex() {
  static std::mutex mutex;
  return mutex;
}
std::map<const void*, HGLOBAL>& GlobalBlockStarts() {
  static std::map<const void*, HGLOBAL> starts;
  return starts;
}

// New bytes are always zero, with or without GMEM_ZEROINIT, so no stale memory can reach a file.
// calloc zeroes only what is not known to be zero already: a large block fresh from the system
// is not written twice, so a picture decoded into it touches its pages once.
GlobalBytes GlobalNewBytes(SIZE_T bytes) {
  if (bytes == 0) return nullptr;
  return GlobalBytes(static_cast<unsigned char*>(std::calloc(bytes, 1)));
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  auto block = std::make_unique<GlobalBlock>();
  block->bytes = GlobalNewBytes(bytes);
  if (bytes != 0 && !block->bytes) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  block->size = bytes;
  block->flags = flags & ~(GMEM_ZEROINIT | GMEM_MODIFY);
  const void* start = block->bytes.get();
  std::lock_guard<std::mutex> lock(GlobalMemoryMutex());
  HGLOBAL handle = GlobalBlocks().Add(std::move(block));
  if (start) GlobalBlockStarts()[start] = handle;
  return handle;
}

LPVOID GlobalLock(HGLOBAL handle) {
  std::lock_guard<std::mutex> lock(GlobalMemoryMutex());
  GlobalBlock* block = GlobalBlocks().Get(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // An empty block returns NULL without setting an error and without counting a lock.
  if (!block->bytes) return nullptr;
  if (block->locks < GMEM_LOCKCOUNT) ++block->locks;
  return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  std::lock_guard<std::mutex> lock(GlobalMemoryMutex());
  GlobalBlock* block = GlobalBlocks().Get(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (block->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  // Reaching zero clears the last error, so the caller can tell this FALSE apart from
  // ERROR_NOT_LOCKED.
  if (--block->locks > 0) return TRUE;
  SetLastError(NO_ERROR);
  return FALSE;
}

SIZE_T GlobalSize(HGLOBAL handle) {
  std::lock_guard<std::mutex> lock(GlobalMemoryMutex());
  GlobalBlock* block = GlobalBlocks().Get(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return block->size;
}

UINT GlobalFlags(HGLOBAL handle) {
  std::lock_guard<std::mutex> lock(GlobalMemoryMutex());
  GlobalBlock* block = GlobalBlocks().Get(handle);
  if (!block) return GMEM_INVALID_HANDLE;
  UINT flags = block->locks & GMEM_LOCKCOUNT;
  // Of the stored flags, only GMEM_DDESHARE is reported.
  if (block->flags & GMEM_DDESHARE) flags |= GMEM_DDESHARE;
  if (!block->bytes) flags |= GMEM_DISCARDED;
  return flags;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
  std::lock_guard<std::mutex> lock(GlobalMemoryMutex());
  GlobalBlock* block = GlobalBlocks().Get(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (flags & GMEM_MODIFY) {
    // Replaces just the GMEM_DDESHARE bit; the size, bytes and locks stay as they are.
    block->flags = (block->flags & ~GMEM_DDESHARE) | (flags & GMEM_DDESHARE);
    return handle;
  }
  if (block->locks > 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  GlobalBytes grown = GlobalNewBytes(bytes);
  if (bytes != 0 && !grown) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Example: shrinking 10 bytes to 4 keeps the first 4. Growing 4 to 10 keeps 4, and the other 6
  // are zero from calloc. Resizing to 0 drops the buffer, and the block then reads as discarded.
  SIZE_T kept = bytes < block->size ? bytes : block->size;
  if (kept) std::memcpy(grown.get(), block->bytes.get(), kept);
  // The old start leaves the map before the assignment below frees the old buffer, and the new
  // start is added afterwards, so GlobalHandle never finds a freed address.
  if (block->bytes) GlobalBlockStarts().erase(block->bytes.get());
  block->bytes = std::move(grown);
  block->size = bytes;
  if (block->bytes) GlobalBlockStarts()[block->bytes.get()] = handle;
  return handle;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  std::lock_guard<std::mutex> lock(GlobalMemoryMutex());
  std::unique_ptr<GlobalBlock> block = GlobalBlocks().Remove(handle);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return handle;
  }
  if (block->bytes) GlobalBlockStarts().erase(block->bytes.get());
  return nullptr;
}

HGLOBAL GlobalHandle(LPCVOID pointer) {
  std::lock_guard<std::mutex> lock(GlobalMemoryMutex());
  // Only a block's first byte is found; a pointer inside a block gives NULL.
  auto it = GlobalBlockStarts().find(pointer);
  if (it == GlobalBlockStarts().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}
