// The kit's list control: a click on a column header sorts the rows by that column (a second
// click on the same column reverses the order) through the virtual OnCompareItems, whose result
// is negated for descending order. The parent still hears of the header click.
#pragma once

#include "framework/ui/controls/CListCtrl.h"

class CBCGPListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CBCGPListCtrl)

 public:
  CBCGPListCtrl() = default;
  // Destroys the window through the control's own procedure, so the control frees its rows.
  ~CBCGPListCtrl() override;

  // Sorts the rows by a column.
  virtual void Sort(int iColumn, BOOL bAscending = TRUE);
  int GetSortColumn() const { return m_iSortedColumn; }
  BOOL IsAscending() const { return m_bAscending; }

  // Compares two rows by their item data for a column: below 0, 0 or above 0 as for ascending
  // order (descending order uses the opposite sign). The base finds every pair equal.
  virtual int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn);

 protected:
  static int CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
  BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);

  int m_iSortedColumn = -1;
  BOOL m_bAscending = TRUE;

  DECLARE_MESSAGE_MAP()
};
