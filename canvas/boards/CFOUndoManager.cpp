#include "canvas/boards/CFOUndoManager.h"

#include <algorithm>

#include "canvas/boards/CFOBaseAction.h"

CFOUndoManager::CFOUndoManager() {
  SetUndoCapacity(kDefaultCapacity);
  SetRedoCapacity(kDefaultCapacity);
}

CFOUndoManager::~CFOUndoManager() { ClearAll(); }

CFOUndoManager* CFOUndoManager::CreateInstance() { return new CFOUndoManager; }

void CFOUndoManager::ClearAll() {
  while (CFOBaseAction* pAction = m_undoStack.Pop()) delete pAction;
  EmptyRedoStack();
}

BOOL CFOUndoManager::IsEnabled() { return TRUE; }

void CFOUndoManager::EmptyRedoStack() {
  while (CFOBaseAction* pAction = m_redoStack.Pop()) delete pAction;
}

void CFOUndoManager::PushUndo(CFOBaseAction* pAction) {
  delete m_undoStack.Push(pAction);
  EmptyRedoStack();
  OnStackChanged();
}

BOOL CFOUndoManager::Do(CFOBaseAction* pAction, BOOL /*bFlag*/) {
  if (pAction == nullptr) return FALSE;
  if (!pAction->Execute()) return FALSE;
  PushUndo(pAction);
  OnActionDone(pAction);
  return TRUE;
}

void CFOUndoManager::UndoSteps(int n) {
  const int k = std::min(n, m_undoStack.GetCount());
  for (int i = 0; i < k; ++i) Undo();
}

void CFOUndoManager::RedoSteps(int n) {
  const int k = std::min(n, m_redoStack.GetCount());
  for (int i = 0; i < k; ++i) Redo();
}

// An inverse or repeat whose own step flag is clear is deleted without running: no action of this system
// makes one, and running half a step would leave the board between two states.
CFOBaseAction* CFOUndoManager::Undo() {
  CFOBaseAction* pAction = m_undoStack.Pop();
  if (pAction != nullptr) {
    // Both capacities are equal, so this push never displaces; a displaced action would still be deleted.
    delete m_redoStack.Push(pAction);
    CFOBaseAction* const pInverse = pAction->GetUndoAction();
    if (pInverse != nullptr && pInverse->IsUndoStep()) {
      pInverse->Execute();
      OnActionDone(pInverse);
      OnStackChanged();
    }
    delete pInverse;
    if (!pAction->IsUndoStep()) pAction = Undo();
  }
  OnStackChanged();
  return pAction;
}

CFOBaseAction* CFOUndoManager::Redo() {
  CFOBaseAction* pAction = m_redoStack.Pop();
  if (pAction != nullptr) {
    delete m_undoStack.Push(pAction);
    CFOBaseAction* const pRepeat = pAction->GetRedoAction();
    if (pRepeat != nullptr && pRepeat->IsUndoStep()) {
      pRepeat->Execute();
      OnActionDone(pRepeat);
      OnStackChanged();
    }
    delete pRepeat;
    if (!pAction->IsUndoStep()) pAction = Redo();
  }
  OnStackChanged();
  return pAction;
}

BOOL CFOUndoManager::CanUndo() { return PeekUndo() != nullptr; }
BOOL CFOUndoManager::CanRedo() { return PeekRedo() != nullptr; }
BOOL CFOUndoManager::IsUndoEmpty() { return PeekUndo() == nullptr; }
BOOL CFOUndoManager::HasUndo() { return PeekUndo() != nullptr; }

CFOBaseAction* CFOUndoManager::PeekUndo() const { return m_undoStack.Peek(); }
CFOBaseAction* CFOUndoManager::PeekRedo() const { return m_redoStack.Peek(); }

// A ring is resized only while it is empty and never below one cell; anything else would drop or strand
// the actions it holds.
void CFOUndoManager::SetUndoCapacity(int n) {
  if (n < 1 || m_undoStack.GetCount() > 0) return;
  m_undoStack.SetCapacity(n);
}

void CFOUndoManager::SetRedoCapacity(int n) {
  if (n < 1 || m_redoStack.GetCount() > 0) return;
  m_redoStack.SetCapacity(n);
}

void CFOUndoManager::OnStackChanged() {}

void CFOUndoManager::OnActionDone(CFOBaseAction* /*pAction*/) {}
