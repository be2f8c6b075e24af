// The kit's plain window, the base of the program's panes and small tool windows.
#pragma once

#include "framework/ui/CWnd.h"

class CBCGPWnd : public CWnd {
  DECLARE_DYNCREATE(CBCGPWnd)

 public:
  CBCGPWnd() = default;
};
