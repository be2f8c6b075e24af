// The curtain: the screen darkened above and below a clear band across its whole width, two thirds
// of the height at first; the user drags the band's upper and lower edges by their blue strips.
#pragma once

#include "tools/CDimmerWnd.h"

class CCurtainWnd : public CDimmerWnd {
 public:
  static constexpr int kEdgeMargin = 20;

 protected:
  CRect InitialHole(int nWidth, int nHeight) const override;
  void vAddShape(CDC& dc, const CRect& rect) const override;
  CRect GrabRect() const override;
  LPCWSTR MoveCursorName() const override;
  BOOL bRaiseWhenNotTopmost() const override { return FALSE; }
  void vStartDrag(CPoint point) override;
  void vDragTo(CPoint point) override;

 private:
  BOOL m_bUpperEdge = FALSE;
};
