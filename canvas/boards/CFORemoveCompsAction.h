// Taking a list of shapes off a board, undoably; the inverse puts the same objects back on top in
// their list order.
#pragma once

#include "canvas/boards/CFOShapeAction.h"

class CFORemoveCompsAction : public CFOShapeListAction {
  DECLARE_DYNAMIC(CFORemoveCompsAction)

 public:
  static constexpr int kActionType = 4;
  CFORemoveCompsAction(CFODataModel* pModel, const CFOCompList* pShapes);

  int GetActionType() const override { return kActionType; }
  // Records the list's bounds, then removes; FALSE when no shape was on the board.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;
};
