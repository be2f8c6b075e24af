#include "tools/CCurtainWnd.h"

#include <algorithm>

#include "framework/ui/CDC.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"

CRect CCurtainWnd::InitialHole(int nWidth, int nHeight) const {
  const int clear = 2 * nHeight / 3;
  const int top = (nHeight - clear) / 2;
  return CRect(0, top, nWidth - 2, top + clear);
}

void CCurtainWnd::vAddShape(CDC& dc, const CRect& rect) const { dc.Rectangle(&rect); }

CRect CCurtainWnd::GrabRect() const {
  CRect grab = m_rcHole;
  grab.InflateRect(0, kGrabWidth);
  return grab;
}

LPCWSTR CCurtainWnd::MoveCursorName() const { return IDC_SIZENS; }

void CCurtainWnd::vStartDrag(CPoint point) { m_bUpperEdge = point.y < m_rcHole.bottom; }

// The upper edge stops at row 20, the lower one 20 rows above the window's bottom; nothing keeps
// the upper edge above the lower one.
void CCurtainWnd::vDragTo(CPoint point) {
  if (m_bUpperEdge) m_rcHole.top = std::max(static_cast<int>(point.y), kEdgeMargin);
  else m_rcHole.bottom = std::min(static_cast<int>(point.y), GetSystemMetrics(SM_CYSCREEN) + 2 - kEdgeMargin);
}
