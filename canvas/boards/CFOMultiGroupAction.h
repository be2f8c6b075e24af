// Grouping or ungrouping several groups as one step: macros of group and ungroup actions, each the
// other's inverse.
#pragma once

#include "canvas/boards/CFOActionMacro.h"

class CFOMultiGroupAction : public CFOActionMacro {
  DECLARE_DYNAMIC(CFOMultiGroupAction)

 public:
  static constexpr int kActionType = 35;
  explicit CFOMultiGroupAction(CFODataModel* pModel);

  int GetActionType() const override { return kActionType; }
  // Every child in order; always TRUE.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  // Appends a child the macro then owns; NULL and a child already held are ignored.
  virtual void AddAction(CFOBaseAction* pAction) { AppendChild(pAction); }
  // Appends the group shape of every child, from the last child to the first.
  virtual void GetGroupShapes(CFOCompList& shapes) const;
};

class CFOMultiUnGroupAction : public CFOActionMacro {
  DECLARE_DYNAMIC(CFOMultiUnGroupAction)

 public:
  static constexpr int kActionType = 34;
  explicit CFOMultiUnGroupAction(CFODataModel* pModel);

  int GetActionType() const override { return kActionType; }
  // Every child in order; always TRUE.
  BOOL Execute() override;
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  // Appends a child the macro then owns; NULL and a child already held are ignored.
  virtual void AddAction(CFOBaseAction* pAction) { AppendChild(pAction); }
  // Appends the recorded child shapes of every child, from the last child to the first.
  virtual void GetAllChildShapes(CFOCompList& shapes) const;
};
