/*
 * Moves selected rows by taking CExtListRow snapshots of them, deleting each row and reinserting
 * it at a neighbouring index, then selecting them again at their new indices. Sorting reads each
 * row's item data as a CTRItemData and compares names or types. Files dropped on the list go to
 * the parent window, which can read them with TakeDroppedFiles.
 */
#include "tools/CExtListCtrl.h"

#include <algorithm>
#include <string_view>

#include "app/CTRItemData.h"
#include "framework/ui/AfxMsgMap.h"
#include "platform/window/WinUser.h"

IMPLEMENT_DYNAMIC(CExtListCtrl, CBCGPListCtrl)

BEGIN_MESSAGE_MAP(CExtListCtrl, CBCGPListCtrl)
  ON_WM_DROPFILES()
END_MESSAGE_MAP()

void CExtListCtrl::GetSelectedRows(std::vector<CExtListRow>& rows) {
  rows.clear();
  CHeaderCtrl* header = GetHeaderCtrl();
  // Without a header no column texts are captured, and the row is reinserted with empty text.
  const int columns = header ? header->GetItemCount() : 0;
  for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) {
    CExtListRow row;
    row.nIndex = i;
    row.lParam = static_cast<LPARAM>(GetItemData(i));
    row.nImage = GetItemImage(i, 0);
    for (int c = 0; c < columns; ++c) row.columns.push_back({GetItemText(i, c), GetItemImage(i, c)});
    rows.push_back(std::move(row));
  }
  // The moves depend on this ascending order; the stable sort makes it explicit.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const CExtListRow& a, const CExtListRow& b) { return a.nIndex < b.nIndex; });
}

void CExtListCtrl::SelectRows(const std::vector<CExtListRow>& rows) {
  for (const CExtListRow& row : rows) SetItemState(row.nIndex, LVIS_SELECTED, LVIS_SELECTED);
}

int CExtListCtrl::GetItemImage(int nItem, int nSubItem) const {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = nItem;
  item.iSubItem = nSubItem;
  item.iImage = -1;
  // A failed GetItem gives -1, the same value as no image.
  return GetItem(&item) ? item.iImage : -1;
}

std::vector<LPARAM> CExtListCtrl::GetRowData() const {
  std::vector<LPARAM> data;
  for (int i = 0, n = GetItemCount(); i < n; ++i) data.push_back(static_cast<LPARAM>(GetItemData(i)));
  return data;
}

BOOL CExtListCtrl::bMoveRow(CExtListRow& row, int nTo) {
  // After the delete, the rows below move up one place. Moving up, row 4 goes back in at 3; moving
  // down, row 4 goes in at 5 and so lands after the row that slid up to 4.
  DeleteItem(row.nIndex);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = nTo;
  // The row goes in with empty text, and the column texts, column 0 included, are written
  // afterwards.
  item.pszText = const_cast<LPWSTR>(u"");
  item.iImage = row.nImage;
  const int at = InsertItem(&item);
  if (at < 0) return FALSE;
  for (std::size_t c = 0; c < row.columns.size(); ++c) SetItemText(at, static_cast<int>(c), row.columns[c].strText);
  SetItemData(at, static_cast<DWORD_PTR>(row.lParam));
  // The new index lets SelectRows select the row where it now is.
  row.nIndex = at;
  return TRUE;
}

void CExtListCtrl::MoveSelectedUp() {
  std::vector<CExtListRow> rows;
  GetSelectedRows(rows);
  if (rows.empty()) return;
  int k = 0;
  for (CExtListRow& row : rows) {
    // Rows are handled top first, and the k-th selected row is packed when its index equals k.
    // With rows 0, 1 and 3 selected, rows 0 and 1 stay and row 3 moves to 2.
    if (row.nIndex > k) bMoveRow(row, row.nIndex - 1);
    ++k;
  }
  // A deleted and reinserted row loses its selection, so every row is selected again.
  SelectRows(rows);
}

void CExtListCtrl::MoveSelectedDown() {
  std::vector<CExtListRow> rows;
  GetSelectedRows(rows);
  if (rows.empty()) return;
  int m = GetItemCount() - 1;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    // This is the mirror of moving up: rows are handled bottom first against m. With 5 rows and
    // rows 2 and 4 selected, row 4 stays, m becomes 3, and row 2 moves to 3.
    if (row->nIndex < m) bMoveRow(*row, row->nIndex + 1);
    --m;
  }
  SelectRows(rows);
}

namespace {

// Code unit by code unit, as the C library compares wide strings.
int CompareOrdinal(const CString& a, const CString& b) {
  // Ordinal comparison puts 'Z' before 'a'.
  const int r = std::u16string_view(a).compare(std::u16string_view(b));
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

}  // namespace

int CExtListCtrl::OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) {
  const auto* a = reinterpret_cast<const CTRItemData*>(lParam1);
  const auto* b = reinterpret_cast<const CTRItemData*>(lParam2);
  // A missing record sorts before any present one; two missing records are equal.
  if (a == nullptr || b == nullptr) return a == b ? 0 : a == nullptr ? -1 : 1;
  return iColumn == 0 ? CompareOrdinal(a->m_strListName, b->m_strListName)
                      : CompareOrdinal(a->m_strListType, b->m_strListType);
}

std::vector<CString> CExtListCtrl::TakeDroppedFiles(HDROP hDropInfo) {
  std::vector<CString> paths;
  // Index 0xFFFFFFFF asks DragQueryFileW for the number of files.
  const UINT count = DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::u16string path(DragQueryFileW(hDropInfo, i, nullptr, 0), u'\0');
    // The first call gave the length without the terminator; the buffer size adds 1 for it.
    DragQueryFileW(hDropInfo, i, path.data(), static_cast<UINT>(path.size() + 1));
    paths.emplace_back(path.c_str());
  }
  // The paths are copied before the drop handle is released.
  DragFinish(hDropInfo);
  return paths;
}

void CExtListCtrl::OnDropFiles(HDROP hDropInfo) {
  // SendMessage hands over the drop before returning, and the parent's handler finishes it.
  // Without a parent, the list finishes the drop itself.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(hDropInfo));
  else
    DragFinish(hDropInfo);
}
