// Moving one shape by an offset; the inverse moves it back by the negated offset.
#pragma once

#include "canvas/boards/CFOShapeAction.h"

class CFOMoveCompAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFOMoveCompAction)

 public:
  static constexpr int kActionType = 5;
  CFOMoveCompAction(CFODataModel* pModel, CFODrawShape* pShape, int dx, int dy);

  int GetActionType() const override { return kActionType; }
  // FALSE when the shape is not on the board.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  void SetOffset(int dx, int dy) {
    m_dx = dx;
    m_dy = dy;
  }
  CSize GetOffset() const { return CSize(m_dx, m_dy); }

 private:
  int m_dx;
  int m_dy;
};
