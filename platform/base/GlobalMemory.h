// Global memory blocks behind handles. Every block, fixed or movable, is a handle of the Global
// kind (never the pointer itself): lock it to reach the bytes. GlobalSize is the exact size asked for.
#pragma once

#include "platform/base/WinTypes.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DISCARDED = 0x4000;
constexpr UINT GMEM_INVALID_HANDLE = 0x8000;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// A new block of `bytes` bytes, always zero-filled. A block of 0 bytes is a valid
// handle that cannot be locked. NULL with ERROR_NOT_ENOUGH_MEMORY when memory runs out.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's bytes, counting one more lock; NULL for a stale handle or an empty block.
LPVOID GlobalLock(HGLOBAL block);
// Counts one lock less; TRUE while the block stays locked, FALSE (last error NO_ERROR) when the count
// reaches zero, FALSE with ERROR_NOT_LOCKED when it was not locked.
BOOL GlobalUnlock(HGLOBAL block);
// The size asked for at the last GlobalAlloc/GlobalReAlloc; 0 for a stale handle.
SIZE_T GlobalSize(HGLOBAL block);
// Lock count and flags (GMEM_DISCARDED for an empty block); GMEM_INVALID_HANDLE for a stale handle.
UINT GlobalFlags(HGLOBAL block);
// Resizes an unlocked block keeping its content (a new tail is zero) and returns
// the same handle. A locked block is refused (NULL, ERROR_ACCESS_DENIED) so that no pointer taken by
// GlobalLock can dangle. With GMEM_MODIFY only the flags change.
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
// NULL on success; the handle itself (ERROR_INVALID_HANDLE) for a stale handle.
HGLOBAL GlobalFree(HGLOBAL block);
// The handle of the block whose bytes start at `pointer` (as returned by GlobalLock), or NULL.
HGLOBAL GlobalHandle(LPCVOID pointer);
