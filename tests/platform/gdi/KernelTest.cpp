// The kernels against plain transcriptions of docs/gdi-rules.md, on seeded pseudo-random inputs:
// each reference below is written from the rule text, not from the kernel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/IntMath.h"
#include "platform/base/RectFunctions.h"
#include "platform/gdi/DibFormat.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SpanKernels.h"

namespace zurerer::gdi::test {
namespace {

// A fixed linear congruential sequence, so every run sees the same inputs.
class Seeded {
 public:
  explicit Seeded(std::uint32_t seed) : state_(seed) {}
  std::uint32_t Next() {
    // One multiply-add step of the linear congruential generator; unsigned arithmetic wraps modulo
    // 2^32, which is part of the sequence.
    state_ = state_ * 1664525u + 1013904223u;
    // The high half is folded into the low half before returning, because the low bits of a
    // modulo-2^32 congruential state cycle with very short periods on their own.
    return state_ ^ (state_ >> 16);
  }
  // Needs hi > lo, and hi == lo divides by zero. For example, In(1, 70) is 1 + Next() % 69, which
  // gives 1 to 69.
  int In(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo)); }  // [lo, hi)

 private:
  std::uint32_t state_;
};

// Rounds v / 255 to nearest. 127 gives 254 / 255 = 0 and 128 gives 1. No tie is possible because
// 255 is odd. The largest product 65025 gives 255.
std::uint32_t RoundedDiv255(std::uint32_t v) { return (v + 127) / 255; }

TEST(Kernels, EightBitDivisionIsExactForEveryProductOfTwoBytes) {
  // Covers every value from 0 to 255 * 255 inclusive, so the kernel's division shortcut is checked
  // exhaustively rather than by sampling.
  for (std::uint32_t v = 0; v <= 255 * 255; ++v) ASSERT_EQ(DivUn8(v), RoundedDiv255(v)) << v;
}

TEST(Kernels, BlendSpanFollowsTheBlendRules) {
  Seeded random(7);
  for (int round = 0; round < 64; ++round) {
    // Rounds 0 and 1 force the extreme alphas 0 and 255. Later rounds keep only the low byte of a
    // random value, through the cast.
    const std::uint8_t alpha = static_cast<std::uint8_t>(round < 2 ? round * 255 : random.Next());
    const int n = random.In(1, 70);  // odd and even lengths, short and long
    std::vector<std::uint32_t> src(static_cast<std::size_t>(n)), dst(src.size());
    for (int i = 0; i < n; ++i) {
      src[i] = random.Next();
      dst[i] = random.Next();
    }
    for (bool perPixel : {false, true}) {
      SCOPED_TRACE(testing::Message() << "alpha " << int{alpha} << (perPixel ? " per pixel" : " constant"));
      std::vector<std::uint32_t> got = dst;
      BlendSpan(got.data(), src.data(), n, alpha, perPixel);
      for (int i = 0; i < n; ++i) {
        std::uint32_t s = src[i], d = dst[i], want = 0;
        if (!perPixel) {
          // d = (s*a + d*(255-a) + 127) / 255 per colour channel; the top byte stays.
          want = d & 0xFF000000u;
          for (int shift : {0, 8, 16}) {
            std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
            want |= RoundedDiv255(sc * alpha + dc * (255 - alpha)) << shift;
          }
        } else {
          // d = s*a/255 + d*(255 - A*a/255)/255, each step rounded, alpha channel included.
          std::uint32_t sa = RoundedDiv255((s >> 24) * alpha);
          for (int shift : {0, 8, 16, 24}) {
            std::uint32_t v = RoundedDiv255(((s >> shift) & 0xFF) * alpha) + RoundedDiv255(((d >> shift) & 0xFF) * (255 - sa));
            // The clamp is needed because the channels need not be premultiplied. With alpha 255,
            // source alpha 0, source channel 255 and destination 10, the sum is 255 + 10 = 265,
            // which saturates to 255.
            want |= (v > 255 ? 255 : v) << shift;
          }
        }
        ASSERT_EQ(got[i], want) << "pixel " << i;
      }
    }
  }
}

