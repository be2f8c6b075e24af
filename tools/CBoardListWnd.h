// The boards pane's thumbnails: the board list without its first board, the desktop drawing layer,
// which gets no cell and is never drawn. A press or a drag over the thumbnails only selects; a
// double-click opens the board under the pointer for drawing and switches the panel to the tools tab.
#pragma once

#include "canvas/view/CFOPageListWnd.h"

class CBoardListWnd : public CFOPageListWnd {
 public:
  CBoardListWnd() = default;

  void DrawItems(CDC* dc, const CRect& rcPaint) override;
  // The second board of the list takes the first cell.
  void CalcItemPosition() override;

 protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);

  // Set for good: the first board of the manager's list is left out.
  int m_bSkipFirst = 1;

  DECLARE_MESSAGE_MAP()
};
