// Buffered painting: drawing goes to a memory DC of the window's client area (or of a rectangle),
// which is copied to the target DC when the object ends. Without a buffer (it could not be made)
// GetDC gives the target itself.
#pragma once

#include "framework/core/CRect.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"

class CWnd;

class CBCGPMemDC {
 public:
  CBCGPMemDC(CDC& dc, CWnd* pWnd);
  CBCGPMemDC(CDC& dc, const CRect& rect);
  ~CBCGPMemDC();
  CBCGPMemDC(const CBCGPMemDC&) = delete;
  CBCGPMemDC& operator=(const CBCGPMemDC&) = delete;

  CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dc; }
  BOOL IsMemDC() const { return m_bMemDC; }

 private:
  void Init();

  CDC& m_dc;
  CDC m_dcMem;
  CBitmap m_bmp;
  CBitmap* m_pOldBmp = nullptr;
  CRect m_rect;
  BOOL m_bMemDC = FALSE;
};
