// The lecture's drawing view: it paints the current board of the lecture. Drawing tools, show states
// and the screen freeze come with the canvas view it will be built on.
#pragma once

#include "framework/ui/CView.h"

class CZurererView : public CView {
  DECLARE_DYNCREATE(CZurererView)

 public:
  CZurererView() = default;
  void OnDraw(CDC* pDC) override;
};
