// A macro of any actions done as one undo step (deleting shapes, clearing a board).
#pragma once

#include "canvas/boards/CFOActionMacro.h"

class CFODirectActionMacro : public CFOActionMacro {
  DECLARE_DYNAMIC(CFODirectActionMacro)

 public:
  static constexpr int kActionType = 33;

  explicit CFODirectActionMacro(CFODataModel* pModel);

  int GetActionType() const override { return kActionType; }
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  // Appends a child the macro then owns; NULL and a child already held are ignored.
  virtual void AddAction(CFOBaseAction* pAction);
  // Appends every action of the list in order, with the same checks as AddAction.
  virtual void AddActions(const CPtrList& actions);
  virtual void RemoveAllActions();

  // TRUE when a child moves or resizes shapes; a TRUE answer is remembered.
  BOOL HasGeometryAction();
  // The union of the children's update rectangles, united with the bounds of the board's connectors.
  CRect GetUpdateRect() const;
  void GetUpdateRect(CRect& rect) const { rect = GetUpdateRect(); }

 private:
  BOOL m_bGeometry = FALSE;
};
