// The small window a kit toolbar or button shows its tip in: one line of text in the tooltip
// font inside a one-pixel frame, never activated. The fill, text and frame colours are those of
// the tooltip parameters where they give one (unless they ask for the visual manager's look),
// else the visual manager's; a fill with a gradient colour runs from the fill at the top to the
// gradient colour at the bottom.
#pragma once

#include "framework/ui/CWnd.h"
#include "kit/CBCGPToolTipParams.h"

class CBCGPTipWnd : public CWnd {
 public:
  CBCGPTipWnd() = default;
  ~CBCGPTipWnd() override;

  // Shows the text with the tip's top-left corner at a screen point (made on first use).
  BOOL Show(const CString& text, CPoint ptScreen, const CBCGPToolTipParams& params);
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
  CBCGPToolTipParams m_params;

  DECLARE_MESSAGE_MAP()
};
