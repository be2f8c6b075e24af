/*
 * Draws a drop shadow on the right and bottom of a rectangle in a DC. Above 8 bits per pixel the
 * area is copied into a 32-bit DIB and its pixels are darkened by distance from the edge;
 * otherwise a dithered pattern brush is blended over thinner strips. With keep set, the shadowed
 * strips are saved after drawing, and later Draw calls blit those strips back instead of computing
 * the shadow again. Reset drops them.
 */
#include "canvas/view/CFODropShadow.h"

#include <cmath>

#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/view/CFOShadowMemDC.h"

CFODropShadow::CFODropShadow() { Reset(); }

CFODropShadow::~CFODropShadow() { Reset(); }

void CFODropShadow::Reset() {
  m_bmpRight.DeleteObject();
  m_bmpBottom.DeleteObject();
  m_pBits = nullptr;
  m_rect.SetRectEmpty();
  m_rectOuter.SetRectEmpty();
  m_rectInner.SetRectEmpty();
  m_bKeep = FALSE;
}

BOOL CFODropShadow::Draw(CDC* dc, const CRect& rect, int size, BOOL keep) {
  m_rect = m_rectOuter = m_rectInner = rect;
  m_nDarkest = 70;
  m_nLightest = 100;
  m_nSize = size;
  m_bKeep = keep;
  // A null DC, a size of zero or less, or an empty rectangle draws nothing and counts as success.
  if (dc == nullptr || size <= 0 || rect.IsRectEmpty()) return TRUE;

  const int w = rect.Width(), h = rect.Height(), s = size;
  // Saved strips are replayed at the new rectangle's edges: a right strip s wide and h + s tall,
  // and a bottom strip w + s wide and s tall.
  if (HasSavedStrips()) {
    CDC mem;
    if (!mem.CreateCompatibleDC(dc)) return FALSE;
    HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), m_bmpRight.GetSafeHandle());
    dc->BitBlt(rect.right, rect.top, s, h + s, &mem, 0, 0, SRCCOPY);
    ::SelectObject(mem.GetSafeHdc(), m_bmpBottom.GetSafeHandle());
    dc->BitBlt(rect.left, rect.bottom, w + s, s, &mem, 0, 0, SRCCOPY);
    ::SelectObject(mem.GetSafeHdc(), old);
    return TRUE;
  }
  return FOGetGlobalData().nBitsPerPixel > 8 ? DrawFade(dc) : DrawDither(dc);
}

void CFODropShadow::Darken(int x, int y, int percent) {
  const int width = m_rect.Width() + m_nSize, height = m_rect.Height() + m_nSize;
  // x is 0-based and y is 1-based from the top; points off the buffer are ignored.
  if (x < 0 || x >= width || y < 1 || y > height) return;
  // The DIB is bottom-up: row y - 1 from the top is row height - y from the bottom.
  DWORD& pixel = m_pBits[static_cast<size_t>(height - y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  // Each channel is scaled by the percent, so 200 at 70 becomes 140; the top byte is cleared.
  const DWORD r = ((pixel >> 16) & 0xFF) * static_cast<DWORD>(percent) / 100;
  const DWORD g = ((pixel >> 8) & 0xFF) * static_cast<DWORD>(percent) / 100;
  const DWORD b = (pixel & 0xFF) * static_cast<DWORD>(percent) / 100;
  pixel = (r << 16) | (g << 8) | b;
}

BOOL CFODropShadow::DrawFade(CDC* dc) {
  const int w = m_rect.Width(), h = m_rect.Height(), s = m_nSize;
  CDC mem;
  if (!mem.CreateCompatibleDC(dc)) return FALSE;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w + s;
  info.bmiHeader.biHeight = h + s;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = ::CreateDIBSection(dc->GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib == nullptr || bits == nullptr) {
    if (dib != nullptr) ::DeleteObject(dib);
    return FALSE;
  }
  m_pBits = static_cast<DWORD*>(bits);
  HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), dib);
  // The screen pixels under the rectangle and its shadow are copied in first, so darkening works
  // on what is already drawn.
  mem.BitBlt(0, 0, w + s, h + s, dc, m_rect.left, m_rect.top, SRCCOPY);

  for (int i = 0; i < s; ++i) {
    // Band darkness depends on distance i from the edge: with s = 10, i = 0 keeps 70 percent and i
    // = 9 keeps 97.
    const int f = m_nDarkest + (30 * i) / s;
    for (int x = 2 * s + 1; x <= w - 1; ++x) Darken(x, h + i, f);
    for (int k = s + 1; k <= h - 1; ++k) Darken(w + i, k, f);
    // Corners darken by radial distance inside a quarter circle of radius s, at the bottom right
    // and mirrored near the bottom left where the bottom band starts. For example, i = 3 and l = 4
    // give a distance of 5 and 70 + 5 * 30 / 10 = 85 percent.
    for (int l = 0; l < s; ++l) {
      const int d2 = i * i + l * l;
      if (d2 > s * s) continue;
      const int g = m_nDarkest + static_cast<int>(std::sqrt(static_cast<double>(d2))) * 30 / s;
      Darken(w + i, h + l, g);
      Darken(2 * s - i, h + l, g);
    }
  }
  dc->BitBlt(m_rect.left, m_rect.top, w + s, h + s, &mem, 0, 0, SRCCOPY);
  ::SelectObject(mem.GetSafeHdc(), old);
  ::DeleteObject(dib);
  // m_pBits is only valid while the DIB lives.
  m_pBits = nullptr;
  return m_bKeep ? SaveStrips(dc) : TRUE;
}

