// Fills the kit's looks are made of, drawn on a DC: two-colour gradients row by row or column by
// column.
#pragma once

#include "framework/core/CRect.h"
#include "platform/base/WinTypes.h"

class CDC;

class CBCGPDrawManager {
 public:
  explicit CBCGPDrawManager(CDC& dc) : m_dc(dc) {}

  // bHorz TRUE: horizontal lines, clrStart on the top row and clrFinish on the bottom row;
  // FALSE: vertical lines from clrStart at the left to clrFinish at the right. Line i of n has
  // each channel start + (finish - start) * i / (n - 1), the division truncating toward zero.
  void FillGradient(CRect rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz = TRUE);

  // The colour of line i of n in such a gradient.
  static COLORREF GradientColor(COLORREF clrStart, COLORREF clrFinish, int i, int n);

 private:
  CDC& m_dc;
};
