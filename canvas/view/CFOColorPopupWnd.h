// The colour palette as a popup under (or beside) a button: it places itself inside the work area,
// takes the keyboard focus and hides when it is deactivated.
#pragma once

#include "canvas/view/CFODropColorPaletteWnd.h"

class CFOColorPopupWnd : public CFODropColorPaletteWnd {
 public:
  // Flags bit 0: below the button (else beside it). The palette's client size is width x height;
  // the last argument is unused. TRUE when the window exists.
  virtual BOOL Create(DWORD flags, const CRect& button, CWnd* owner, COLORREF color, int width, int height,
                      int reserved = 0);
  using CWnd::Create;
};
