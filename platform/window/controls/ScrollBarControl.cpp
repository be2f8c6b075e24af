// The "ScrollBar" class (SB_CTL): one bar filling the control, horizontal or with SBS_VERT
// vertical, telling its parent through WM_HSCROLL/WM_VSCROLL with its own handle. The keyboard
// scrolls it like the mouse: arrows by lines, Page Up/Down by pages, Home/End to the ends.
#include "platform/gdi/Gdi.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/InputControlClasses.h"
#include "platform/window/controls/ScrollBar.h"
#include "platform/window/controls/ScrollBarCore.h"

namespace zurerer::controls {
namespace {

// The whole client area is the bar. In a disabled window, ScrollPaintBar draws inactive arrows and
// no thumb.
void ScrollCtlPaint(HWND hwnd, const ScrollModel& m) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  ScrollPaintBar(dc, client, ScrollBarVertical(hwnd, SB_CTL), m, IsWindowEnabled(hwnd) != FALSE);
  EndPaint(hwnd, &ps);
}

// The model has already been updated, so a later paint shows the change even when no redraw was
// asked for.
void ScrollCtlChanged(HWND hwnd, BOOL redraw) {
  if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

// SB_ENDSCROLL marks a key that does not scroll, so key-down ignores it and key-up sends an end
// only after a scroll key.
UINT ScrollCtlKeyCode(WPARAM vk) {
  switch (vk) {
    case VK_UP:
    case VK_LEFT: return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return SB_ENDSCROLL;
  }
}

}  // namespace

// The state lives from WM_NCCREATE to WM_NCDESTROY, and messages outside that span go to
// DefWindowProcW.
LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ScrollModel* m = ControlState<ScrollModel>(hwnd);
  if (message == WM_NCCREATE) {
    CreateControlState<ScrollModel>(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!m) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      DestroyControlState<ScrollModel>(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: ScrollCtlPaint(hwnd, *m); return 0;
    // Erasing is skipped because the arrows and track together cover the whole client area.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
    case WM_SIZE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    // Asking for the arrow keys keeps a dialog from using them to move the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // SetFocus can run code that destroys the control, so the window is checked before tracking.
      if ((GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_TABSTOP) && GetFocus() != hwnd) SetFocus(hwnd);
      if (!IsWindow(hwnd)) return 0;
      // ScrollTrackMouse takes a screen point and returns only after the button is released.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &p);
      ScrollTrackMouse(hwnd, SB_CTL, p);
      return 0;
    }
    case WM_KEYDOWN: {
      UINT code = ScrollCtlKeyCode(wParam);
      if (code != SB_ENDSCROLL) ScrollNotify(hwnd, SB_CTL, code, 0);
      return 0;
    }
    case WM_KEYUP:
      // Key-up ends a keyboard scroll the same way the mouse loop ends a press.
      if (ScrollCtlKeyCode(wParam) != SB_ENDSCROLL) ScrollNotify(hwnd, SB_CTL, SB_ENDSCROLL, 0);
      return 0;
    case SBM_SETSCROLLINFO: {
      auto* info = reinterpret_cast<LPCSCROLLINFO>(lParam);
      if (info) ScrollApply(*m, *info);
      ScrollCtlChanged(hwnd, static_cast<BOOL>(wParam));
      return m->pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<LPSCROLLINFO>(lParam);
      if (!info) return FALSE;
      ScrollRead(*m, *info);
      return TRUE;
    }
    case SBM_SETPOS: {
      int old = m->pos;
      // The fields run cbSize, fMask, nMin, nMax, nPage, nPos, nTrackPos, so wParam lands in nPos,
      // which ScrollApply then clamps.
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
      ScrollApply(*m, info);
      ScrollCtlChanged(hwnd, static_cast<BOOL>(lParam));
      return old;
    }
    case SBM_GETPOS: return m->pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = m->pos;
      // wParam and lParam become nMin and nMax. A max below min is raised to min, and the position
      // is clamped again.
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      ScrollApply(*m, info);
      ScrollCtlChanged(hwnd, message == SBM_SETRANGEREDRAW);
      return old;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<LPINT>(wParam) = m->min;
      if (lParam) *reinterpret_cast<LPINT>(lParam) = m->max;
      return 0;
    case SBM_ENABLE_ARROWS:
      // Only the two arrow bits are kept.
      m->disabledArrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace zurerer::controls
