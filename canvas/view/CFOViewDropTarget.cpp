/*
 * Hands enter, over, drop and leave to the registered view; without a view they return no effect.
 * After each drag-over, the auto-scroll timer starts when the point is in the client's edge band
 * and stops when the point leaves the client. m_bScrollTimer records a running timer, so SetTimer
 * is not called again on every move. A drop kills the timer, and a leave stops it.
 */
#include "canvas/view/CFOViewDropTarget.h"

#include "canvas/view/CFODrawView.h"

BOOL CFOViewDropTarget::Register(CFODrawView* view) {
  m_pView = view;
  m_bScrollTimer = FALSE;
  return COleDropTarget::Register(view);
}

DROPEFFECT CFOViewDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                          CPoint point) {
  // Only the flag is cleared here; no timer is killed.
  m_bScrollTimer = FALSE;
  return m_pView != nullptr ? m_pView->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CFOViewDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                         CPoint point) {
  if (m_pView == nullptr) return DROPEFFECT_NONE;
  // The view decides the effect before the timer is updated, and the timer never changes it.
  const DROPEFFECT effect = m_pView->OnDragOver(pDataObject, dwKeyState, point);
  UpdateScrollTimer(point);
  return effect;
}

void CFOViewDropTarget::UpdateScrollTimer(CPoint point) {
  CRect client;
  m_pView->GetClientRect(&client);
  // Outside the client the timer stops; a point inside but away from the edges leaves a running
  // timer running.
  if (!client.PtInRect(point)) {
    StopScrollTimer();
    return;
  }
  const int band = CFODrawView::kAutoScrollBand;
  // The band is inclusive: with a band of 20 and a client 0 to 500 wide, x of 20 or 480 counts as
  // near an edge.
  const bool nearEdge = point.x <= client.left + band || point.x >= client.right - band ||
                        point.y <= client.top + band || point.y >= client.bottom - band;
  if (nearEdge && !m_bScrollTimer &&
      m_pView->SetTimer(CFODrawView::kAutoScrollTimer, CFODrawView::kAutoScrollPeriod) ==
          CFODrawView::kAutoScrollTimer) {
    m_bScrollTimer = TRUE;
  }
}

void CFOViewDropTarget::StopScrollTimer() {
  // KillTimer is called only while the view's window exists; the flag is cleared either way.
  if (m_pView->m_hWnd != nullptr) m_pView->KillTimer(CFODrawView::kAutoScrollTimer);
  m_bScrollTimer = FALSE;
}

DROPEFFECT CFOViewDropTarget::OnDropEx(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                       DROPEFFECT /*dropList*/, CPoint point) {
  if (m_pView == nullptr) return DROPEFFECT_NONE;
  // The view handles the drop before the timer is killed.
  const BOOL accepted = m_pView->OnDrop(pDataObject, dropDefault, point);
  const BOOL wasRunning = m_bScrollTimer;
  if (m_pView->m_hWnd != nullptr) m_pView->KillTimer(CFODrawView::kAutoScrollTimer);
  // The whole view is repainted only when the timer was running.
  if (wasRunning) {
    m_pView->InvalidateAll(FALSE, FALSE);
    m_bScrollTimer = FALSE;
  }
  // An accepted drop reports the default effect; a refused one reports none.
  return accepted ? dropDefault : DROPEFFECT_NONE;
}

void CFOViewDropTarget::OnDragLeave(CWnd* /*pWnd*/) {
  if (m_pView == nullptr) return;
  m_pView->OnDragLeave();
  // Leaving stops the timer at once: nothing is left to scroll for.
  StopScrollTimer();
}
