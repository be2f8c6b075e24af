#include "framework/core/CMirrorFile.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/Diagnostics.h"
#include "platform/base/Files.h"
#include "platform/base/WideString.h"

IMPLEMENT_DYNAMIC(CMirrorFile, CFile)

namespace {

std::string MirrorDirName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string MirrorBaseName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The real file a save must replace: symbolic links are followed, also to a file that does not
// exist yet. Returns false with errno set when the folder cannot be found.
bool MirrorResolveTarget(std::string path, std::string& real) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      char link[PATH_MAX];
      ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
      if (n < 0) return false;
      link[n] = '\0';
      path = link[0] == '/' ? std::string(link) : MirrorDirName(path) + "/" + link;
      continue;
    }
    char* dir = realpath(MirrorDirName(path).c_str(), nullptr);
    if (!dir) return false;
    real = std::string(dir) + (std::string(dir) == "/" ? "" : "/") + MirrorBaseName(path);
    free(dir);
    return true;
  }
  errno = ELOOP;
  return false;
}

void MirrorSetError(CFileException* pError, int nErrno, LPCWSTR lpszFileName) {
  if (!pError) return;
  pError->m_cause = CFileException::ErrnoToException(nErrno);
  pError->m_lOsError = nErrno;
  pError->m_strFileName = lpszFileName;
}

}  // namespace

CMirrorFile::CMirrorFile(LPCWSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error))
    throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CMirrorFile::~CMirrorFile() {
  if (!m_tempPath.empty()) Abort();
}

BOOL CMirrorFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (!(nOpenFlags & modeCreate) || (nOpenFlags & 3) == modeRead)
    return CFile::Open(lpszFileName, nOpenFlags, pError);

  std::string target;
  if (!MirrorResolveTarget(zurerer::NativePath(lpszFileName), target)) {
    MirrorSetError(pError, errno, lpszFileName);
    return FALSE;
  }
  // Only a regular file we may write is replaced: a rename would get past a read-only file.
  struct stat st;
  if (stat(target.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || access(target.c_str(), W_OK) != 0)) {
    MirrorSetError(pError, EACCES, lpszFileName);
    return FALSE;
  }
  // The temporary file lives beside the target, so the final rename never crosses file systems.
  std::string base = MirrorBaseName(target).substr(0, 200);
  std::string temp = MirrorDirName(target) + "/." + base + ".save-XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    MirrorSetError(pError, errno, lpszFileName);
    return FALSE;
  }
  AttachDescriptor(fd, lpszFileName);
  m_tempPath = temp;
  m_targetPath = target;
  return TRUE;
}

void CMirrorFile::Close() {
  if (m_tempPath.empty()) {
    CFile::Close();
    return;
  }
  int fd = m_fd;
  // The target keeps its mode (and owner, where we may set it); a new file gets 0666 less the umask.
  struct stat st;
  mode_t mode;
  if (stat(m_targetPath.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
    if (fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only root may give a file away; the mode still applies.
    }
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  int error = 0;
  if (fchmod(fd, mode) != 0 || fsync(fd) != 0) error = errno;
  m_fd = -1;
  m_bCloseOnDelete = FALSE;
  if (::close(fd) != 0 && !error && errno != EINTR) error = errno;
  if (!error && rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0) error = errno;
  if (error) {
    RemoveTemp();
    CFileException::ThrowErrno(error, m_strFileName);
  }
  m_tempPath.clear();
  int dir = ::open(MirrorDirName(m_targetPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);  // the rename is done; a folder that cannot be synced changes nothing more
    ::close(dir);
  }
}

void CMirrorFile::Abort() {
  CFile::Abort();
  RemoveTemp();
}

void CMirrorFile::RemoveTemp() {
  if (m_tempPath.empty()) return;
  unlink(m_tempPath.c_str());
  m_tempPath.clear();
}
