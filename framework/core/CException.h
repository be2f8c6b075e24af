// The framework's exceptions. They are thrown as pointers made with new and caught as
// `catch (CException* e) { ...; e->Delete(); }`.
#pragma once

#include "framework/core/CObject.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)

 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

  // Frees the exception when it was made with new (the normal case).
  void Delete();
  // The text for the user, copied with the terminator into at most nMaxError units.
  virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
  // Shows the error through the report hook (the window framework installs a message box);
  // without one it does nothing and returns 0.
  virtual int ReportError(UINT nType = 0, UINT nMessageID = 0);

  BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)

 public:
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

class CResourceException : public CException {
  DECLARE_DYNAMIC(CResourceException)

 public:
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

class CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)

 public:
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
};

namespace zurerer {
// Shows an exception to the user. The window framework installs its message box here.
using ExceptionReportHook = int (*)(const CException& e, UINT nType, UINT nMessageID);
void SetExceptionReportHook(ExceptionReportHook hook);
}  // namespace zurerer

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowUserException();
