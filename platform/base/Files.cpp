/*
 * Maps the platform file calls onto POSIX descriptors. CreateFileW opens a regular file and stores
 * an OpenFile, which owns its descriptor, in a HandleTable; the read, write, seek, size and flush
 * calls recover that descriptor through FilesFd. Path calls convert wide paths with NativePath and
 * report a missing entry through FilesSetLookupError, which tells a missing file from a missing
 * folder. Failures are reported through the thread's last error, except in _waccess and
 * GetTempPathW.
 */
#include "platform/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "platform/base/KernelObjects.h"
#include "platform/base/WideString.h"

namespace {

struct OpenFile {
  int fd = -1;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

zurerer::HandleTable<OpenFile>& OpenFiles() {
  static zurerer::HandleTable<OpenFile> table(zurerer::HandleKind::File);
  return table;
}

// The error of a failed lookup: a missing folder on the way is ERROR_PATH_NOT_FOUND.
void FilesSetLookupError(const std::string& path, int error) {
  if (error == ENOENT) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return;
    }
  }
  zurerer::SetLastErrorFromErrno(error);
}

// Returns -1 with ERROR_INVALID_HANDLE already set, so callers only return their failure value.
int FilesFd(HANDLE handle) {
  OpenFile* file = OpenFiles().Get(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  return file->fd;
}

}  // namespace

