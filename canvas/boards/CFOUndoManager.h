// The undo manager of a board: runs actions, keeps them on a bounded undo stack, moves them between the undo
// and the redo stack and runs their inverses and repeats. CFOModelUndoManager connects the reports to the
// board model that derives from it.
#pragma once

#include "canvas/boards/CFOActionStack.h"
#include "platform/base/WinTypes.h"

class CFOBaseAction;

class CFOUndoManager {
 public:
  static constexpr int kDefaultCapacity = 256;

  CFOUndoManager();
  CFOUndoManager(const CFOUndoManager&) = delete;
  CFOUndoManager& operator=(const CFOUndoManager&) = delete;
  virtual ~CFOUndoManager();

  // A new empty manager of this base class; the caller owns it.
  virtual CFOUndoManager* CreateInstance();
  // Deletes every action on both stacks; no hook is called.
  virtual void ClearAll();
  virtual BOOL IsEnabled();
  // Records an action that already ran: onto the undo stack (deleting the oldest when full), then the redo
  // stack is emptied.
  virtual void PushUndo(CFOBaseAction* pAction);
  // Runs the action and records it. TRUE: the manager owns the action. FALSE (NULL or Execute failed):
  // nothing changed and the caller still owns and must delete the action.
  virtual BOOL Do(CFOBaseAction* pAction, BOOL bFlag = TRUE);
  virtual void UndoSteps(int n);
  virtual void RedoSteps(int n);
  // Moves the top undo action to the redo stack after running its inverse; returns it, or NULL.
  virtual CFOBaseAction* Undo();
  // Moves the top redo action to the undo stack after running its repeat; returns it, or NULL.
  virtual CFOBaseAction* Redo();
  virtual BOOL CanUndo();
  virtual BOOL CanRedo();
  // Capacities change only while both stacks are empty and stay equal; n is at least 1.
  virtual void SetUndoCapacity(int n);
  virtual void SetRedoCapacity(int n);
  virtual void OnStackChanged();
  virtual void OnActionDone(CFOBaseAction* pAction);
  virtual BOOL IsUndoEmpty();
  virtual BOOL HasUndo();

  CFOBaseAction* PeekUndo() const;
  CFOBaseAction* PeekRedo() const;
  // The names the canvas view uses for PeekUndo and PeekRedo.
  CFOBaseAction* GetUndoTop() const { return PeekUndo(); }
  CFOBaseAction* GetRedoTop() const { return PeekRedo(); }

  int GetUndoCount() const { return m_undoStack.GetCount(); }
  int GetRedoCount() const { return m_redoStack.GetCount(); }

 private:
  void EmptyRedoStack();

  CFOActionStack m_undoStack;
  CFOActionStack m_redoStack;
};

// The undo manager as the second base of the board model: the description of each action that ran goes to
// the main window's status line and the model notifies its observers with code 0 and the action.
class CFOModelUndoManager : public CFOUndoManager {
 public:
  CFOModelUndoManager() = default;
  ~CFOModelUndoManager() override;

  void OnStackChanged() override;
  void OnActionDone(CFOBaseAction* pAction) override;
};
