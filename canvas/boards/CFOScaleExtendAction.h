// Resizing one shape by two scale factors about one of the eight handle points of its bounding
// rectangle; the inverse scales by the reciprocals about the point that then holds the same place.
#pragma once

#include "canvas/boards/CFOShapeAction.h"

class CFOScaleExtendAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFOScaleExtendAction)

 public:
  static constexpr int kActionType = 26;
  CFOScaleExtendAction(CFODataModel* pModel, CFODrawShape* pShape, double sx, double sy, int nAnchor);

  int GetActionType() const override { return kActionType; }
  // FALSE when both factors are exactly 1, or when one is zero or not finite.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  double GetScaleX() const { return m_sx; }
  double GetScaleY() const { return m_sy; }
  int GetAnchor() const { return m_nAnchor; }

  // The handle that stays fixed when a shape scaled about nAnchor is scaled back by the factors
  // (mirrored across each axis whose factor is negative).
  static int MirrorAnchor(int nAnchor, double sx, double sy);

 private:
  double m_sx;
  double m_sy;
  int m_nAnchor;
};
