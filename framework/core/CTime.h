// A point in time as seconds since 1970 (64-bit), broken down in local time.
#pragma once

#include "framework/core/CString.h"
#include "framework/core/CTimeSpan.h"

class CTime {
 public:
  CTime() = default;
  CTime(LONGLONG time) : m_time(time) {}  // NOLINT: implicit like the framework's
  // Local time; nDST < 0 lets the C library decide about daylight saving.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
  CTime(const SYSTEMTIME& st, int nDST = -1);

  static CTime GetCurrentTime();

  LONGLONG GetTime() const { return m_time; }
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday
  BOOL GetAsSystemTime(SYSTEMTIME& st) const;
  // strftime codes (%Y %m %d %H %M %S %A %B ...).
  CString Format(LPCWSTR pszFormat) const;

  CTimeSpan operator-(CTime t) const { return m_time - t.m_time; }
  CTime operator+(CTimeSpan s) const { return m_time + s.GetTimeSpan(); }
  CTime operator-(CTimeSpan s) const { return m_time - s.GetTimeSpan(); }
  CTime& operator+=(CTimeSpan s) { m_time += s.GetTimeSpan(); return *this; }
  CTime& operator-=(CTimeSpan s) { m_time -= s.GetTimeSpan(); return *this; }
  auto operator<=>(const CTime&) const = default;

 private:
  LONGLONG m_time = 0;
};
