/*
 * Keeps action pointers in a fixed ring: Push advances the head modulo the capacity, and Pop steps
 * it back, wrapping to the last cell.
 */
#include "canvas/boards/CFOActionStack.h"

#include <algorithm>

CFOBaseAction* CFOActionStack::Push(CFOBaseAction* pAction) {
  if (m_nCapacity <= 0) return pAction;
  // With capacity 3 and the head starting at -1, pushes of A, B and C fill cells 0, 1 and 2.
  // Pushing D wraps to cell 0 and hands back A, while the count stays 3.
  m_nHead = (m_nHead + 1) % m_nCapacity;
  CFOBaseAction* const pDisplaced = m_cells[static_cast<size_t>(m_nHead)];
  m_cells[static_cast<size_t>(m_nHead)] = pAction;
  m_nCount = std::min(m_nCount + 1, m_nCapacity);
  return pDisplaced;
}

CFOBaseAction* CFOActionStack::Pop() {
  if (m_nCount <= 0 || m_nHead < 0 || m_nHead >= m_nCapacity) return nullptr;
  CFOBaseAction* const pAction = m_cells[static_cast<size_t>(m_nHead)];
  m_cells[static_cast<size_t>(m_nHead)] = nullptr;
  m_nHead -= 1;
  if (m_nHead < 0) m_nHead = m_nCapacity - 1;
  m_nCount = std::max(m_nCount - 1, 0);
  return pAction;
}

CFOBaseAction* CFOActionStack::Peek() const {
  if (m_nHead < 0 || m_nHead >= m_nCapacity) return nullptr;
  return m_cells[static_cast<size_t>(m_nHead)];
}

void CFOActionStack::SetCapacity(int n) {
  if (n < 0) n = 0;
  m_nCapacity = n;
  m_cells.resize(static_cast<size_t>(n), nullptr);
  if (n == 0) std::vector<CFOBaseAction*>().swap(m_cells);
}
