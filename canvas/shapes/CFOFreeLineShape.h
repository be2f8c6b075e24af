// The free-hand stroke of a board (type code 37): every mouse position of one drag, kept in order and
// drawn as one polyline. It shares the line's line ends, record and point moves, but keeps the eight
// handles of its bounding box and offers its points one by one only in point-editing mode.
#pragma once

#include "canvas/shapes/CFOLineShapeBase.h"

class CFOFreeLineShape : public CFOLineShapeBase {
  DECLARE_SERIAL(CFOFreeLineShape)

 public:
  CFOFreeLineShape();
  CFOFreeLineShape(const CFOFreeLineShape& source);

  CFODrawShape* Copy() const override;
  // Four points, the rectangle's corners from (left, top) clockwise: an open chain of three sides.
  void Create(const CRect& rect, CString caption = CString()) override;
  // The stroke's points as given; a stroke whose segments are all horizontal or vertical becomes
  // orthogonal (an orthogonal one is rerouted).
  BOOL SetPointArray(CFOPointArray* points) override;

 protected:
  ~CFOFreeLineShape() override = default;
};
