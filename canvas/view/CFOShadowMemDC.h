// A memory DC over a rectangle of a target DC, with the target's mapping: the drop shadow's dither
// works in it. Flags: 0x1 active (not while printing), 0x2 filled with the target's background colour,
// 0x4 a monochrome bitmap, 0x8 a 32-bit DIB section, 0x10 the rectangle is already in device units,
// 0x20 the target's pixels copied in.
#pragma once

#include "framework/core/CRect.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"

class CFOShadowMemDC : public CDC {
 public:
  CFOShadowMemDC(CDC* target, const RECT* rect, DWORD flags);
  // Ends with a copy back to the target.
  ~CFOShadowMemDC() override;
  CFOShadowMemDC(const CFOShadowMemDC&) = delete;
  CFOShadowMemDC& operator=(const CFOShadowMemDC&) = delete;

  BOOL IsActive() const { return m_bActive; }
  // Copies the rectangle back to the target when asked and lets go of the bitmap; later calls do nothing.
  void End(BOOL copyBack);
  void* GetBits() const { return m_pBits; }

 private:
  CDC* m_pTarget;
  HGDIOBJ m_hOldBitmap = nullptr;
  CRect m_rect;
  BOOL m_bActive = FALSE;
  void* m_pBits = nullptr;
  CBitmap m_bitmap;
};
