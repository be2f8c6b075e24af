/*
 * Checks the geometry types against the platform rectangle rules and the OLE date type's parts,
 * arithmetic, invalid dates and clock source. It also checks local CTime values with their spans,
 * and the ms_rand generator's fixed sequence and value range.
 */
#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "tests/framework/core/CoreHeaders.h"

TEST(CRect, PlatformRules) {
  struct Case {
    CRect rect;
    BOOL empty;
  } cases[] = {
      {CRect(0, 0, 100, 0), TRUE},  // a drag 100 wide and 0 high is empty
      {CRect(0, 0, 0, 10), TRUE},
      {CRect(10, 10, 0, 0), TRUE},
      {CRect(0, 0, 1, 1), FALSE},
  };
  // The member IsRectEmpty and the free IsRectEmpty must agree. A rectangle is empty when its
  // width or height is zero or negative.
  for (const Case& c : cases) {
    EXPECT_EQ(c.empty, c.rect.IsRectEmpty());
    EXPECT_EQ(c.empty, IsRectEmpty(&c.rect));
  }
  CRect r(0, 0, 10, 10);
  EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
  // The right and bottom edges lie outside the rectangle, so x = 10 and y = 10 miss.
  EXPECT_FALSE(r.PtInRect(CPoint(10, 5)));
  EXPECT_FALSE(PtInRect(&r, POINT{5, 10}));
  CRect n(10, 20, 0, 5);
  n.NormalizeRect();
  EXPECT_EQ(CRect(0, 5, 10, 20), n);
  r.InflateRect(2, 3);
  EXPECT_EQ(CRect(-2, -3, 12, 13), r);
  r.DeflateRect(2, 3);
  r.OffsetRect(5, 5);
  EXPECT_EQ(CRect(5, 5, 15, 15), r);
  CRect both;
  // r is now (5,5)-(15,15), so its overlap with (10,0)-(20,8) is (10,5)-(15,8).
  EXPECT_TRUE(both.IntersectRect(r, CRect(10, 0, 20, 8)));
  EXPECT_EQ(CRect(10, 5, 15, 8), both);
  EXPECT_FALSE(both.IntersectRect(r, CRect(15, 0, 20, 20)));  // touching edges do not overlap
  // A failed intersection sets the result to all zeros.
  EXPECT_EQ(CRect(0, 0, 0, 0), both);
  EXPECT_TRUE(both.UnionRect(r, CRect(0, 0, 0, 0)));  // an empty rectangle adds nothing
  EXPECT_EQ(r, both);
  // A union with (0,0)-(1,1) stretches r back to the origin.
  EXPECT_EQ(CRect(0, 0, 15, 15), r | CRect(0, 0, 1, 1));
  EXPECT_EQ(CPoint(10, 10), r.CenterPoint());
  EXPECT_EQ(CSize(10, 10), r.Size());
  // TopLeft returns a reference, so assigning to it moves the corner and the width becomes 15.
  r.TopLeft() = CPoint(0, 0);
  EXPECT_EQ(15, r.Width());
  EXPECT_EQ(CSize(3, -4), CPoint(5, 1) - CPoint(2, 5));
  EXPECT_EQ(CPoint(7, 3), CPoint(5, 1) + CSize(2, 2));
}

