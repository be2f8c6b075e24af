// The canvas view's drop target: hands the drag calls of other programs to the view and runs the
// view's auto-scroll timer while the drag stays near an edge of the window. A drag that leaves the
// window stops the timer at once.
#pragma once

#include "framework/ui/COleDropTarget.h"

class CFODrawView;

class CFOViewDropTarget : public COleDropTarget {
 public:
  CFOViewDropTarget() = default;

  // Remembers the view, clears both flags and registers the view's window.
  BOOL Register(CFODrawView* view);

  DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                      CPoint point) override;
  void OnDragLeave(CWnd* pWnd) override;

  BOOL IsScrollTimerRunning() const { return m_bScrollTimer; }

 private:
  // After the view's drag-over: starts the timer in the edge band, stops it outside the window.
  void UpdateScrollTimer(CPoint point);
  void StopScrollTimer();

  CFODrawView* m_pView = nullptr;
  BOOL m_bScrollTimer = FALSE;
};
