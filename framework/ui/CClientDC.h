// The client area's DC of a window (GetDC/ReleaseDC).
#pragma once

#include "framework/ui/CDC.h"

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd = nullptr;
};
