// A window object over a "ComboBox" drop-down list: creation and the item messages as member calls.
#pragma once

#include "framework/ui/CWnd.h"
#include "platform/window/controls/ComboBox.h"

// Holds no state of its own; every member acts on the attached window's handle, so calls need a
// created control.
class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  CComboBox() = default;

  using CWnd::Create;
  // Fixes the window class to "ComboBox" with no title; the base Create stays reachable through
  // the using declaration.
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int AddString(LPCWSTR lpszString);
  int InsertString(int nIndex, LPCWSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetLBText(int nIndex, LPWSTR lpszText) const;
  // Copies an item's text into a CString, emptying it for a bad index.
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;
  void ShowDropDown(BOOL bShowIt = TRUE);
  BOOL GetDroppedState() const;
};
