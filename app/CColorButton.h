// The pen panel's colour swatch: a grey button face with a white-edged square of the pen colour of
// the options.
#pragma once

#include "app/CNoBorderButton.h"

class CColorButton : public CNoBorderButton {
 public:
  CColorButton() = default;

 protected:
  void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
  void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
  // The rectangle in grey, and inside it, one pixel in, a rectangle with a white pen filled with
  // the pen colour.
  void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
  void OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT uiState) override;
};
