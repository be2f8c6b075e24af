#include "tools/CDeskBarDlg.h"

#include <cstdlib>

#include "app/CAppContext.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"

int CDeskBarDlg::GetEdgeFromPoint(POINT pt) {
  if (GetKeyState(VK_CONTROL) < 0) return kFloating;
  CRect work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  work.DeflateRect(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
  if (work.PtInRect(pt)) return kFloating;
  const long cx = GetSystemMetrics(SM_CXSCREEN);
  const long cy = GetSystemMetrics(SM_CYSCREEN);
  const long dx = pt.x - cx / 2;
  const long dy = pt.y - cy / 2;
  if (std::labs(dy) * cx > std::labs(dx) * cy) return dy < 0 ? 1 : 3;
  return dx < 0 ? 0 : 2;
}

void CDeskBarDlg::GetDockRect(int nEdge, RECT& rc) {
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  const int w = rc.right - rc.left;
  const int h = rc.bottom - rc.top;
  switch (nEdge) {
    case 0: rc = CRect(0, rc.top, w, rc.bottom); break;
    case 1: rc = CRect(rc.left, 0, rc.left + w, h); break;
    case 2: rc = CRect(cx - w, rc.top, cx, rc.bottom); break;
    case 3: rc = CRect(rc.left, cy - h, rc.left + w, cy); break;
    default: break;
  }
}

CRect CDeskBarDlg::FitSavedRect(CRect rc, CSize size) {
  if (rc.Width() == 0) rc = CRect(CPoint(0, 0), size);
  if (rc.left < 0) rc.OffsetRect(-rc.left, 0);
  if (rc.top < 0) rc.OffsetRect(0, -rc.top);
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  if (rc.right > cx) rc.OffsetRect(cx - rc.right, 0);
  if (rc.bottom > cy) rc.OffsetRect(0, cy - rc.bottom);
  return rc;
}

BOOL CDeskBarDlg::AdjustAutoHideRect(BOOL bShow, RECT& rc) const {
  const int edge = EffectiveState();
  if (edge < 0 || !m_bAutoHide) return FALSE;
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  const int stripX = 2 * GetSystemMetrics(SM_CXBORDER);
  const int stripY = 2 * GetSystemMetrics(SM_CYBORDER);
  const int w = rc.right - rc.left;
  const int h = rc.bottom - rc.top;
  CPoint corner(rc.left, rc.top);
  switch (edge) {
    case 0: corner.x = bShow ? 0 : stripX - w; break;
    case 1: corner.y = bShow ? 0 : stripY - h; break;
    case 2: corner.x = bShow ? cx - w : cx - stripX; break;
    default: corner.y = bShow ? cy - h : cy - stripY; break;
  }
  if (corner.x == rc.left && corner.y == rc.top) return FALSE;
  rc = CRect(corner, CSize(w, h));
  return TRUE;
}

void CDeskBarDlg::vInitDocking() {
  CRect now;
  GetWindowRect(&now);
  CZurererOption& options = GetAppContext()->m_option;
  options.m_rcDeskBar = FitSavedRect(options.m_rcDeskBar, now.Size());
  SetWindowPos(nullptr, options.m_rcDeskBar.left, options.m_rcDeskBar.top, options.m_rcDeskBar.Width(),
               options.m_rcDeskBar.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  m_bFirstDeactivate = TRUE;
}

void CDeskBarDlg::vSaveRect() {
  CRect rc;
  if (IsZoomed()) {
    rc = CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  } else {
    GetWindowRect(&rc);
  }
  GetAppContext()->m_option.m_rcDeskBar = rc;
}
