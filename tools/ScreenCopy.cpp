/*
 * Copies a window or device context into a bitmap in a memory DC that CScreenCopyDC owns.
 * XDC2MemDC fills an empty target, and XRefreshMemDC copies into the existing bitmap again when
 * the size still matches, otherwise it rebuilds the target.
 */
#include "tools/ScreenCopy.h"

#include "framework/ui/CWnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"

CScreenCopyDC::~CScreenCopyDC() { Clear(); }

void CScreenCopyDC::Clear() {
  // The original bitmap goes back into the DC first, so the copy bitmap is no longer selected when
  // it is deleted.
  if (m_hDC && m_hOldBitmap) ::SelectObject(m_hDC, m_hOldBitmap);
  DeleteDC();
  m_bitmap.DeleteObject();
  m_hOldBitmap = nullptr;
  m_size = CSize(0, 0);
}

namespace {

// The size of a copy of the source: its window's, else the screen's.
CSize CopySizeOf(CDC* pSource) {
  // A DC that belongs to a window is copied at that window's size; any other DC is copied at the
  // primary screen's size.
  if (HWND owner = WindowFromDC(pSource->m_hDC)) {
    RECT rect{};
    ::GetWindowRect(owner, &rect);
    return CSize(rect.right - rect.left, rect.bottom - rect.top);
  }
  return CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

bool SameSize(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }

}  // namespace

BOOL XDC2MemDC(CDC* pSource, CScreenCopyDC* pTarget) {
  // A target that already holds a DC is refused; it has to be cleared first.
  if (!pSource || !pSource->m_hDC || !pTarget || pTarget->m_hDC) return FALSE;
  const CSize size = CopySizeOf(pSource);
  if (!pTarget->CreateCompatibleDC(pSource)) return FALSE;
  if (!pTarget->m_bitmap.CreateCompatibleBitmap(pSource, size.cx, size.cy)) {
    // Deleting the new DC again leaves the target empty on failure.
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
  // The caller owns the returned copy; it is returned even when the copy failed, and then it holds
  // no DC.
  auto* pCopy = new CScreenCopyDC;
  XWnd2MemDC(pWnd, pCopy);
  return pCopy;
}

BOOL XRefreshMemDC(CWnd* pWnd, CScreenCopyDC* pTarget) {
  if (!pTarget) return FALSE;
  if (!pWnd || !::IsWindow(pWnd->GetSafeHwnd())) {
    pTarget->Clear();
    return FALSE;
  }
  CDC* pSource = pWnd->GetDC();
  BOOL copied = FALSE;
  // Copies into the existing bitmap only when the source's size still matches; otherwise the
  // target is rebuilt at the new size.
  if (pSource && pSource->m_hDC && pTarget->m_hDC && SameSize(pTarget->m_size, CopySizeOf(pSource))) {
    copied = pTarget->BitBlt(0, 0, pTarget->m_size.cx, pTarget->m_size.cy, pSource, 0, 0, SRCCOPY);
  } else {
    pTarget->Clear();
    copied = XDC2MemDC(pSource, pTarget);
  }
  pWnd->ReleaseDC(pSource);
  // A failed refresh always leaves the target cleared, never holding part of a copy.
  if (!copied) pTarget->Clear();
  return copied;
}
