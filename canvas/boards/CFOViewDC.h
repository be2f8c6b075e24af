// The short-lived client DC of a canvas view window, for feedback drawing and measuring outside the
// paint handler. With prepare 1 and a view, the DC carries the view's mapping and scroll origin.
#pragma once

#include "framework/ui/CDC.h"

class CWnd;

class CFOViewDC : public CDC {
 public:
  // Throws CResourceException when no DC can be had. A NULL window takes the screen DC.
  explicit CFOViewDC(CWnd* view, int prepare = 1);
  ~CFOViewDC() override;
  CFOViewDC(const CFOViewDC&) = delete;
  CFOViewDC& operator=(const CFOViewDC&) = delete;

 private:
  HWND m_hWnd = nullptr;
};
