// A bounded ring stack of action pointers: pushing onto a full ring overwrites (and hands back) its oldest
// action; the stack owns the actions it holds.
#pragma once

#include <vector>

class CFOBaseAction;

class CFOActionStack {
 public:
  CFOActionStack() = default;
  CFOActionStack(const CFOActionStack&) = delete;
  CFOActionStack& operator=(const CFOActionStack&) = delete;

  // Puts the action on top. Returns the action that the receiving cell held before (the oldest one when the
  // ring was full), which now belongs to the caller, or nullptr.
  CFOBaseAction* Push(CFOBaseAction* pAction);
  // Takes the top action off (ownership passes to the caller); nullptr when the stack is empty.
  CFOBaseAction* Pop();
  // The head cell without changing the stack; nullptr when the head is outside the ring.
  CFOBaseAction* Peek() const;

  int GetCount() const { return m_nCount; }
  int GetCapacity() const { return m_nCapacity; }
  // Resizes the ring (new cells empty, cells beyond n dropped without deleting); meant for an empty stack.
  void SetCapacity(int n);

 private:
  std::vector<CFOBaseAction*> m_cells;
  int m_nHead = -1;
  int m_nCount = 0;
  int m_nCapacity = 0;
};
