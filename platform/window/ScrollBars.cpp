// The scroll-bar calls: a window's own bars kept with the window and drawn in its non-client area
// (their room comes off the client area), a control's bar reached through its SBM_ messages.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/controls/ControlClasses.h"
#include "platform/window/controls/ScrollBar.h"

using namespace zurerer::window;
using zurerer::controls::ScrollModel;

namespace {

// Only SB_HORZ and SB_VERT are a window's own bars, kept in w->scrollBars and indexed by the bar
// value; SB_CTL and SB_BOTH are not.
bool ScrollIsWindowBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }
DWORD ScrollStyleOf(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// A window bar's rectangle relative to the window rectangle's origin (or screen when asked).
RECT ScrollNonClientRect(HWND hwnd, int bar, bool screen) {
  // The bar sits just outside the client area, on the right for SB_VERT and below for SB_HORZ. It
  // spans only the client's height or width, so the corner where both bars meet is left for
  // PaintNonClientScrollBars.
  RECT wr = WindowRectScreen(hwnd);
  RECT cr = ClientRectScreen(hwnd);
  RECT r = bar == SB_VERT ? RECT{cr.right, cr.top, cr.right + GetSystemMetrics(SM_CXVSCROLL), cr.bottom}
                          : RECT{cr.left, cr.bottom, cr.right, cr.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  // A window DC measures from the window rectangle's corner: with the window's left edge at 100
  // and the client's right edge at 400, a vertical bar's left edge goes from 400 to 300.
  if (!screen) {
    r.left -= wr.left;
    r.right -= wr.left;
    r.top -= wr.top;
    r.bottom -= wr.top;
  }
  return r;
}

// Shows or hides a window bar by its style bit; the client area gives or takes the room.
void ScrollSetShown(HWND hwnd, int bar, bool show) {
  Window* w = GetWnd(hwnd);
  // When the style already matches, it returns before any frame change or WM_SIZE.
  if (!w || ((w->style & ScrollStyleOf(bar)) != 0) == show) return;
  DWORD style = show ? (w->style | ScrollStyleOf(bar)) : (w->style & ~ScrollStyleOf(bar));
  SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
  // SWP_FRAMECHANGED makes the frame be measured again, so the client area gives up or takes back
  // the bar's room.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // The window kept its size but its client area did not.
  if (!(w = GetWnd(hwnd))) return;
  // The window is looked up again after SetWindowPos, which sends messages, so the pointer from
  // before that call is not reused.
  RECT client;
  GetClientRect(hwnd, &client);
  // WM_SIZE reports the window's minimized or maximized state and the new client width and height.
  // GetClientRect starts at 0,0, so right and bottom are the width and height.
  WPARAM kind = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
  SendMessageW(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
}

}  // namespace

namespace zurerer::controls {

// A window bar's model is in the window itself and SB_CTL's is the control's state. Any other bar,
// SB_BOTH included, gives null.
ScrollModel* ScrollModelOf(HWND hwnd, int bar) {
  Window* w = GetWnd(hwnd);
  if (!w) return nullptr;
  if (ScrollIsWindowBar(bar)) return &w->scrollBars[bar];
  if (bar != SB_CTL) return nullptr;
  return ControlState<ScrollModel>(hwnd);
}

RECT ScrollBarScreenRect(HWND hwnd, int bar) {
  if (ScrollIsWindowBar(bar)) return ScrollNonClientRect(hwnd, bar, true);
  // A scroll-bar control fills its whole client area.
  return ClientRectScreen(hwnd);
}

bool ScrollBarVertical(HWND hwnd, int bar) {
  if (ScrollIsWindowBar(bar)) return bar == SB_VERT;
  // A control's direction comes from its SBS_VERT style bit, not from the bar argument.
  return (GetWindowLongPtrW(hwnd, GWL_STYLE) & SBS_VERT) != 0;
}

// The bar is ignored; a bar counts as enabled exactly when its window is.
bool ScrollBarEnabled(HWND hwnd, int) { return IsWindowEnabled(hwnd) != FALSE; }

void ScrollRepaint(HWND hwnd, int bar) {
  if (ScrollIsWindowBar(bar)) {
    // Window bars are drawn at once in the non-client area. A control is invalidated and then
    // updated, so it is repainted before this returns.
    PaintNonClientScrollBars(hwnd);
  } else {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
  }
}

void ScrollNotify(HWND hwnd, int bar, UINT code, int pos) {
  // Only 16 bits of the position fit in the high word: 70000 arrives as 4464.
  WPARAM wParam = MAKEWPARAM(code, static_cast<WORD>(pos));
  if (ScrollIsWindowBar(bar)) {
    // A window bar notifies the window itself with lParam 0. A control notifies its parent and
    // passes its own handle in lParam.
    SendMessageW(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, wParam, 0);
    return;
  }
  HWND parent = GetParent(hwnd);
  if (parent)
    SendMessageW(parent, ScrollBarVertical(hwnd, bar) ? WM_VSCROLL : WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(hwnd));
}

}  // namespace zurerer::controls

namespace zurerer::window {

void PaintNonClientScrollBars(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  // Nothing is drawn without a bar style bit or when the window or a parent is hidden.
  if (!w || !(w->style & (WS_HSCROLL | WS_VSCROLL)) || !IsVisibleChain(hwnd)) return;
  // A window DC uses the same origin as ScrollNonClientRect with screen false.
  HDC dc = GetWindowDC(hwnd);
  bool enabled = IsWindowEnabled(hwnd) != FALSE;
  for (int bar : {SB_HORZ, SB_VERT}) {
    if (w->style & ScrollStyleOf(bar))
      zurerer::controls::ScrollPaintBar(dc, ScrollNonClientRect(hwnd, bar, false), bar == SB_VERT, w->scrollBars[bar],
                                        enabled);
  }
  // With both bars shown, the square between them is filled with the button-face colour.
  if ((w->style & WS_HSCROLL) && (w->style & WS_VSCROLL)) {
    RECT v = ScrollNonClientRect(hwnd, SB_VERT, false);
    RECT h = ScrollNonClientRect(hwnd, SB_HORZ, false);
    RECT corner{v.left, h.top, v.right, h.bottom};
    FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
  ReleaseDC(hwnd, dc);
}

}  // namespace zurerer::window

// SB_CTL goes to the control as SBM_SETSCROLLINFO. A window bar updates its model, may be shown or
// hidden, and returns its position after the update.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info) return 0;
  if (bar == SB_CTL)
    return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info)));
  Window* w = GetWnd(hwnd);
  if (!w || !ScrollIsWindowBar(bar)) return 0;
  ScrollModel& m = w->scrollBars[bar];
  zurerer::controls::ScrollApply(m, *info);
  int pos = m.pos;
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
    bool scrollable = zurerer::controls::ScrollScrollable(m);
    // A change to the range or page shows a bar that can scroll and hides one that cannot, except
    // that with SIF_DISABLENOSCROLL a bar that cannot scroll stays as it is.
    if (scrollable || !(info->fMask & SIF_DISABLENOSCROLL)) ScrollSetShown(hwnd, bar, scrollable);
  }
  // redraw only repaints; showing or hiding has already happened.
  if (redraw) PaintNonClientScrollBars(hwnd);
  return pos;
}