// Bit i of the code is the result for the operand bits that make up i.
std::uint32_t BitwiseOp(unsigned code, int operands, const std::uint32_t* values) {
  std::uint32_t out = 0;
  for (int bit = 0; bit < 32; ++bit) {
    unsigned index = 0;
    // The first operand becomes the most significant bit of the index. With two operands, pen bit
    // 1 and destination bit 0 give index 2, so the result bit is bit 2 of the code.
    for (int k = 0; k < operands; ++k) index = index << 1 | ((values[k] >> bit) & 1);
    out |= ((code >> index) & 1u) << bit;
  }
  return out;
}

TEST(Kernels, RasterOperationsAreTheirTruthTables) {
  Seeded random(11);
  for (int rop2 = 1; rop2 <= 16; ++rop2)
    for (int i = 0; i < 32; ++i) {
      std::uint32_t v[2] = {random.Next(), random.Next()};  // pen, destination
      // rop2 codes run from 1 to 16 and use truth table rop2 - 1. Code 13 uses table 12, binary
      // 1100, which is set exactly at indices 2 and 3, where the pen bit is 1. So the result
      // copies the pen.
      ASSERT_EQ(Rop2(rop2, v[0], v[1]), BitwiseOp(static_cast<unsigned>(rop2 - 1), 2, v)) << rop2;
    }
  for (int rop3 = 0; rop3 < 256; ++rop3)
    for (int i = 0; i < 8; ++i) {
      std::uint32_t v[3] = {random.Next(), random.Next(), random.Next()};  // pattern, source, destination
      // The operand order is pattern, source, destination, with pattern most significant. Table
      // 0xCC is set at indices 2, 3, 6 and 7, exactly where the source bit is 1, so it copies the
      // source.
      ASSERT_EQ(Rop3(static_cast<std::uint8_t>(rop3), v[0], v[1], v[2]), BitwiseOp(static_cast<unsigned>(rop3), 3, v))
          << rop3;
    }
}

// The pattern cell of device pixel (x, y): the pattern repeats from the brush origin.
int Cell(int v, int origin, int size) { return ((v - origin) % size + size) % size; }

