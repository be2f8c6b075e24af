/*
 * Shows a notice window. Create lays out the caption, icon, text and link, places the window at a
 * given screen point or at the work area's bottom-right corner, and shows it without activation.
 * An animation timer advances m_nStep while ApplyStep fades or slides the window into place. Then
 * a close timer closes it unless the pointer is over it. Clicks close it or run the link, and the
 * object deletes itself when its window is destroyed.
 */
#include "kit/CBCGPPopupWindow.h"

#include <algorithm>

#include "framework/ui/CPaintDC.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPMemDC.h"
#include "kit/CBCGPVisualManager.h"
#include "kit/KitBitmapPixels.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"

IMPLEMENT_DYNAMIC(CBCGPPopupWindow, CWnd)

BEGIN_MESSAGE_MAP(CBCGPPopupWindow, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {

// Distinct timer ids for the animation steps and the auto close.
constexpr UINT_PTR kPopupAnimationTimer = 0xE0B1;
constexpr UINT_PTR kPopupCloseTimer = 0xE0B2;
constexpr int kPopupMargin = 8;
constexpr int kPopupIconSize = 32;
constexpr int kPopupCaptionHeight = 20;
// Height of the caption strip when it has no title or close box.
constexpr int kPopupSmallCaptionHeight = 7;

// Draws an icon's colour pixels where its mask is black.
void PopupDrawIcon(CDC& dc, HICON icon, int x, int y) {
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return;
  zurerer::kit::ArgbImage color, mask;
  // Both bitmaps must convert, and the mask must be as wide as the colour image and at least as
  // tall; otherwise nothing is drawn.
  bool ok = info.hbmColor && zurerer::kit::BitmapArgb(info.hbmColor, &color) && info.hbmMask &&
            zurerer::kit::BitmapArgb(info.hbmMask, &mask) && mask.width == color.width && mask.height >= color.height;
  if (ok) {
    for (int row = 0; row < color.height; ++row)
      for (int col = 0; col < color.width; ++col) {
        // A mask pixel with any colour set marks a transparent pixel.
        if (mask.pixels[static_cast<size_t>(row) * mask.width + col] & 0xFFFFFF) continue;
        std::uint32_t p = color.pixels[static_cast<size_t>(row) * color.width + col];
        // Red comes from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; alpha is ignored
        // and each pixel is set singly.
        dc.SetPixelV(x + col, y + row, RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p)));
      }
  }
  // The icon's bitmaps were made for this call and are freed here.
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
}

}  // namespace

