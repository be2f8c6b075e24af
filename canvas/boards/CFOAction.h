// An action that works on one board model and records the area of the board that it changes, so that
// the views repaint it after the action ran.
#pragma once

#include "canvas/boards/CFOBaseAction.h"
#include "framework/core/CRect.h"

class CFOCompList;
class CFODataModel;
class CFODrawShape;

class CFOAction : public CFOBaseAction {
  DECLARE_DYNAMIC(CFOAction)

 public:
  explicit CFOAction(CFODataModel* pModel);

  virtual void SetModel(CFODataModel* pModel) { m_pModel = pModel; }
  virtual CFODataModel* GetModel() const { return m_pModel; }
  // The one shape a single-shape action works on; NULL for the others.
  virtual CFODrawShape* GetShape() const { return nullptr; }

  // Update rectangle := the rectangle united with the bounds of the board's connectors (the previous
  // update rectangle is not kept).
  void UnionUpdateRect(const CRect& rect);
  CRect GetUpdateRect() const { return m_rcUpdate; }
  void GetUpdateRect(CRect& rect) const { rect = m_rcUpdate; }

  // The bounds of a shape list: each shape's point bounds widened on all sides by its inflate size, the
  // first rectangle taken as it is and each later one widening it; empty for an empty list.
  static CRect GetListBounds(const CFOCompList& shapes);
  // One shape's point bounds widened on all sides by its inflate size.
  static CRect GetShapeBounds(const CFODrawShape* pShape);
  // The bounding rectangle widened on all sides by its inflate size.
  static CRect GetShapeBoundRectInflated(const CFODrawShape* pShape);

 protected:
  CFODataModel* m_pModel;
  CRect m_rcUpdate;
};

// Copies every shape of a list into another list (each entry referenced), in order.
void FOCopyShapeList(CFOCompList& target, const CFOCompList& source);
