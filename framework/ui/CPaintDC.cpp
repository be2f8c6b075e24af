/*
 * Pairs BeginPaint and EndPaint with this object's lifetime, detaching the DC before EndPaint
 * releases it.
 */
#include "framework/ui/CPaintDC.h"

#include "framework/ui/CWnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
CPaintDC::~CPaintDC() {
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}
