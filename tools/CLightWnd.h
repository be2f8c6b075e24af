// Lights-off: a topmost black popup over the whole screen that hides the mouse cursor. Esc, a
// double-click or a right-click closes it; it is not a tool, so the control centre's mode stays.
#pragma once

#include "tools/CEffectWnd.h"

class CLightWnd : public CEffectWnd {
 public:
  BOOL Create() override;

 protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);

  DECLARE_MESSAGE_MAP()
};
