// The 2-D affine transform of a drawable shape: stored points times the matrix give the points the
// shape is drawn and hit-tested with. Points are row vectors (x, y, 1) multiplied from the left, so
// m31/m32 are the translation; every composition appends the new step after the current transform.
#pragma once

#include "framework/core/CObject.h"
#include "platform/base/WinTypes.h"

class CArchive;

class CFOMatrix : public CObject {
  DECLARE_SERIAL(CFOMatrix)

 public:
  CFOMatrix();
  CFOMatrix(const CFOMatrix& other);
  CFOMatrix& operator=(const CFOMatrix& other);
  ~CFOMatrix() override = default;

  void Assign(const CFOMatrix& other);
  void Reset();

  void Translate(double dx, double dy);
  void TranslatePoint(const POINT& offset);
  void Scale(double sx, double sy);
  void RotateSinCos(double s, double c);
  // Tenths of a degree; 0, 900, -900 and 1800 use exact sine and cosine.
  void Rotate(double angle);
  // Radians.
  void ShearX(double angle);
  void ShearY(double angle);

  void TransformPoint(POINT& point) const;
  void TransformPoints(POINT* points, int count) const;
  // A singular matrix (reachable only through a scale by 0) leaves the point as it is.
  void InverseTransformPoint(POINT& point) const;

  void Serialize(CArchive& ar) override;

  double m11, m12, m13;
  double m21, m22, m23;
  double m31, m32, m33;
};
