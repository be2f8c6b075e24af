// The drawing layer's frame: a hidden top-level window that holds the lecture's drawing view. It is
// shown only while the user draws.
#pragma once

#include "framework/ui/CFrameWnd.h"

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  CMainFrame() = default;
};
