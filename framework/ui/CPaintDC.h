// The DC of a WM_PAINT: BeginPaint in the constructor, EndPaint in the destructor.
#pragma once

#include "framework/ui/CDC.h"

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};
