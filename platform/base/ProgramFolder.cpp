/*
 * Locates the program and the folders it reads from and writes to. The executable comes from
 * /proc/self/exe. The program folder is $ZURERER_HOME or else the executable's folder, with
 * trailing slashes removed. When that folder cannot be written, writes go to the per-user data
 * folder, and reads prefer a copy there. GetModuleFileNameW reports the executable under the
 * program folder. ProgramModuleHandle builds the one module handle the other calls compare
 * against.
 */
#include "platform/base/ProgramFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/base/Errors.h"
#include "platform/base/HandleTable.h"
#include "platform/base/WideString.h"

namespace {

// readlink does not add a terminator, so the string is resized to the byte count returned. A
// failure gives an empty path, and longer paths are cut at 4096 bytes.
std::string ProgramExecutablePath() {
  std::string path(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  path.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return path;
}

// "/opt/z/bin/app" gives "/opt/z/bin"; "/app" gives "", which ProgramJoin turns back into a root
// path; an empty executable path gives ".". A home of "/opt/z//" loses its trailing slashes but
// "/" stays.
std::string ProgramNativeFolder() {
  const char* home = std::getenv("ZURERER_HOME");
  std::string folder;
  if (home && *home) {
    folder = home;
  } else {
    folder = ProgramExecutablePath();
    std::size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? "." : folder.substr(0, slash);
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool ProgramFolderWritable() { return ::access(ProgramNativeFolder().c_str(), W_OK) == 0; }

// Adds exactly one separator: "" joined with "x" gives "/x", and "/opt" joined with "a/b" gives
// "/opt/a/b".
std::u16string ProgramJoin(std::u16string folder, std::u16string_view relative) {
  if (folder.empty() || folder.back() != u'/') folder.push_back(u'/');
  return folder.append(relative);
}

}  // namespace

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  if (module && module != zurerer::ProgramModuleHandle()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  std::string exe = ProgramExecutablePath();
  std::string path = exe;
  const char* home = std::getenv("ZURERER_HOME");
  if (home && *home) {
    std::size_t slash = exe.rfind('/');
    path = ProgramNativeFolder() + "/" + (slash == std::string::npos ? exe : exe.substr(slash + 1));
  }
  std::u16string wide = zurerer::FromUtf8(path);
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The path does not fit with its terminator. For size 5 and "/a/bcdef", four units plus a zero
  // are copied and 5 is returned.
  if (wide.size() >= size) {
    std::memcpy(buffer, wide.data(), (size - 1) * sizeof(WCHAR));
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(wide.size());
}

namespace zurerer {

std::u16string ProgramFolder() { return FromUtf8(ProgramNativeFolder()); }

// Only an absolute $XDG_DATA_HOME is used. The parent folders are created with their errors
// ignored. EEXIST may come from a file, so stat confirms that a directory is there.
std::u16string UserDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (data && *data == '/') {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return u"";
    base = std::string(home) + "/.local/share";
    ::mkdir((std::string(home) + "/.local").c_str(), 0700);
    ::mkdir(base.c_str(), 0700);
  }
  std::string folder = base + "/zurerer";
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return u"";
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return u"";
  return FromUtf8(folder);
}

std::u16string WritableProgramFolder() {
  return ProgramFolderWritable() ? ProgramFolder() : UserDataFolder();
}

std::u16string ProgramFileToWrite(std::u16string_view relative) {
  return ProgramJoin(WritableProgramFolder(), relative);
}

std::u16string ProgramFileToRead(std::u16string_view relative) {
  // The user's copy is looked for only when the program folder is read-only, and only if the user
  // folder exists. Otherwise the program folder's path is returned, even when no file is there.
  if (!ProgramFolderWritable()) {
    std::u16string user = UserDataFolder();
    if (!user.empty()) {
      std::u16string path = ProgramJoin(user, relative);
      if (::access(ToUtf8(path).c_str(), F_OK) == 0) return path;
    }
  }
  return ProgramJoin(ProgramFolder(), relative);
}

}  // namespace zurerer

namespace zurerer {

HMODULE ProgramModuleHandle() {
  // Bit 32 set plus the module kind in the low byte. Every call builds the same value, so the
  // comparison in GetModuleFileNameW can match.
  std::uintptr_t v = (std::uintptr_t{1} << 32) | static_cast<std::uint8_t>(HandleKind::Module);
  return reinterpret_cast<HMODULE>(v);
}

}  // namespace zurerer