// SB_CTL is answered by the control; a window bar fills info from its model.
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!info) return FALSE;
  if (bar == SB_CTL)
    return static_cast<BOOL>(SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  Window* w = GetWnd(hwnd);
  if (!w || !ScrollIsWindowBar(bar)) return FALSE;
  zurerer::controls::ScrollRead(w->scrollBars[bar], *info);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  // The old position is read before the change because it is the result.
  int old = GetScrollPos(hwnd, bar);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &info, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  // It gives 0 both on failure and for a real position of 0.
  return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollInfo(hwnd, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(hwnd, bar, &info)) return FALSE;
  // Null outputs are skipped, so a caller can ask for one end only.
  if (minPos) *minPos = info.nMin;
  if (maxPos) *maxPos = info.nMax;
  return TRUE;
}

// SB_CTL shows or hides the control window; SB_BOTH applies to each window bar in turn.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!GetWnd(hwnd)) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  if (bar == SB_HORZ || bar == SB_BOTH) ScrollSetShown(hwnd, SB_HORZ, show != FALSE);
  if (bar == SB_VERT || bar == SB_BOTH) ScrollSetShown(hwnd, SB_VERT, show != FALSE);
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  // SB_CTL goes to the control before any window lookup.
  if (bar == static_cast<UINT>(SB_CTL))
    return static_cast<BOOL>(SendMessageW(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
  Window* w = GetWnd(hwnd);
  if (!w) return FALSE;
  for (int b : {SB_HORZ, SB_VERT})
    if (bar == static_cast<UINT>(b) || bar == static_cast<UINT>(SB_BOTH)) w->scrollBars[b].disabledArrows = arrows & ESB_DISABLE_BOTH;
  PaintNonClientScrollBars(hwnd);
  return TRUE;
}
