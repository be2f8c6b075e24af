/*
 * Replaces a file's content atomically. A symbolic link at the path is first resolved to its real
 * file. The bytes go to a hidden temporary file in the same folder, which is given the old mode,
 * synced and closed, then renamed over the target. After the rename the folder is synced. Every
 * failure goes through SafeSaveFail, which removes the temporary file if one was made and records
 * errno as the last error.
 */
#include "platform/base/SafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/Errors.h"
#include "platform/base/WideString.h"

namespace {

// The process's umask, read without changing it (umask() would race with other threads).
mode_t SafeSaveUmask() {
  FILE* status = std::fopen("/proc/self/status", "re");
  // When the status file or its Umask line is missing, 022 stays, so a new file gets 0666 & ~022 =
  // 0644.
  unsigned mask = 022;
  if (status) {
    char line[128];
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    std::fclose(status);
  }
  return static_cast<mode_t>(mask);
}

bool SafeSaveFail(int error, const std::string& temp) {
  if (!temp.empty()) ::unlink(temp.c_str());
  zurerer::SetLastErrorFromErrno(error);
  return false;
}

}  // namespace

namespace zurerer {

bool SaveFileSafely(std::u16string_view path, const void* bytes, std::size_t size) {
  std::string target = ToUtf8(path);
  struct stat link;
  // Only a link at the path itself is resolved; replacing the realpath result keeps the link and
  // swaps its target's content.
  if (::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char* real = ::realpath(target.c_str(), nullptr);
    if (!real) return SafeSaveFail(errno, "");
    target = real;
    std::free(real);
  }
  struct stat old;
  bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) return SafeSaveFail(EISDIR, "");
  mode_t mode = existed ? (old.st_mode & 07777) : (0666 & ~SafeSaveUmask());

  std::size_t slash = target.rfind('/');
  // For /a/b.ini the temporary file is /a/.b.ini.saving-XXXXXX; a bare name uses "." and /b.ini
  // uses "/", so the rename never leaves the folder.
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = folder + "/." + name + ".saving-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return SafeSaveFail(errno, "");

  const char* p = static_cast<const char*>(bytes);
  std::size_t left = size;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    // A write returning 0 counts as a full disk, so the loop cannot spin forever.
    if (n <= 0) {
      int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return SafeSaveFail(error, temp);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    return SafeSaveFail(error, temp);
  }
  if (::close(fd) != 0) return SafeSaveFail(errno, temp);
  if (::rename(temp.c_str(), target.c_str()) != 0) return SafeSaveFail(errno, temp);
  // The folder sync makes the rename durable; its failure is ignored because the new content is
  // already in place.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace zurerer