TEST(Kernels, SpansPaintTheirInkWithTheOperationAndThePatternFromItsOrigin) {
  Seeded random(13);
  constexpr int kWidth = 40, kRows = 3;
  std::uint32_t pattern[8 * 8];
  std::uint8_t skip[8 * 8];
  // The pattern is an 8 x 8 tile of random colours. Each skip cell is 0 or 1, so about half the
  // cells are marked as left alone.
  for (int i = 0; i < 64; ++i) {
    pattern[i] = random.Next();
    skip[i] = static_cast<std::uint8_t>(random.Next() & 1);
  }
  for (int round = 0; round < 200; ++round) {
    SpanInk ink;
    // The first 16 rounds cover every rop2 code once. Later rounds pick at random from 1 to 16.
    ink.rop2 = round < 16 ? round + 1 : random.In(1, 17);
    ink.color = random.Next();
    // round % 3 chooses solid ink when 0, a pattern without a skip mask when 1, and a pattern with
    // the skip mask when 2.
    const bool patterned = round % 3 != 0;
    if (patterned) {
      ink.pattern = pattern;
      ink.skip = round % 3 == 2 ? skip : nullptr;
      ink.patternWidth = ink.patternHeight = 8;
      // Origins far from the canvas on both signs exercise the negative-remainder wrap in Cell.
      // For y = 1 and origin -1000, 1001 % 8 = 1, so row 1 of the pattern applies.
      ink.originX = random.In(-1000, 1000);
      ink.originY = random.In(-1000, 1000);
    }
    std::vector<std::uint32_t> before(kWidth * kRows), src(kWidth);
    for (auto& p : before) p = random.Next();
    for (auto& p : src) p = random.Next();
    // x1 is drawn from [x0, kWidth], so a span may be empty (x1 == x0) or may reach the last
    // column.
    const int y = random.In(0, kRows), x0 = random.In(0, kWidth), x1 = random.In(x0, kWidth + 1);
    const std::uint8_t rop3 = static_cast<std::uint8_t>(random.Next());
    SCOPED_TRACE(testing::Message() << "round " << round << " rop2 " << ink.rop2 << " rop3 " << int{rop3});

    // Each kernel gets its own copy of the same starting pixels, so both are compared against the
    // same before state.
    std::vector<std::uint32_t> filled = before, combined = before;
    PixelTarget target{filled.data(), kWidth, kWidth, kRows};
    FillSpan(target, y, x0, x1, ink);
    PixelTarget target3{combined.data(), kWidth, kWidth, kRows};
    // The source pointer is offset by x0, so the kernel reads the source from the span's first
    // pixel. The reference therefore pairs destination pixel x with src[x].
    Rop3Span(target3, y, x0, x1, src.data() + x0, ink, rop3);

    for (int row = 0; row < kRows; ++row)
      for (int x = 0; x < kWidth; ++x) {
        std::size_t at = static_cast<std::size_t>(row) * kWidth + x;
        std::uint32_t want2 = before[at], want3 = before[at];
        // Only pixels on row y in [x0, x1) may change. Every other pixel, on all three rows, must
        // equal its before value.
        if (row == y && x >= x0 && x < x1) {
          int cell = patterned ? Cell(y, ink.originY, 8) * 8 + Cell(x, ink.originX, 8) : 0;
          // A skipped cell leaves the pixel untouched for both kernels. Skipping applies only to
          // patterned ink that has a mask.
          bool left = patterned && ink.skip && ink.skip[cell];
          // The pen operand is the pattern cell or the solid colour. Rop3Span uses the same value
          // as its pattern operand.
          std::uint32_t pen = patterned ? pattern[cell] : ink.color;
          std::uint32_t v2[2] = {pen, before[at]};
          if (!left) want2 = BitwiseOp(static_cast<unsigned>(ink.rop2 - 1), 2, v2);
          std::uint32_t v3[3] = {pen, src[static_cast<std::size_t>(x)], before[at]};
          if (!left) want3 = BitwiseOp(rop3, 3, v3);
        }
        ASSERT_EQ(filled[at], want2) << "FillSpan at " << x << "," << row;
        ASSERT_EQ(combined[at], want3) << "Rop3Span at " << x << "," << row;
      }
  }
}

TEST(Kernels, EllipseRowsHoldThePixelsWhoseCentresLieInside) {
  Seeded random(17);
  for (int round = 0; round < 300; ++round) {
    const int l = random.In(-20, 20), t = random.In(-20, 20);
    // Box sides run from 1 to 39 and start anywhere in -20 to 19, so boxes straddle zero.
    const int r = l + random.In(1, 40), b = t + random.In(1, 40);
    const long long w = r - l, h = b - t;
    // Rows t - 1 and b lie outside the box. There |dy| = h + 1 makes the left side exceed W^2 H^2
    // for every x, so those rows check the empty case.
    for (int y = t - 1; y <= b; ++y) {
      // Pixel (x, y) is inside when (2x+1-l-r)^2 H^2 + (2y+1-t-b)^2 W^2 <= W^2 H^2.
      int want0 = 0, want1 = 0;
      bool any = false;
      for (int x = l - 1; x <= r; ++x) {
        // Doubled coordinates keep the centre test in integers. Pixel centre x + 0.5 minus box
        // centre (l + r) / 2, times 2, is 2x + 1 - l - r. The long long type keeps the
        // fourth-degree products exact.
        long long dx = 2LL * x + 1 - l - r, dy = 2LL * y + 1 - t - b;
        if (dx * dx * h * h + dy * dy * w * w > w * w * h * h) continue;
        if (!any) want0 = x;
        // want0 is the first inside column and want1 is one past the last, so the expected row
        // span is half-open.
        want1 = x + 1;
        any = true;
      }
      int x0 = 0, x1 = 0;
      EllipseRowSpan(l, t, r, b, y, &x0, &x1);
      SCOPED_TRACE(testing::Message() << "box " << l << "," << t << "," << r << "," << b << " row " << y);
      if (!any) {
        // For an empty row only x0 >= x1 is required. The exact values returned do not matter.
        EXPECT_GE(x0, x1);
      } else {
        EXPECT_EQ(x0, want0);
        EXPECT_EQ(x1, want1);
      }
    }
  }
}