TEST(COleDateTime, PartsArithmeticAndStatus) {
  COleDateTime d(2024, 2, 29, 13, 45, 30);
  ASSERT_EQ(COleDateTime::valid, d.GetStatus());
  // m_dt counts days from 30 December 1899, with the time of day as a fraction. 45351 is the day
  // number of 29 February 2024, and 13:45:30 adds 49530/86400.
  EXPECT_DOUBLE_EQ(45351.0 + (13 * 3600 + 45 * 60 + 30) / 86400.0, d.m_dt);
  EXPECT_EQ(2024, d.GetYear());
  EXPECT_EQ(2, d.GetMonth());
  EXPECT_EQ(29, d.GetDay());
  EXPECT_EQ(13, d.GetHour());
  EXPECT_EQ(45, d.GetMinute());
  EXPECT_EQ(30, d.GetSecond());
  EXPECT_EQ(5, d.GetDayOfWeek());  // a Thursday
  EXPECT_EQ(60, d.GetDayOfYear());
  COleDateTime later = d + COleDateTimeSpan(0, 0, 10, 0);
  EXPECT_EQ(55, later.GetMinute());
  EXPECT_EQ(u"2024-02-29 13:55:30", later.Format(u"%Y-%m-%d %H:%M:%S").str());
  EXPECT_TRUE(d < later);
  // Adding 0.5 before the cast rounds the floating-point span to the nearest whole second.
  EXPECT_EQ(600, static_cast<int>((later - d).GetTotalSeconds() + 0.5));
  COleDateTime before(1899, 12, 29, 6, 0, 0);
  // Before the epoch the day part is negative and the time fraction adds to its size. One day back
  // at six in the morning is therefore -1.25, not -0.75.
  EXPECT_DOUBLE_EQ(-1.25, before.m_dt);
  EXPECT_EQ(6, before.GetHour());
  EXPECT_TRUE(before < COleDateTime(1899, 12, 30, 0, 0, 0));

  COleDateTime bad(2023, 2, 29, 0, 0, 0);
  EXPECT_EQ(COleDateTime::invalid, bad.GetStatus());
  // The parts of an invalid date come back as -1.
  EXPECT_EQ(-1, bad.GetYear());
  EXPECT_EQ(u"Invalid DateTime", bad.Format(u"%Y").str());
  COleDateTime sameValue;
  sameValue.m_dt = bad.m_dt;
  EXPECT_FALSE(sameValue == bad);  // equal means same status and value
}

TEST(COleDateTime, NowComesFromTheProcessClock) {
  // The SYSTEMTIME fields are year, month, day of week, day, hour, minute, second and
  // milliseconds.
  zurerer::Clock::UseFakeClock(SYSTEMTIME{2025, 3, 0, 9, 8, 30, 15, 0});
  COleDateTime now = COleDateTime::GetCurrentTime();
  // The real clock is restored before the check, so a failure cannot leave the fake clock in
  // place.
  zurerer::Clock::UseRealClock();
  EXPECT_EQ(COleDateTime(2025, 3, 9, 8, 30, 15), now);
}

TEST(CTime, LocalPartsAndSpans) {
  CTime t(2023, 7, 14, 9, 8, 7);
  EXPECT_EQ(2023, t.GetYear());
  EXPECT_EQ(9, t.GetHour());
  EXPECT_EQ(7, t.GetSecond());
  CTime later = t + CTimeSpan(1, 2, 3, 4);
  CTimeSpan span = later - t;
  // One day, two hours, three minutes and four seconds is 86400 + 7200 + 180 + 4 = 93784 seconds.
  EXPECT_EQ(93784, span.GetTotalSeconds());
  EXPECT_EQ(2, span.GetHours());
  EXPECT_EQ(u"09:08:07", t.Format(u"%H:%M:%S").str());
}

TEST(MsRand, MatchesTheClassicSequence) {
  ms_srand(1);
  int first[5];
  for (int& v : first) v = ms_rand();
  EXPECT_EQ(41, first[0]);
  EXPECT_EQ(18467, first[1]);
  EXPECT_EQ(6334, first[2]);
  EXPECT_EQ(26500, first[3]);
  EXPECT_EQ(19169, first[4]);
  ms_srand(12345);
  // Over 1000 draws from a second seed, every value stays between 0 and MS_RAND_MAX.
  for (int i = 0; i < 1000; ++i) {
    int v = ms_rand();
    ASSERT_TRUE(v >= 0 && v <= MS_RAND_MAX);
  }
}
