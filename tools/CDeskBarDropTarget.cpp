/*
 * A drag entering the bar slides it in; the base class picks the effect.
 */
#include "tools/CDeskBarDropTarget.h"

#include "tools/CDeskBarDlg.h"

DROPEFFECT CDeskBarDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  m_pBar->vSlideInOnDrag();
  return COleDropTarget::OnDragEnter(pWnd, pDataObject, dwKeyState, point);
}
