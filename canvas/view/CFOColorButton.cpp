/*
 * Draws the owner-drawn swatch: the new colour in the upper half and the current colour in the
 * lower half, inside a two-step 3-D frame, with a focus mark. The colour setters repaint only when
 * a window exists, so they can be called before Attach.
 */
#include "canvas/view/CFOColorButton.h"

#include "canvas/shapes/CFOGlobalData.h"
#include "framework/ui/CDC.h"

BEGIN_MESSAGE_MAP(CFOColorButton, CButton)
ON_WM_GETDLGCODE()
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

BOOL CFOColorButton::Attach(UINT id, CWnd* parent) { return SubclassDlgItem(id, parent); }

void CFOColorButton::SetNewColor(COLORREF color) {
  m_crNew = color;
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

void CFOColorButton::SetCurrentColor(COLORREF color) {
  m_crCurrent = color;
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

// Asks for arrow keys so they reach the button instead of moving the dialog's focus.
UINT CFOColorButton::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CFOColorButton::OnSysColorChange() {
  // UpdateWindow forces the repaint at once, so the frame picks up the changed system colours from
  // the global data.
  Invalidate();
  UpdateWindow();
}

void CFOColorButton::DrawFrame(CDC* dc, const CRect& rect, int /*style*/) {
  CFOGlobalData& data = FOGetGlobalData();
  CRect frame = rect;
  // The outer ring is white over black and the inner ring is face over shadow, giving a raised
  // two-pixel edge.
  dc->Draw3dRect(&frame, RGB(255, 255, 255), RGB(0, 0, 0));
  frame.DeflateRect(1, 1);
  dc->Draw3dRect(&frame, data.clrBtnFace, data.clrBtnShadow);
}

void CFOColorButton::DrawHalves(CDC* dc, const CRect& rect, COLORREF color) { dc->FillSolidRect(&rect, color); }

void CFOColorButton::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  const CRect rect = item->rcItem;
  dc->FillSolidRect(&rect, FOGetGlobalData().clrBtnFace);
  CRect halves = rect;
  halves.DeflateRect(4, 4);
  // For example, an item 40 pixels tall is deflated to 4..36, so the split falls at 20.
  const int middle = halves.top + halves.Height() / 2;
  DrawHalves(dc, CRect(halves.left, halves.top, halves.right, middle), m_crNew);
  DrawHalves(dc, CRect(halves.left, middle, halves.right, halves.bottom), m_crCurrent);
  DrawFrame(dc, rect, 0);
  if (item->itemState & ODS_FOCUS) {
    dc->DrawFocusRect(&halves);
    // Drawn twice while the button is pressed: the focus mark goes away.
    if (item->itemState & ODS_SELECTED) dc->DrawFocusRect(&halves);
  }
}
