#include "tools/CSpotLightWnd.h"

#include "framework/ui/CDC.h"
#include "platform/window/WinUser.h"

CRect CSpotLightWnd::InitialHole(int nWidth, int nHeight) const {
  const int diameter = nHeight / 2;
  const int left = (nWidth - diameter) / 2;
  const int top = (nHeight - diameter) / 2;
  return CRect(left, top, left + diameter, top + diameter);
}

void CSpotLightWnd::vAddShape(CDC& dc, const CRect& rect) const { dc.Ellipse(&rect); }

CRect CSpotLightWnd::GrabRect() const {
  CRect grab = m_rcHole;
  grab.InflateRect(kGrabWidth, kGrabWidth);
  return grab;
}

LPCWSTR CSpotLightWnd::MoveCursorName() const { return IDC_SIZEALL; }

// Nothing holds the hole on the screen: it can be dragged partly or wholly off it.
void CSpotLightWnd::vDragTo(CPoint point) { m_rcHole.OffsetRect(point.x - m_ptLastMouse.x, point.y - m_ptLastMouse.y); }