TEST(Kernels, LinesStepTheMinorAxisByTheWrittenFormulaAndLeaveOutTheLastPixel) {
  Seeded random(19);
  // The clip box is far larger than any endpoint, so clipping never removes a point.
  const RECT everywhere{-1000, -1000, 1000, 1000};
  for (int round = 0; round < 400; ++round) {
    const int x0 = random.In(-50, 50), y0 = random.In(-50, 50), x1 = random.In(-50, 50), y1 = random.In(-50, 50);
    // Along the major axis from the first point; the minor coordinate at step t is
    // start + s * floor((2 t |dminor| + |dmajor| - 1) / (2 |dmajor|)).
    std::vector<POINT> want;
    const long long dx = x1 - x0, dy = y1 - y0, ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    // On a tie (|dx| == |dy|) x is the major axis.
    const bool xMajor = ax >= ay;
    const long long major = xMajor ? ax : ay, minor = xMajor ? ay : ax;
    // t stops at major - 1, so (x1, y1) is never emitted, and a zero-length line emits nothing.
    for (long long t = 0; t < major; ++t) {
      // For (0,0) to (4,2): major 4, minor 2. t = 0..3 gives (3, 7, 11, 15) / 8 = 0, 0, 1, 1, so
      // the points are (0,0), (1,0), (2,1), (3,1). At t = 1 the exact value is a tie at 0.5, and
      // it rounds down, so the step comes late.
      long long m = (2 * t * minor + major - 1) / (2 * major);
      long long along = (xMajor ? (dx < 0 ? -t : t) : (dy < 0 ? -t : t));
      long long across = (xMajor ? (dy < 0 ? -m : m) : (dx < 0 ? -m : m));
      want.push_back(xMajor ? POINT{static_cast<LONG>(x0 + along), static_cast<LONG>(y0 + across)}
                            : POINT{static_cast<LONG>(x0 + across), static_cast<LONG>(y0 + along)});
    }
    std::vector<POINT> got;
    long long expectedStep = 0;
    WalkLine(x0, y0, x1, y1, everywhere, [&](int x, int y, long long step) {
      // The callback's step argument must count 0, 1, 2 and so on, with no gap.
      EXPECT_EQ(step, expectedStep++);
      got.push_back(POINT{x, y});
    });
    ASSERT_EQ(got.size(), want.size()) << x0 << "," << y0 << " - " << x1 << "," << y1;
    for (std::size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].x, want[i].x) << "step " << i << " of " << x0 << "," << y0 << " - " << x1 << "," << y1;
      ASSERT_EQ(got[i].y, want[i].y) << "step " << i << " of " << x0 << "," << y0 << " - " << x1 << "," << y1;
    }
  }
}

