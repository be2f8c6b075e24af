/*
 * Binds the window's full DC, frame included, for the object's lifetime.
 */
#include "framework/ui/CWindowDC.h"

#include "framework/ui/CWnd.h"

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
