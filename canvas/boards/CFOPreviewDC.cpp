/*
 * Creates and tears down the off-screen DCs for board previews and buffered painting. CFOPreviewDC
 * is a screen-compatible memory DC that draws into a caller's bitmap through PrepareBitmap and
 * selects its first bitmap back on destruction. CFOMemDC copies the target's mapping, draws into
 * its own bitmap and blits that to the target in its destructor, so the buffered drawing appears
 * only when the object goes out of scope.
 */
#include "canvas/boards/CFOPreviewDC.h"

#include "framework/core/CException.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"

IMPLEMENT_DYNCREATE(CFOPreviewBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CFOPreviewDC, CDC)

CFOPreviewDC::CFOPreviewDC() {
  HWND desktop = GetDesktopWindow();
  HDC screen = GetWindowDC(desktop);
  HDC memory = ::CreateCompatibleDC(screen);
  // The screen DC is needed only to make the memory DC compatible, so it is released at once, even
  // when creation failed.
  if (screen != nullptr) ReleaseDC(desktop, screen);
  if (memory == nullptr) AfxThrowResourceException();
  Attach(memory);
}

CFOPreviewDC::~CFOPreviewDC() {
  if (m_hOldBitmap != nullptr) ::SelectObject(m_hDC, m_hOldBitmap);
  HDC dc = Detach();
  if (dc != nullptr) ::DeleteDC(dc);
}

BOOL CFOPreviewDC::PrepareBitmap(int width, int height, CBitmap* bitmap) {
  if (bitmap == nullptr || bitmap->GetSafeHandle() != nullptr) return FALSE;
  // The bitmap is made compatible with a display information context rather than with the memory
  // DC, whose default bitmap is monochrome, so the preview keeps the screen's colour depth.
  HDC display = ::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP handle = CreateCompatibleBitmap(display, width, height);
  ::DeleteDC(display);
  if (handle == nullptr || !bitmap->Attach(handle)) return FALSE;
  HGDIOBJ old = ::SelectObject(m_hDC, handle);
  // Only the first call keeps the old bitmap, so after several calls the destructor still restores
  // the DC's original one.
  if (m_hOldBitmap == nullptr) m_hOldBitmap = old;
  const RECT all{0, 0, width, height};
  ::FillRect(m_hDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return TRUE;
}

CFOMemDC::CFOMemDC(CDC* target, const CRect& rect) : m_pTarget(target), m_rect(rect) {
  if (target == nullptr) AfxThrowResourceException();
  m_ptViewportOrg = target->GetViewportOrg();
  m_ptWindowOrg = target->GetWindowOrg();
  m_szViewportExt = target->GetViewportExt();
  m_szWindowExt = target->GetWindowExt();
  HDC memory = ::CreateCompatibleDC(target->GetSafeHdc());
  if (memory == nullptr) AfxThrowResourceException();
  HBITMAP bitmap = CreateCompatibleBitmap(target->GetSafeHdc(), rect.Width(), rect.Height());
  if (bitmap == nullptr) {
    ::DeleteDC(memory);
    AfxThrowResourceException();
  }
  Attach(memory);
  m_bitmap.Attach(bitmap);
  m_hOldBitmap = ::SelectObject(m_hDC, bitmap);
  // Drawing code can then use the target's logical coordinates unchanged.
  ApplyMapping();
}

void CFOMemDC::ApplyMapping() {
  SetViewportOrg(m_ptViewportOrg.x, m_ptViewportOrg.y);
  SetWindowOrg(m_ptWindowOrg.x, m_ptWindowOrg.y);
  SetViewportExt(m_szViewportExt.cx, m_szViewportExt.cy);
  SetWindowExt(m_szWindowExt.cx, m_szWindowExt.cy);
}

CFOMemDC::~CFOMemDC() {
  // The mapping is set again in case drawing changed it, so the BitBlt's logical source and
  // destination line up.
  ApplyMapping();
  m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
  ::SelectObject(m_hDC, m_hOldBitmap);
  m_bitmap.DeleteObject();
  HDC dc = Detach();
  if (dc != nullptr) ::DeleteDC(dc);
}
