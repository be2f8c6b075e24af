/*
 * Builds the text for an archive failure: it picks a template by cause, fills in the file name or
 * "the data", and copies the result, truncated, into nMaxError units. AfxThrowArchiveException
 * throws the exception made with new, which the catcher must Delete.
 */
#include "framework/core/CArchiveException.h"

#include "platform/base/WideString.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

BOOL CArchiveException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  LPCWSTR what = u"An unexpected error occurred while reading or writing %s.";
  switch (m_cause) {
    case readOnly: what = u"Tried to write to %s, which was opened for reading."; break;
    case endOfFile: what = u"Unexpected end of file while reading %s."; break;
    case writeOnly: what = u"Tried to read from %s, which was opened for writing."; break;
    case badIndex:
    case badClass:
    // All three damage causes share one message.
    case badSchema: what = u"%s is damaged or has an unexpected format."; break;
    default: break;
  }
  CString text;
  text.Format(what, m_strFileName.IsEmpty() ? CString(u"the data") : m_strFileName);
  lstrcpynW(lpszError, text, static_cast<int>(nMaxError));
  return TRUE;
}

void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName) {
  throw new CArchiveException(cause, lpszArchiveName);
}
