/*
 * Tests the emulated global and local memory blocks, and the per-thread last-error code with
 * message formatting. Each global block is reached through a handle counted per kind by
 * LiveHandleCount. A block keeps its exact requested size, starts zero-filled and must be unlocked
 * before GlobalReAlloc may move it. Once freed, its handle is refused by every call. The error
 * test checks that a code set on one thread is not seen on another, and that FormatMessageW either
 * allocates a buffer that LocalFree releases or fails with a specific last error.
 */
#include "platform/base/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "platform/base/LocalMemory.h"

using zurerer::HandleKind;
using zurerer::LiveHandleCount;

TEST(GlobalMemory, SizeIsExactAndBytesAreZero) {
  // The live count taken here must match the one after the loop, so each block allocated below
  // must be freed exactly once.
  std::size_t before = LiveHandleCount(HandleKind::Global);
  // The sizes include odd and page-crossing lengths such as 4097, to show that GlobalSize returns
  // the requested size rather than a rounded one.
  for (SIZE_T size : {SIZE_T{1}, SIZE_T{3}, SIZE_T{40}, SIZE_T{4097}}) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), size);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (SIZE_T i = 0; i < size; ++i) ASSERT_EQ(p[i], 0) << size;
    // GlobalHandle maps the locked pointer back to the handle it came from.
    EXPECT_EQ(GlobalHandle(p), h);
    // The only lock is released, so FALSE here means the lock count reached zero, not that the
    // call failed.
    EXPECT_EQ(GlobalUnlock(h), FALSE);
    EXPECT_EQ(GlobalFree(h), nullptr);
  }
  EXPECT_EQ(LiveHandleCount(HandleKind::Global), before);
}

TEST(GlobalMemory, ReAllocKeepsContentAndZeroesTheTail) {
  HGLOBAL h = GlobalAlloc(GHND, 4);
  std::memcpy(GlobalLock(h), "\x01\x02\x03\x04", 4);
  // A locked block does not move.
  EXPECT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  GlobalUnlock(h);
  // After unlocking, the same handle comes back even though the storage behind it may move.
  // Growing from 4 to 8 bytes keeps the first four bytes and zeroes the new four.
  ASSERT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE), h);
  EXPECT_EQ(GlobalSize(h), 8u);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  EXPECT_EQ(std::memcmp(p, "\x01\x02\x03\x04\0\0\0\0", 8), 0);
  GlobalUnlock(h);
  // Shrinking to 2 bytes keeps only the leading bytes.
  ASSERT_EQ(GlobalReAlloc(h, 2, GMEM_MOVEABLE), h);
  p = static_cast<unsigned char*>(GlobalLock(h));
  EXPECT_EQ(GlobalSize(h), 2u);
  EXPECT_EQ(std::memcmp(p, "\x01\x02", 2), 0);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(GlobalMemory, LockCountsAndStaleHandles) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 16);
  GlobalLock(h);
  GlobalLock(h);
  // GlobalFlags reports the lock count in its low bits next to the allocation flags, so two locks
  // with GMEM_DDESHARE read as 2 | GMEM_DDESHARE.
  EXPECT_EQ(GlobalFlags(h), 2u | GMEM_DDESHARE);
  EXPECT_EQ(GlobalUnlock(h), TRUE);
  // The last error is seeded first, so the next check shows that an unlock reaching zero resets it
  // to NO_ERROR instead of leaving it unchanged.
  SetLastError(ERROR_INVALID_DATA);
  EXPECT_EQ(GlobalUnlock(h), FALSE);
  EXPECT_EQ(GetLastError(), NO_ERROR);
  // A further unlock also returns FALSE, but ERROR_NOT_LOCKED tells it apart from the one above.
  EXPECT_EQ(GlobalUnlock(h), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
  EXPECT_EQ(GlobalFree(h), nullptr);
  // The freed handle is refused everywhere.
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE);
  // Freeing a stale handle fails by returning that handle instead of null.
  EXPECT_EQ(GlobalFree(h), h);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // An empty block is a handle that cannot be locked.
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GlobalLock(empty), nullptr);
  EXPECT_EQ(GlobalFlags(empty) & GMEM_DISCARDED, GMEM_DISCARDED);
  GlobalFree(empty);
}

TEST(Errors, LastErrorIsPerThreadAndFormatsSystemText) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  std::thread([] { EXPECT_EQ(GetLastError(), ERROR_SUCCESS); }).join();
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  LPWSTR text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument receives a pointer to a new buffer,
  // hence the cast of &text. The count excludes the terminator: 42 characters of text plus CR LF
  // give 44.
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, ERROR_FILE_NOT_FOUND, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"The system cannot find the file specified.\r\n");
  EXPECT_EQ(n, 44u);
  EXPECT_EQ(LocalFree(text), nullptr);

  WCHAR small[8];
  // Eight characters cannot hold the message, so the call returns 0 and sets
  // ERROR_INSUFFICIENT_BUFFER.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, small, 8, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  text = nullptr;
  // An unknown message id leaves the output pointer null and sets ERROR_MR_MID_NOT_FOUND.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0xDEAD, 0,
                           reinterpret_cast<LPWSTR>(&text), 0, nullptr),
            0u);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
  int local = 0;
  EXPECT_EQ(LocalFree(&local), &local);  // not a block of ours
}
