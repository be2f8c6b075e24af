// The whole window's DC, frame included (GetWindowDC/ReleaseDC).
#pragma once

#include "framework/ui/CDC.h"

class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};