// Whether pixel (x, y) is filled: the point (x, y) inside the polygon of the vertices as given,
// a point on a left edge inside and on a right edge outside, edges holding their top row.
bool PolygonHolds(const std::vector<POINT>& poly, bool winding, int x, int y) {
  int crossings = 0, wind = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    POINT a = poly[i], b = poly[(i + 1) % poly.size()];
    // Horizontal edges are skipped because they never cross a row.
    if (a.y == b.y) continue;
    int dir = a.y < b.y ? 1 : -1;
    if (a.y > b.y) std::swap(a, b);
    // The span [a.y, b.y) is half-open. A vertex shared by a rising edge and a falling edge is
    // therefore counted by exactly one of them on its row.
    if (y < a.y || y >= b.y) continue;
    // The edge's crossing cx with row y lies at or left of x:
    // a.x + (y - a.y) (b.x - a.x) / (b.y - a.y) <= x, with b.y > a.y.
    long long lhs = static_cast<long long>(a.x) * (b.y - a.y) + static_cast<long long>(y - a.y) * (b.x - a.x);
    // The division is cross-multiplied away. b.y - a.y is positive after the swap, so the
    // inequality keeps its direction. A crossing exactly at x counts, which puts points on a left
    // edge inside.
    if (lhs <= static_cast<long long>(x) * (b.y - a.y)) {
      ++crossings;
      wind += dir;
    }
  }
  // Winding mode fills where the signed count is nonzero. Alternate mode fills where the number of
  // crossings is odd.
  return winding ? wind != 0 : (crossings & 1) != 0;
}

TEST(Kernels, PolygonScanFillsThePixelsWhoseCentresLieInside) {
  Seeded random(23);
  for (int round = 0; round < 200; ++round) {
    // Three to eight vertices in [0, 30). The polygons may self-intersect or collapse, which is
    // where the two fill modes differ.
    std::vector<POINT> poly(static_cast<std::size_t>(random.In(3, 9)));
    for (POINT& p : poly) p = POINT{random.In(0, 30), random.In(0, 30)};
    for (bool winding : {false, true}) {
      std::vector<std::vector<FixedPoint>> polys(1);
      for (POINT p : poly) polys[0].push_back(PixelCentre(p.x, p.y));
      std::vector<std::vector<bool>> got(32, std::vector<bool>(32, false));
      ScanPolygons(polys, winding, -1, 31, [&](int y, const std::vector<int>& spans) {
        // The spans vector holds [start, end) pairs, which are consumed two at a time.
        for (std::size_t k = 0; k + 1 < spans.size(); k += 2)
          for (int x = spans[k]; x < spans[k + 1]; ++x) got[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
      });
      // Only rows and columns 0 to 30 are compared with the reference.
      for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 31; ++x)
          ASSERT_EQ(got[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], PolygonHolds(poly, winding, x, y))
              << "round " << round << (winding ? " winding" : " alternate") << " pixel " << x << "," << y;
    }
  }
}

Region RandomRegion(Seeded& random, int rects) {
  Region r;
  for (int i = 0; i < rects; ++i) {
    int x = random.In(-20, 60), y = random.In(-20, 60);
    // The region is built only through Combine with RGN_OR. With rects = 0 it stays an empty
    // region.
    r = Region::Combine(r, Region::FromRect(x, y, x + random.In(1, 25), y + random.In(1, 25)), RGN_OR);
  }
  return r;
}

TEST(Kernels, UnitingInPlaceGivesTheSameBandsAsCombining) {
  Seeded random(29);
  for (int round = 0; round < 300; ++round) {
    // Counts start at 0, so empty a, empty b and both empty are all covered.
    Region a = RandomRegion(random, random.In(0, 12)), b = RandomRegion(random, random.In(0, 4));
    Region united = a;
    united.Unite(b);
    // The test compares band lists, not just covered pixels. Unite must produce the same band
    // layout that Combine produces.
    ASSERT_EQ(united.Bands(), Region::Combine(a, b, RGN_OR).Bands()) << "round " << round;
  }
}