BOOL CFODropShadow::DrawDither(CDC* dc) {
  const int w = m_rect.Width(), h = m_rect.Height(), s = m_nSize;
  static const WORD kRows[8] = {0x55, 0xFF, 0xAA, 0xFF, 0x55, 0xFF, 0xAA, 0xFF};
  HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, kRows);
  if (pattern == nullptr) return FALSE;
  HBRUSH brush = ::CreatePatternBrush(pattern);
  BOOL result = brush != nullptr;
  if (result) {
    CFOShadowMemDC mem(dc, nullptr, 0x1);
    HPALETTE oldPalette = nullptr;
    if (mem.IsActive() && (dc->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) && FOGetGlobalData().palette != nullptr) {
      oldPalette = ::SelectPalette(mem.GetSafeHdc(), FOGetGlobalData().palette, FALSE);
      ::RealizePalette(mem.GetSafeHdc());
    }
    // When the memory DC is not active, the pattern goes straight onto the target DC.
    CDC* target = mem.IsActive() ? static_cast<CDC*>(&mem) : dc;
    if (mem.IsActive()) mem.BitBlt(m_rect.left, m_rect.top, w + s, h + s, dc, m_rect.left, m_rect.top, SRCCOPY);
    // The dithered strips are at most 4 pixels thick and start t pixels in from the corner.
    const int t = s < 4 ? s : 4;
    HGDIOBJ oldBrush = ::SelectObject(target->GetSafeHdc(), brush);
    target->PatBlt(m_rect.left + t, m_rect.bottom, w, t, 0xA000C9);
    target->PatBlt(m_rect.right, m_rect.top + t, t, h - t, 0xA000C9);
    ::SelectObject(target->GetSafeHdc(), oldBrush);
    if (mem.IsActive()) dc->BitBlt(m_rect.left, m_rect.top, w + s, h + s, &mem, m_rect.left, m_rect.top, SRCCOPY);
    // The strips are saved from the target after the result is copied back.
    if (m_bKeep) result = SaveStrips(dc);
    // The palette is restored before the memory DC ends.
    if (oldPalette != nullptr) ::SelectPalette(mem.GetSafeHdc(), oldPalette, FALSE);
    mem.End(FALSE);
    ::DeleteObject(brush);
  }
  ::DeleteObject(pattern);
  return result;
}

BOOL CFODropShadow::SaveStrips(CDC* dc) {
  const int w = m_rect.Width(), h = m_rect.Height(), s = m_nSize;
  m_bmpRight.DeleteObject();
  m_bmpBottom.DeleteObject();
  CDC mem;
  // Old strips are dropped first; if the DC or either bitmap fails, both bitmaps are deleted so no
  // partial pair is kept.
  if (!mem.CreateCompatibleDC(dc) || !m_bmpRight.CreateCompatibleBitmap(dc, s, h + s) ||
      !m_bmpBottom.CreateCompatibleBitmap(dc, w + s, s)) {
    m_bmpRight.DeleteObject();
    m_bmpBottom.DeleteObject();
    return FALSE;
  }
  HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), m_bmpRight.GetSafeHandle());
  BOOL ok = mem.BitBlt(0, 0, s, h + s, dc, m_rect.right, m_rect.top, SRCCOPY);
  ::SelectObject(mem.GetSafeHdc(), m_bmpBottom.GetSafeHandle());
  // Both blits run even when the first fails, and a failure in either drops both strips.
  ok = mem.BitBlt(0, 0, w + s, s, dc, m_rect.left, m_rect.bottom, SRCCOPY) && ok;
  ::SelectObject(mem.GetSafeHdc(), old);
  if (!ok) {
    m_bmpRight.DeleteObject();
    m_bmpBottom.DeleteObject();
  }
  return ok;
}
