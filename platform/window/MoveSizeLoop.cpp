/*
 * Runs a nested message loop that moves or resizes a window with the mouse while it holds capture.
 * Each pointer move is measured from the starting point and applied to the starting rectangle, not
 * to the last position, so small errors do not add up. The handler may adjust the result through
 * WM_MOVING or WM_SIZING before it is placed. The loop ends on button release, on Escape (which
 * restores the start), on a quit, or when the window or its capture is gone.
 */
#include "platform/window/MoveSizeLoop.h"

#include <algorithm>

#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WindowSystem.h"

namespace zurerer::window {
namespace {

// Starts from screen-based defaults and lets the window's WM_GETMINMAXINFO handler change them.
MINMAXINFO MoveMinMax(HWND hwnd) {
  SIZE screen = Sys().backend->ScreenSize();
  MINMAXINFO info{};
  info.ptMaxSize = POINT{screen.cx, screen.cy};
  info.ptMaxPosition = POINT{0, 0};
  info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  info.ptMaxTrackSize = POINT{screen.cx + 12, screen.cy + 12};
  CallWindow(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

// Only the dragged edges move; the opposite edge stays put. For example, with HTLEFT, left 100,
// right 400 and dx -50, the width is 350. A minimum track width of 400 then gives left = 400 - 400
// = 0. Taking the max of min and max keeps the clamp valid if a handler sets max below min.
RECT MoveSizedRect(const RECT& start, LRESULT hit, LONG dx, LONG dy, const MINMAXINFO& limits) {
  RECT r = start;
  bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
  bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
  bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
  bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
  if (left) r.left += dx;
  if (right) r.right += dx;
  if (top) r.top += dy;
  if (bottom) r.bottom += dy;
  LONG width = std::clamp<LONG>(r.right - r.left, limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
  LONG height = std::clamp<LONG>(r.bottom - r.top, limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
  if (left) r.left = r.right - width;
  else r.right = r.left + width;
  if (top) r.top = r.bottom - height;
  else r.bottom = r.top + height;
  return r;
}

}  // namespace

void RunMoveSizeLoop(HWND hwnd, LRESULT hit, POINT start) {
  if (!GetWnd(hwnd)) return;
  bool moving = hit == HTCAPTION;
  RECT startRect;
  GetWindowRect(hwnd, &startRect);
  // A move changes no size, so it needs no limits.
  MINMAXINFO limits = moving ? MINMAXINFO{} : MoveMinMax(hwnd);
  SetCapture(hwnd);
  CallWindow(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  // The rectangle is in screen coordinates; a child window is placed in its parent's client
  // coordinates.
  auto place = [&](RECT r) {
    Window* w = GetWnd(hwnd);
    if (!w) return;
    if (w->parent) {
      POINT origin{r.left, r.top};
      ScreenToClient(w->parent, &origin);
      r = RECT{origin.x, origin.y, origin.x + (r.right - r.left), origin.y + (r.bottom - r.top)};
    }
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (moving ? SWP_NOSIZE : 0));
  };
  MSG msg;
  // The loop also ends when the window is destroyed or loses capture to another window.
  while (GetWnd(hwnd) && GetCapture() == hwnd) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      // The quit was taken from the queue, so it is posted again for the outer loop to see.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd) {
      LONG dx = msg.pt.x - start.x;
      LONG dy = msg.pt.y - start.y;
      RECT r;
      if (moving) {
        r = RECT{startRect.left + dx, startRect.top + dy, startRect.right + dx, startRect.bottom + dy};
        // The handler may rewrite the rectangle; the window goes where the rectangle says.
        CallWindow(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
      } else {
        r = MoveSizedRect(startRect, hit, dx, dy, limits);
        // hit - HTLEFT + 1 maps HTLEFT..HTBOTTOMRIGHT to the sizing edge codes 1..8.
        CallWindow(hwnd, WM_SIZING, static_cast<WPARAM>(hit - HTLEFT + 1), reinterpret_cast<LPARAM>(&r));
      }
      place(r);
      continue;
    }
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message == WM_KEYDOWN && msg.wParam == static_cast<WPARAM>(VK_ESCAPE)) {
      // Escape puts the window back at its starting rectangle.
      place(startRect);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (GetWnd(hwnd)) CallWindow(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace zurerer::window
