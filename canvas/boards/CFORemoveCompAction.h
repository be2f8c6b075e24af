// Taking one shape off a board, undoably; the inverse puts the same object back on top.
#pragma once

#include "canvas/boards/CFOShapeAction.h"

class CFORemoveCompAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFORemoveCompAction)

 public:
  static constexpr int kActionType = 3;
  CFORemoveCompAction(CFODataModel* pModel, CFODrawShape* pShape);

  int GetActionType() const override { return kActionType; }
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;
};
