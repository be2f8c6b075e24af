// A date and time as days since 30 December 1899 (the fraction is the time of day), with a
// validity status. Equal means the same status and the same value.
#pragma once

#include "framework/core/COleDateTimeSpan.h"
#include "framework/core/CString.h"

using DATE = double;

class COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2, error = -1 };

  COleDateTime() = default;
  COleDateTime(DATE dtSrc) : m_dt(dtSrc) {}  // NOLINT: implicit like the framework's
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  COleDateTime(const SYSTEMTIME& st);

  // The local time now, from the process clock (a fake one in tests).
  static COleDateTime GetCurrentTime();

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  // Each setter returns 0 and makes the value valid, or returns 1 and marks it invalid.
  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
  int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

  // The parts of a valid value; -1 when the value is not valid.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday
  int GetDayOfYear() const;  // 1 = 1 January
  BOOL GetAsSystemTime(SYSTEMTIME& st) const;
  // strftime-like codes: %Y %m %d %H %M %S %y %I %p %A %a %B %b %j %%. An invalid value formats
  // as "Invalid DateTime", a null one as an empty string.
  CString Format(LPCWSTR pszFormat) const;

  operator DATE() const { return m_dt; }

  bool operator==(const COleDateTime& d) const { return m_status == d.m_status && m_dt == d.m_dt; }
  bool operator!=(const COleDateTime& d) const { return !(*this == d); }
  bool operator<(const COleDateTime& d) const;
  bool operator>(const COleDateTime& d) const { return d < *this; }
  bool operator<=(const COleDateTime& d) const { return !(d < *this); }
  bool operator>=(const COleDateTime& d) const { return !(*this < d); }
  COleDateTime operator+(const COleDateTimeSpan& s) const;
  COleDateTime operator-(const COleDateTimeSpan& s) const;
  COleDateTime& operator+=(const COleDateTimeSpan& s) { return *this = *this + s; }
  COleDateTime& operator-=(const COleDateTimeSpan& s) { return *this = *this - s; }
  COleDateTimeSpan operator-(const COleDateTime& d) const;

  DATE m_dt = 0;
  DateTimeStatus m_status = valid;
};
