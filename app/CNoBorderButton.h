// A button that shows only its image: no frame and no caption. The control panel and the close-tool
// window use it.
#pragma once

#include "kit/CBCGPButton.h"

class CNoBorderButton : public CBCGPButton {
 public:
  CNoBorderButton();

 protected:
  void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
  void OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT uiState) override;
};
