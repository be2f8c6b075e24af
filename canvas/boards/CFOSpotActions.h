// Editing the points of a line-like shape: moving one point, inserting a point and removing one. Each
// is undone exactly: a move by the negated offset, an insert by removing the point at its index, a
// removal by inserting the removed point again at the same index.
#pragma once

#include "canvas/boards/CFOShapeAction.h"

class CFOSizeSpotAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFOSizeSpotAction)

 public:
  static constexpr int kActionType = 60;
  CFOSizeSpotAction(CFODataModel* pModel, CFODrawShape* pShape, int nPointIndex, int dx, int dy);

  int GetActionType() const override { return kActionType; }
  // FALSE when the shape is not on the board or has no such point.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

 private:
  int m_nPointIndex;
  int m_dx;
  int m_dy;
};

class CFOAddSpotAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFOAddSpotAction)

 public:
  static constexpr int kActionType = 61;
  CFOAddSpotAction(CFODataModel* pModel, CFODrawShape* pShape);

  int GetActionType() const override { return kActionType; }
  // FALSE when the shape is not on the board or the index is outside 0 to the point count.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  void SetPointIndex(int nIndex) { m_nPointIndex = nIndex; }
  int GetPointIndex() const { return m_nPointIndex; }
  void SetSpotPoint(int x, int y) { m_point = CPoint(x, y); }
  CPoint GetSpotPoint() const { return m_point; }

 private:
  int m_nPointIndex = 0;
  CPoint m_point;
};

class CFORemoveSpotAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFORemoveSpotAction)

 public:
  static constexpr int kActionType = 62;
  CFORemoveSpotAction(CFODataModel* pModel, CFODrawShape* pShape);

  int GetActionType() const override { return kActionType; }
  // Keeps the removed point for the undo; FALSE when the shape is not on the board, has no such point,
  // or would be left with fewer than two points.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  void SetPointIndex(int nIndex) { m_nPointIndex = nIndex; }
  int GetPointIndex() const { return m_nPointIndex; }

 private:
  int m_nPointIndex = 0;
  CPoint m_removed;
};
