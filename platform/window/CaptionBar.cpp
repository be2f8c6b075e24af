/*
 * Draws the caption bar of our own frame and handles presses on its buttons. CaptionLayoutOf
 * recomputes every part's rectangle from the window's styles and the system metrics on each call,
 * so painting, hit testing and tracking always agree. TrackCaptionButton runs its own message loop
 * under mouse capture, repainting the button as the pointer enters or leaves it, and sends
 * WM_SYSCOMMAND only when the button is released over it.
 */
#include "platform/window/CaptionBar.h"

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/WindowSystem.h"

namespace zurerer::window {
namespace {

// Where the parts of the bar are, in window coordinates. The close button sits at the right end;
// maximise and minimise stand left of it as a pair when the window has either box.
struct CaptionLayout {
  RECT bar{};
  RECT close{};
  RECT max{};
  RECT min{};
  bool hasClose = false;
  bool hasMinMax = false;
  // Left and right ends of the title text, between the icon and the buttons.
  int textLeft = 0;
  int textRight = 0;
};

// The small icon the bar shows: the window's own, else its class's; none for a tool window or a
// modal dialog frame.
HICON CaptionIcon(const Window& w) {
  // No icon without WS_SYSMENU either.
  if (!(w.style & WS_SYSMENU) || (w.exStyle & (WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME))) return nullptr;
  return w.smallIcon ? w.smallIcon : w.bigIcon ? w.bigIcon : w.cls->smallIcon ? w.cls->smallIcon : w.cls->icon;
}

CaptionLayout CaptionLayoutOf(const Window& w) {
  CaptionLayout l;
  // The bar lies inside the outer frame, above the 3-D edges of the client area.
  int frame = OuterFrameWidth(w.style, w.exStyle);
  int height = GetSystemMetrics((w.exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  LONG width = w.rect.right - w.rect.left;
  // The bar ends one pixel short of the caption height: frame 4 and height 19 give top 4 and
  // bottom 22.
  l.bar = RECT{frame, frame, width - frame, frame + height - 1};
  bool tool = (w.exStyle & WS_EX_TOOLWINDOW) != 0;
  l.textLeft = l.bar.left + 2;
  // Without an icon the title starts at the bar's start.
  if (CaptionIcon(w)) l.textLeft += GetSystemMetrics(SM_CXSMICON) + 2;
  int right = l.bar.right - 2;
  if (w.style & WS_SYSMENU) {
    // Buttons are the size metric less 2 wide, inset 2 pixels from the bar's top and bottom.
    int bw = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
    LONG top = l.bar.top + 2;
    LONG bottom = l.bar.bottom - 2;
    l.hasClose = true;
    l.close = RECT{right - bw, top, right, bottom};
    right = l.close.left - 2;
    // A tool window only ever gets the close button.
    if (!tool && (w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
      l.hasMinMax = true;
      l.max = RECT{right - bw, top, right, bottom};
      // Minimise touches maximise with no gap. With bar.right 196 and bw 16: close 178..194, max
      // 160..176, min 144..160, textRight 142.
      l.min = RECT{right - 2 * bw, top, right - bw, bottom};
      right = l.min.left;
    }
    right -= 2;
  }
  l.textRight = right;
  return l;
}

// The frame-control state of a button: its glyph, greyed when the window lacks its box.
UINT CaptionButtonState(const Window& w, LRESULT hit) {
  switch (hit) {
    case HTCLOSE: return DFCS_CAPTIONCLOSE;
    case HTMAXBUTTON:
      // A maximised window shows the restore glyph; without WS_MAXIMIZEBOX the button is greyed.
      return (w.maximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX) | ((w.style & WS_MAXIMIZEBOX) ? 0u : DFCS_INACTIVE);
    // Every other hit, HTMINBUTTON included, gets the minimise glyph.
    default: return DFCS_CAPTIONMIN | ((w.style & WS_MINIMIZEBOX) ? 0u : DFCS_INACTIVE);
  }
}

RECT CaptionButtonRect(const CaptionLayout& l, LRESULT hit) {
  // Any hit other than close or maximise yields the minimise rectangle.
  return hit == HTCLOSE ? l.close : hit == HTMAXBUTTON ? l.max : l.min;
}

void CaptionPaintButton(HDC dc, const Window& w, const CaptionLayout& l, LRESULT hit, bool pressed) {
  RECT r = CaptionButtonRect(l, hit);
  DrawFrameControl(dc, &r, DFC_CAPTION, CaptionButtonState(w, hit) | (pressed ? DFCS_PUSHED : 0u));
}

void CaptionPaintTitle(HDC dc, const Window& w, const CaptionLayout& l, bool active) {
  if (w.text.empty()) return;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  // The font is made for each paint and deleted after the old font is selected back.
  HFONT font = CreateFontIndirectW((w.exStyle & WS_EX_TOOLWINDOW) ? &metrics.lfSmCaptionFont : &metrics.lfCaptionFont);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  RECT text{l.textLeft, l.bar.top, l.textRight, l.bar.bottom};
  DrawTextW(dc, w.text.c_str(), static_cast<int>(w.text.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

}  // namespace

void PaintCaptionBar(HWND hwnd, HDC dc, bool active) {
  Window* w = GetWnd(hwnd);
  if (!w) return;
  CaptionLayout l = CaptionLayoutOf(*w);
  FillRect(dc, &l.bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  if (HICON icon = CaptionIcon(*w)) {
    int size = GetSystemMetrics(SM_CXSMICON);
    // The icon is centred vertically in the bar.
    DrawIconEx(dc, l.bar.left + 2, l.bar.top + (l.bar.bottom - l.bar.top - size) / 2, icon, size, size, 0, nullptr,
               DI_NORMAL);
  }
  CaptionPaintTitle(dc, *w, l, active);
  if (l.hasClose) CaptionPaintButton(dc, *w, l, HTCLOSE, false);
  if (l.hasMinMax) {
    CaptionPaintButton(dc, *w, l, HTMAXBUTTON, false);
    CaptionPaintButton(dc, *w, l, HTMINBUTTON, false);
  }
}

LRESULT CaptionButtonAt(HWND hwnd, POINT screen) {
  Window* w = GetWnd(hwnd);
  // WS_CAPTION is two style bits; both must be set.
  if (!w || (w->style & WS_CAPTION) != WS_CAPTION) return HTNOWHERE;
  RECT wr = WindowRectScreen(hwnd);
  // The layout is in window coordinates, so the screen point is shifted by the window's origin.
  POINT p{screen.x - wr.left, screen.y - wr.top};
  CaptionLayout l = CaptionLayoutOf(*w);
  if (l.hasClose && PtInRect(&l.close, p)) return HTCLOSE;
  if (l.hasMinMax && PtInRect(&l.max, p)) return HTMAXBUTTON;
  if (l.hasMinMax && PtInRect(&l.min, p)) return HTMINBUTTON;
  return HTNOWHERE;
}

void TrackCaptionButton(HWND hwnd, LRESULT hit) {
  Window* w = GetWnd(hwnd);
  // A greyed button is neither pressed nor sent.
  if (!w || (CaptionButtonState(*w, hit) & DFCS_INACTIVE)) return;
  auto paint = [&](bool pressed) {
    // Looks the window up again on each paint, since messages dispatched in the loop may destroy
    // it.
    Window* now = GetWnd(hwnd);
    if (!now) return;
    HDC dc = GetWindowDC(hwnd);
    CaptionPaintButton(dc, *now, CaptionLayoutOf(*now), hit, pressed);
    ReleaseDC(hwnd, dc);
  };
  SetCapture(hwnd);
  bool pressed = true;
  bool released = false;
  paint(true);
  MSG msg{};
  // The loop also ends when another window takes the capture.
  while (GetCapture() == hwnd) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      // WM_QUIT is posted again so the outer message loop still sees it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // Mouse moves and the release are handled here and never dispatched.
    if (msg.message == WM_LBUTTONUP || msg.message == WM_MOUSEMOVE) {
      bool over = CaptionButtonAt(hwnd, msg.pt) == hit;
      if (over != pressed) paint(over);
      pressed = over;
      if (msg.message == WM_MOUSEMOVE) continue;
      released = true;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  // The window may have been destroyed while the loop dispatched messages.
  if (!(w = GetWnd(hwnd))) return;
  if (pressed) paint(false);
  // Nothing is sent when capture was lost or the release was off the button.
  if (!released || !pressed) return;
  // The maximise button restores a maximised window and maximises any other.
  WPARAM command = hit == HTCLOSE ? SC_CLOSE : hit == HTMINBUTTON ? SC_MINIMIZE : w->maximized ? SC_RESTORE : SC_MAXIMIZE;
  SendMessageW(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(msg.pt.x, msg.pt.y));
}

}  // namespace zurerer::window
