/*
 * Scrolls a view that is larger than its window. SetScrollSizes converts the sizes to device
 * pixels once, and every later step works on those: UpdateBars sets the bar ranges from them,
 * OnScroll turns bar codes into an offset, and OnScrollBy clamps that offset, moves the window's
 * pixels and then moves the bars. OnPrepareDC moves the DC origin by the bars' positions, so
 * drawing code uses content coordinates. The bar positions are the only record of where the view
 * is scrolled.
 */
#include "framework/ui/CScrollView.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "framework/ui/CBrush.h"
#include "framework/ui/CDC.h"
#include "platform/base/Arithmetic.h"
#include "platform/gdi/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

// A size in the mapping mode's units as device pixels (MM_TEXT and MM_ANISOTROPIC keep them).
CSize ScrollLogicalToDevice(int nMapMode, SIZE size) {
  if (nMapMode == MM_TEXT || nMapMode == MM_ANISOTROPIC) return size;
  // A memory DC with the given mode does the scaling; abs is needed because in modes such as
  // MM_LOENGLISH y grows upward, so the converted height comes out negative.
  HDC dc = ::CreateCompatibleDC(nullptr);
  ::SetMapMode(dc, nMapMode);
  POINT pts[2] = {{0, 0}, {size.cx, size.cy}};
  ::LPtoDP(dc, pts, 2);
  ::DeleteDC(dc);
  return CSize(std::abs(pts[1].x - pts[0].x), std::abs(pts[1].y - pts[0].y));
}

}  // namespace

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
  m_nMapMode = nMapMode;
  m_totalLog = sizeTotal;
  m_totalDev = ScrollLogicalToDevice(nMapMode, sizeTotal);
  m_pageDev = ScrollLogicalToDevice(nMapMode, sizePage);
  m_lineDev = ScrollLogicalToDevice(nMapMode, sizeLine);
  // Missing sizes fall back to tenths: a total of 1000x2000 with no page or line sizes gives a
  // page of 100x200 and a line of 10x20.
  if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
  if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
  if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
  if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
  if (m_hWnd) {
    UpdateBars();
    Invalidate(TRUE);
  }
}

CPoint CScrollView::GetDeviceScrollPosition() const { return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT)); }

