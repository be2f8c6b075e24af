// The small window a kit toolbar or button shows its tip in: one line of text in the tooltip
// font on the visual manager's tooltip fill, inside a one-pixel frame; never activated.
#pragma once

#include "framework/ui/CWnd.h"

class CBCGPTipWnd : public CWnd {
 public:
  CBCGPTipWnd() = default;
  ~CBCGPTipWnd() override;

  // Shows the text with the tip's top-left corner at a screen point (made on first use).
  BOOL Show(const CString& text, CPoint ptScreen);
  void Hide();
  BOOL IsShown() const { return m_hWnd && ::IsWindowVisible(m_hWnd); }
  const CString& GetText() const { return m_strText; }

  // The text's margins inside the frame.
  static constexpr int kMarginX = 4;
  static constexpr int kMarginY = 2;

 protected:
  void OnPaint();
  int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

  CString m_strText;

  DECLARE_MESSAGE_MAP()
};
