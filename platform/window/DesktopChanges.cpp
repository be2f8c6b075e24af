// What the desktop changes about our windows: a window manager moving, sizing, minimising,
// maximising or restoring one of our top-level windows, and the work area changing. Each is applied as the user's
// own move or minimise would be, with the same messages; the display already shows the change, so
// nothing is asked of it again.
#include "platform/window/WindowSystem.h"
#include "platform/window/WorkAreaListener.h"

using namespace zurerer::window;

namespace {

bool DesktopTakesChange(const Window* w) {
  return w && !w->destroying && IsTopLevel(*w) && (w->style & WS_VISIBLE);
}

void DesktopConfigured(const RawEvent& e) {
  Window* w = GetWnd(e.surface);
  if (!DesktopTakesChange(w) || w->minimized) return;
  const RECT& r = w->rect;
  if (r.left == e.x && r.top == e.y && r.right - r.left == e.width && r.bottom - r.top == e.height) return;
  SetWindowPos(e.surface, nullptr, e.x, e.y, e.width, e.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DesktopMinimized(HWND hwnd) {
  Window* w = GetWnd(hwnd);
  if (!DesktopTakesChange(w) || w->minimized) return;
  // The desktop decides which window is active next, ours or another program's, and says so.
  if (Sys().activation.Active() == hwnd) ActivateWindow(nullptr, WA_INACTIVE);
  if (GetWnd(hwnd)) ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
}

// Maximised or no longer by the desktop: the window keeps the rectangle it had to go back to, and
// the place the desktop gave it follows as a configure (with WM_SIZE saying maximised or restored).
void DesktopZoomed(HWND hwnd, bool zoomed) {
  Window* w = GetWnd(hwnd);
  if (!DesktopTakesChange(w) || w->minimized || w->maximized == zoomed) return;
  if (zoomed) {
    w->normalRect = w->rect;
    w->style |= WS_MAXIMIZE;
  } else {
    w->style &= ~WS_MAXIMIZE;
  }
  w->maximized = zoomed;
}

void DesktopWorkArea() {
  std::vector<HWND> tops = Sys().topLevels;
  for (HWND h : tops)
    if (Window* w = GetWnd(h); w && !w->destroying) CallWindow(h, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  if (Sys().workAreaListener) Sys().workAreaListener();
}

}  // namespace

namespace zurerer::window {

void SetWorkAreaListener(void (*listener)()) { Sys().workAreaListener = listener; }

void ApplyDesktopChange(const RawEvent& e) {
  switch (e.kind) {
    case RawEventKind::SurfaceConfigured: DesktopConfigured(e); break;
    case RawEventKind::SurfaceMinimized: DesktopMinimized(e.surface); break;
    case RawEventKind::SurfaceRestored:
      if (Window* w = GetWnd(e.surface); DesktopTakesChange(w) && w->minimized) ShowWindow(e.surface, SW_SHOWNOACTIVATE);
      break;
    case RawEventKind::SurfaceMaximized: DesktopZoomed(e.surface, true); break;
    case RawEventKind::SurfaceUnmaximized: DesktopZoomed(e.surface, false); break;
    case RawEventKind::WorkAreaChanged: DesktopWorkArea(); break;
    default: break;
  }
}

}  // namespace zurerer::window
