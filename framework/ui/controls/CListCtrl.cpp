/*
 * Wraps a list-view window. Nearly every method packs its arguments into an LVITEMW, LVCOLUMNW or
 * LVHITTESTINFO on the stack, or straight into wParam and lParam, and returns what one
 * SendMessageW to m_hWnd answers. The methods therefore act only on a window already attached to
 * m_hWnd. The short overloads of InsertColumn, InsertItem, SetItem, GetItemText and HitTest build
 * the structure and call the pointer form. The only kept state is m_headerCtrl, which
 * GetHeaderCtrl re-points and the destructor detaches; the selection walk encodes indexes as
 * POSITION values through ListCtrlPosition.
 */
#include "framework/ui/controls/CListCtrl.h"

#include "framework/ui/CImageList.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// Positions of the selection walk are the item index plus one, so 0 (NULL) ends the walk.
POSITION ListCtrlPosition(int item) {
  // Any negative index, such as the -1 GetNextItem answers when nothing is left, maps to NULL;
  // item 0 maps to 1 and item 5 to 6.
  return item < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(item) + 1);
}

}  // namespace

CListCtrl::~CListCtrl() {
  // The header belongs to the list window; it goes with it.
  m_headerCtrl.Detach();
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(u"SysListView32", u"", dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMNW* pColumn) {
  return static_cast<int>(::SendMessageW(m_hWnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol),
                                         reinterpret_cast<LPARAM>(pColumn)));
}

// LVCF_TEXT and LVCF_FMT are always set, while width and subitem join the mask only when they
// differ from -1, so the defaults leave them to the control. For example, nWidth 120 with nSubItem
// -1 gives mask LVCF_TEXT|LVCF_FMT|LVCF_WIDTH and cx 120.
int CListCtrl::InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
  column.fmt = nFormat;
  if (nWidth != -1) {
    column.mask |= LVCF_WIDTH;
    column.cx = nWidth;
  }
  if (nSubItem != -1) {
    column.mask |= LVCF_SUBITEM;
    column.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol) {
  return static_cast<BOOL>(::SendMessageW(m_hWnd, LVM_DELETECOLUMN, static_cast<WPARAM>(nCol), 0));
}
int CListCtrl::GetColumnWidth(int nCol) const {
  return static_cast<int>(::SendMessageW(m_hWnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol), 0));
}
// cx goes in the low word, masked to 16 bits, so a negative width such as -1 travels as 0xFFFF;
// the high word is 0.
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  return static_cast<BOOL>(
      ::SendMessageW(m_hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(static_cast<UINT_PTR>(cx) & 0xFFFF, 0)));
}

// Each call asks the control for its current header and re-attaches m_headerCtrl only when the
// handle differs from the one held. A NULL answer leaves the member detached and returns NULL.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  auto header = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, LVM_GETHEADER, 0, 0));
  if (m_headerCtrl.m_hWnd != header) {
    m_headerCtrl.Detach();
    if (header) m_headerCtrl.Attach(header);
  }
  return header ? &m_headerCtrl : nullptr;
}

int CListCtrl::GetItemCount() const { return static_cast<int>(::SendMessageW(m_hWnd, LVM_GETITEMCOUNT, 0, 0)); }

int CListCtrl::InsertItem(const LVITEMW* pItem) {
  return static_cast<int>(::SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem) {
  return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}
int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}
// Every given field goes into the LVITEMW, but the control reads only those named in nMask;
// iSubItem stays 0 because an insert adds a whole item.
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCWSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  LVITEMW item{};
  item.mask = nMask;
  item.iItem = nItem;
  item.pszText = const_cast<LPWSTR>(lpszItem);
  item.state = nState;
  item.stateMask = nStateMask;
  item.iImage = nImage;
  item.lParam = lParam;
  return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int nItem) {
  return static_cast<BOOL>(::SendMessageW(m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(nItem), 0));
}
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(::SendMessageW(m_hWnd, LVM_DELETEALLITEMS, 0, 0)); }

