// The line and polyline of a board (type code 24): an open chain of two or more points, with an
// optional line end at each end. Its handles are its own points, so a user drags single points.
#pragma once

#include "canvas/shapes/CFOLineShapeBase.h"

class CFOLineShape : public CFOLineShapeBase {
  DECLARE_SERIAL(CFOLineShape)

 public:
  CFOLineShape();
  CFOLineShape(const CFOLineShape& source);

  CFODrawShape* Copy() const override;
  // Two points, the rectangle's (left, top) and (right, bottom) as given.
  void Create(const CRect& rect, CString caption = CString()) override;
  // The device points as given (rerouted when the line is orthogonal).
  BOOL SetPointArray(CFOPointArray* points) override;
  BOOL SetPoints(POINT* points, const int& count) override;
  // One handle per device point.
  int GetHandlePoints(CFOPointArray& points) override;

 protected:
  ~CFOLineShape() override = default;
};
