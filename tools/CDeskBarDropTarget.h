// The desk bar's drop target. It takes nothing itself: files dragged over a hidden bar bring it
// into view, so that they can be dropped on one of its panes.
#pragma once

#include "framework/ui/COleDropTarget.h"

class CDeskBarDlg;

class CDeskBarDropTarget : public COleDropTarget {
 public:
  explicit CDeskBarDropTarget(CDeskBarDlg* pBar) : m_pBar(pBar) {}

  DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;

 private:
  CDeskBarDlg* m_pBar;
};
