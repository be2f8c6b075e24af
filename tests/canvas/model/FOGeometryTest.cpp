/*
 * Pins down the free geometry helpers: rounding, line angles, point-in-rect tests, union and
 * intersection of rectangles, line intersection, the perpendicular foot, mirroring, splitting text
 * into lines and the random key. Each test is a table of inputs traced to their expected integer
 * results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "canvas/shapes/FOGeometry.h"
#include "framework/core/CollectionClasses.h"

TEST(FOGeometry, RoundHalvesAwayFromZeroAndSaturates) {
  const struct {
    double in;
    int out;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-0.5, -1}, {0.49, 0}, {1e300, INT_MAX}, {-1e300, INT_MIN},
               {std::numeric_limits<double>::infinity(), INT_MAX}, {std::nan(""), 0}};
  // Halves go away from zero, values beyond the int range clamp to INT_MAX or INT_MIN, infinity
  // gives INT_MAX and NaN gives 0.
  for (const auto& c : cases) EXPECT_EQ(FORound(c.in), c.out) << c.in;
}

TEST(FOGeometry, LineAngleInTenthsWithYDown) {
  const struct {
    int x1, y1, x2, y2, angle;
  } cases[] = {{0, 0, 10, 0, 0},    {0, 0, 0, 10, 900},   {0, 0, 0, -10, -900}, {0, 0, 0, 0, 900},
               {0, 0, -10, 0, 1800}, {0, 0, 10, 10, 450},  {0, 0, -10, -10, 2250}, {0, 0, 10, -10, -450},
               {0, 0, -10, 10, 1350}};
  // Angles are tenths of a degree with y growing downward, so (0, 10) is 900 and (0, -10) is -900.
  // The results run from -900 to 2250 rather than staying within 0 to 3600, and a zero-length line
  // reports 900.
  for (const auto& c : cases) EXPECT_EQ(FOGetLineAngle(c.x1, c.y1, c.x2, c.y2), c.angle) << c.x2 << "," << c.y2;
}

TEST(FOGeometry, PtInRectIncludesEveryEdgeOfTheNormalisedRect) {
  const RECT inverted{10, 10, 0, 0};
  // The inverted rect is normalised first, and both of its corners, (10, 10) and (0, 0), count as
  // inside.
  EXPECT_TRUE(FOPtInRect(10, 10, inverted));
  EXPECT_TRUE(FOPtInRect(0, 0, inverted));
  EXPECT_FALSE(FOPtInRect(11, 5, inverted));
}

TEST(FOGeometry, UnionTreatsZeroAndPointRectsAsEmpty) {
  const struct {
    RECT a, b, out;
  } cases[] = {
      {{0, 0, 0, 0}, {5, 5, 8, 9}, {5, 5, 8, 9}},
      {{5, 5, 8, 9}, {3, 3, 3, 3}, {5, 5, 8, 9}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {{8, 9, 5, 5}, {1, 2, 3, 4}, {1, 2, 8, 9}},
      {{5, 5, 5, 20}, {0, 0, 1, 1}, {0, 0, 5, 20}},
  };
  for (const auto& c : cases) {
    // A zero rect and a point rect are skipped and an inverted rect is normalised, yet a rect of
    // zero width and height 15 still counts: {5,5,5,20} with {0,0,1,1} gives {0,0,5,20}.
    const CRect r = FOUnionRect(c.a, c.b);
    EXPECT_EQ(r, CRect(c.out));
  }
}

TEST(FOGeometry, RectIntersectByCornersOrCrossingEdges) {
  EXPECT_TRUE(FORectIntersect({0, 0, 10, 10}, {2, 2, 5, 5}));     // inside
  EXPECT_TRUE(FORectIntersect({0, 4, 10, 6}, {4, 0, 6, 10}));     // a cross, no corner inside
  EXPECT_FALSE(FORectIntersect({0, 0, 10, 10}, {20, 20, 30, 30}));
}

TEST(FOGeometry, IntersectionTruncatesAfterAddingAHalf) {
  // A half is added to each coordinate, which is then truncated toward zero, unlike FORound: -1.5
  // + 0.5 = -1 and -0.5 + 0.5 = 0 give (-1, 0), not (-2, -1).
  const CPoint p = FOLineIntersection({0, 0}, {3, 1}, {0, 1}, {3, 0});  // crossing at (1.5, 0.5)
  EXPECT_EQ(p, CPoint(2, 1));
  const CPoint q = FOLineIntersection({0, 0}, {-3, -1}, {0, -1}, {-3, 0});  // (-1.5, -0.5)
  EXPECT_EQ(q, CPoint(-1, 0));
}

TEST(FOGeometry, PerpendicularFoot) {
  EXPECT_EQ(FOPerpendicularFoot({5, 7}, {0, 0}, {10, 0}), CPoint(5, 0));
  // When both points of the line coincide, the foot is that point.
  EXPECT_EQ(FOPerpendicularFoot({5, 7}, {2, 2}, {2, 2}), CPoint(2, 2));
}

TEST(FOGeometry, MirrorPointInAxisDiagonalAndSlantedLines) {
  const struct {
    POINT p, a, b, out;
  } cases[] = {
      {{3, 4}, {10, 0}, {10, 5}, {17, 4}},   // vertical line
      {{3, 4}, {0, 10}, {5, 10}, {3, 16}},   // horizontal line
      {{3, 0}, {0, 0}, {5, 5}, {0, 3}},      // +45 degrees
      {{3, 0}, {0, 0}, {5, -5}, {0, -3}},    // -45 degrees
      {{10, 0}, {0, 0}, {10, -5}, {6, -8}},  // slanted: turned by twice the angle about a
  };
  for (const auto& c : cases) {
    POINT p = c.p;
    // For the slanted line the direction is (2, -1); projecting (10, 0) onto it gives (8, -4), and
    // reflecting through that foot gives 2*(8, -4) - (10, 0) = (6, -8).
    FOMirrorPoint(p, c.a, c.b);
    EXPECT_EQ(p.x, c.out.x);
    EXPECT_EQ(p.y, c.out.y);
  }
}

TEST(FOGeometry, SplitLinesAtEveryKindOfBreak) {
  const struct {
    const char16_t* text;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"", {}},
      {u"one", {u"one"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\n\rb", {u"a", u"", u"b"}},
      {u"a\rb\n", {u"a", u"b", u""}},
      {u" x \r\n\r\n", {u" x ", u"", u""}},
  };
  // "\r\n" counts as one break, but "\n\r" counts as two with an empty line between them; a
  // trailing break adds an empty last line, and an empty string adds nothing.
  for (const auto& c : cases) {
    CStringArray lines;
    // The array is filled in advance to show that FOSplitLines appends and returns only the number
    // of lines it added.
    lines.Add(u"kept");
    EXPECT_EQ(FOSplitLines(CString(c.text), lines), static_cast<int>(c.lines.size()));
    ASSERT_EQ(lines.GetSize(), static_cast<INT_PTR>(c.lines.size() + 1));
    EXPECT_EQ(lines[0], CString(u"kept"));
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(lines[static_cast<INT_PTR>(i + 1)], CString(c.lines[i]));
  }
}

TEST(FOGeometry, RandomKeyIsASignedDecimal) {
  const CString key = FOMakeRandomKey();
  ASSERT_FALSE(key.IsEmpty());
  // Only a leading minus is allowed; every other character must be a decimal digit.
  for (int i = 0; i < key.GetLength(); ++i) EXPECT_TRUE(key[i] == u'-' ? i == 0 : (key[i] >= u'0' && key[i] <= u'9'));
}
