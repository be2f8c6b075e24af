/*
 * Builds threads, events, mutexes and critical sections on std::thread, condition variables, flock
 * and std::recursive_mutex, each handle kept in a table of its kind. Thread and event handles
 * share a Signal: a thread sets it when its start routine returns, events through SetEvent and
 * ResetEvent, and WaitForSingleObject waits on its condition variable. A named mutex is an
 * exclusive flock on a per-user lock file named through EscapeObjectName; an unnamed one only
 * tracks ownership. Closing removes the entry from its table.
 */
#include "platform/base/Threads.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "platform/base/KernelObjects.h"
#include "platform/base/WaitResults.h"
#include "platform/base/WideString.h"

namespace {

// A waitable state shared by the handle and whoever signals it (the thread itself for a thread
// handle), so closing the handle never frees what a running thread still signals.
struct Signal {
  // Guards the fields below; every reader and writer holds it while touching them.
  std::mutex mutex;
  std::condition_variable changed;
  bool signalled = false;
  // Threads keep true, so every waiter on a finished thread sees it signalled; CreateEventW sets
  // it from its argument.
  bool manualReset = true;
  // Replaced by the start routine's return value when the thread ends.
  DWORD exitCode = STILL_ACTIVE;
};

struct SignalHandle {
  std::shared_ptr<Signal> signal;
};

struct MutexObject {
  int fd = -1;        // the lock file of a named mutex
  bool owned = false;  // ownership as ReleaseMutex sees it
  ~MutexObject() {
    if (fd >= 0) ::close(fd);
  }
};

// Function-local statics, so each table is built on first use whatever the order of static
// initialisation.
zurerer::HandleTable<SignalHandle>& ThreadHandles() {
  static zurerer::HandleTable<SignalHandle> table(zurerer::HandleKind::Thread);
  return table;
}
zurerer::HandleTable<SignalHandle>& EventHandles() {
  static zurerer::HandleTable<SignalHandle> table(zurerer::HandleKind::Event);
  return table;
}
zurerer::HandleTable<MutexObject>& MutexHandles() {
  static zurerer::HandleTable<MutexObject> table(zurerer::HandleKind::Mutex);
  return table;
}

// Looks only in the table the handle's kind names; a mutex or unknown handle gives null, which
// WaitForSingleObject turns into WAIT_FAILED.
std::shared_ptr<Signal> ThreadsSignalOf(HANDLE handle) {
  SignalHandle* h = nullptr;
  if (zurerer::HandleKindOf(handle) == zurerer::HandleKind::Thread) h = ThreadHandles().Get(handle);
  if (zurerer::HandleKindOf(handle) == zurerer::HandleKind::Event) h = EventHandles().Get(handle);
  return h ? h->signal : nullptr;
}

// The folder must be a real directory (lstat does not follow a link), owned by this user, with no
// group or other bits: 0700 passes, 0755 fails.
bool ThreadsFolderIsPrivate(const std::string& folder) {
  struct stat st;
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

}  // namespace

namespace zurerer {

std::string UserRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // XDG_RUNTIME_DIR is used only when absolute and private; mkdir's failure is ignored below
  // because the privacy check alone decides.
  if (runtime && *runtime == '/' && ThreadsFolderIsPrivate(runtime)) return runtime;
  std::string folder = "/tmp/zurerer-" + std::to_string(::getuid());
  ::mkdir(folder.c_str(), 0700);
  return ThreadsFolderIsPrivate(folder) ? folder : std::string();
}

// For "a b" the space, byte 0x20, gives "a%20b"; a non-ASCII character yields one %XX per UTF-8
// byte.
std::string EscapeObjectName(LPCWSTR name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : ToUtf8(name)) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

namespace kernel {
// True only when the handle was in that kind's table; removing a thread handle does not stop the
// thread, which holds its own copy of the Signal.
bool CloseThread(HANDLE handle) { return ThreadHandles().Remove(handle) != nullptr; }
bool CloseEvent(HANDLE handle) { return EventHandles().Remove(handle) != nullptr; }
bool CloseMutex(HANDLE handle) { return MutexHandles().Remove(handle) != nullptr; }
}  // namespace kernel

}  // namespace zurerer

HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId) {
  // A suspended start is refused because the thread always starts at once.
  if (!start || (flags & CREATE_SUSPENDED)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto signal = std::make_shared<Signal>();
  // The id comes back through these locals, which the new thread touches only before calling
  // start.
  std::mutex idMutex;
  std::condition_variable idReady;
  DWORD id = 0;
  try {
    std::thread([signal, start, parameter, &idMutex, &idReady, &id] {
      {
        std::lock_guard<std::mutex> lock(idMutex);
        id = GetCurrentThreadId();
      }
      idReady.notify_one();
      DWORD code = start(parameter);
      // Exit code and signal change under the lock and all waiters wake, so a wait ends when start
      // returns.
      std::lock_guard<std::mutex> lock(signal->mutex);
      signal->exitCode = code;
      signal->signalled = true;
      signal->changed.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  {
    std::unique_lock<std::mutex> lock(idMutex);
    // Waiting for a non-zero id keeps the referenced locals alive until the thread is done with
    // them; gettid never gives 0.
    idReady.wait(lock, [&] { return id != 0; });
  }
  if (threadId) *threadId = id;
  auto handle = std::make_unique<SignalHandle>();
  handle->signal = std::move(signal);
  return ThreadHandles().Add(std::move(handle));
}

// The kernel thread id from gettid, distinct among running threads system-wide.
DWORD GetCurrentThreadId() { return static_cast<DWORD>(::syscall(SYS_gettid)); }

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  SignalHandle* h = ThreadHandles().Get(thread);
  if (!h || !exitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(h->signal->mutex);
  *exitCode = h->signal->exitCode;
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  std::shared_ptr<Signal> signal = ThreadsSignalOf(handle);
  if (!signal) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  std::unique_lock<std::mutex> lock(signal->mutex);
  auto ready = [&] { return signal->signalled; };
  // INFINITE waits without limit, any other count is a relative timeout; the predicate absorbs
  // spurious wake-ups.
  if (milliseconds == INFINITE) signal->changed.wait(lock, ready);
  else if (!signal->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready)) return WAIT_TIMEOUT;
  // Clearing under the same lock means a second waiter woken by the same notification finds it
  // unsignalled and keeps waiting.
  if (!signal->manualReset) signal->signalled = false;
  return WAIT_OBJECT_0;
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCWSTR name) {
  if (name) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto handle = std::make_unique<SignalHandle>();
  handle->signal = std::make_shared<Signal>();
  handle->signal->manualReset = manualReset != FALSE;
  handle->signal->signalled = initialState != FALSE;
  SetLastError(ERROR_SUCCESS);
  return EventHandles().Add(std::move(handle));
}

static BOOL ThreadsSetEventState(HANDLE event, bool state) {
  SignalHandle* h = EventHandles().Get(event);
  if (!h) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The copy of the shared pointer keeps the Signal alive while its lock is held.
  std::shared_ptr<Signal> signal = h->signal;
  std::lock_guard<std::mutex> lock(signal->mutex);
  signal->signalled = state;
  if (state) {
    // A manual-reset event releases every waiter; an auto-reset one wakes a single waiter, which
    // then clears it.
    if (signal->manualReset) signal->changed.notify_all();
    else signal->changed.notify_one();
  }
  return TRUE;
}

BOOL SetEvent(HANDLE event) { return ThreadsSetEventState(event, true); }
BOOL ResetEvent(HANDLE event) { return ThreadsSetEventState(event, false); }

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCWSTR name) {
  auto mutex = std::make_unique<MutexObject>();
  // An unnamed mutex is only an ownership flag, with no lock file.
  if (!name) {
    mutex->owned = initialOwner != FALSE;
    SetLastError(ERROR_SUCCESS);
    return MutexHandles().Add(std::move(mutex));
  }
  std::string folder = zurerer::UserRuntimeFolder();
  if (folder.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  std::string path = folder + "/zurerer-" + zurerer::EscapeObjectName(name) + ".lock";
  // O_NOFOLLOW refuses a link at the path and the fstat check refuses anything but a regular file
  // of this user; a too-long name gives ERROR_FILENAME_EXCED_RANGE, every other failure
  // ERROR_ACCESS_DENIED.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
    int error = fd < 0 ? errno : EACCES;
    if (fd >= 0) ::close(fd);
    SetLastError(error == ENAMETOOLONG ? ERROR_FILENAME_EXCED_RANGE : ERROR_ACCESS_DENIED);
    return nullptr;
  }
  mutex->fd = fd;
  // Non-blocking exclusive flock: when another open file holds it, the handle is still returned,
  // without the file and unowned.
  bool held = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (held) {
    mutex->owned = initialOwner != FALSE;
  } else {
    ::close(fd);
    mutex->fd = -1;
  }
  HANDLE handle = MutexHandles().Add(std::move(mutex));
  // Callers tell the first owner from a later opener by this last error, not by the handle.
  SetLastError(held ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
  return handle;
}

BOOL ReleaseMutex(HANDLE handle) {
  MutexObject* mutex = MutexHandles().Get(handle);
  if (!mutex) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Ownership is per handle; a handle that did not get the lock is never owned.
  if (!mutex->owned) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  mutex->owned = false;
  return TRUE;
}

// The recursive_mutex lives on the heap behind the opaque pointer; Delete frees it and clears the
// pointer, so each Initialize needs one Delete.
void InitializeCriticalSection(LPCRITICAL_SECTION section) { section->lock = new std::recursive_mutex; }
void EnterCriticalSection(LPCRITICAL_SECTION section) { static_cast<std::recursive_mutex*>(section->lock)->lock(); }
void LeaveCriticalSection(LPCRITICAL_SECTION section) { static_cast<std::recursive_mutex*>(section->lock)->unlock(); }
void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  delete static_cast<std::recursive_mutex*>(section->lock);
  section->lock = nullptr;
}
