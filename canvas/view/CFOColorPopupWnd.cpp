/*
 * Places the palette with FOPlacePopup from the flags and button rectangle, creates it as a popup
 * for the owner, and focuses it.
 */
#include "canvas/view/CFOColorPopupWnd.h"

#include "canvas/view/FOPickerSupport.h"

BOOL CFOColorPopupWnd::Create(DWORD flags, const CRect& button, CWnd* owner, COLORREF color, int width, int height,
                              int /*reserved*/) {
  const CRect place = FOPlacePopup(flags, button, width, height);
  if (!CreatePopup(flags, place, owner, 0, color, TRUE)) return FALSE;
  SetFocus();
  return TRUE;
}
