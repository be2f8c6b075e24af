// The look of kit tooltips, in the kit's order of fields.
#pragma once

#include "platform/base/WinTypes.h"

struct CBCGPToolTipParams {
  BOOL m_bBallonTooltip = FALSE;
  BOOL m_bDrawIcon = TRUE;
  BOOL m_bDrawDescription = TRUE;
  int m_nMaxDescrWidth = 200;
  BOOL m_bRoundedCorners = FALSE;
  BOOL m_bBoldLabel = TRUE;
  COLORREF m_clrFill = static_cast<COLORREF>(-1);  // -1: the visual manager's colours
  COLORREF m_clrFillGradient = static_cast<COLORREF>(-1);
  int m_nGradientAngle = -1;
  COLORREF m_clrText = static_cast<COLORREF>(-1);
  COLORREF m_clrBorder = static_cast<COLORREF>(-1);
  BOOL m_bDrawSeparator = TRUE;
  // TRUE: the tip is filled by the visual manager (OnFillToolTip) even where the fields above
  // give colours.
  BOOL m_bVislManagerTheme = FALSE;
};
