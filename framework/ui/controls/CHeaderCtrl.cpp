/*
 * Wraps a header control; GetItemCount returns HDM_GETITEMCOUNT's result as an int.
 */
#include "framework/ui/controls/CHeaderCtrl.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

int CHeaderCtrl::GetItemCount() const { return static_cast<int>(::SendMessageW(m_hWnd, HDM_GETITEMCOUNT, 0, 0)); }
