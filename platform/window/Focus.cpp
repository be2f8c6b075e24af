// Activation of top-level windows and the keyboard focus.
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;

namespace zurerer::window {

// The one writer of the activation and the focus.
class FocusKey {
 public:
  static Badge<FocusKey> Cut() { return Badge<FocusKey>(); }
};

void FocusState::DropFocusWithin(HWND hwnd) {
  if (focus_ && (focus_ == hwnd || IsChild(hwnd, focus_))) focus_ = nullptr;
}

void FocusState::Forget(HWND hwnd) {
  if (focus_ == hwnd) focus_ = nullptr;
  if (active_ == hwnd) active_ = nullptr;
}

}  // namespace zurerer::window

namespace {

// WM_ACTIVATEAPP to every top-level window of ours: the program as a whole became active or
// another program did.
void FocusTellProgram(bool active) {
  std::vector<HWND> tops = Sys().topLevels;
  for (HWND h : tops)
    if (Window* w = GetWnd(h); w && !w->destroying) CallWindow(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

// Makes hwnd the active window (nullptr: none of ours). askDesktop: the display is asked to give
// it the keyboard; not when the display itself made the change. toOtherProgram: the activation
// went to another program's window.
void FocusActivate(HWND hwnd, WPARAM how, bool askDesktop, bool toOtherProgram) {
  WindowSystem& sys = Sys();
  if (hwnd && !GetWnd(hwnd)) return;
  FocusState& state = sys.activation;
  HWND old = state.Active();
  bool leaving = toOtherProgram && !state.OtherProgramActive();
  if (old == hwnd && !leaving) return;
  if (hwnd && state.OtherProgramActive()) {
    state.SetOtherProgramActive(FocusKey::Cut(), false);
    FocusTellProgram(true);
    if (!GetWnd(hwnd) || state.Active() != old) return;
  }
  if (leaving) state.SetOtherProgramActive(FocusKey::Cut(), true);
  if (old && old != hwnd && GetWnd(old)) {
    CallWindow(old, WM_NCACTIVATE, FALSE, 0);
    CallWindow(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  }
  if (leaving) FocusTellProgram(false);
  if (old && old != hwnd && GetWnd(old) && state.Focus() && TopLevelOf(state.Focus()) == old) {
    HWND f = state.Focus();
    state.SetFocus(FocusKey::Cut(), nullptr);
    CallWindow(f, WM_KILLFOCUS, 0, 0);
  }
  if (old == hwnd) return;
  state.SetActive(FocusKey::Cut(), hwnd);
  if (!hwnd) {
    if (askDesktop) sys.backend->SetInputFocus(nullptr);
    return;
  }
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (askDesktop) sys.backend->SetInputFocus(hwnd);
  CallWindow(hwnd, WM_NCACTIVATE, TRUE, 0);
  CallWindow(hwnd, WM_ACTIVATE, how, reinterpret_cast<LPARAM>(old));
}

// The window that takes the activation meant for a disabled one (the owner of a modal dialog):
// its frontmost visible, enabled owned window, or nullptr.
HWND FocusEnabledOwned(HWND owner) {
  for (HWND h : Sys().topLevels) {
    Window* w = GetWnd(h);
    if (!w || w->destroying || !(w->style & WS_VISIBLE) || (w->style & WS_DISABLED) || w->minimized) continue;
    for (Window* o = GetWnd(w->owner); o; o = GetWnd(o->owner))
      if (o->handle == owner) return h;
  }
  return nullptr;
}

}  // namespace

namespace zurerer::window {

void ActivateWindow(HWND hwnd, WPARAM how) { FocusActivate(hwnd, how, true, false); }

void ApplyDesktopActivation(const RawEvent& e) {
  if (e.kind == RawEventKind::ForeignActivated) {
    // Another program is in front now: a drag of ours gets no more pointer input (on X11 our grab
    // goes, so that the other program can take the pointer), and its window hears so.
    if (Sys().capture.Window()) ReleaseCapture();
    FocusActivate(nullptr, WA_INACTIVE, false, true);
    return;
  }
  Window* w = GetWnd(e.surface);
  if (!w || w->destroying || !IsTopLevel(*w) || !(w->style & WS_VISIBLE) || w->minimized) return;
  if (!(w->style & WS_DISABLED)) {
    FocusActivate(e.surface, WA_ACTIVE, false, false);
    return;
  }
  // The keyboard goes where our activation goes instead.
  HWND owned = FocusEnabledOwned(e.surface);
  if (owned && owned == Sys().activation.Active()) Sys().backend->SetInputFocus(owned);
  else if (owned) FocusActivate(owned, WA_ACTIVE, true, false);
}

}  // namespace zurerer::window

HWND SetFocus(HWND hwnd) {
  FocusState& state = Sys().activation;
  HWND old = state.Focus();
  if (hwnd && !GetWnd(hwnd)) return nullptr;
  if (hwnd == old) return old;
  if (hwnd) {
    Window* w = GetWnd(hwnd);
    if (w->destroying) return nullptr;
    HWND top = TopLevelOf(hwnd);
    if (top != state.Active()) {
      ActivateWindow(top, WA_ACTIVE);
      // Activation may have moved the focus already (the default answer to WM_ACTIVATE).
      old = state.Focus();
      if (old == hwnd) return old;
      if (!GetWnd(hwnd)) return nullptr;
    }
  }
  state.SetFocus(FocusKey::Cut(), hwnd);
  if (old && GetWnd(old)) CallWindow(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && GetWnd(hwnd) && state.Focus() == hwnd) CallWindow(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return Sys().activation.Focus(); }

HWND SetActiveWindow(HWND hwnd) {
  HWND old = Sys().activation.Active();
  Window* w = GetWnd(hwnd);
  if (!w) return nullptr;
  ActivateWindow(TopLevelOf(hwnd), WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() { return Sys().activation.Active(); }

BOOL SetForegroundWindow(HWND hwnd) {
  if (!GetWnd(hwnd)) return FALSE;
  const HWND top = TopLevelOf(hwnd);
  // A window made visible at creation is active before the desktop shows it, when the desktop
  // cannot give it the keyboard yet: asking again gives it the keys now.
  if (top == Sys().activation.Active()) Sys().backend->SetInputFocus(top);
  ActivateWindow(top, WA_ACTIVE);
  return TRUE;
}

HWND GetForegroundWindow() { return Sys().activation.Active(); }
