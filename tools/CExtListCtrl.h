// The report list of the tasks and music panes: the kit's list with the selected rows moved one place
// up or down (every column's text, the row's image and its item data go along), files dropped on the
// list handed to the parent as if dropped there, and the column sort by the rows' records: column 0
// by their list names, any other column by their type texts, code unit by code unit. Every row's item
// data is a CTRItemData record that the list never owns.
#pragma once

#include <vector>

#include "framework/core/CString.h"
#include "kit/CBCGPListCtrl.h"

// A row as the moves carry it: where it is, its data and image, and each column's text and image.
struct CExtListRow {
  struct Column {
    CString strText;
    int nImage = -1;
  };
  int nIndex = -1;
  LPARAM lParam = 0;
  int nImage = -1;
  std::vector<Column> columns;
};

class CExtListCtrl : public CBCGPListCtrl {
  DECLARE_DYNAMIC(CExtListCtrl)

 public:
  CExtListCtrl() = default;

  // Moves every selected row one place up (down); rows already packed at the top (bottom) stay.
  // The moved rows stay selected.
  void MoveSelectedUp();
  void MoveSelectedDown();
  // The selected rows in ascending order of their indices.
  void GetSelectedRows(std::vector<CExtListRow>& rows);
  void SelectRows(const std::vector<CExtListRow>& rows);
  // The image of a row's column (-1 when there is none).
  int GetItemImage(int nItem, int nSubItem) const;
  // The rows' records, in row order.
  std::vector<LPARAM> GetRowData() const;

  int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) override;

  // The whole paths of the files of a drop, in drop order; the drop is finished.
  static std::vector<CString> TakeDroppedFiles(HDROP hDropInfo);

 protected:
  void OnDropFiles(HDROP hDropInfo);

  DECLARE_MESSAGE_MAP()

 private:
  // Takes a row out and puts it back at nTo; FALSE when it cannot be put back.
  BOOL bMoveRow(CExtListRow& row, int nTo);
};