TEST(Kernels, IntegerHelpersRoundAsNamedAndSaturate) {
  struct Case {
    long long num, den, floor, ceil, nearest;
  } cases[] = {
      {7, 2, 3, 4, 4},     {-7, 2, -4, -3, -4}, {7, -2, -4, -3, -4}, {-7, -2, 3, 4, 4}, {6, 3, 2, 2, 2},
      {-6, 3, -2, -2, -2}, {0, 5, 0, 0, 0},     {5, 3, 1, 2, 2},     {4, 3, 1, 2, 1},   {-4, 3, -2, -1, -1},
  };
  // Negative numerators and denominators in every sign pairing. -7/2 is -3.5, giving floor -4,
  // ceil -3 and nearest -4, so RoundDiv breaks a half tie away from zero. 4/3 and -4/3 round
  // toward zero.
  for (const Case& c : cases) {
    EXPECT_EQ(FloorDiv(c.num, c.den), c.floor) << c.num << "/" << c.den;
    EXPECT_EQ(CeilDiv(c.num, c.den), c.ceil) << c.num << "/" << c.den;
    EXPECT_EQ(RoundDiv(c.num, c.den), c.nearest) << c.num << "/" << c.den;
  }
  // SaturateLong clamps to the 32-bit signed range instead of wrapping.
  EXPECT_EQ(SaturateLong(1LL << 40), 2147483647);
  EXPECT_EQ(SaturateLong(-(1LL << 40)), -2147483647 - 1);
  EXPECT_EQ(SaturateLong(-5), -5);
  // The same clamp from 128 bits, with 2^80 pinned to the largest long long.
  EXPECT_EQ(Saturate<long long>(static_cast<__int128>(1) << 80), 9223372036854775807LL);
}

TEST(Kernels, LittleEndianFieldsReadAndWriteTheirBytes) {
  const std::uint8_t bytes[] = {0x01, 0x82, 0x03, 0xF4};
  // The first byte is least significant, so 0x01 then 0x82 reads as 0x8201.
  EXPECT_EQ(ReadLe16(bytes), 0x8201u);
  EXPECT_EQ(ReadLe32(bytes), 0xF4038201u);
  // Reading at offset 1 takes 0x82 and 0x03, giving 0x0382, which is positive. 0xF4 as the top
  // byte in the next line makes the signed 32-bit value negative.
  EXPECT_EQ(ReadLeS16(bytes + 1), static_cast<std::int16_t>(0x0382));
  EXPECT_EQ(ReadLeS32(bytes), static_cast<std::int32_t>(0xF4038201u));
  std::vector<std::uint8_t> out;
  AppendLe16(out, 0xBEEF);
  AppendLe32(out, 0x01020304);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0xEF, 0xBE, 0x04, 0x03, 0x02, 0x01}));
  // The 0xAA bytes act as guards. The last one must survive, showing the two writes touch only
  // their own six bytes.
  std::uint8_t written[7] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  WriteLe16(written, 0xBEEF);
  WriteLe32(written + 2, 0x01020304);
  EXPECT_EQ(std::vector<std::uint8_t>(written, written + 7),
            (std::vector<std::uint8_t>{0xEF, 0xBE, 0x04, 0x03, 0x02, 0x01, 0xAA}));
}

TEST(Kernels, RectanglesNormaliseEdgeByEdge) {
  const struct {
    RECT in, out;
  } cases[] = {
      {{1, 2, 3, 4}, {1, 2, 3, 4}},
      {{3, 2, 1, 4}, {1, 2, 3, 4}},
      {{1, 4, 3, 2}, {1, 2, 3, 4}},
      {{3, 4, 1, 2}, {1, 2, 3, 4}},
      {{-2147483647 - 1, 5, 2147483647, -5}, {-2147483647 - 1, -5, 2147483647, 5}},
  };
  for (const auto& c : cases) {
    // Each axis is ordered on its own. The last case puts 32-bit extremes on x so that both edges
    // must come back exactly.
    const RECT n = NormalizedRect(c.in);
    EXPECT_EQ((std::vector<LONG>{n.left, n.top, n.right, n.bottom}),
              (std::vector<LONG>{c.out.left, c.out.top, c.out.right, c.out.bottom}))
        << c.in.left << "," << c.in.top << "," << c.in.right << "," << c.in.bottom;
  }
}

