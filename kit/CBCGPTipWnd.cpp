/*
 * Shows one line of text in a borderless topmost popup that never takes activation. The window is
 * made on the first Show and reused, then sized to the measured text plus margins and frame.
 * Painting fills the background through the visual manager first, then lays the tooltip
 * parameters' own colours over it, then draws the frame and the text.
 */
#include "kit/CBCGPTipWnd.h"

#include "framework/ui/CPaintDC.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPDrawManager.h"
#include "kit/CBCGPVisualManager.h"

BEGIN_MESSAGE_MAP(CBCGPTipWnd, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CBCGPTipWnd::~CBCGPTipWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL CBCGPTipWnd::Show(const CString& text, CPoint ptScreen, const CBCGPToolTipParams& params) {
  if (!m_hWnd) {
    LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    // Starts at 1x1 with no owner; the SetWindowPos below gives it its real size and position each
    // time.
    if (!CWnd::CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, cls, u"", WS_POPUP, 0, 0, 1, 1, nullptr,
                        nullptr))
      return FALSE;
  }
  m_strText = text;
  m_params = params;
  CDC dc;
  dc.Attach(::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr));  // measures only: no screen copy
  CFont* old = dc.SelectObject(&GetGlobalData().fontTooltip);
  // Window size is the text extent plus both margins plus two pixels for the frame: a 60x13 text
  // gives a 70x19 window (60+8+2, 13+4+2).
  CSize extent = dc.GetTextExtent(text);
  dc.SelectObject(old);
  ::DeleteDC(dc.Detach());
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, ptScreen.x, ptScreen.y, extent.cx + 2 * kMarginX + 2, extent.cy + 2 * kMarginY + 2,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Invalidate();
  return TRUE;
}

void CBCGPTipWnd::Hide() {
  if (m_hWnd) ShowWindow(SW_HIDE);
}

void CBCGPTipWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  COLORREF clrText = 0, clrLine = 0;
  // The visual manager fills first and supplies the default text and frame colours, which the
  // parameters below may overwrite.
  CBCGPVisualManager::GetInstance()->OnFillToolTip(&dc, rect, clrText, clrLine);
  // A colour of -1 in the parameters means that colour is left unset.
  constexpr COLORREF kNone = static_cast<COLORREF>(-1);
  if (!m_params.m_bVislManagerTheme) {
    if (m_params.m_clrFill != kNone) {
      if (m_params.m_clrFillGradient != kNone) {
        CBCGPDrawManager(dc).FillGradient(rect, m_params.m_clrFill, m_params.m_clrFillGradient, TRUE);
      } else {
        dc.FillSolidRect(&rect, m_params.m_clrFill);
      }
    }
    if (m_params.m_clrText != kNone) clrText = m_params.m_clrText;
    if (m_params.m_clrBorder != kNone) clrLine = m_params.m_clrBorder;
  }
  dc.Draw3dRect(&rect, clrLine, clrLine);
  CFont* old = dc.SelectObject(&GetGlobalData().fontTooltip);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(clrText);
  // The text starts just inside the one-pixel frame, at the margin offsets Show measured for.
  dc.TextOut(1 + kMarginX, 1 + kMarginY, m_strText);
  dc.SelectObject(old);
}

// Clicks on the tip never activate it, so focus stays where it was.
int CBCGPTipWnd::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
