/*
 * Tests the Win32-style thread, event, critical section, named mutex and file mapping calls of the
 * platform layer. Cross-process cases fork through InChildProcess, and the child's own checks
 * become distinct exit codes that the parent asserts on. The mutex and mapping tests end by
 * checking LiveHandleCount for their kind, so each handle they open must be closed before that
 * line.
 */
#include "platform/base/Threads.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "platform/base/Errors.h"
#include "platform/base/FileMapping.h"
#include "platform/base/Handles.h"
#include "platform/base/HandleTable.h"
#include "platform/base/WaitResults.h"

namespace {

// Runs `child` in a forked process and returns its exit status (the child's own checks become
// distinct exit codes, since gtest assertions do not cross the fork).
template <class Fn>
int InChildProcess(Fn child) {
  // fork copies only the calling thread. The child leaves through _exit, which runs no atexit
  // handlers and flushes no stdio, so gtest's teardown and output do not run a second time.
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(child());
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and reports 100. Child codes above 255 would be
  // cut by WEXITSTATUS.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// Receives a pointer to the event handle. Exit code 7 means the event was seen within 5000 ms; 1
// means the wait timed out or failed.
DWORD ThreadsTestWorker(LPVOID parameter) {
  HANDLE go = *static_cast<HANDLE*>(parameter);
  return WaitForSingleObject(go, 5000) == WAIT_OBJECT_0 ? 7 : 1;
}

}  // namespace

TEST(Threads, ThreadRunsWaitsAndReportsItsExitCode) {
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, ThreadsTestWorker, &go, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  // A 20 ms timeout shows the worker is still blocked on the unset event.
  EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
  SetEvent(go);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(WaitForSingleObject(go, 0), WAIT_OBJECT_0);  // a manual-reset event stays set
  CloseHandle(thread);
  CloseHandle(go);
  // The closed handle is no longer valid, so a wait on it fails.
  EXPECT_EQ(WaitForSingleObject(go, 0), WAIT_FAILED);

  // Auto-reset and created set: the first zero-timeout wait consumes the signal and the second
  // times out.
  HANDLE autoReset = CreateEventW(nullptr, FALSE, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT);
  SetEvent(autoReset);
  ResetEvent(autoReset);
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT);
  CloseHandle(autoReset);
  // Events with a name are refused with ERROR_NOT_SUPPORTED.
  EXPECT_EQ(CreateEventW(nullptr, TRUE, FALSE, u"named"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST(Threads, CriticalSectionIsRecursiveAndExcludesOtherThreads) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  // Held twice by this thread, so it opens to the other thread only after two leaves.
  EnterCriticalSection(&section);
  std::atomic<bool> entered{false};
  std::thread other([&] {
    EnterCriticalSection(&section);
    entered = true;
    LeaveCriticalSection(&section);
  });
  ::usleep(20000);
  // The 20 ms sleep gives the other thread time to reach EnterCriticalSection and block there.
  EXPECT_FALSE(entered);
  LeaveCriticalSection(&section);
  ::usleep(20000);
  EXPECT_FALSE(entered);
  LeaveCriticalSection(&section);
  other.join();
  EXPECT_TRUE(entered);
  DeleteCriticalSection(&section);
}

TEST(Threads, NamedMutexIsSeenByASecondProcess) {
  LPCWSTR name = u"Zurerer-7C1B4E90-3A2D-4F6B-9E85-D0C4A1B2F3E6";
  HANDLE first = CreateMutexW(nullptr, FALSE, name);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_FALSE(ReleaseMutex(first));  // not created as owner
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);

  int status = InChildProcess([&] {
    HANDLE second = CreateMutexW(nullptr, FALSE, name);
    if (!second) return 1;
    return GetLastError() == ERROR_ALREADY_EXISTS ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  HANDLE again = CreateMutexW(nullptr, FALSE, name);  // also within this process
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  CloseHandle(again);

  // Both handles of this process are closed now. A child creating the name as owner gets
  // ERROR_SUCCESS, so the name went away with its last handle, and the child can release the mutex
  // it owns.
  CloseHandle(first);
  status = InChildProcess([&] {
    HANDLE second = CreateMutexW(nullptr, TRUE, name);
    if (!second || GetLastError() != ERROR_SUCCESS) return 3;
    return ReleaseMutex(second) ? 0 : 4;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::Mutex), 0u);
}

TEST(FileMapping, NamedBlockIsSharedWithASecondProcess) {
  LPCWSTR name = u"ZURERER_OPENFILE_MapFile";
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 512, name);
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view[0], 0);
  EXPECT_EQ(view[511], 0);
  // The 12 bytes include the terminator the child's strcmp needs.
  std::memcpy(view, "from parent", 12);

  int status = InChildProcess([&] {
    HANDLE other = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 512, name);
    if (!other || GetLastError() != ERROR_ALREADY_EXISTS) return 1;
    auto* v = static_cast<char*>(MapViewOfFile(other, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!v || std::strcmp(v, "from parent") != 0) return 2;
    std::memcpy(v + 256, "from child", 11);
    UnmapViewOfFile(v);
    CloseHandle(other);
    return 0;
  });
  EXPECT_EQ(status, 0);
  // The child wrote at offset 256 through its own view; reading it here shows the block is shared,
  // not copied by fork.
  EXPECT_STREQ(view + 256, "from child");

  HANDLE opened = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name);
  EXPECT_NE(opened, nullptr);
  CloseHandle(opened);
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_FALSE(UnmapViewOfFile(view));
  CloseHandle(mapping);
  // The creator's close removes the name.
  EXPECT_EQ(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // A null file handle, unlike INVALID_HANDLE_VALUE, is rejected with ERROR_INVALID_PARAMETER.
  EXPECT_EQ(CreateFileMappingW(nullptr, nullptr, PAGE_READWRITE, 0, 512, name), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::FileMapping), 0u);
}
