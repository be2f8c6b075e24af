// The kit's slider: the framework's trackbar under the kit's name, which the program's panes
// create. Moving the thumb sends WM_HSCROLL (WM_VSCROLL when vertical) to the parent and letting
// go of it NM_RELEASEDCAPTURE.
#pragma once

#include "framework/ui/controls/CSliderCtrl.h"

class CBCGPSliderCtrl : public CSliderCtrl {
  DECLARE_DYNAMIC(CBCGPSliderCtrl)

 public:
  CBCGPSliderCtrl() = default;
  // Destroys the window through the control's own procedure, so the control frees its state.
  ~CBCGPSliderCtrl() override;
};
