/*
 * Wraps a date and time picker: the COleDateTime forms convert to and from a SYSTEMTIME and go
 * through the SYSTEMTIME forms, which send DTM_ messages to m_hWnd.
 */
#include "framework/ui/controls/CDateTimeCtrl.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(u"SysDateTimePick32", u"", dwStyle, rect, pParentWnd, nID);
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew) {
  SYSTEMTIME st{};
  // A value that is invalid or cannot become a SYSTEMTIME is refused before it reaches the
  // control.
  if (timeNew.GetStatus() != COleDateTime::valid || !timeNew.GetAsSystemTime(st)) return FALSE;
  return SetTime(&st);
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew) {
  // Always sends GDT_VALID, so this member never clears the control to having no date.
  return static_cast<BOOL>(
      ::SendMessageW(m_hWnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(pTimeNew)));
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const {
  SYSTEMTIME st{};
  // Any result but GDT_VALID marks the destination invalid rather than leaving its old value.
  if (GetTime(&st) != GDT_VALID) {
    timeDest.SetStatus(COleDateTime::invalid);
    return FALSE;
  }
  timeDest = COleDateTime(st);
  return TRUE;
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* pTimeDest) const {
  return static_cast<DWORD>(::SendMessageW(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}

BOOL CDateTimeCtrl::SetFormat(LPCWSTR pstrFormat) {
  return static_cast<BOOL>(::SendMessageW(m_hWnd, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(pstrFormat)));
}
