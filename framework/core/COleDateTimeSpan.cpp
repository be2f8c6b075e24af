/*
 * Builds spans from day, hour, minute and second counts and splits them back. Each part is taken
 * from the span rounded to whole seconds, so floating-point error cannot drop a second.
 */
#include "framework/core/COleDateTimeSpan.h"

#include <cmath>

namespace {

// The span in whole seconds, rounded to the nearest, so 0.1 days is exactly 2:24:00.
long long OleSpanSeconds(double span) { return std::llround(span * 86400.0); }

}  // namespace

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
  SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
  // The parts need not be in range: 0 days and 36 hours give 1.5.
  m_span = lDays + nHours / 24.0 + nMins / 1440.0 + nSecs / 86400.0;
  m_status = valid;
}

// The C++ remainder keeps the sign, so a span of -0.1 days gives -2 hours and -24 minutes.
LONG COleDateTimeSpan::GetHours() const { return static_cast<LONG>(OleSpanSeconds(m_span) / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return static_cast<LONG>(OleSpanSeconds(m_span) / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return static_cast<LONG>(OleSpanSeconds(m_span) % 60); }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& s) const {
  COleDateTimeSpan r(m_span + s.m_span);
  // When both operands are not valid, the left operand's status wins.
  if (m_status != valid || s.m_status != valid) r.m_status = m_status != valid ? m_status : s.m_status;
  return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& s) const { return *this + (-s); }

COleDateTimeSpan COleDateTimeSpan::operator-() const {
  COleDateTimeSpan r(-m_span);
  r.m_status = m_status;
  return r;
}