BOOL CListCtrl::GetItem(LVITEMW* pItem) const {
  return static_cast<BOOL>(::SendMessageW(m_hWnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
BOOL CListCtrl::SetItem(const LVITEMW* pItem) {
  return static_cast<BOOL>(::SendMessageW(m_hWnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}
BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCWSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
  LVITEMW item{};
  item.mask = nMask;
  item.iItem = nItem;
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPWSTR>(lpszItem);
  item.iImage = nImage;
  item.state = nState;
  item.stateMask = nStateMask;
  item.lParam = lParam;
  return SetItem(&item);
}

// Example: a 300-character text first fills the 256 buffer with 255 characters, and n 255 is not
// below 255, so the loop retries with 512 and returns at n 300. A text of exactly 255 characters
// also costs one retry, since n equal to size-1 cannot tell a full fit from a cut.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // The control answers the length it copied; grow until the text fits.
  for (int size = 256;; size *= 2) {
    CString text;
    LPWSTR buffer = text.GetBuffer(size);
    int n = GetItemText(nItem, nSubItem, buffer, size);
    text.ReleaseBuffer(n);
    if (n < size - 1) return text;
  }
}
int CListCtrl::GetItemText(int nItem, int nSubItem, LPWSTR lpszText, int nLen) const {
  LVITEMW item{};
  item.iSubItem = nSubItem;
  item.pszText = lpszText;
  item.cchTextMax = nLen;
  return static_cast<int>(
      ::SendMessageW(m_hWnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCWSTR lpszText) {
  LVITEMW item{};
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPWSTR>(lpszText);
  return static_cast<BOOL>(
      ::SendMessageW(m_hWnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

// A failed GetItem answers 0, the same as an item whose stored data is 0.
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  return static_cast<UINT>(::SendMessageW(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}
// nItem -1 reaches the control as an all-ones wParam, which applies the state to every item. Only
// bits in nMask change: nState LVIS_SELECTED with mask LVIS_SELECTED selects, and nState 0 with
// that mask deselects.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEMW item{};
  item.state = nState;
  item.stateMask = nMask;
  return static_cast<BOOL>(::SendMessageW(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(static_cast<INT_PTR>(nItem)),
                                          reinterpret_cast<LPARAM>(&item)));
}
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  // The control reads the requested portion (nCode, such as LVIR_BOUNDS) from left and overwrites
  // the whole rectangle on success, so lpRect must not be NULL.
  lpRect->left = static_cast<LONG>(nCode);
  return static_cast<BOOL>(
      ::SendMessageW(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  return static_cast<int>(::SendMessageW(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(static_cast<INT_PTR>(nItem)),
                                         static_cast<LPARAM>(nFlags)));
}
UINT CListCtrl::GetSelectedCount() const {
  return static_cast<UINT>(::SendMessageW(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0));
}
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  return ListCtrlPosition(GetNextItem(-1, LVNI_SELECTED));
}
// Returns the item pos names and advances pos past it. Example with items 2 and 5 selected: the
// first position is 3, so the call returns 2 and sets pos to 6. The next call returns 5 and, with
// no selected item after 5, sets pos to NULL.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  int item = static_cast<int>(reinterpret_cast<UINT_PTR>(pos)) - 1;
  pos = ListCtrlPosition(GetNextItem(item, LVNI_SELECTED));
  return item;
}
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
  return static_cast<BOOL>(::SendMessageW(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}
int CListCtrl::GetTopIndex() const { return static_cast<int>(::SendMessageW(m_hWnd, LVM_GETTOPINDEX, 0, 0)); }

HIMAGELIST CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  return SetImageList(pImageList ? pImageList->GetSafeHandle() : nullptr, nImageListType);
}
HIMAGELIST CListCtrl::SetImageList(HIMAGELIST hImageList, int nImageListType) {
  return reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hWnd, LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                                                     reinterpret_cast<LPARAM>(hImageList)));
}
HIMAGELIST CListCtrl::GetImageList(int nImageList) const {
  return reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hWnd, LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList), 0));
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const {
  return static_cast<int>(::SendMessageW(m_hWnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}
int CListCtrl::HitTest(POINT pt, UINT* pFlags) const {
  LVHITTESTINFO info{};
  info.pt = pt;
  int item = HitTest(&info);
  if (pFlags) *pFlags = info.flags;
  return item;
}
int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo) {
  return static_cast<int>(::SendMessageW(m_hWnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
}
// The comparison function goes in lParam and dwData in wParam; the control hands dwData to the
// function with the two items' lParam values.
BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  return static_cast<BOOL>(::SendMessageW(m_hWnd, LVM_SORTITEMS, static_cast<WPARAM>(dwData),
                                          reinterpret_cast<LPARAM>(pfnCompare)));
}
HWND CListCtrl::EditLabel(int nItem) {
  return reinterpret_cast<HWND>(::SendMessageW(m_hWnd, LVM_EDITLABELW, static_cast<WPARAM>(nItem), 0));
}
