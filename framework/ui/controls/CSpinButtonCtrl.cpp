/*
 * Wraps an up-down window, sending one UDM_ message to m_hWnd per method. The 16-bit forms
 * (SetRange, SetPos, GetPos) pack values into words, and the 32-bit forms pass whole ints.
 */
#include "framework/ui/controls/CSpinButtonCtrl.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(u"msctls_updown32", nullptr, dwStyle, rect, pParentWnd, nID);
}

// The upper limit goes in the low word and the lower limit in the high word, so SetRange(-10, 10)
// sends 0xFFF6000A.
void CSpinButtonCtrl::SetRange(short nLower, short nUpper) {
  ::SendMessageW(m_hWnd, UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
}
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
  ::SendMessageW(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}
void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const {
  ::SendMessageW(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), reinterpret_cast<LPARAM>(&nUpper));
}
int CSpinButtonCtrl::SetPos(int nPos) {
  // Only the low word of the answer is kept and read as signed, so a previous position of -5
  // (0xFFFB) comes back as -5.
  return static_cast<SHORT>(LOWORD(static_cast<DWORD>(::SendMessageW(m_hWnd, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(nPos), 0)))));
}
int CSpinButtonCtrl::GetPos() const {
  return static_cast<SHORT>(LOWORD(static_cast<DWORD>(::SendMessageW(m_hWnd, UDM_GETPOS, 0, 0))));
}
int CSpinButtonCtrl::SetPos32(int nPos) { return static_cast<int>(::SendMessageW(m_hWnd, UDM_SETPOS32, 0, nPos)); }
int CSpinButtonCtrl::GetPos32() const { return static_cast<int>(::SendMessageW(m_hWnd, UDM_GETPOS32, 0, 0)); }
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  auto old = reinterpret_cast<HWND>(
      ::SendMessageW(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr), 0));
  // A NULL pWndBuddy clears the buddy; the old buddy handle is wrapped through FromHandle, or NULL
  // when there was none.
  return old ? CWnd::FromHandle(old) : nullptr;
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
  auto buddy = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, UDM_GETBUDDY, 0, 0));
  return buddy ? CWnd::FromHandle(buddy) : nullptr;
}
