// The rectangle shape (type 30): four corner points, top-left, top-right, bottom-right,
// bottom-left, drawn through the matrix, with one centre port. Its record is the port-carrying
// shape's.
#pragma once

#include "canvas/shapes/CFODrawPortsShape.h"

class CFORectShape : public CFODrawPortsShape {
  DECLARE_SERIAL(CFORectShape)

 public:
  // Type 30, can transform, then the canvas defaults.
  CFORectShape();
  CFORectShape(const CFORectShape& source);

  void Serialize(CArchive& ar) override;
  void Create(const CRect& rect, CString caption = CString()) override;
  CFODrawShape* Copy() const override;
  void OnDrawShadow(CDC* dc) override;
  void OnDrawShapeAlt(CDC* dc) override;
  void OnDrawShape(CDC* dc) override;

 protected:
  ~CFORectShape() override = default;
};
