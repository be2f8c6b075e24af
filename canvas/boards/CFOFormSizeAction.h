// Changing the size of the board's canvas through its frame shape; the inverse restores the rectangle
// the canvas had before.
#pragma once

#include "canvas/boards/CFOShapeAction.h"

class CFOFormSizeAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFOFormSizeAction)

 public:
  static constexpr int kActionType = 11;
  CFOFormSizeAction(CFODataModel* pModel, CFODrawShape* pFrame, int left, int top, int right, int bottom);

  int GetActionType() const override { return kActionType; }
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  CRect GetNewRect() const { return m_rcNew; }
  CRect GetOldRect() const { return m_rcOld; }

 private:
  CRect m_rcNew;
  CRect m_rcOld;
};
