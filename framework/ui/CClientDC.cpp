/*
 * Gets a window's client DC on construction and releases it on destruction.
 */
#include "framework/ui/CClientDC.h"

#include "framework/ui/CWnd.h"

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
