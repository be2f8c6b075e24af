// A group of shapes that the board draws, moves, turns and stores as one (type code 89). The group
// holds one reference on each child; each child keeps its own geometry and properties. Its bounds
// are the union of its children's, its four points their corners and its area the union of their
// areas; it has no outline, fill or shadow of its own. Mouse notifications go on to the children
// under the cursor.
#pragma once

#include "canvas/shapes/CFOChildHolderShape.h"

class CFOGroupShape : public CFOChildHolderShape {
  DECLARE_SERIAL(CFOGroupShape)

 public:
  CFOGroupShape();
  // The source's port part and copies of its children.
  CFOGroupShape(const CFOGroupShape& source);

  void Serialize(CArchive& ar) override;
  CFODrawShape* Copy() const override;
  void MoveToRect(const CRect& rect) override;

  virtual void AddChild(CFODrawShape* shape);
  virtual void AddChildren(const CFOCompList& shapes);

  void CopyFrom(const CFOGroupShape& source);

 protected:
  ~CFOGroupShape() override;
};
