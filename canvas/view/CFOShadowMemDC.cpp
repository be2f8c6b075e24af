/*
 * Builds the off-screen DC in the constructor and releases it in End, which the destructor calls
 * with copy-back. The constructor stops early and leaves the object inactive when there is no
 * target, flag 0x1 is clear, the target is printing, the device rectangle is empty, or the DC or
 * bitmap can't be made. In that case End does nothing.
 */
#include "canvas/view/CFOShadowMemDC.h"

CFOShadowMemDC::CFOShadowMemDC(CDC* target, const RECT* rect, DWORD flags) : m_pTarget(target) {
  if (target == nullptr || (flags & 0x1) == 0 || target->IsPrinting()) return;
  if (rect != nullptr) m_rect = *rect;
  else target->GetClipBox(&m_rect);
  // The bitmap is sized in device pixels, so the logical rectangle is converted unless flag 0x10
  // says it already is in device units.
  CRect device = m_rect;
  if ((flags & 0x10) == 0) target->LPtoDP(&device);
  device.NormalizeRect();
  if (device.IsRectEmpty() || !CreateCompatibleDC(target)) return;

  BOOL made = FALSE;
  if (flags & 0x4) {
    made = m_bitmap.CreateBitmap(device.Width(), device.Height(), 1, 1, nullptr);
  } else if (flags & 0x8) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = device.Width();
    // A positive height makes a bottom-up DIB: the first row at GetBits is the bitmap's bottom
    // row.
    info.bmiHeader.biHeight = device.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    made = m_bitmap.Attach(::CreateDIBSection(target->GetSafeHdc(), &info, DIB_RGB_COLORS, &m_pBits, nullptr, 0));
  } else {
    made = m_bitmap.CreateCompatibleBitmap(target, device.Width(), device.Height());
  }
  // On failure the DC is deleted and m_bActive stays FALSE, so End and the destructor do nothing.
  if (!made) {
    DeleteDC();
    m_pBits = nullptr;
    return;
  }
  m_hOldBitmap = ::SelectObject(GetSafeHdc(), m_bitmap.GetSafeHandle());
  // Copies the target's mapping so logical units match. The window origin then maps m_rect's
  // top-left to the bitmap's (0,0).
  if ((flags & 0x10) == 0) {
    SetMapMode(target->GetMapMode());
    SetWindowExt(target->GetWindowExt());
    SetViewportExt(target->GetViewportExt());
  }
  SetWindowOrg(m_rect.left, m_rect.top);
  m_bActive = TRUE;
  // Drawing at m_rect's logical coordinates lands at the bitmap's origin, so the target's pixels
  // fill it exactly.
  if (flags & 0x20)
    BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), target, m_rect.left, m_rect.top, SRCCOPY);
  if (flags & 0x2) FillSolidRect(&m_rect, target->GetBkColor());
}

CFOShadowMemDC::~CFOShadowMemDC() { End(TRUE); }

void CFOShadowMemDC::End(BOOL copyBack) {
  if (!m_bActive) return;
  m_bActive = FALSE;
  if (copyBack)
    m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                      SRCCOPY);
  ::SelectObject(GetSafeHdc(), m_hOldBitmap);
  DeleteDC();
  m_bitmap.DeleteObject();
  m_pBits = nullptr;
}
