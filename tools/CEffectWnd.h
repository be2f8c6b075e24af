// A screen-effect window of the control centre: the object lives for the whole run, its window only
// while its tool runs. Create makes the window when there is none and says whether it exists.
#pragma once

#include "framework/ui/CWnd.h"

class CEffectWnd : public CWnd {
 public:
  using CWnd::Create;
  // TRUE at once when the window exists; else makes it (hidden or shown as each window needs).
  virtual BOOL Create() = 0;
};

// Sets a layered window's colour key and alpha through the layering function looked up by name at
// run time; FALSE when it cannot be found.
BOOL SetLayeredLook(HWND hwnd, COLORREF crKey, BYTE byAlpha, DWORD dwFlags);
// The window's alpha for a transparency percentage: 255 - p * 255 / 100.
BYTE AlphaForPercent(int nPercent);
