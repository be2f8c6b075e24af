// The soft shadow a picker popup paints to the right of and below itself. It darkens what lies under
// the popup's added strip once and keeps copies of the painted strips, so later paints of the same
// popup only copy them back. On displays of 8 bits or fewer it is a dither instead of a fade.
#pragma once

#include "framework/core/CRect.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"

class CFODropShadow {
 public:
  CFODropShadow();
  ~CFODropShadow();
  CFODropShadow(const CFODropShadow&) = delete;
  CFODropShadow& operator=(const CFODropShadow&) = delete;

  // Forgets the saved strips and the rectangle.
  void Reset();
  // Paints the shadow of the rectangle (the popup's client area before it grew), size pixels wide.
  // TRUE when something usable was painted or nothing had to be; with keep the strips are saved.
  BOOL Draw(CDC* dc, const CRect& rect, int size, BOOL keep);

  BOOL HasSavedStrips() const { return m_bmpRight.GetSafeHandle() != nullptr && m_bmpBottom.GetSafeHandle() != nullptr; }

 private:
  BOOL DrawFade(CDC* dc);
  BOOL DrawDither(CDC* dc);
  // Darkens the pixel of column x and row y - 1 of the shadow's DIB to percent f of each channel.
  void Darken(int x, int y, int percent);
  BOOL SaveStrips(CDC* dc);

  int m_nDarkest = 70;
  int m_nLightest = 100;
  CBitmap m_bmpRight;
  CBitmap m_bmpBottom;
  DWORD* m_pBits = nullptr;
  CRect m_rect;
  CRect m_rectOuter;
  CRect m_rectInner;
  int m_nSize = 0;
  BOOL m_bKeep = FALSE;
};
