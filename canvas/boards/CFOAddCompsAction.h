// Putting a list of shapes on a board, undoably; the inverse takes them off again.
#pragma once

#include "canvas/boards/CFOShapeAction.h"

class CFOAddCompsAction : public CFOShapeListAction {
  DECLARE_DYNAMIC(CFOAddCompsAction)

 public:
  static constexpr int kActionType = 2;
  CFOAddCompsAction(CFODataModel* pModel, const CFOCompList* pShapes);

  int GetActionType() const override { return kActionType; }
  // Records the list's bounds, then inserts; FALSE when no shape was appended.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;
};
