/*
 * Drawing goes into a memory bitmap of the rectangle's size, with the origin shifted to the
 * rectangle, and the destructor copies it to the target. If any step fails, GetDC returns the
 * target.
 */
#include "kit/CBCGPMemDC.h"

#include "framework/ui/CWnd.h"

CBCGPMemDC::CBCGPMemDC(CDC& dc, CWnd* pWnd) : m_dc(dc) {
  pWnd->GetClientRect(&m_rect);
  Init();
}

CBCGPMemDC::CBCGPMemDC(CDC& dc, const CRect& rect) : m_dc(dc), m_rect(rect) { Init(); }

void CBCGPMemDC::Init() {
  if (m_rect.IsRectEmpty()) return;
  if (!m_dcMem.CreateCompatibleDC(&m_dc)) return;
  if (!m_bmp.CreateCompatibleBitmap(&m_dc, m_rect.Width(), m_rect.Height())) {
    m_dcMem.DeleteDC();
    return;
  }
  m_pOldBmp = m_dcMem.SelectObject(&m_bmp);
  // The memory DC shows the rectangle's own coordinates, so callers draw as on the target.
  m_dcMem.SetViewportOrg(-m_rect.left, -m_rect.top);
  m_bMemDC = TRUE;
}

CBCGPMemDC::~CBCGPMemDC() {
  if (!m_bMemDC) return;
  // Source (0, 0) is then the bitmap's corner, so a rectangle at (10, 20) is copied back to (10,
  // 20).
  m_dcMem.SetViewportOrg(0, 0);
  m_dc.BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &m_dcMem, 0, 0, SRCCOPY);
  m_dcMem.SelectObject(m_pOldBmp);
}
