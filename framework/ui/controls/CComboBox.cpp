/*
 * Wraps a "ComboBox" control: each member sends one CB_ message to m_hWnd and returns the result
 * unchanged apart from the cast, so error values such as negative results reach the caller as they
 * are. Only the CString form of GetLBText does more, sizing its buffer from GetLBTextLen before
 * copying the text.
 */
#include "framework/ui/controls/CComboBox.h"

#include <vector>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(u"ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::AddString(LPCWSTR lpszString) {
  // Returns the new item's index, which for a sorting control is where the string was sorted to.
  return static_cast<int>(::SendMessageW(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::InsertString(int nIndex, LPCWSTR lpszString) {
  return static_cast<int>(::SendMessageW(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                         reinterpret_cast<LPARAM>(lpszString)));
}
int CComboBox::DeleteString(UINT nIndex) {
  return static_cast<int>(::SendMessageW(m_hWnd, CB_DELETESTRING, nIndex, 0));
}
void CComboBox::ResetContent() { ::SendMessageW(m_hWnd, CB_RESETCONTENT, 0, 0); }
int CComboBox::GetCount() const { return static_cast<int>(::SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0)); }
int CComboBox::GetCurSel() const { return static_cast<int>(::SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0)); }
int CComboBox::SetCurSel(int nSelect) {
  return static_cast<int>(::SendMessageW(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0));
}
int CComboBox::GetLBText(int nIndex, LPWSTR lpszText) const {
  return static_cast<int>(
      ::SendMessageW(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const {
  // The length is asked for first so the buffer holds the whole text plus its terminator; a length
  // of 5 gives 6 slots.
  int n = GetLBTextLen(nIndex);
  // A negative length means the index is invalid, and the string is emptied instead.
  if (n < 0) {
    rString.Empty();
    return;
  }
  std::vector<WCHAR> buffer(static_cast<std::size_t>(n) + 1, u'\0');
  // The result is ignored; the zero-filled buffer stays terminated even if nothing was copied.
  GetLBText(nIndex, buffer.data());
  rString = buffer.data();
}
int CComboBox::GetLBTextLen(int nIndex) const {
  return static_cast<int>(::SendMessageW(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex), 0));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return static_cast<int>(
      ::SendMessageW(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
// A pointer-sized value stored with SetItemData comes back whole through the LRESULT.
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(::SendMessageW(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0));
}
void CComboBox::ShowDropDown(BOOL bShowIt) {
  ::SendMessageW(m_hWnd, CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt), 0);
}
BOOL CComboBox::GetDroppedState() const {
  return static_cast<BOOL>(::SendMessageW(m_hWnd, CB_GETDROPPEDSTATE, 0, 0));
}
