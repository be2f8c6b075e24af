/*
 * Opens picture files by their UTF-8 path and refuses anything but a regular file. The open does
 * not block, so a FIFO cannot stall it. The type is checked on the descriptor that was actually
 * opened, and normal blocking reads are restored before the descriptor is wrapped in a FILE.
 */
#include "pictures/PictureFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/WideString.h"

std::FILE* OpenPictureFile(LPCWSTR path) {
  if (!path || !*path) return nullptr;
  // Opened without blocking so that a FIFO is refused instead of waiting for a writer.
  const int fd = ::open(zurerer::ToUtf8(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  // fstat looks at the opened descriptor rather than the path, so the file checked is the file
  // read. The flag is cleared so that later reads block normally.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  // When fdopen fails, the descriptor still belongs to this function and must be closed here.
  if (!file) ::close(fd);
  return file;
}

bool IsRegularPictureFile(LPCWSTR path) {
  struct stat info;
  // stat follows symbolic links, so a link to a regular file counts. The answer is only a check:
  // the path can change before a reader opens it.
  return path && *path && ::stat(zurerer::ToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
