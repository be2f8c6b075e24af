// The root of every undoable change of a board: runs itself, makes its own inverse and repeat, and names
// itself with a type number and a display text.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CString.h"

class CFOBaseAction : public CObject {
  DECLARE_DYNAMIC(CFOBaseAction)

 public:
  CFOBaseAction() = default;
  ~CFOBaseAction() override = default;

  virtual int GetActionType() const = 0;
  // Performs the change; TRUE on success.
  virtual BOOL Execute();
  // A new action (never NULL, never this one) that reverses this one; the caller owns it.
  virtual CFOBaseAction* GetUndoAction() const = 0;
  // A new action that performs this one again; the caller owns it.
  virtual CFOBaseAction* GetRedoAction() const = 0;
  virtual CString GetDescription() const = 0;
  // The form the canvas view calls.
  void GetDescription(CString& text) const { text = GetDescription(); }
  // TRUE when the action ends an undo step; set at construction and never cleared.
  virtual BOOL IsUndoStep() const { return m_bUndoStep; }

 protected:
  BOOL m_bUndoStep = TRUE;
};
