/*
 * Turns errno values into the framework's file-error causes, throws CFileException objects made
 * with new, and renders a cause as a message that names the file. ThrowOsError hands its number
 * straight to ThrowErrno, which maps it through ErrnoToException and keeps the raw errno in
 * m_lOsError; AfxThrowFileException throws with a cause the caller has already chosen. Each throw
 * sends a pointer, so whoever catches it owns the object.
 */
#include "framework/core/CFileException.h"

#include <cerrno>

#include "platform/base/WideString.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG lOsError, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

// The help context is always reported as 0, even when the message cannot be written; a null buffer
// or a zero size returns FALSE and leaves the buffer untouched.
BOOL CFileException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  // This default text serves none, genericException and any cause the switch does not name.
  LPCWSTR what = u"An unexpected error occurred while accessing %s.";
  switch (m_cause) {
    case fileNotFound: what = u"%s was not found."; break;
    case badPath: what = u"All or part of the path %s is invalid."; break;
    case tooManyOpenFiles: what = u"%s could not be opened because there are too many open files."; break;
    case accessDenied: what = u"Access to %s was denied."; break;
    case invalidFile: what = u"An invalid file handle was associated with %s."; break;
    case removeCurrentDir: what = u"%s could not be removed because it is the current folder."; break;
    case directoryFull: what = u"%s could not be created because the folder is full."; break;
    case badSeek: what = u"Seek failed on %s."; break;
    case hardIO: what = u"A hardware I/O error was reported while accessing %s."; break;
    case sharingViolation: what = u"A sharing violation occurred while accessing %s."; break;
    case lockViolation: what = u"A locking violation occurred while accessing %s."; break;
    case diskFull: what = u"Disk full while accessing %s."; break;
    case endOfFile: what = u"An attempt was made to access %s past its end."; break;
    default: break;
  }
  CString text;
  // A file with no name still yields a readable sentence, e.g. "an unnamed file was not found.";
  // the result is then copied into the caller's buffer, limited by nMaxError.
  text.Format(what, m_strFileName.IsEmpty() ? CString(u"an unnamed file") : m_strFileName);
  lstrcpynW(lpszError, text, static_cast<int>(nMaxError));
  return TRUE;
}

// Several errno values share one cause: EEXIST and EISDIR both report accessDenied, EFBIG reports
// diskFull, and any value not listed, such as EAGAIN, gives genericException; 0 gives none.
int CFileException::ErrnoToException(int nErrno) {
  switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY: return removeCurrentDir;
    case ESPIPE:
    case EINVAL: return badSeek;
    case EIO: return hardIO;
    case ETXTBSY: return sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
  }
}

void CFileException::ThrowErrno(int nErrno, LPCWSTR lpszFileName) {
  throw new CFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName) { ThrowErrno(lOsError, lpszFileName); }

void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}
