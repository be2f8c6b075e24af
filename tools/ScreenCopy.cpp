#include "tools/ScreenCopy.h"

#include "framework/ui/CWnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"

CScreenCopyDC::~CScreenCopyDC() {
  if (m_hDC && m_hOldBitmap) ::SelectObject(m_hDC, m_hOldBitmap);
  DeleteDC();
  m_bitmap.DeleteObject();
}

BOOL XDC2MemDC(CDC* pSource, CScreenCopyDC* pTarget) {
  if (!pSource || !pSource->m_hDC || !pTarget || pTarget->m_hDC) return FALSE;
  CSize size(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  if (HWND owner = WindowFromDC(pSource->m_hDC)) {
    RECT rect{};
    ::GetWindowRect(owner, &rect);
    size = CSize(rect.right - rect.left, rect.bottom - rect.top);
  }
  if (!pTarget->CreateCompatibleDC(pSource)) return FALSE;
  if (!pTarget->m_bitmap.CreateCompatibleBitmap(pSource, size.cx, size.cy)) {
    pTarget->DeleteDC();
    return FALSE;
  }
  pTarget->m_hOldBitmap = ::SelectObject(pTarget->m_hDC, pTarget->m_bitmap.GetSafeHandle());
  pTarget->m_size = size;
  pTarget->BitBlt(0, 0, size.cx, size.cy, pSource, 0, 0, SRCCOPY);
  return TRUE;
}

BOOL XWnd2MemDC(CWnd* pWnd, CScreenCopyDC* pTarget) {
  if (!pWnd || !::IsWindow(pWnd->GetSafeHwnd())) return FALSE;
  CDC* pSource = pWnd->GetDC();
  const BOOL copied = XDC2MemDC(pSource, pTarget);
  pWnd->ReleaseDC(pSource);
  return copied;
}

CScreenCopyDC* XCreateMemDC(CWnd* pWnd) {
  if (!pWnd) return nullptr;
  auto* pCopy = new CScreenCopyDC;
  XWnd2MemDC(pWnd, pCopy);
  return pCopy;
}
