/*
 * Fills gradients one line at a time, taking each line's colour from GradientColor.
 */
#include "kit/CBCGPDrawManager.h"

#include "framework/ui/CDC.h"

COLORREF CBCGPDrawManager::GradientColor(COLORREF clrStart, COLORREF clrFinish, int i, int n) {
  if (n <= 1) return clrStart;
  auto channel = [&](int shift) {
    int s = static_cast<int>((clrStart >> shift) & 0xFF);
    int f = static_cast<int>((clrFinish >> shift) & 0xFF);
    // Each of the three low bytes is interpolated and the top byte is dropped. For example, red
    // from 0 to 255 over n = 3 gives 0, 127 and 255 for i = 0, 1 and 2.
    return static_cast<COLORREF>(s + (f - s) * i / (n - 1)) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

void CBCGPDrawManager::FillGradient(CRect rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz) {
  rect.NormalizeRect();
  int n = bHorz ? rect.Height() : rect.Width();
  for (int i = 0; i < n; ++i) {
    COLORREF c = GradientColor(clrStart, clrFinish, i, n);
    if (bHorz) {
      m_dc.FillSolidRect(rect.left, rect.top + i, rect.Width(), 1, c);
    } else {
      m_dc.FillSolidRect(rect.left + i, rect.top, 1, rect.Height(), c);
    }
  }
}
