// A span of days as a double, with a validity status.
#pragma once

#include "platform/base/WinTypes.h"

// Whole and fractional days live in one double. The status is carried through arithmetic, but only
// equality checks it.
class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() = default;
  // Starts valid, like the default constructor.
  COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc) {}  // NOLINT: implicit like the framework's
  COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

  void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);
  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }

  double GetTotalDays() const { return m_span; }
  double GetTotalHours() const { return m_span * 24; }
  double GetTotalMinutes() const { return m_span * 24 * 60; }
  double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
  // Truncates toward zero: -1.5 days gives -1, which keeps the same sign as GetHours and the other
  // parts.
  LONG GetDays() const { return static_cast<LONG>(m_span); }
  LONG GetHours() const;
  LONG GetMinutes() const;
  LONG GetSeconds() const;

  COleDateTimeSpan operator+(const COleDateTimeSpan& s) const;
  COleDateTimeSpan operator-(const COleDateTimeSpan& s) const;
  COleDateTimeSpan operator-() const;
  // Equality needs matching status, while < and > compare values only. Two spans with the same
  // value but different status are therefore neither equal nor ordered.
  bool operator==(const COleDateTimeSpan& s) const { return m_status == s.m_status && m_span == s.m_span; }
  bool operator<(const COleDateTimeSpan& s) const { return m_span < s.m_span; }
  bool operator>(const COleDateTimeSpan& s) const { return m_span > s.m_span; }

  double m_span = 0;
  DateTimeSpanStatus m_status = valid;
};
