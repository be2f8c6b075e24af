/*
 * Implements the base exception, its simple subclasses and the throw helpers. Each subclass
 * supplies a fixed message through CopyExceptionMessage; CUserException keeps the base's empty
 * message. ReportError passes the exception to one process-wide hook, kept in a function-local
 * static and set by SetExceptionReportHook. The helpers throw objects made with new, which
 * catchers release with Delete.
 */
#include "framework/core/CException.h"

#include "platform/base/WideString.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)

namespace {

zurerer::ExceptionReportHook& ExceptionReportHookSlot() {
  static zurerer::ExceptionReportHook hook = nullptr;
  return hook;
}

BOOL CopyExceptionMessage(LPCWSTR text, LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  lstrcpynW(lpszError, text, static_cast<int>(nMaxError));
  return TRUE;
}

}  // namespace

namespace zurerer {
void SetExceptionReportHook(ExceptionReportHook hook) { ExceptionReportHookSlot() = hook; }
}  // namespace zurerer

void CException::Delete() {
  // An exception built with bAutoDelete FALSE is left alone, so it can live on the stack.
  if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  // Even when reporting failure, it leaves an empty string in a usable buffer.
  if (lpszError && nMaxError > 0) *lpszError = 0;
  return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID) {
  zurerer::ExceptionReportHook hook = ExceptionReportHookSlot();
  // Without an installed hook nothing is shown and 0 is returned.
  return hook ? hook(*this, nType, nMessageID) : 0;
}

BOOL CMemoryException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  return CopyExceptionMessage(u"Out of memory.", lpszError, nMaxError, pnHelpContext);
}

BOOL CResourceException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  return CopyExceptionMessage(u"A required resource was unavailable.", lpszError, nMaxError, pnHelpContext);
}

BOOL CNotSupportedException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  return CopyExceptionMessage(u"An unsupported operation was attempted.", lpszError, nMaxError, pnHelpContext);
}

void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowUserException() { throw new CUserException; }
