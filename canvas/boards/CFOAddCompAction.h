// Putting one shape on a board, undoably; the inverse takes it off again. The action's reference keeps
// the shape alive while it is off the board.
#pragma once

#include "canvas/boards/CFOShapeAction.h"

class CFOAddCompAction : public CFOShapeAction {
  DECLARE_DYNAMIC(CFOAddCompAction)

 public:
  static constexpr int kActionType = 1;
  CFOAddCompAction(CFODataModel* pModel, CFODrawShape* pShape);

  int GetActionType() const override { return kActionType; }
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;
};
