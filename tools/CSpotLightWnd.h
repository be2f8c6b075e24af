// The spotlight: the screen darkened but for a round hole, half the screen's height across, that
// the user drags by its blue ring to what the audience should look at.
#pragma once

#include "tools/CDimmerWnd.h"

class CSpotLightWnd : public CDimmerWnd {
 protected:
  CRect InitialHole(int nWidth, int nHeight) const override;
  void vAddShape(CDC& dc, const CRect& rect) const override;
  CRect GrabRect() const override;
  LPCWSTR MoveCursorName() const override;
  BOOL bRaiseWhenNotTopmost() const override { return TRUE; }
  void vStartDrag(CPoint) override {}
  void vDragTo(CPoint point) override;
};
