/*
 * Sorts rows on header clicks. OnColumnClick picks the column and direction, and Sort stores them
 * and passes CompareProc to the list's sort with this object as context. CompareProc then calls
 * the virtual OnCompareItems and flips its sign for descending order.
 */
#include "kit/CBCGPListCtrl.h"

IMPLEMENT_DYNAMIC(CBCGPListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CBCGPListCtrl, CListCtrl)
ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnClick)
END_MESSAGE_MAP()

CBCGPListCtrl::~CBCGPListCtrl() {
  if (m_hWnd) DestroyWindow();
}

void CBCGPListCtrl::Sort(int iColumn, BOOL bAscending) {
  m_iSortedColumn = iColumn;
  m_bAscending = bAscending;
  SortItems(&CBCGPListCtrl::CompareProc, reinterpret_cast<DWORD_PTR>(this));
}

int CBCGPListCtrl::OnCompareItems(LPARAM, LPARAM, int) { return 0; }

int CBCGPListCtrl::CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
  auto* list = reinterpret_cast<CBCGPListCtrl*>(lParamSort);
  int result = list->OnCompareItems(lParam1, lParam2, list->m_iSortedColumn);
  if (list->m_bAscending) return result;
  // Maps the sign instead of negating, so INT_MIN still reverses: a result of 5 gives -1.
  return result > 0 ? -1 : result < 0 ? 1 : 0;
}

BOOL CBCGPListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  int column = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
  // A new column starts ascending, and clicking the sorted column again toggles the direction.
  Sort(column, column == m_iSortedColumn ? !m_bAscending : TRUE);
  *pResult = 0;
  return FALSE;  // the parent hears of the click as well
}
