/*
 * Wraps a POSIX file descriptor as a CFile. Open stores the absolute name, maps the mode bits to
 * open flags and accepts only regular files. Failures go into the caller's CFileException or are
 * thrown by the constructor. Read and Write loop over partial transfers and EINTR. Other
 * operations on a closed file throw invalidFile. Close reports a failing close, while Abort and
 * the destructor ignore it. The static helpers rename, remove and query files by name without
 * opening them.
 */
#include "framework/core/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/Diagnostics.h"
#include "platform/base/Files.h"
#include "platform/base/WideString.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// The absolute form of a path (the current folder in front of a relative one); links are kept.
CString CFileAbsolutePath(LPCWSTR lpszFileName) {
  CString path(lpszFileName);
  // Empty and absolute names are returned unchanged, and so is a relative name when getcwd fails.
  if (path.IsEmpty() || path[0] == u'/') return path;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return path;
  CString absolute(zurerer::FromUtf8(cwd));
  if (absolute.IsEmpty() || absolute[absolute.GetLength() - 1] != u'/') absolute += u'/';
  return absolute + path;
}

void CFileSetError(CFileException* pError, int nErrno, LPCWSTR lpszFileName) {
  if (!pError) return;
  pError->m_cause = CFileException::ErrnoToException(nErrno);
  pError->m_lOsError = nErrno;
  pError->m_strFileName = lpszFileName;
}

}  // namespace

CFile::CFile() = default;

// An operation on a closed file fails as the platform's does on an invalid handle: an archive
// destroyed after its file was aborted must not take the program down.
void CFile::CheckOpen() const {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
}

CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  // The error is copied into a heap exception, the form the framework's catch handlers expect.
  if (!Open(lpszFileName, nOpenFlags, &error))
    throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
  // The destructor uses Abort, so errors from closing are lost; code that needs them calls Close.
  if (m_fd >= 0 && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  ZASSERT(m_fd < 0);
  m_strFileName = CFileAbsolutePath(lpszFileName);
  // O_NONBLOCK keeps the open itself from waiting, as it would on a FIFO with no writer.
  int flags = O_CLOEXEC | O_NONBLOCK;
  // Only the low two bits choose the access; 0 and any unlisted value open read-only.
  switch (nOpenFlags & 3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  // modeCreate truncates an existing file unless modeNoTruncate is also given.
  if (nOpenFlags & modeCreate) flags |= O_CREAT | ((nOpenFlags & modeNoTruncate) ? 0 : O_TRUNC);
  std::string path = zurerer::NativePath(m_strFileName);
  // A name that converts to an empty native path fails as ENOENT without a system call.
  int fd = path.empty() ? -1 : ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    CFileSetError(pError, path.empty() ? ENOENT : errno, m_strFileName);
    return FALSE;
  }
  // A FIFO or device named in a document must neither block nor feed endless data.
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    CFileSetError(pError, EACCES, m_strFileName);
    return FALSE;
  }
  // Once the file is known to be regular, blocking mode is restored for normal reads and writes.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  m_fd = fd;
  m_bCloseOnDelete = TRUE;
  return TRUE;
}

void CFile::AttachDescriptor(int fd, LPCWSTR lpszFileName) {
  ZASSERT(m_fd < 0);
  m_fd = fd;
  m_bCloseOnDelete = TRUE;
  m_strFileName = lpszFileName;
}

ULONGLONG CFile::GetPosition() const {
  CheckOpen();
  off_t pos = lseek(m_fd, 0, SEEK_CUR);
  if (pos < 0) CFileException::ThrowErrno(errno, m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  CheckOpen();
  int whence = nFrom == end ? SEEK_END : nFrom == current ? SEEK_CUR : SEEK_SET;
  off_t pos = lseek(m_fd, static_cast<off_t>(lOff), whence);
  if (pos < 0) CFileException::ThrowErrno(errno, m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  CheckOpen();
  struct stat st;
  if (fstat(m_fd, &st) != 0) CFileException::ThrowErrno(errno, m_strFileName);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  CheckOpen();
  if (ftruncate(m_fd, static_cast<off_t>(dwNewLen)) != 0) CFileException::ThrowErrno(errno, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  CheckOpen();
  UINT done = 0;
  while (done < nCount) {
    ssize_t n = ::read(m_fd, static_cast<BYTE*>(lpBuf) + done, nCount - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) CFileException::ThrowErrno(errno, m_strFileName);
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  CheckOpen();
  UINT done = 0;
  while (done < nCount) {
    ssize_t n = ::write(m_fd, static_cast<const BYTE*>(lpBuf) + done, nCount - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) CFileException::ThrowErrno(errno, m_strFileName);
    // A write that moves no bytes is reported as a full disk rather than looping.
    if (n == 0) CFileException::ThrowErrno(ENOSPC, m_strFileName);
    done += static_cast<UINT>(n);
  }
}

void CFile::Flush() {
  // EINVAL is ignored, since fdatasync reports it for descriptors that cannot be synced.
  if (m_fd >= 0 && fdatasync(m_fd) != 0 && errno != EINVAL) CFileException::ThrowErrno(errno, m_strFileName);
}

void CFile::Close() {
  if (m_fd < 0) return;
  int fd = m_fd;
  // The file is marked closed before close runs, so even a failing close leaves no descriptor for
  // the destructor to close again; EINTR is not treated as an error.
  m_fd = -1;
  m_bCloseOnDelete = FALSE;
  if (::close(fd) != 0 && errno != EINTR) CFileException::ThrowErrno(errno, m_strFileName);
}

void CFile::Abort() {
  if (m_fd < 0) return;
  ::close(m_fd);
  m_fd = -1;
  m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const {
  int slash = m_strFileName.ReverseFind(u'/');
  return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind(u'.');
  // The dot must be past the first character, so ".profile" keeps its full name.
  return dot > 0 ? name.Left(dot) : name;
}

CString CFile::GetFilePath() const { return m_strFileName; }

void CFile::SetFilePath(LPCWSTR lpszNewName) { m_strFileName = lpszNewName; }

void CFile::Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName) {
  if (::rename(zurerer::NativePath(lpszOldName).c_str(), zurerer::NativePath(lpszNewName).c_str()) != 0)
    CFileException::ThrowErrno(errno, lpszOldName);
}

void CFile::Remove(LPCWSTR lpszFileName) {
  if (::unlink(zurerer::NativePath(lpszFileName).c_str()) != 0) CFileException::ThrowErrno(errno, lpszFileName);
}

BOOL CFile::GetStatus(LPCWSTR lpszFileName, CFileStatus& rStatus) {
  std::string path = zurerer::NativePath(lpszFileName);
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return FALSE;
  rStatus.m_ctime = CTime(static_cast<LONGLONG>(st.st_ctime));
  rStatus.m_mtime = CTime(static_cast<LONGLONG>(st.st_mtime));
  rStatus.m_atime = CTime(static_cast<LONGLONG>(st.st_atime));
  rStatus.m_size = static_cast<ULONGLONG>(st.st_size);
  rStatus.m_attribute = S_ISDIR(st.st_mode) ? directory : archive;
  if (::access(path.c_str(), W_OK) != 0) rStatus.m_attribute |= readOnly;
  CString full = CFileAbsolutePath(lpszFileName);
  int slash = full.ReverseFind(u'/');
  // A name whose last path component starts with a dot is flagged hidden.
  if (slash >= 0 && slash + 1 < full.GetLength() && full[slash + 1] == u'.') rStatus.m_attribute |= hidden;
  lstrcpynW(rStatus.m_szFullName, full, MAX_PATH);
  return TRUE;
}
