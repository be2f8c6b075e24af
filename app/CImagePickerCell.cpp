/*
 * A grid cell that hit-tests its rectangle and paints its background, picture and selection frame,
 * bracketing drawing with a saved and restored DC state.
 */
#include "app/CImagePickerCell.h"

#include "canvas/view/FOPickerSupport.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CImageList.h"

BOOL CImagePickerCell::HitTest(int x, int y) const {
  return x >= m_rect.left && x < m_rect.right && y >= m_rect.top && y < m_rect.bottom;
}

void CImagePickerCell::PrepareDC(CDC* dc) {
  // Each PrepareDC needs one ClearDC after it, since ClearDC restores the most recently saved
  // state.
  dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
}

void CImagePickerCell::OnDraw(CDC* dc, CImageList* images, BOOL selected) {
  PrepareDC(dc);
  dc->FillSolidRect(&m_rect, selected ? FOGetLitColor() : FOGetMenuBackColor());
  if (images) images->Draw(dc, m_nIndex, CPoint(m_rect.left + m_nInset, m_rect.top + m_nInset), ILD_NORMAL);
  ClearDC(dc);
}

void CImagePickerCell::DrawSelected(CDC* dc) {
  CRect r = m_rect;
  dc->Draw3dRect(&r, RGB(0, 0, 0), RGB(0, 0, 0));
  r.DeflateRect(1, 1);
  dc->Draw3dRect(&r, RGB(255, 255, 255), RGB(255, 255, 255));
  r.DeflateRect(m_nInset, m_nInset);
  dc->Draw3dRect(&r, RGB(255, 255, 255), RGB(255, 255, 255));
  // The focus rectangle is drawn last, over the inner white frame.
  dc->DrawFocusRect(&r);
}

void CImagePickerCell::ClearDC(CDC* dc) { dc->RestoreDC(-1); }
