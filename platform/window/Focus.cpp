// Activation of top-level windows and the keyboard focus.
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;

namespace zurerer::window {

void ActivateWindow(HWND hwnd, WPARAM how) {
  WindowSystem& sys = Sys();
  if (hwnd && !GetWnd(hwnd)) return;
  HWND old = sys.active;
  if (old == hwnd) return;
  if (old && GetWnd(old)) {
    CallWindow(old, WM_NCACTIVATE, FALSE, 0);
    CallWindow(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    if (sys.focus && TopLevelOf(sys.focus) == old) {
      HWND f = sys.focus;
      sys.focus = nullptr;
      CallWindow(f, WM_KILLFOCUS, 0, 0);
    }
  }
  sys.active = hwnd;
  if (!hwnd) {
    sys.backend->SetInputFocus(nullptr);
    return;
  }
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  sys.backend->SetInputFocus(hwnd);
  CallWindow(hwnd, WM_NCACTIVATE, TRUE, 0);
  CallWindow(hwnd, WM_ACTIVATE, how, reinterpret_cast<LPARAM>(old));
}

}  // namespace zurerer::window

HWND SetFocus(HWND hwnd) {
  WindowSystem& sys = Sys();
  HWND old = sys.focus;
  if (hwnd && !GetWnd(hwnd)) return nullptr;
  if (hwnd == old) return old;
  if (hwnd) {
    Window* w = GetWnd(hwnd);
    if (w->destroying) return nullptr;
    HWND top = TopLevelOf(hwnd);
    if (top != sys.active) {
      ActivateWindow(top, WA_ACTIVE);
      // Activation may have moved the focus already (the default answer to WM_ACTIVATE).
      old = sys.focus;
      if (old == hwnd) return old;
      if (!GetWnd(hwnd)) return nullptr;
    }
  }
  sys.focus = hwnd;
  if (old && GetWnd(old)) CallWindow(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && GetWnd(hwnd) && sys.focus == hwnd) CallWindow(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return Sys().focus; }

HWND SetActiveWindow(HWND hwnd) {
  WindowSystem& sys = Sys();
  HWND old = sys.active;
  Window* w = GetWnd(hwnd);
  if (!w) return nullptr;
  ActivateWindow(TopLevelOf(hwnd), WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() { return Sys().active; }

BOOL SetForegroundWindow(HWND hwnd) {
  if (!GetWnd(hwnd)) return FALSE;
  ActivateWindow(TopLevelOf(hwnd), WA_ACTIVE);
  return TRUE;
}

HWND GetForegroundWindow() { return Sys().active; }
