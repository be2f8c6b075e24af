/*
 * Implements shared-memory mappings on POSIX descriptors: a nameless mapping is an anonymous
 * memfd, a named one a shm_open object whose name joins the user id, a hash of the runtime folder
 * and the escaped object name. Each handle maps to a Mapping in a HandleTable that owns its
 * descriptor; the create and open calls add to it, MapViewOfFile reads from it and
 * kernel::CloseFileMapping removes from it. Mapped views are kept apart, keyed by address under
 * their own mutex, so UnmapViewOfFile needs no handle.
 */
#include "platform/base/FileMapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "platform/base/KernelObjects.h"
#include "platform/base/Threads.h"
#include "platform/base/WideString.h"

namespace {

// Owns one shared-memory descriptor. Only the handle that created a named object has created set,
// so only its destruction unlinks the name; handles that merely opened it just close their
// descriptor.
struct Mapping {
  int fd = -1;
  std::size_t size = 0;
  std::string shmName;  // unlinked when the creating handle closes
  bool created = false;
  ~Mapping() {
    if (fd >= 0) ::close(fd);
    if (created && !shmName.empty()) ::shm_unlink(shmName.c_str());
  }
};

zurerer::HandleTable<Mapping>& Mappings() {
  static zurerer::HandleTable<Mapping> table(zurerer::HandleKind::FileMapping);
  return table;
}

// The views mapped, with their lengths, so UnmapViewOfFile can unmap by address alone.
std::mutex& MappedViewsMutex() {
  static std::mutex mutex;
  return mutex;
}
std::map<const void*, std::size_t>& MappedViews() {
  static std::map<const void*, std::size_t> views;
  return views;
}

// "/zurerer-<uid>-<hash of the runtime folder>-<escaped name>": one namespace per user session, so
// separate sessions (and separate test processes) never meet.
std::string MappingShmName(LPCWSTR name) {
  std::string runtime = zurerer::UserRuntimeFolder();
  // Folds each byte of the runtime folder into a 64-bit xor-then-multiply hash; only the low 32
  // bits go into the name, as 8 hex digits.
  unsigned long long hash = 1469598103934665603ull;
  for (unsigned char c : runtime) hash = (hash ^ c) * 1099511628211ull;
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "/zurerer-%u-%08llx-", static_cast<unsigned>(::getuid()), hash & 0xFFFFFFFFull);
  return prefix + zurerer::EscapeObjectName(name);
}

// Accepts an opened object only when it belongs to the user and no one else may use it.
bool MappingIsPrivate(int fd, std::size_t* size) {
  struct stat st;
  // Refuses an object owned by another uid or carrying any group or other permission bit; the size
  // reported is the object's current length.
  if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) return false;
  *size = static_cast<std::size_t>(st.st_size);
  return true;
}

HANDLE MappingOpenExisting(const std::string& shmName, bool writable) {
  int fd = ::shm_open(shmName.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW, 0);
  if (fd < 0) {
    SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : zurerer::ErrorFromErrno(errno));
    return nullptr;
  }
  auto mapping = std::make_unique<Mapping>();
  mapping->fd = fd;
  // On refusal the unique_ptr still owns fd, so returning closes it; an object of size 0 is
  // refused too.
  if (!MappingIsPrivate(fd, &mapping->size) || mapping->size == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return Mappings().Add(std::move(mapping));
}

}  // namespace

namespace zurerer::kernel {
bool CloseFileMapping(HANDLE handle) { return Mappings().Remove(handle) != nullptr; }
}  // namespace zurerer::kernel

HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect, DWORD sizeHigh,
                          DWORD sizeLow, LPCWSTR name) {
  // Joins the halves into one 64-bit size: sizeHigh 1 and sizeLow 0 give 4 GiB.
  std::size_t size = (static_cast<std::size_t>(sizeHigh) << 32) | sizeLow;
  if (file != INVALID_HANDLE_VALUE || size == 0 || (protect != PAGE_READWRITE && protect != PAGE_READONLY)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto mapping = std::make_unique<Mapping>();
  // A nameless mapping is a memfd sized with ftruncate, so it reads as zeros and is never visible
  // by name.
  if (!name || !*name) {
    int fd = ::memfd_create("zurerer-mapping", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
      int error = errno;
      if (fd >= 0) ::close(fd);
      zurerer::SetLastErrorFromErrno(error);
      return nullptr;
    }
    mapping->fd = fd;
    mapping->size = size;
    SetLastError(ERROR_SUCCESS);
    return Mappings().Add(std::move(mapping));
  }
  // Named objects are scoped by the runtime folder, so without one no named mapping is made.
  if (zurerer::UserRuntimeFolder().empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  std::string shmName = MappingShmName(name);
  if (shmName.size() > 255) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return nullptr;
  }
  // O_EXCL makes the existence test and creation one step; when the name already exists the object
  // is opened writable instead, keeping its own size, and the call succeeds with
  // ERROR_ALREADY_EXISTS.
  int fd = ::shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) {
    HANDLE existing = MappingOpenExisting(shmName, true);
    if (existing) SetLastError(ERROR_ALREADY_EXISTS);
    return existing;
  }
  if (fd < 0) {
    zurerer::SetLastErrorFromErrno(errno);
    return nullptr;
  }
  mapping->fd = fd;
  mapping->shmName = shmName;
  // Set before sizing so that, if fchmod or ftruncate fails, destroying mapping on return also
  // unlinks the half-made object; fchmod forces 0600 whatever the umask did.
  mapping->created = true;
  if (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    zurerer::SetLastErrorFromErrno(errno);
    return nullptr;
  }
  mapping->size = size;
  SetLastError(ERROR_SUCCESS);
  return Mappings().Add(std::move(mapping));
}

HANDLE OpenFileMappingW(DWORD access, BOOL inheritHandle, LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Opened writable only when FILE_MAP_WRITE is asked for; a later write view of a read-only
  // handle then fails in mmap with ERROR_ACCESS_DENIED.
  HANDLE handle = MappingOpenExisting(MappingShmName(name), (access & FILE_MAP_WRITE) != 0);
  if (handle) SetLastError(ERROR_SUCCESS);
  return handle;
}

LPVOID MapViewOfFile(HANDLE handle, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes) {
  Mapping* mapping = Mappings().Get(handle);
  if (!mapping) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Views always start at offset 0; bytes 0 maps the whole mapping, so a 4096-byte mapping maps
  // 4096 bytes with 0 and refuses 5000.
  if (offsetHigh || offsetLow || bytes > mapping->size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::size_t length = bytes ? bytes : mapping->size;
  int protection = PROT_READ | ((access & FILE_MAP_WRITE) ? PROT_WRITE : 0);
  void* view = ::mmap(nullptr, length, protection, MAP_SHARED, mapping->fd, 0);
  if (view == MAP_FAILED) {
    SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : zurerer::ErrorFromErrno(errno));
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(MappedViewsMutex());
  // The length is recorded because munmap needs it and UnmapViewOfFile gets only the address.
  MappedViews()[view] = length;
  return view;
}

BOOL UnmapViewOfFile(LPCVOID view) {
  std::size_t length;
  {
    std::lock_guard<std::mutex> lock(MappedViewsMutex());
    auto it = MappedViews().find(view);
    if (it == MappedViews().end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    // Only addresses MapViewOfFile returned are found; the entry is erased under the lock before
    // munmap, so a second unmap of the same address fails with ERROR_INVALID_ADDRESS.
    length = it->second;
    MappedViews().erase(it);
  }
  ::munmap(const_cast<void*>(view), length);
  return TRUE;
}