namespace zurerer {

std::string NativePath(LPCWSTR path) { return ToUtf8(path); }

namespace kernel {
bool CloseFile(HANDLE handle) { return OpenFiles().Remove(handle) != nullptr; }
}  // namespace kernel

}  // namespace zurerer

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creation, DWORD flags, HANDLE templateFile) {
  // creation must lie from CREATE_NEW to TRUNCATE_EXISTING (1 to 5), and templates are refused.
  if (!path || !*path || templateFile || creation < CREATE_NEW || creation > TRUNCATE_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string native = zurerer::NativePath(path);
  int mode = (access & GENERIC_READ) && (access & GENERIC_WRITE) ? O_RDWR
             : (access & GENERIC_WRITE)                          ? O_WRONLY
                                                                 : O_RDONLY;
  // O_NONBLOCK keeps the open itself from waiting on a FIFO; it is cleared once the descriptor is
  // known to be a regular file.
  int openFlags = mode | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  struct stat before;
  // Existence is taken before opening because O_CREAT hides whether the file was there; it decides
  // ERROR_ALREADY_EXISTS at the end.
  bool existed = ::stat(native.c_str(), &before) == 0;
  switch (creation) {
    case CREATE_NEW: openFlags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: openFlags |= O_CREAT | O_TRUNC; break;
    case OPEN_ALWAYS: openFlags |= O_CREAT; break;
    case TRUNCATE_EXISTING: openFlags |= O_TRUNC; break;
    default: break;
  }
  // A folder or special file is refused before open, so the creation flags are never applied to
  // it.
  if (existed && !S_ISREG(before.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  int fd = ::open(native.c_str(), openFlags, 0666);
  if (fd < 0) {
    int error = errno;
    // With these flags EEXIST comes only from CREATE_NEW's O_EXCL and becomes ERROR_FILE_EXISTS.
    if (error == EEXIST) SetLastError(ERROR_FILE_EXISTS);
    else FilesSetLookupError(native, error);
    return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  // Checked again on the open descriptor, which catches a path that changed after the earlier
  // stat.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto file = std::make_unique<OpenFile>();
  file->fd = fd;
  HANDLE handle = OpenFiles().Add(std::move(file));
  // Only CREATE_ALWAYS and OPEN_ALWAYS report an existing file this way; the handle is valid
  // either way.
  SetLastError(existed && (creation == CREATE_ALWAYS || creation == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                   : ERROR_SUCCESS);
  return handle;
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped) {
  if (read) *read = 0;
  int fd = FilesFd(handle);
  if (fd < 0) return FALSE;
  DWORD total = 0;
  // Loops until toRead bytes arrive or read returns 0 at end of file, retrying on EINTR; TRUE with
  // a short count means end of file, and on error *read still holds the bytes copied.
  while (total < toRead) {
    ssize_t n = ::read(fd, static_cast<char*>(buffer) + total, toRead - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      zurerer::SetLastErrorFromErrno(errno);
      if (read) *read = total;
      return FALSE;
    }
    if (n == 0) break;
    total += static_cast<DWORD>(n);
  }
  if (read) *read = total;
  return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped) {
  if (written) *written = 0;
  int fd = FilesFd(handle);
  if (fd < 0) return FALSE;
  DWORD total = 0;
  while (total < toWrite) {
    ssize_t n = ::write(fd, static_cast<const char*>(buffer) + total, toWrite - total);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes is taken as a full disk (ENOSPC becomes ERROR_DISK_FULL), which also ends
    // the loop.
    if (n <= 0) {
      zurerer::SetLastErrorFromErrno(n < 0 ? errno : ENOSPC);
      if (written) *written = total;
      return FALSE;
    }
    total += static_cast<DWORD>(n);
  }
  if (written) *written = total;
  return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LPLONG distanceHigh, DWORD method) {
  int fd = FilesFd(handle);
  if (fd < 0) return INVALID_SET_FILE_POINTER;
  // With distanceHigh the halves form one 64-bit offset, so high 1 and low 0 give 4 GiB; without
  // it distance is a signed 32-bit move, so -10 with FILE_END lands 10 bytes before the end.
  long long offset = distanceHigh
                         ? static_cast<long long>((static_cast<unsigned long long>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                                  static_cast<DWORD>(distance))
                         : distance;
  int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  off_t position = ::lseek(fd, offset, whence);
  if (position < 0) {
    // A position before the start of the file.
    SetLastError(errno == EINVAL ? ERROR_NEGATIVE_SEEK : zurerer::ErrorFromErrno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  // The position is split again, high 32 bits through distanceHigh and low 32 returned; setting
  // ERROR_SUCCESS lets callers tell a low half of 0xFFFFFFFF from INVALID_SET_FILE_POINTER.
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<unsigned long long>(position) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(position);
}

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
  int fd = FilesFd(handle);
  struct stat st;
  // An unknown handle already has ERROR_INVALID_HANDLE from FilesFd, so only an fstat failure sets
  // the error here.
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    if (fd >= 0) zurerer::SetLastErrorFromErrno(errno);
    return INVALID_FILE_SIZE;
  }
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(static_cast<unsigned long long>(st.st_size) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(st.st_size);
}

BOOL FlushFileBuffers(HANDLE handle) {
  int fd = FilesFd(handle);
  if (fd < 0) return FALSE;
  if (::fsync(fd) != 0) {
    zurerer::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_FILE_ATTRIBUTES;
  }
  std::string native = zurerer::NativePath(path);
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) {
    FilesSetLookupError(native, errno);
    return INVALID_FILE_ATTRIBUTES;
  }
  // Anything not a folder is reported as ARCHIVE; READONLY comes from access(W_OK) for the calling
  // user, not from the mode bits.
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (::access(native.c_str(), W_OK) != 0) attributes |= FILE_ATTRIBUTE_READONLY;
  std::string name = native;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  // Takes the last component after trailing slashes are stripped: "/home/u/.cfg/" gives ".cfg",
  // which is HIDDEN, while "." and ".." are not.
  name = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes;
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::string native = zurerer::NativePath(path);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  // Trailing slashes were stripped first, keeping a lone "/"; ENOENT or ENOTDIR means a parent is
  // missing, and an existing path gives ERROR_ALREADY_EXISTS through the errno mapping.
  if (::mkdir(native.c_str(), 0777) != 0) {
    int error = errno;
    if (error == ENOENT || error == ENOTDIR) SetLastError(ERROR_PATH_NOT_FOUND);
    else zurerer::SetLastErrorFromErrno(error);
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR path) {
  std::string native = zurerer::NativePath(path);
  struct stat st;
  // lstat means a symbolic link to a folder is unlinked as a link, while a real folder is refused.
  if (::lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::unlink(native.c_str()) != 0) {
    FilesSetLookupError(native, errno);
    return FALSE;
  }
  return TRUE;
}

int _waccess(LPCWSTR path, int mode) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  // Modes 2 and 4 map onto W_OK and R_OK; on failure errno is whatever access() left.
  int how = F_OK;
  if (mode & 2) how |= W_OK;
  if (mode & 4) how |= R_OK;
  return ::access(zurerer::NativePath(path).c_str(), how) == 0 ? 0 : -1;
}

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
  const char* tmp = std::getenv("TMPDIR");
  std::u16string folder = zurerer::FromUtf8(tmp && *tmp ? tmp : "/tmp");
  if (folder.back() != u'/') folder.push_back(u'/');
  DWORD length = static_cast<DWORD>(folder.size());
  // A null or too-small buffer gets the size needed with terminator: "/tmp/" is 5 units, so size 5
  // or less returns 6 and writes nothing.
  if (!buffer || size <= length) return length + 1;
  std::memcpy(buffer, folder.c_str(), (folder.size() + 1) * sizeof(WCHAR));
  return length;
}

UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR out) {
  if (!folder || !out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string base(folder);
  if (!base.empty() && base.back() != u'/' && base.back() != u'\\') base.push_back(u'/');
  base.append(prefix ? prefix : u"", prefix ? std::min<std::size_t>(_tcslen(prefix), 3) : 0);
  auto name = [&](UINT number) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", number);
    return base + zurerer::FromUtf8(hex) + u".TMP";
  };
  // Leaves room within MAX_PATH for up to 4 hex digits, ".TMP" and the terminator; the prefix was
  // cut to 3 units just before.
  if (base.size() + 8 >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  auto store = [&](const std::u16string& path) {
    std::memcpy(out, path.c_str(), (path.size() + 1) * sizeof(WCHAR));
  };
  if (unique != 0) {
    // A given number is masked to 16 bits and only formatted: 0x12345 gives a name ending
    // "2345.TMP", and no file is made or checked.
    store(name(unique & 0xFFFF));
    return unique & 0xFFFF;
  }
  // Starts at a 16-bit value from the process id and time, then tries each of the 65536 numbers
  // once with 0 taken as 1: start 0xFFFF with i 1 wraps to 0 and tries 1.
  UINT start = static_cast<UINT>(::getpid() ^ ::time(nullptr)) & 0xFFFF;
  for (UINT i = 0; i < 0x10000; ++i) {
    UINT number = ((start + i) & 0xFFFF) ? (start + i) & 0xFFFF : 1;
    std::u16string path = name(number);
    // O_EXCL creates the file only when the name is free and O_NOFOLLOW refuses a link there, so
    // the number returned names a new empty 0600 file.
    int fd = ::open(zurerer::ToUtf8(path).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      ::close(fd);
      store(path);
      return number;
    }
    // EEXIST moves on to the next number; any other error ends the search with its lookup error,
    // and ERROR_FILE_EXISTS follows only when all numbers are taken.
    if (errno != EEXIST) {
      FilesSetLookupError(zurerer::ToUtf8(path), errno);
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