BOOL CBCGPPopupWindow::Create(CWnd* pWndOwner, CBCGPPopupWndParams& params, HMENU hMenu, CPoint ptPos) {
  // A menu is not supported, so any hMenu fails at once.
  if (hMenu) return FALSE;
  m_params = params;
  LayOut(params);
  CSize size = m_rectFinal.Size();
  RECT work{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  CPoint pos = ptPos;
  // (-1, -1) asks for the bottom-right corner: a 1920 by 1040 work area and a 250 by 84 notice
  // give (1670, 956).
  if (ptPos.x == -1 && ptPos.y == -1) pos = CPoint(work.right - size.cx, work.bottom - size.cy);
  m_rectFinal = CRect(pos, size);
  BOOL animate = m_nAnimationType != NO_ANIMATION;
  // Without animation, the step starts at the end, so ApplyStep shows the final state at once.
  m_nStep = animate ? 0 : kAnimationSteps;
  // Layered for the alpha that ApplyStep sets, and no-activate so showing the notice leaves the
  // focus where it was.
  DWORD exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED;
  LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
  if (!CWnd::CreateEx(exStyle, cls, u"", WS_POPUP, m_rectFinal.left, m_rectFinal.top, size.cx, size.cy,
                      pWndOwner ? pWndOwner->GetSafeHwnd() : nullptr, nullptr))
    return FALSE;
  // Sets the first step's region and transparency before the window is shown.
  ApplyStep();
  ShowWindow(SW_SHOWNOACTIVATE);
  if (animate) {
    SetTimer(kPopupAnimationTimer, m_nAnimationSpeed);
  } else if (m_nAutoCloseTime) {
    SetTimer(kPopupCloseTimer, static_cast<UINT>(m_nAutoCloseTime));
  }
  return TRUE;
}

// Computes each part's rectangle in client coordinates, with m_rectFinal at origin 0 for Create to
// move. The close box is 14 square, 4 from the right and 3 from the top, and is absent with the
// small caption.
void CBCGPPopupWindow::LayOut(const CBCGPPopupWndParams& params) {
  int caption = m_bSmallCaption ? kPopupSmallCaptionHeight : kPopupCaptionHeight;
  m_rectCaption = CRect(0, 0, kWidth, caption);
  m_rectClose = m_bSmallCaption ? CRect() : CRect(kWidth - 4 - 14, 3, kWidth - 4, 3 + 14);
  int textLeft = kPopupMargin;
  m_rectIcon = CRect();
  if (params.m_hIcon) {
    m_rectIcon = CRect(kPopupMargin, caption + kPopupMargin, kPopupMargin + kPopupIconSize,
                       caption + kPopupMargin + kPopupIconSize);
    textLeft = m_rectIcon.right + kPopupMargin;
  }
  CDC dc;
  dc.Attach(::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr));  // measures only: no screen copy
  CFont* old = dc.SelectObject(&GetGlobalData().fontRegular);
  // Starts at zero height, so a notice without text adds none.
  m_rectText = CRect(textLeft, caption + kPopupMargin, kWidth - kPopupMargin, caption + kPopupMargin);
  if (!params.m_strText.IsEmpty()) {
    CRect calc = m_rectText;
    CString text = params.m_strText;
    // DT_CALCRECT keeps the width and returns the wrapped height; OnPaint uses the same flags, so
    // the text fits.
    dc.DrawText(text, &calc, DT_WORDBREAK | DT_CALCRECT | DT_EXPANDTABS);
    m_rectText.bottom = m_rectText.top + calc.Height();
  }
  m_rectLink = CRect();
  if (!params.m_strURL.IsEmpty()) {
    dc.SelectObject(&GetGlobalData().fontUnderline);
    CSize link = dc.GetTextExtent(params.m_strURL);
    int top = m_rectText.bottom + 4;
    // The link sits 4 pixels below the text, clipped to the right margin.
    m_rectLink = CRect(textLeft, top, std::min<int>(textLeft + link.cx, kWidth - kPopupMargin), top + link.cy);
  }
  dc.SelectObject(old);
  ::DeleteDC(dc.Detach());
  int bottom = std::max<int>({m_rectIcon.bottom, m_rectText.bottom, m_rectLink.bottom}) + kPopupMargin;
  // Example: a 20-pixel caption and three 16-pixel lines from 28 to 76 give 84, above the minimum
  // of 20 + 16 + 32 = 68.
  m_rectFinal = CRect(0, 0, kWidth, std::max(bottom, caption + 2 * kPopupMargin + kPopupIconSize));
}

// A fade scales alpha: 200 × 3 / 10 = 60 at step 3 of ten. Other animation types slide: the
// full-height window sits "shown" rows above the final bottom, and a region keeps only its top
// "shown" rows. With h = 84 halfway through, 42 rows show, starting 42 above the bottom. The last
// step restores the full position and removes the region.
void CBCGPPopupWindow::ApplyStep() {
  int h = m_rectFinal.Height();
  BYTE alpha = m_nTransparency;
  if (m_nAnimationType == FADE) {
    alpha = static_cast<BYTE>(m_nTransparency * m_nStep / kAnimationSteps);
  } else if (m_nStep < kAnimationSteps) {
    // Sliding: the notice rises from behind the work area's bottom, a tenth of its height a step.
    // Only the part above that edge is visible.
    int shown = h * m_nStep / kAnimationSteps;
    int y = m_rectFinal.bottom - shown;
    SetWindowPos(nullptr, m_rectFinal.left, y, m_rectFinal.Width(), h, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowRgn(m_hWnd, ::CreateRectRgn(0, 0, m_rectFinal.Width(), shown), TRUE);
  } else {
    SetWindowPos(nullptr, m_rectFinal.left, m_rectFinal.top, m_rectFinal.Width(), h, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowRgn(m_hWnd, nullptr, TRUE);
  }
  ::SetLayeredWindowAttributes(m_hWnd, 0, alpha, LWA_ALPHA);
}

// Each animation tick advances one step; after the last, the animation timer stops and the close
// timer, if any, starts.
void CBCGPPopupWindow::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kPopupAnimationTimer) {
    ++m_nStep;
    ApplyStep();
    if (m_nStep >= kAnimationSteps) {
      KillTimer(kPopupAnimationTimer);
      if (m_nAutoCloseTime) SetTimer(kPopupCloseTimer, static_cast<UINT>(m_nAutoCloseTime));
    }
    return;
  }
  if (nIDEvent == kPopupCloseTimer) {
    POINT pt;
    ::GetCursorPos(&pt);
    CRect rect;
    GetWindowRect(&rect);
    if (rect.PtInRect(pt)) return;  // the timer runs on; the pointer keeps the notice open
    KillTimer(kPopupCloseTimer);
    // WM_CLOSE destroys the window and PostNcDestroy deletes this object, so the handler returns
    // at once.
    SendMessage(WM_CLOSE);
    return;
  }
  CWnd::OnTimer(nIDEvent);
}

