// The two kinds of shape-holding action: one that works on a single shape (held with one reference) and
// one that works on a list of shapes (one reference per entry).
#pragma once

#include "canvas/boards/CFOAction.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/FOPtr.h"

class CFOShapeAction : public CFOAction {
  DECLARE_DYNAMIC(CFOShapeAction)

 public:
  CFOShapeAction(CFODataModel* pModel, CFODrawShape* pShape);

  // Nothing for the shape already held; otherwise references the new one and releases the old one.
  virtual void SetShape(CFODrawShape* pShape);
  CFODrawShape* GetShape() const override { return m_shape.Get(); }

 protected:
  FOPtr<CFODrawShape> m_shape;
};

class CFOShapeListAction : public CFOAction {
  DECLARE_DYNAMIC(CFOShapeListAction)

 public:
  // The shapes of the list are copied in order, each referenced; NULL gives an empty list.
  CFOShapeListAction(CFODataModel* pModel, const CFOCompList* pShapes);

  virtual CFOCompList* GetShapeList() { return &m_shapes; }
  const CFOCompList& GetShapes() const { return m_shapes; }
  // Ignored for NULL and for a shape already listed; otherwise appended.
  virtual void AddShape(CFODrawShape* pShape);
  // Appends every shape of the list in order, without those checks.
  virtual void AddShapes(const CFOCompList* pShapes);
  // Removes the first entry holding the shape, releasing it.
  virtual void RemoveShape(CFODrawShape* pShape);
  virtual void RemoveAllShapes();

 protected:
  CFOCompList m_shapes;
};
