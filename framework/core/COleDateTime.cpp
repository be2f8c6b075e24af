/*
 * Converts between calendar fields and DATE values (days since 30 December 1899, with the time of
 * day as the fraction). Setters validate the fields and turn them into a days-since-1970 count
 * shifted by the epoch. The getters, GetAsSystemTime and Format all go through OleBreakDown, which
 * rounds to whole seconds and fills a std::tm. Comparison and arithmetic first map a DATE to a
 * linear day count, because a negative DATE stores its time with the sign of the days, and then
 * map the result back.
 */
#include "framework/core/COleDateTime.h"

#include <cmath>
#include <ctime>
#include <string>

#include "platform/base/Clock.h"

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil algorithm).
long long OleDaysFromCivil(long long y, unsigned m, unsigned d) {
  // Treats January and February as months 13 and 14 of the previous year, so the leap day falls at
  // the end of the counted year and each 400-year era has 146097 days.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of OleDaysFromCivil: splits the day count into 400-year eras, then the year of the era,
// the day of the March-based year, and the month.
void OleCivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Negative (-25569): the OLE epoch lies that many days before 1970-01-01.
const long long kOleEpochDays = OleDaysFromCivil(1899, 12, 30);

// A DATE keeps the time of day as a positive fraction even before the epoch (-1.25 is
// 29 December 1899, 6:00). The linear form counts days forward everywhere, so it compares and adds.
double OleDateToLinear(double dt) {
  // Example -1.25: trunc gives -1, and the fraction 0.25 is added back to give -0.75. That lies
  // between -1 and 0, as 29 December 6:00 should.
  double days = std::trunc(dt);
  return days + std::fabs(dt - days);
}

// Example -0.75: floor gives -1 with fraction 0.25. A negative day keeps the fraction as a
// subtracted amount, which gives -1.25 again.
double OleLinearToDate(double x) {
  double days = std::floor(x);
  double frac = x - days;
  return days >= 0 ? days + frac : days - frac;
}

// Whole seconds since the epoch, rounded to the nearest second.
long long OleDateSeconds(double dt) { return std::llround(OleDateToLinear(dt) * 86400.0); }

bool OleBreakDown(double dt, std::tm& tm) {
  long long seconds = OleDateSeconds(dt);
  // Floors the division so the leftover seconds are never negative: -64800 seconds (from -1.25)
  // gives day -1 and 21600 seconds, i.e. 6:00.
  long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  long long secs = seconds - days * 86400;
  int y, m, d;
  OleCivilFromDays(days + kOleEpochDays, y, m, d);
  tm = std::tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_hour = static_cast<int>(secs / 3600);
  tm.tm_min = static_cast<int>(secs / 60 % 60);
  tm.tm_sec = static_cast<int>(secs % 60);
  // Adding the epoch offset gives days since 1970. A negative remainder is moved into 0..6 on the
  // next line.
  long long weekday = (days + kOleEpochDays + 4) % 7;  // 1970-01-01 was a Thursday
  tm.tm_wday = static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
  // Zero-based, counted from 1 January of the same year.
  tm.tm_yday = static_cast<int>(days + kOleEpochDays - OleDaysFromCivil(y, 1, 1));
  return true;
}

}  // namespace

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st) {
  SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime COleDateTime::GetCurrentTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return COleDateTime(now);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  static const int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
  // The year must lie in 100..9999, and February allows day 29 only in a leap year (2000 yes, 1900
  // no).
  bool ok = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
            nDay <= kDaysInMonth[nMonth >= 1 && nMonth <= 12 ? nMonth - 1 : 0] + (nMonth == 2 && leap) &&
            nHour >= 0 && nHour <= 23 && nMin >= 0 && nMin <= 59 && nSec >= 0 && nSec <= 59;
  if (!ok) {
    // An invalid date also zeroes the stored value.
    m_dt = 0;
    m_status = invalid;
    return 1;
  }
  long long days = OleDaysFromCivil(nYear, static_cast<unsigned>(nMonth), static_cast<unsigned>(nDay)) - kOleEpochDays;
  double time = (nHour * 3600 + nMin * 60 + nSec) / 86400.0;
  // Before the epoch the time is subtracted, matching the DATE layout: 29 December 1899 6:00 is
  // day -1 with time 0.25, stored as -1.25.
  m_dt = days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
  m_status = valid;
  return 0;
}

#define ZURERER_OLEDATE_PART(Name, expr)   \
  int COleDateTime::Name() const {         \
    std::tm tm;                            \
    if (m_status != valid) return -1;      \
    OleBreakDown(m_dt, tm);                \
    return expr;                           \
  }
// Each getter returns -1 for any status other than valid, null included.
ZURERER_OLEDATE_PART(GetYear, tm.tm_year + 1900)
ZURERER_OLEDATE_PART(GetMonth, tm.tm_mon + 1)
ZURERER_OLEDATE_PART(GetDay, tm.tm_mday)
ZURERER_OLEDATE_PART(GetHour, tm.tm_hour)
ZURERER_OLEDATE_PART(GetMinute, tm.tm_min)
ZURERER_OLEDATE_PART(GetSecond, tm.tm_sec)
ZURERER_OLEDATE_PART(GetDayOfWeek, tm.tm_wday + 1)
ZURERER_OLEDATE_PART(GetDayOfYear, tm.tm_yday + 1)
#undef ZURERER_OLEDATE_PART

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const {
  if (m_status != valid) return FALSE;
  std::tm tm;
  OleBreakDown(m_dt, tm);
  // wDayOfWeek takes tm_wday (0 = Sunday), and milliseconds are always 0 because OleBreakDown
  // rounds to whole seconds.
  st = SYSTEMTIME{static_cast<WORD>(tm.tm_year + 1900), static_cast<WORD>(tm.tm_mon + 1),
                  static_cast<WORD>(tm.tm_wday), static_cast<WORD>(tm.tm_mday), static_cast<WORD>(tm.tm_hour),
                  static_cast<WORD>(tm.tm_min), static_cast<WORD>(tm.tm_sec), 0};
  return TRUE;
}

CString COleDateTime::Format(LPCWSTR pszFormat) const {
  if (m_status == null) return CString();
  if (m_status != valid) return CString(u"Invalid DateTime");
  if (!pszFormat) return CString();
  std::tm tm;
  OleBreakDown(m_dt, tm);
  // The wide format is converted to UTF-8 for strftime. A result that does not fit the 512-byte
  // buffer makes strftime return 0, which gives an empty string.
  std::string format = CString(pszFormat).ToUtf8();
  char buffer[512];
  std::size_t n = std::strftime(buffer, sizeof buffer, format.c_str(), &tm);
  return CString(buffer, static_cast<int>(n));
}

bool COleDateTime::operator<(const COleDateTime& d) const {
  // Compares the linear forms and ignores status, unlike operator==.
  return OleDateToLinear(m_dt) < OleDateToLinear(d.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& s) const {
  // The result is built from a DATE and so starts valid. It becomes invalid when either operand is
  // not valid, a null operand included.
  COleDateTime r(OleLinearToDate(OleDateToLinear(m_dt) + s.m_span));
  if (m_status != valid || s.m_status != COleDateTimeSpan::valid) r.m_status = invalid;
  return r;
}

// Negating the span keeps its status, so validity carries through the addition.
COleDateTime COleDateTime::operator-(const COleDateTimeSpan& s) const { return *this + (-s); }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& d) const {
  COleDateTimeSpan r(OleDateToLinear(m_dt) - OleDateToLinear(d.m_dt));
  if (m_status != valid || d.m_status != valid) r.m_status = COleDateTimeSpan::invalid;
  return r;
}