// OnPaint covers the whole client area through the buffer.
BOOL CBCGPPopupWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CBCGPPopupWindow::OnPaint() {
  CPaintDC paint(this);
  CBCGPMemDC mem(paint, this);
  CDC& dc = mem.GetDC();
  CRect client;
  GetClientRect(&client);
  CBCGPVisualManager* vm = CBCGPVisualManager::GetInstance();
  BCGPGLOBAL_DATA& g = GetGlobalData();
  vm->OnFillPopupWindowBackground(&dc, client);
  // The visual manager draws the caption and returns the colour for its title and cross.
  COLORREF captionText = vm->OnDrawPopupWindowCaption(&dc, m_rectCaption);
  CFont* old = dc.SelectObject(&g.fontBold);
  dc.SetBkMode(TRANSPARENT);
  if (!m_bSmallCaption) {
    CString title;
    GetWindowText(title);
    dc.SetTextColor(captionText);
    // The title stops 2 pixels before the close box and ends in an ellipsis if it is too long.
    CRect r(kPopupMargin / 2, 0, m_rectClose.left - 2, m_rectCaption.bottom);
    dc.DrawText(title, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    // The close box: a cross from corner to corner, 8 by 8 pixels in the box's middle.
    int x = m_rectClose.left + 3, y = m_rectClose.top + 3;
    // The diagonals run from (x, y) to (x + 7, y + 7) and from (x + 7, y) to (x, y + 7).
    for (int k = 0; k < 8; ++k) {
      dc.FillSolidRect(x + k, y + k, 1, 1, captionText);
      dc.FillSolidRect(x + 7 - k, y + k, 1, 1, captionText);
    }
  }
  // The icon is drawn at its own size from the icon cell's top-left.
  if (m_params.m_hIcon) PopupDrawIcon(dc, m_params.m_hIcon, m_rectIcon.left, m_rectIcon.top);
  dc.SelectObject(&g.fontRegular);
  dc.SetTextColor(g.clrBarText);
  if (!m_params.m_strText.IsEmpty()) {
    CRect r = m_rectText;
    CString text = m_params.m_strText;
    dc.DrawText(text, &r, DT_WORDBREAK | DT_EXPANDTABS);
  }
  if (!m_rectLink.IsRectEmpty()) {
    dc.SelectObject(&g.fontUnderline);
    dc.SetTextColor(g.clrHotText);
    CRect r = m_rectLink;
    CString link = m_params.m_strURL;
    dc.DrawText(link, &r, DT_SINGLELINE | DT_LEFT | DT_END_ELLIPSIS);
  }
  dc.SelectObject(old);
  // The border goes last so nothing paints over it.
  vm->OnDrawPopupWindowBorder(&dc, client);
}

// A click on the close box closes the notice. A click on the link first goes to OnClickLinkButton;
// if that does not handle it, the URL command id is sent to the owner.
void CBCGPPopupWindow::OnLButtonUp(UINT, CPoint point) {
  if (m_rectClose.PtInRect(point)) {
    SendMessage(WM_CLOSE);
    return;
  }
  if (!m_rectLink.PtInRect(point)) return;
  UINT id = m_params.m_nURLCmdID;
  // The handles are taken before the virtual call, so IsWindow can confirm the notice still exists
  // before the command is sent.
  HWND self = m_hWnd;
  CWnd* owner = GetOwner();
  HWND ownerWnd = owner ? owner->GetSafeHwnd() : nullptr;
  if (OnClickLinkButton(id)) return;
  if (ownerWnd && ::IsWindow(self)) ::SendMessageW(ownerWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

// TRUE means handled and no command is sent; the base handles nothing.
BOOL CBCGPPopupWindow::OnClickLinkButton(UINT) { return FALSE; }

// Shows a hand over the link in the client area, and the default cursor elsewhere.
BOOL CBCGPPopupWindow::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  POINT pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  if (nHitTest == HTCLIENT && m_rectLink.PtInRect(pt)) {
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Clicks leave the active window active.
int CBCGPPopupWindow::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

// Deletes the object once its window is gone, whatever destroyed it.
void CBCGPPopupWindow::PostNcDestroy() { delete this; }
