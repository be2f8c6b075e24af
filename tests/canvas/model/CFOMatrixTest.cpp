/*
 * Exercises CFOMatrix, a transform held in the fields m11 to m32 plus a third column m13, onto
 * which Scale, Rotate, Translate and the shears are each composed after what is already there. The
 * tests pin down the stored record, the angle unit of Rotate, how transformed points are rounded
 * and clamped, and an inverse that leaves singular matrices alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "canvas/shapes/FOMatrix.h"
#include "tests/canvas/support/CanvasTestSupport.h"

using canvas_test::Bytes;
using canvas_test::StoreBytes;

namespace {

// TransformPoint rewrites its argument in place, so the helper works on a copy and returns it.
POINT Mapped(const CFOMatrix& m, POINT p) {
  m.TransformPoint(p);
  return p;
}

}  // namespace

TEST(CFOMatrix, IdentityRecordIsFortyEightBytes) {
  CFOMatrix identity;
  const Bytes expected = {
      0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0, 0};
  // The record is compared byte for byte, so any change to the field order or encoding in
  // Serialize breaks this literal.
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { identity.Serialize(ar); }), expected);
}

TEST(CFOMatrix, RecordRoundTripKeepsTheThirdColumn) {
  CFOMatrix m;
  m.Scale(2, 3);
  m.Rotate(300);
  m.Translate(-7.25, 11);
  const Bytes bytes = StoreBytes([&](CArchive& ar) { m.Serialize(ar); });
  CFOMatrix loaded;
  // m13 is preset to 5 to show that loading restores the six fields of the first two columns and
  // never touches the third column.
  loaded.m13 = 5;
  canvas_test::LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.m11, m.m11);
  EXPECT_EQ(loaded.m12, m.m12);
  EXPECT_EQ(loaded.m21, m.m21);
  EXPECT_EQ(loaded.m22, m.m22);
  EXPECT_EQ(loaded.m31, m.m31);
  EXPECT_EQ(loaded.m32, m.m32);
  EXPECT_EQ(loaded.m13, 5);
}

TEST(CFOMatrix, RotationsOfTheIdentity) {
  struct Case {
    double angle;
    bool exact;  // sine and cosine are exactly 0 or +-1
    POINT x10, y10;  // images of (10, 0) and (0, 10)
  };
  // Angles are tenths of a degree, and a positive angle turns +x toward +y, so 900 maps (10, 0)
  // onto (0, 10). Only 0, 900, -900 and 1800 give exact sine and cosine values; -1800, 2700 and
  // 3600 leave tiny residues that rounding hides. At 300, 10*cos 30 = 8.66 rounds to 9 and 10*sin
  // 30 gives 5.
  const Case cases[] = {
      {0, true, {10, 0}, {0, 10}},      {900, true, {0, 10}, {-10, 0}},  {-900, true, {0, -10}, {10, 0}},
      {1800, true, {-10, 0}, {0, -10}}, {-1800, false, {-10, 0}, {0, -10}}, {2700, false, {0, -10}, {10, 0}},
      {3600, false, {10, 0}, {0, 10}},  {450, false, {7, 7}, {-7, 7}},  {300, false, {9, 5}, {-5, 9}},
  };
  for (const Case& c : cases) {
    CFOMatrix m;
    m.Rotate(c.angle);
    const POINT a = Mapped(m, {10, 0}), b = Mapped(m, {0, 10});
    EXPECT_EQ(a.x, c.x10.x) << c.angle;
    EXPECT_EQ(a.y, c.x10.y) << c.angle;
    EXPECT_EQ(b.x, c.y10.x) << c.angle;
    EXPECT_EQ(b.y, c.y10.y) << c.angle;
    const bool exact = (m.m11 == 0 || std::fabs(m.m11) == 1) && (m.m12 == 0 || std::fabs(m.m12) == 1);
    EXPECT_EQ(exact, c.exact) << c.angle;
  }
}

TEST(CFOMatrix, ThirtyDegreesUsesTheCanvasDegreeFactor) {
  CFOMatrix m;
  m.Rotate(300);
  // The check uses exact equality, so Rotate must form the radians in this same order, angle * 0.1
  // times pi/180; grouping the factors differently could change the last bit.
  const double a = 300 * 0.1 * (3.14159265358979323846 * (1.0 / 180.0));
  EXPECT_EQ(m.m11, std::cos(a));
  EXPECT_EQ(m.m12, std::sin(a));
  EXPECT_EQ(m.m21, -std::sin(a));
  EXPECT_EQ(m.m22, std::cos(a));
}

TEST(CFOMatrix, CompositionAppendsAfterTheTransform) {
  CFOMatrix m;
  m.Scale(2, 3);
  m.Translate(5, 0);
  // The translation is applied after the scale: (1, 1) scales to (2, 3) and then moves to (7, 3).
  const POINT p = Mapped(m, {1, 1});
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 3);

  CFOMatrix unit;
  unit.Scale(1, 1);
  unit.Translate(0, 0);
  EXPECT_EQ(unit.m11, 1);
  EXPECT_EQ(unit.m22, 1);
}

TEST(CFOMatrix, ShearKeepsTheOtherColumn) {
  CFOMatrix m;
  m.Scale(1, 2);
  m.Translate(0, 10);
  // Shear angles are in radians, unlike those of Rotate. ShearX adds tan(0.5) times the y column
  // into the x column, so m21 and m31 gain multiples of m22 = 2 and m32 = 10 while the y column
  // stays as it was.
  m.ShearX(0.5);
  EXPECT_EQ(m.m12, 0);
  EXPECT_EQ(m.m22, 2);
  EXPECT_EQ(m.m32, 10);
  EXPECT_DOUBLE_EQ(m.m21, std::tan(0.5) * 2);
  EXPECT_DOUBLE_EQ(m.m31, std::tan(0.5) * 10);

  CFOMatrix n;
  n.Scale(3, 1);
  n.ShearY(0.25);
  EXPECT_EQ(n.m11, 3);
  EXPECT_DOUBLE_EQ(n.m12, std::tan(0.25) * 3);
}

TEST(CFOMatrix, TransformRoundsHalvesAwayFromZero) {
  CFOMatrix half;
  half.Scale(0.5, 0.5);
  struct Case {
    POINT in, out;
  };
  // At half scale 1 becomes 0.5 and rounds to 1, -1 becomes -0.5 and rounds to -1, 3 becomes 1.5
  // and rounds to 2, and 5 becomes 2.5 and rounds to 3.
  const Case cases[] = {{{1, 1}, {1, 1}}, {{-1, -1}, {-1, -1}}, {{3, -3}, {2, -2}}, {{4, 5}, {2, 3}}};
  for (const Case& c : cases) {
    const POINT p = Mapped(half, c.in);
    EXPECT_EQ(p.x, c.out.x);
    EXPECT_EQ(p.y, c.out.y);
  }
}

TEST(CFOMatrix, InverseMapsBackAndLeavesSingularMatricesAlone) {
  CFOMatrix scale;
  scale.Scale(2, 2);
  POINT p{10, 10};
  scale.InverseTransformPoint(p);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 5);

  CFOMatrix move;
  move.Translate(3, 4);
  POINT q{3, 4};
  move.InverseTransformPoint(q);
  EXPECT_EQ(q.x, 0);
  EXPECT_EQ(q.y, 0);

  CFOMatrix flat;
  // A zero scale has no inverse, and the point is left unchanged.
  flat.Scale(0, 0);
  POINT r{12, -7};
  flat.InverseTransformPoint(r);
  EXPECT_EQ(r.x, 12);
  EXPECT_EQ(r.y, -7);
}

TEST(CFOMatrix, HugeValuesSaturateInsteadOfOverflowing) {
  CFOMatrix m;
  // 5 * 1e12 lies far outside the int range, so the results clamp to INT_MAX and INT_MIN; a NaN
  // coefficient yields 0.
  m.Scale(1e12, -1e12);
  POINT p{5, 5};
  m.TransformPoint(p);
  EXPECT_EQ(p.x, INT_MAX);
  EXPECT_EQ(p.y, INT_MIN);
  CFOMatrix nan;
  nan.m11 = std::nan("");
  POINT q{5, 5};
  nan.TransformPoint(q);
  EXPECT_EQ(q.x, 0);
}
