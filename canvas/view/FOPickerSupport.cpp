/*
 * Provides the picker helpers: popup placement from the client size and the work area, the striped
 * grip fill, the one-pixel frame, and colours and a pen read from the shared global data. The
 * stripe brushes and the cell pen are made on first use.
 */
#include "canvas/view/FOPickerSupport.h"

#include "canvas/shapes/CFOGlobalData.h"

CRect FOPlacePopup(DWORD flags, const CRect& button, int width, int height) {
  // Turns the client size into the full window size for the style; a border of b pixels on each
  // side adds 2b to the width and to the height.
  RECT adjusted{0, 0, width, height};
  ::AdjustWindowRectEx(&adjusted, flags | WS_POPUP, FALSE, 0);
  const int w = adjusted.right - adjusted.left, h = adjusted.bottom - adjusted.top;
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int x, y;
  // Below the button with left edges aligned; it flips above the button at the work area's bottom.
  // At the right edge it aligns to the button's right: with a button from 700 to 760, w 150 and a
  // work-area right of 800, 850 >= 800 gives x = 610.
  if (flags & 1) {
    x = button.left;
    y = button.bottom;
    if (button.bottom + h >= work.bottom) y = button.top - h;
    if (button.left + w >= work.right) x = button.right - w;
  } else {
    // Starts at the button's bottom-right corner and flips to the button's left, or above it, when
    // it would reach the work area's right or bottom.
    x = button.right;
    y = button.bottom;
    if (button.right + w >= work.right) x = button.left - w;
    if (button.bottom + h >= work.bottom) y = button.top - h;
  }
  return CRect(x, y, x + w, y + h);
}

void FOFillGrip(CDC* dc, int left, int top, int right, int bottom) {
  CFOGlobalData& data = FOGetGlobalData();
  if (data.brushPickerStripes[0] == nullptr) data.CreatePatternBrushes();
  // The stripes are drawn in the DC's text and background colours, which are set for the fill and
  // restored afterwards.
  const COLORREF oldText = dc->SetTextColor(data.clrBtnShadow);
  const COLORREF oldBack = dc->SetBkColor(data.clrBtnFace);
  const RECT area{left, top, right, bottom};
  ::FillRect(dc->GetSafeHdc(), &area, data.brushPickerStripes[0]);
  dc->SetBkColor(oldBack);
  dc->SetTextColor(oldText);
}

void FODrawRectFrame(CDC* dc, int left, int top, int right, int bottom) {
  // LineTo leaves out its end pixel, so closing back at the start draws the top-left corner only
  // once.
  dc->MoveTo(left, top);
  dc->LineTo(right - 1, top);
  dc->LineTo(right - 1, bottom - 1);
  dc->LineTo(left, bottom - 1);
  dc->LineTo(left, top);
}

COLORREF FOGetMenuBackColor() { return FOGetGlobalData().clrLightBlend; }

COLORREF FOGetLitColor() {
  const COLORREF face = FOGetGlobalData().clrBtnFace;
  // Integer arithmetic truncates: a channel of 240 gives 240 * 89 / 100 = 213.
  return RGB(GetRValue(face) * 89 / 100, GetGValue(face) * 89 / 100, GetBValue(face) * 89 / 100);
}

HPEN FOGetCellPen() {
  CFOGlobalData& data = FOGetGlobalData();
  if (data.penPickerCell == nullptr) data.UpdateShadowPen();
  return data.penPickerCell;
}
