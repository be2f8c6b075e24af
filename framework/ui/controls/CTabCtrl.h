// A window object over a tab control ("SysTabControl32"): items, selection and the display area.
#pragma once

#include "framework/ui/CWnd.h"
#include "platform/window/controls/TabControl.h"

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  CTabCtrl() = default;

  using CWnd::Create;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  LONG InsertItem(int nItem, LPCWSTR lpszItem);
  LONG InsertItem(int nItem, TCITEMW* pTabCtrlItem);
  BOOL GetItem(int nItem, TCITEMW* pTabCtrlItem) const;
  BOOL SetItem(int nItem, TCITEMW* pTabCtrlItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL GetItemRect(int nItem, LPRECT lpRect) const;
  int GetCurSel() const;
  int SetCurSel(int nItem);
  int HitTest(TCHITTESTINFO* pHitTestInfo) const;
  // bLarger FALSE: the display area inside lpRect; TRUE: the window rectangle around it.
  void AdjustRect(BOOL bLarger, LPRECT lpRect);
};