TEST(Kernels, DibRowsPadToWordsAndHoldPixelsAtEveryDepth) {
  EXPECT_EQ(DibRowBytes(1, 1), 4u);
  EXPECT_EQ(DibRowBytes(32, 1), 4u);
  // Width times bits is rounded up to a multiple of 32 bits. 33 bits become 64, which is 8 bytes.
  // 3 x 24 = 72 bits become 96, which is 12 bytes, and 4 x 24 = 96 needs no padding.
  EXPECT_EQ(DibRowBytes(33, 1), 8u);
  EXPECT_EQ(DibRowBytes(3, 24), 12u);
  EXPECT_EQ(DibRowBytes(4, 24), 12u);
  // 0xFFFFFFFF x 32 bits is 2^37 - 32 bits, or 0x3FFFFFFFC bytes, which needs more than 32 bits of
  // result.
  EXPECT_EQ(DibRowBytes(0xFFFFFFFFu, 32), 0x3FFFFFFFCu);  // no overflow at the largest width
  // 5 pixels at 4 bits is 20 bits, which pads to 32 bits, or 4 bytes.
  EXPECT_EQ(DibStride(5, 4), 4);
  // Device bitmap rows pad to 16 bits only.
  EXPECT_EQ(DeviceBitmapRowBytes(1, 1), 2u);
  // Rows pad to 16 bits. 17 bits become 32 (4 bytes) and 72 bits become 80 (10 bytes).
  EXPECT_EQ(DeviceBitmapRowBytes(17, 1), 4u);
  EXPECT_EQ(DeviceBitmapRowBytes(3, 24), 10u);

  // Each depth: pixel 1 written between two neighbours whose bits must stay.
  const struct {
    int bits;
    std::uint32_t value;
    // At 1 bit, pixel 1 is bit 6 of byte 0, counting from the top, so clearing it gives 0xBF. At 4
    // bits it is the low nibble. Wider depths store little-endian from byte x times the byte size.
    std::vector<std::uint8_t> row;  // after writing `value` at x = 1 over a row of 0xFF
  } cases[] = {
      {1, 0, {0xBF, 0xFF, 0xFF, 0xFF}},
      {4, 0x5, {0xF5, 0xFF, 0xFF, 0xFF}},
      {8, 0x42, {0xFF, 0x42, 0xFF, 0xFF}},
      {16, 0x1234, {0xFF, 0xFF, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF}},
      {24, 0x00ABCDEF, {0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {32, 0x80ABCDEF, {0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> row(c.row.size(), 0xFF);
    SetDibRowPixel(row.data(), 1, c.bits, c.value);
    EXPECT_EQ(row, c.row) << c.bits;
    EXPECT_EQ(DibRowPixel(row.data(), 1, c.bits), c.value) << c.bits;
    // Depth 32 is special-cased because 1u << 32 is undefined. The neighbours must still read as
    // all ones.
    const std::uint32_t all = c.bits == 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1;
    EXPECT_EQ(DibRowPixel(row.data(), 0, c.bits), all) << c.bits;
    EXPECT_EQ(DibRowPixel(row.data(), 2, c.bits), all) << c.bits;
  }
  // 5-5-5 levels widen by repeating their top bits: 31 is full scale, 16 is 132.
  EXPECT_EQ(DibMaskedChannel(0x7C00, 0x7C00), 255u);
  // The mask 0x03E0 holds level 16 of 31. 10000 widened by repeating its top bits gives 10000100,
  // which is 132. A full 8-bit mask passes 255 through unchanged.
  EXPECT_EQ(DibMaskedChannel(16 << 5, 0x03E0), 132u);
  EXPECT_EQ(DibMaskedChannel(0x00FF0000, 0x00FF0000), 255u);
}

}  // namespace
}  // namespace zurerer::gdi::test
