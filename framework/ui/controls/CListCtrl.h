// A window object over a "SysListView32" control: creation, columns, items and their texts, images,
// data and states, selection walks, hit tests, sorting and label editing as member calls.
#pragma once

#include "framework/core/CString.h"
#include "framework/core/Collections.h"
#include "framework/ui/CWnd.h"
#include "framework/ui/controls/CHeaderCtrl.h"
#include "platform/window/controls/CommonControls.h"

class CImageList;

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  CListCtrl() = default;
  ~CListCtrl() override;

  using CWnd::Create;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Columns.
  int InsertColumn(int nCol, const LVCOLUMNW* pColumn);
  int InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                   int nSubItem = -1);
  BOOL DeleteColumn(int nCol);
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int cx);
  CHeaderCtrl* GetHeaderCtrl();

  // Items.
  int GetItemCount() const;
  int InsertItem(const LVITEMW* pItem);
  int InsertItem(int nItem, LPCWSTR lpszItem);
  int InsertItem(int nItem, LPCWSTR lpszItem, int nImage);
  int InsertItem(UINT nMask, int nItem, LPCWSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  BOOL GetItem(LVITEMW* pItem) const;
  BOOL SetItem(const LVITEMW* pItem);
  BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCWSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
               LPARAM lParam);
  CString GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, LPWSTR lpszText, int nLen) const;
  BOOL SetItemText(int nItem, int nSubItem, LPCWSTR lpszText);
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  UINT GetItemState(int nItem, UINT nMask) const;
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;

  // Selection and focus.
  int GetNextItem(int nItem, int nFlags) const;
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  int GetTopIndex() const;

  // Images (LVSIL_NORMAL, LVSIL_SMALL): each setter returns the list that was set before. Without
  // LVS_SHAREIMAGELISTS the control destroys its lists when it is destroyed.
  HIMAGELIST SetImageList(CImageList* pImageList, int nImageListType);
  HIMAGELIST SetImageList(HIMAGELIST hImageList, int nImageListType);
  HIMAGELIST GetImageList(int nImageList) const;

  int HitTest(LVHITTESTINFO* pHitTestInfo) const;
  int HitTest(POINT pt, UINT* pFlags = nullptr) const;
  int SubItemHitTest(LVHITTESTINFO* pInfo);
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
  // Starts editing an item's label in an "Edit" child; returns that child, or NULL when the parent
  // refused.
  HWND EditLabel(int nItem);

 private:
  CHeaderCtrl m_headerCtrl;
};
