// Threads, critical sections, events and the named mutex. Waits use real time.
// A named mutex is a per-user lock file in $XDG_RUNTIME_DIR: the handle that holds the lock owns the
// mutex; opening a name another handle (of any process) holds gives ERROR_ALREADY_EXISTS.
#pragma once

#include "platform/base/Files.h"
#include "platform/base/WaitResults.h"
#include "platform/base/WinTypes.h"

constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD CREATE_SUSPENDED = 0x00000004;

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

// Starts `start(parameter)` at once on a new thread (CREATE_SUSPENDED is refused). The handle may be
// closed while the thread runs.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
DWORD GetCurrentThreadId();
// STILL_ACTIVE while the thread runs, then its return value.
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);

// Thread and event handles: WAIT_OBJECT_0 when signalled, WAIT_TIMEOUT, or WAIT_FAILED for another
// handle (the values are in WaitResults.h). An auto-reset event is reset by the wait that sees it.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Only unnamed events exist here (a name is refused with ERROR_NOT_SUPPORTED).
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// With a name: the lock file "zurerer-<name>.lock" in the user's runtime folder; the returned handle
// owns the mutex unless the last error is ERROR_ALREADY_EXISTS (another handle holds it), or
// ERROR_ACCESS_DENIED when the lock file is not the user's own. Without a name: a mutex of this
// process only, owned by the creating handle. Closing the owning handle releases the mutex.
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCWSTR name);
// Gives up ownership; FALSE with ERROR_NOT_OWNER when this handle does not own it.
BOOL ReleaseMutex(HANDLE mutex);

// A recursive lock of one process.
struct CRITICAL_SECTION {
  void* lock;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;
void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

namespace zurerer {

// The user's runtime folder ($XDG_RUNTIME_DIR, else /tmp/zurerer-<uid> made 0700 and owner-checked),
// without a trailing '/'; empty when no safe folder exists.
std::string UserRuntimeFolder();
// A name made safe for one component of a file or shared-memory name: letters, digits, '-', '_' and
// '.' stay, every other UTF-8 byte becomes %XX.
std::string EscapeObjectName(LPCWSTR name);

}  // namespace zurerer
