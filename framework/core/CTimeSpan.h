// A signed span of whole seconds.
#pragma once

#include "framework/core/CString.h"

class CTimeSpan {
 public:
  CTimeSpan() = default;
  CTimeSpan(LONGLONG seconds) : m_timeSpan(seconds) {}  // NOLINT: implicit like the framework's
  // The four parts fold into seconds, widened to LONGLONG first so large day counts do not
  // overflow int; (1, 2, 3, 4) gives ((24 + 2) * 60 + 3) * 60 + 4 = 93784.
  CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
      : m_timeSpan(((static_cast<LONGLONG>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs) {}

  LONGLONG GetDays() const { return m_timeSpan / 86400; }
  LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
  // The hours within the current day are total hours less whole days' hours, so 93784 s gives 26 -
  // 24 = 2; division truncates toward zero, so a negative span gives negative parts.
  LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
  LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
  LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
  LONGLONG GetTotalSeconds() const { return m_timeSpan; }
  LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
  LONGLONG GetTimeSpan() const { return m_timeSpan; }

  // The LONGLONG sum turns back into a CTimeSpan through the implicit constructor.
  CTimeSpan operator+(CTimeSpan s) const { return m_timeSpan + s.m_timeSpan; }
  CTimeSpan operator-(CTimeSpan s) const { return m_timeSpan - s.m_timeSpan; }
  CTimeSpan& operator+=(CTimeSpan s) { m_timeSpan += s.m_timeSpan; return *this; }
  CTimeSpan& operator-=(CTimeSpan s) { m_timeSpan -= s.m_timeSpan; return *this; }
  auto operator<=>(const CTimeSpan&) const = default;

 private:
  LONGLONG m_timeSpan = 0;
};
