// The ellipse shape (type 23): thirteen control points of four cubic Bezier segments around the
// ellipse inscribed in the creation rectangle, drawn through the matrix, with one centre port.
// Small figures are built on a 100 x 100 square and scaled down, so their curve stays smooth.
#pragma once

#include "canvas/shapes/CFODrawPortsShape.h"

class CFOEllipseShape : public CFODrawPortsShape {
  DECLARE_SERIAL(CFOEllipseShape)

 public:
  // Type 23, can transform, the canvas defaults, fill flag off.
  CFOEllipseShape();
  CFOEllipseShape(const CFOEllipseShape& source);

  void Serialize(CArchive& ar) override;
  void Create(const CRect& rect, CString caption = CString()) override;
  // A closed-Bezier area of the device points; the bounds are the area's.
  void RebuildArea(CFOArea* area) override;
  CFODrawShape* Copy() const override;
  void OnDrawTrack(CDC* dc) override;
  void OnDrawShadow(CDC* dc) override;
  void OnDrawShapeAlt(CDC* dc) override;
  void OnDrawShape(CDC* dc) override;

  // The 13 device points of the ellipse inscribed in the rectangle, truncated toward zero.
  virtual void CalcBezierPoints(const CRect& rect);

  static constexpr int kBezierPointCount = 13;

 protected:
  ~CFOEllipseShape() override = default;
};
