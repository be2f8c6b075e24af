/*
 * Converts between the stored count of seconds and local calendar time through the C library.
 * Construction from calendar parts goes through mktime, and each getter or Format call breaks the
 * stored value down again. When that breakdown fails, the getters return -1, GetAsSystemTime
 * returns FALSE and Format returns an empty string.
 */
#include "framework/core/CTime.h"

#include <ctime>

#include "platform/base/Clock.h"

namespace {

bool CTimeLocal(LONGLONG t, std::tm& out) {
  std::time_t tt = static_cast<std::time_t>(t);
  // localtime_r fills the caller's tm instead of a shared static buffer.
  return localtime_r(&tt, &out) != nullptr;
}

}  // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  std::tm tm{};
  tm.tm_year = nYear - 1900;
  tm.tm_mon = nMonth - 1;
  tm.tm_mday = nDay;
  tm.tm_hour = nHour;
  tm.tm_min = nMin;
  tm.tm_sec = nSec;
  tm.tm_isdst = nDST;
  // mktime normalises out-of-range fields, so month 13 becomes January of the following year.
  std::time_t t = std::mktime(&tm);
  m_time = t == static_cast<std::time_t>(-1) ? -1 : static_cast<LONGLONG>(t);
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

CTime CTime::GetCurrentTime() { return CTime(zurerer::Clock::UnixTime()); }

#define ZURERER_CTIME_PART(Name, expr) \
  int CTime::Name() const {            \
    std::tm tm;                        \
    if (!CTimeLocal(m_time, tm)) return -1; \
    return expr;                       \
  }
ZURERER_CTIME_PART(GetYear, tm.tm_year + 1900)
ZURERER_CTIME_PART(GetMonth, tm.tm_mon + 1)
ZURERER_CTIME_PART(GetDay, tm.tm_mday)
ZURERER_CTIME_PART(GetHour, tm.tm_hour)
ZURERER_CTIME_PART(GetMinute, tm.tm_min)
ZURERER_CTIME_PART(GetSecond, tm.tm_sec)
ZURERER_CTIME_PART(GetDayOfWeek, tm.tm_wday + 1)
#undef ZURERER_CTIME_PART

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  std::tm tm;
  if (!CTimeLocal(m_time, tm)) return FALSE;
  // wDayOfWeek keeps tm_wday's 0 for Sunday, unlike GetDayOfWeek, which is 1-based; milliseconds
  // are set to 0.
  st = SYSTEMTIME{static_cast<WORD>(tm.tm_year + 1900), static_cast<WORD>(tm.tm_mon + 1),
                  static_cast<WORD>(tm.tm_wday), static_cast<WORD>(tm.tm_mday), static_cast<WORD>(tm.tm_hour),
                  static_cast<WORD>(tm.tm_min), static_cast<WORD>(tm.tm_sec), 0};
  return TRUE;
}

CString CTime::Format(LPCWSTR pszFormat) const {
  std::tm tm;
  if (!pszFormat || !CTimeLocal(m_time, tm)) return CString();
  // strftime takes a narrow format, so the pattern goes out as UTF-8 and the result is read back
  // as UTF-8. Output that does not fit in 512 bytes makes strftime return 0, which gives an empty
  // string.
  std::string format = CString(pszFormat).ToUtf8();
  char buffer[512];
  std::size_t n = std::strftime(buffer, sizeof buffer, format.c_str(), &tm);
  return CString(buffer, static_cast<int>(n));
}
