// The kit's shared data: the colours every kit window paints with (taken from the system colour
// table), the regular and tooltip fonts, the screen's colour depth, the high-contrast and
// desktop-composition answers, and the registration of kit window classes.
#pragma once

#include "framework/core/CString.h"
#include "framework/ui/CFont.h"
#include "platform/base/WinTypes.h"

struct BCGPGLOBAL_DATA {
  BCGPGLOBAL_DATA();
  BCGPGLOBAL_DATA(const BCGPGLOBAL_DATA&) = delete;
  BCGPGLOBAL_DATA& operator=(const BCGPGLOBAL_DATA&) = delete;

  // Reads the colours from the system colour table again.
  void UpdateSysColors();
  // Makes the fonts again (after a clean-up they are made on the next use).
  void UpdateFonts();

  // Registers (once) a window class named `prefix` with the framework's window procedure, double
  // clicks, the arrow cursor and the button-face brush; returns the name.
  CString RegisterWindowClass(LPCWSTR prefix);

  BOOL IsHighContrastMode() const { return m_bIsBlackHighContrast || m_bIsWhiteHighContrast; }
  // Whether a compositing desktop draws the windows' frames and shadows; rounded window regions
  // are skipped then.
  BOOL DwmIsCompositionEnabled() const { return m_bCompositionEnabled; }

  // Releases the fonts at the program's end.
  void CleanUp();

  COLORREF clrBarFace = 0;
  COLORREF clrBarText = 0;
  COLORREF clrBarShadow = 0;
  COLORREF clrBarHilite = 0;
  COLORREF clrBarDkShadow = 0;
  COLORREF clrBarLight = 0;
  COLORREF clrBtnFace = 0;
  COLORREF clrBtnText = 0;
  COLORREF clrBtnShadow = 0;
  COLORREF clrBtnHilite = 0;
  COLORREF clrBtnDkShadow = 0;
  COLORREF clrBtnLight = 0;
  COLORREF clrGrayedText = 0;
  COLORREF clrWindow = 0;
  COLORREF clrWindowText = 0;
  COLORREF clrHilite = 0;
  COLORREF clrTextHilite = 0;
  COLORREF clrHotText = 0;
  COLORREF clrInfoBk = 0;
  COLORREF clrInfoText = 0;
  COLORREF clrActiveCaption = 0;
  COLORREF clrCaptionText = 0;

  CFont fontRegular;
  CFont fontBold;
  CFont fontUnderline;  // links
  CFont fontTooltip;

  int m_nBitsPerPixel = 32;
  BOOL m_bIsBlackHighContrast = FALSE;
  BOOL m_bIsWhiteHighContrast = FALSE;
  // Our displays give no composition answer the kit could rely on: rectangular frames are ours
  // to shape, so this stays FALSE unless a caller knows better.
  BOOL m_bCompositionEnabled = FALSE;
  // The look of the kit's 3-D buttons: TRUE fills them with the visual manager's button face,
  // FALSE with the plain button-face colour (their frame is the classic raised one either way).
  BOOL m_bUseWinXPButtonLook = TRUE;
};

// The one set of kit data of the program, made on first use.
BCGPGLOBAL_DATA& GetGlobalData();
// The name the kit's users know it by. It stays a call so that the data (its fonts and the screen
// it reads) is made when first used by a running program, never while static objects are made.
#define globalData (GetGlobalData())

// Releases what the kit holds (the default visual manager, the fonts, the shared menu images);
// called once at the program's end.
void BCGCBProCleanUp();