CPoint CScrollView::GetScrollPosition() const {
  CPoint pt = GetDeviceScrollPosition();
  if (m_nMapMode == MM_ANISOTROPIC && m_totalDev.cx && m_totalDev.cy) {
    // Device position back to logical units: with 500 logical units shown as 1000 pixels, a bar at
    // 150 gives x = 75.
    pt.x = ::MulDiv(pt.x, m_totalLog.cx, m_totalDev.cx);
    pt.y = ::MulDiv(pt.y, m_totalLog.cy, m_totalDev.cy);
  }
  return pt;
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const {
  nMapMode = m_nMapMode;
  sizeTotal = m_totalDev;
  sizePage = m_pageDev;
  sizeLine = m_lineDev;
}

void CScrollView::ScrollToPosition(POINT pt) {
  if (m_nMapMode == MM_ANISOTROPIC && m_totalLog.cx && m_totalLog.cy) {
    pt.x = ::MulDiv(pt.x, m_totalDev.cx, m_totalLog.cx);
    pt.y = ::MulDiv(pt.y, m_totalDev.cy, m_totalLog.cy);
  }
  ScrollToDevicePosition(pt);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev) {
  int xOrig = GetScrollPos(SB_HORZ);
  // Each position is read back after it is set, so the window moves by the change the bar reports
  // rather than by the change that was asked for.
  SetScrollPos(SB_HORZ, ptDev.x);
  int yOrig = GetScrollPos(SB_VERT);
  SetScrollPos(SB_VERT, ptDev.y);
  ScrollWindow(xOrig - GetScrollPos(SB_HORZ), yOrig - GetScrollPos(SB_VERT));
}

void CScrollView::CenterOnPoint(CPoint ptCenter) {
  CRect rect;
  GetClientRect(&rect);
  CPoint pos = GetDeviceScrollPosition();
  // ptCenter is taken relative to the current view: client width 400, position 100 and ptCenter.x
  // 300 give a new position of 100 + 300 - 200 = 200.
  ScrollToDevicePosition(CPoint(pos.x + ptCenter.x - rect.Width() / 2, pos.y + ptCenter.y - rect.Height() / 2));
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush) {
  CRect client;
  GetClientRect(&client);
  CPoint origin = pDC->GetViewportOrg();
  // The content starts at the DC's viewport origin, which OnPrepareDC set, and spans the device
  // total.
  CRect content(origin.x, origin.y, origin.x + m_totalDev.cx, origin.y + m_totalDev.cy);
  int saved = ::SaveDC(pDC->m_hDC);
  ::SetMapMode(pDC->m_hDC, MM_TEXT);
  ::SetViewportOrgEx(pDC->m_hDC, 0, 0, nullptr);
  ::SetWindowOrgEx(pDC->m_hDC, 0, 0, nullptr);
  ::ExcludeClipRect(pDC->m_hDC, content.left, content.top, content.right, content.bottom);
  ::FillRect(pDC->m_hDC, &client, *pBrush);
  ::RestoreDC(pDC->m_hDC, saved);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (m_nMapMode == MM_ANISOTROPIC) {
    pDC->SetMapMode(MM_ANISOTROPIC);
    // Zero extents become 1 so the mode always gets a non-zero ratio; the whole logical total is
    // mapped onto the device total.
    pDC->SetWindowExt(m_totalLog.cx ? m_totalLog.cx : 1, m_totalLog.cy ? m_totalLog.cy : 1);
    pDC->SetViewportExt(m_totalDev.cx ? m_totalDev.cx : 1, m_totalDev.cy ? m_totalDev.cy : 1);
  } else {
    pDC->SetMapMode(m_nMapMode);
  }
  CPoint org(0, 0);
  if (!pDC->IsPrinting()) {
    CPoint pos = GetDeviceScrollPosition();
    // While printing the origin stays at 0, so scroll positions affect only the screen.
    org = CPoint(-pos.x, -pos.y);
    if (m_bCenter) {
      CRect rect;
      GetClientRect(&rect);
      // Centring replaces the scroll offset only in a direction where the content fits: client 400
      // wide and content 300 gives org.x = 50.
      if (m_totalDev.cx < rect.Width()) org.x = (rect.Width() - m_totalDev.cx) / 2;
      if (m_totalDev.cy < rect.Height()) org.y = (rect.Height() - m_totalDev.cy) / 2;
    }
  }
  pDC->SetViewportOrg(org);
  CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::UpdateBars() {
  if (m_bInsideUpdate || !m_hWnd) return;
  // Showing or hiding a bar changes the client area, which can lead back here through OnSize; this
  // flag stops that second entry.
  m_bInsideUpdate = TRUE;
  // The bars take their room from the client area, so the decision starts from the client area
  // without them: a bar that becomes needed narrows the room the other direction has.
  CRect client;
  GetClientRect(&client);
  const DWORD style = GetStyle();
  const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
  const int barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
  const int fullWidth = client.Width() + ((style & WS_VSCROLL) ? barWidth : 0);
  const int fullHeight = client.Height() + ((style & WS_HSCROLL) ? barHeight : 0);
  bool needH = m_totalDev.cx > fullWidth;
  bool needV = m_totalDev.cy > fullHeight;
  if (needH && !needV) needV = m_totalDev.cy > fullHeight - barHeight;
  // Example, bar width and height 17, no bars yet: client 400x300 and total 390x500 give needV
  // (500 > 300), which then leaves 383 in width, so needH is true too, and room becomes {383,
  // 283}.
  if (needV && !needH) needH = m_totalDev.cx > fullWidth - barWidth;
  const int room[2] = {fullWidth - (needV ? barWidth : 0), fullHeight - (needH ? barHeight : 0)};
  const bool needed[2] = {needH, needV};
  const int total[2] = {m_totalDev.cx, m_totalDev.cy};
  const int bars[2] = {SB_HORZ, SB_VERT};
  for (int i = 0; i < 2; ++i) {
    // A bar that is not needed gets a range and page of 0.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    if (needed[i]) {
      info.nMax = total[i] - 1;
      info.nPage = static_cast<UINT>(std::max(room[i], 0));
    }
    SetScrollInfo(bars[i], &info, TRUE);  // keeps the position within the new limit
    ShowScrollBar(static_cast<UINT>(bars[i]), needed[i]);
  }
  m_bInsideUpdate = FALSE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  CPoint before = GetDeviceScrollPosition();
  UpdateBars();
  CPoint after = GetDeviceScrollPosition();
  // UpdateBars may clamp the position without scrolling any pixels, so in that case a full repaint
  // keeps the picture in line with the bars.
  if (before.x != after.x || before.y != after.y) Invalidate(TRUE);
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
  int x = GetScrollPos(SB_HORZ);
  int xOrig = x;
  switch (LOBYTE(nScrollCode)) {
    case SB_TOP: x = 0; break;
    // Asks for far past the end; OnScrollBy clamps the result to the bar's limit.
    case SB_BOTTOM: x = INT_MAX / 2; break;
    case SB_LINEUP: x -= m_lineDev.cx; break;
    case SB_LINEDOWN: x += m_lineDev.cx; break;
    case SB_PAGEUP: x -= m_pageDev.cx; break;
    case SB_PAGEDOWN: x += m_pageDev.cx; break;
    case SB_THUMBTRACK: x = static_cast<int>(nPos); break;
    default: break;
  }
  int y = GetScrollPos(SB_VERT);
  int yOrig = y;
  // The high byte holds the vertical code; 0xFF from OnHScroll hits default here, so y stays the
  // same.
  switch (HIBYTE(nScrollCode)) {
    case SB_TOP: y = 0; break;
    case SB_BOTTOM: y = INT_MAX / 2; break;
    case SB_LINEUP: y -= m_lineDev.cy; break;
    case SB_LINEDOWN: y += m_lineDev.cy; break;
    case SB_PAGEUP: y -= m_pageDev.cy; break;
    case SB_PAGEDOWN: y += m_pageDev.cy; break;
    case SB_THUMBTRACK: y = static_cast<int>(nPos); break;
    default: break;
  }
  return OnScrollBy(CSize(x - xOrig, y - yOrig), bDoScroll);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
  int xOrig = GetScrollPos(SB_HORZ);
  int x = std::clamp(xOrig + sizeScroll.cx, 0, GetScrollLimit(SB_HORZ));
  int yOrig = GetScrollPos(SB_VERT);
  int y = std::clamp(yOrig + sizeScroll.cy, 0, GetScrollLimit(SB_VERT));
  // FALSE means no movement is possible. With bDoScroll FALSE the call only reports this and moves
  // nothing.
  if (x == xOrig && y == yOrig) return FALSE;
  if (bDoScroll) {
    // The window moves by old minus new: scrolling down 20 pixels moves the content up by 20.
    ScrollWindow(xOrig - x, yOrig - y);
    SetScrollPos(SB_HORZ, x);
    SetScrollPos(SB_VERT, y);
  }
  return TRUE;
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
  if (pScrollBar && pScrollBar->m_hWnd) return;  // a scroll-bar control of its own
  OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
  if (pScrollBar && pScrollBar->m_hWnd) return;
  OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) { return DoMouseWheel(nFlags, zDelta, pt); }

BOOL CScrollView::DoMouseWheel(UINT, short zDelta, CPoint) {
  // The vertical bar takes the wheel whenever it has a range; the horizontal bar is used only when
  // the vertical one has none.
  const bool vertical = GetScrollLimit(SB_VERT) > 0;
  const bool horizontal = !vertical && GetScrollLimit(SB_HORZ) > 0;
  if (!vertical && !horizontal) return FALSE;
  // Three lines per notch, never more than a page.
  int lines = ::MulDiv(-zDelta, 3, WHEEL_DELTA);
  int line = vertical ? m_lineDev.cy : m_lineDev.cx;
  int page = vertical ? m_pageDev.cy : m_pageDev.cx;
  int amount = lines * line;
  if (std::abs(amount) > page) amount = amount < 0 ? -page : page;
  BOOL scrolled = OnScrollBy(vertical ? CSize(0, amount) : CSize(amount, 0), TRUE);
  // Paints at once, so the view does not wait for the next WM_PAINT while the wheel is turning.
  if (scrolled) UpdateWindow();
  return scrolled;
}
