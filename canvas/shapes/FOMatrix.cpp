/*
 * An affine matrix built up by appending one step after another: translate, scale, rotate or
 * shear. Points are then mapped through it with TransformPoint and mapped back with
 * InverseTransformPoint. Only the six affine entries are archived.
 */
#include "canvas/shapes/FOMatrix.h"

#include <cmath>
#include <numbers>

#include "canvas/shapes/FOGeometry.h"
#include "framework/core/CArchive.h"

IMPLEMENT_SERIAL(CFOMatrix, CObject, VERSIONABLE_SCHEMA | 1)

namespace {
// Degrees to radians as the canvas has always computed it: pi times the reciprocal of 180.
const double kMatrixDegreeToRadian = std::numbers::pi * (1.0 / 180.0);
}  // namespace

CFOMatrix::CFOMatrix() { Reset(); }

CFOMatrix::CFOMatrix(const CFOMatrix& other) : CObject() { Assign(other); }

CFOMatrix& CFOMatrix::operator=(const CFOMatrix& other) {
  Assign(other);
  return *this;
}

void CFOMatrix::Assign(const CFOMatrix& other) {
  m11 = other.m11; m12 = other.m12; m13 = other.m13;
  m21 = other.m21; m22 = other.m22; m23 = other.m23;
  m31 = other.m31; m32 = other.m32; m33 = other.m33;
}

void CFOMatrix::Reset() {
  m11 = 1.0; m12 = 0.0; m13 = 0.0;
  m21 = 0.0; m22 = 1.0; m23 = 0.0;
  // m33 is set to 0 here. No shown method reads m13, m23 or m33.
  m31 = 0.0; m32 = 0.0; m33 = 0.0;
}

// The new step lands after the current transform. For example, Translate(5,0) followed by
// Scale(2,1) leaves m31 at 10.
void CFOMatrix::Translate(double dx, double dy) {
  m31 += dx;
  m32 += dy;
}

void CFOMatrix::TranslatePoint(const POINT& offset) { Translate(offset.x, offset.y); }

void CFOMatrix::Scale(double sx, double sy) {
  // The early return skips the multiplications for the identity scale.
  if (sx == 1.0 && sy == 1.0) return;
  m11 *= sx; m21 *= sx; m31 *= sx;
  m12 *= sy; m22 *= sy; m32 *= sy;
}

void CFOMatrix::RotateSinCos(double s, double c) {
  // The old values are copied first because each new entry needs two of the old ones. Updating in
  // place would mix old and new values.
  const double a11 = m11, a12 = m12, a21 = m21, a22 = m22, a31 = m31, a32 = m32;
  m11 = c * a11 - s * a12;
  m21 = c * a21 - s * a22;
  m31 = c * a31 - s * a32;
  m12 = s * a11 + c * a12;
  m22 = s * a21 + c * a22;
  m32 = s * a31 + c * a32;
}

// For example, 900 takes the exact branch: from the identity this gives m12 = 1 and m21 = -1, so
// (10,0) maps to (0,10).
void CFOMatrix::Rotate(double angle) {
  double s, c;
  if (angle == 0.0) {
    s = 0.0; c = 1.0;
  } else if (angle == 900.0) {
    s = 1.0; c = 0.0;
  } else if (angle == -900.0) {
    s = -1.0; c = 0.0;
  } else if (angle == 1800.0) {
    s = 0.0; c = -1.0;
  } else {
    // Tenths become degrees and then radians. For example, 450 becomes 45 degrees, and sine and
    // cosine are both about 0.7071.
    const double a = angle * 0.1 * kMatrixDegreeToRadian;
    s = std::sin(a);
    c = std::cos(a);
  }
  RotateSinCos(s, c);
}

void CFOMatrix::ShearX(double angle) {
  // tan is taken directly, so an angle near a right angle gives a very large factor.
  const double t = std::tan(angle);
  m11 += t * m12;
  m21 += t * m22;
  m31 += t * m32;
}

void CFOMatrix::ShearY(double angle) {
  const double t = std::tan(angle);
  m12 += t * m11;
  m22 += t * m21;
  m32 += t * m31;
}

void CFOMatrix::TransformPoint(POINT& point) const {
  const double x = point.x, y = point.y;
  point.x = FORound(x * m11 + y * m21 + m31);
  point.y = FORound(x * m12 + y * m22 + m32);
}

void CFOMatrix::TransformPoints(POINT* points, int count) const {
  // A null array is ignored, and a count of zero or less changes nothing.
  if (points == nullptr) return;
  for (int i = 0; i < count; ++i) TransformPoint(points[i]);
}

void CFOMatrix::InverseTransformPoint(POINT& point) const {
  const double d = m11 * m22 - m21 * m12;
  // Written as !(>=) so that a NaN determinant also leaves the point unchanged.
  if (!(std::fabs(d) >= 1e-12)) return;
  // The translation is removed first and then the inverse of the 2x2 part is applied. This is the
  // exact inverse of TransformPoint before rounding.
  const double u = (point.x - m31) / d;
  const double v = (point.y - m32) / d;
  point.x = FORound(u * m22 - v * m21);
  point.y = FORound(v * m11 - u * m12);
}

void CFOMatrix::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The order m11, m12, m21, m22, m31, m32 must be the same when storing and loading. m13, m23
    // and m33 are not written or read.
    ar << m11 << m12 << m21 << m22 << m31 << m32;
  } else {
    ar >> m11 >> m12 >> m21 >> m22 >> m31 >> m32;
  }
}
