// The kit's frame window, the base of the program's main frame: a framework frame whose kit
// toolbars take their strips at its edges (they answer the frame's layout request).
#pragma once

#include "framework/ui/CFrameWnd.h"

class CBCGPFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CBCGPFrameWnd)

 public:
  CBCGPFrameWnd() = default;
};
