// Raw input to messages: the global input stream, hit testing, capture, click activation,
// double-click synthesis, keyboard routing and the key-state table.
#include <algorithm>
#include <cstdlib>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;

namespace {

constexpr UINT kInputDoubleClickTime = 500;

// Whether a top-level window takes pointer input at a screen point: its region, click-through
// styles and colour-keyed pixels decide.
bool InputTopLevelTakes(const Window& w, POINT screen) {
  if (!(w.style & WS_VISIBLE) || w.minimized || w.destroying) return false;
  if (!PtInRect(&w.rect, screen)) return false;
  if ((w.exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == (WS_EX_LAYERED | WS_EX_TRANSPARENT)) return false;
  int x = screen.x - w.rect.left;
  int y = screen.y - w.rect.top;
  if (w.windowRegion && !WindowRegionContains(w, x, y)) return false;
  if ((w.exStyle & WS_EX_LAYERED) && w.useColorKey && !w.buffer.pixels.empty() && x < w.buffer.width &&
      y < w.buffer.height) {
    std::uint32_t pixel = w.buffer.pixels[static_cast<std::size_t>(y) * w.buffer.width + x] & 0xFFFFFF;
    if (pixel == zurerer::gdi::PixelOf(w.colorKey)) return false;
  }
  return true;
}

// The deepest visible, enabled child under a screen point, or the window itself.
HWND InputDeepestChild(HWND hwnd, POINT screen) {
  Window* w = GetWnd(hwnd);
  if (!w) return nullptr;
  RECT client = ClientRectScreen(hwnd);
  if (!PtInRect(&client, screen)) return hwnd;
  for (HWND c : w->children) {
    Window* cw = GetWnd(c);
    if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED)) continue;
    RECT r = WindowRectScreen(c);
    if (!PtInRect(&r, screen)) continue;
    if (cw->windowRegion && !WindowRegionContains(*cw, screen.x - r.left, screen.y - r.top)) continue;
    return InputDeepestChild(c, screen);
  }
  return hwnd;
}

WPARAM InputMouseKeys() {
  const auto& k = Sys().keys.Global();
  WPARAM flags = 0;
  if (k[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
  if (k[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
  if (k[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
  return flags;
}

UINT InputButtonMessage(int button, bool down) {
  if (button == 1) return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  if (button == 3) return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
}

// The global stream: the key state of the whole keyboard, and the hook messages.
void InputFeedGlobal(const RawEvent& e) {
  Sys().keys.FeedGlobal(e);
  FeedHookBridge(e, InputMouseKeys());
}

void InputSendSetCursor(HWND target, LRESULT hit, UINT mouseMessage) {
  CallWindow(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
             MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(hit)), mouseMessage));
}

void InputMouse(const RawEvent& e) {
  WindowSystem& sys = Sys();
  POINT screen{e.x, e.y};
  HWND target = nullptr;
  LRESULT hit = HTCLIENT;
  const HWND capture = sys.capture.Window();
  if (capture && GetWnd(capture)) {
    target = capture;
  } else {
    target = HitTestScreen(screen, &hit);
  }
  if (const HWND left = sys.clicks.EnterWindow(target); left && left != target) {
    if (Window* old = GetWnd(left); old && old->trackLeave) {
      old->trackLeave = false;
      PostMessageW(left, WM_MOUSELEAVE, 0, 0);
    }
  }
  if (e.kind == RawEventKind::ButtonDown && !target && sys.activation.Active()) ActivateWindow(nullptr, WA_INACTIVE);
  if (!target) return;
  Window* w = GetWnd(target);
  if (!w) return;

  if (e.kind == RawEventKind::Wheel) {
    HWND to = sys.activation.Focus() ? sys.activation.Focus() : sys.activation.Active();
    if (to)
      PostInput(MSG{to, WM_MOUSEWHEEL, MAKEWPARAM(InputMouseKeys(), static_cast<WORD>(e.delta)),
                    MAKELPARAM(e.x, e.y), WindowTime(), screen});
    return;
  }
  bool down = e.kind == RawEventKind::ButtonDown;
  bool up = e.kind == RawEventKind::ButtonUp;
  UINT clientMessage = down || up ? InputButtonMessage(e.button, down) : WM_MOUSEMOVE;
  if (!sys.capture.Window()) {
    if (!IsWindowEnabled(target) || !IsWindowEnabled(TopLevelOf(target))) return;
    InputSendSetCursor(target, hit, clientMessage);
    if (!GetWnd(target)) return;
  }
  if (down) {
    HWND top = TopLevelOf(target);
    Window* tw = GetWnd(top);
    if (tw && top != sys.activation.Active() && !(tw->exStyle & WS_EX_NOACTIVATE)) {
      LRESULT how = CallWindow(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                               MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(hit)), clientMessage));
      if (how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT) ActivateWindow(top, WA_CLICKACTIVE);
      if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT) return;
      if (!GetWnd(target)) return;
    }
  }
  bool client = sys.capture.Window() || hit == HTCLIENT;
  UINT message = clientMessage;
  if (down) {
    const bool dbl = sys.clicks.Press(target, clientMessage, WindowTime(), screen, (w->cls->style & CS_DBLCLKS) != 0);
    if (dbl) message = clientMessage + 2;  // WM_xBUTTONDOWN + 2 is WM_xBUTTONDBLCLK
  }
  if (client) {
    POINT pt = screen;
    ScreenToClient(target, &pt);
    PostInput(MSG{target, message, InputMouseKeys(), MAKELPARAM(pt.x, pt.y), WindowTime(), screen});
  } else {
    UINT nc = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    PostInput(MSG{target, nc, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y), WindowTime(), screen});
  }
}

void InputKey(const RawEvent& e) {
  WindowSystem& sys = Sys();
  const HWND focus = sys.activation.Focus();
  HWND to = focus && GetWnd(focus) ? focus : sys.activation.Active();
  if (!to) return;
  bool down = e.kind == RawEventKind::KeyDown;
  bool alt = sys.keys.GlobalDown(VK_MENU);
  // Alt with Ctrl (AltGr on many keyboards) makes plain key messages.
  bool ctrl = sys.keys.GlobalDown(VK_CONTROL);
  bool sys_ = ((alt || e.key == VK_MENU) && !ctrl) || e.key == VK_F10 || !focus;
  // The global table already holds this event; the previous state is what it was before.
  bool wasDown = down ? sys.keys.KeyWasDown() : true;
  LPARAM lParam = 1;
  if (alt) lParam |= 1 << 29;
  if (wasDown) lParam |= 1 << 30;
  if (!down) lParam |= static_cast<LPARAM>(1u << 31);
  UINT message = down ? (sys_ ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys_ ? WM_SYSKEYUP : WM_KEYUP);
  PostInput(MSG{to, message, static_cast<WPARAM>(e.key), static_cast<LPARAM>(static_cast<LONG>(lParam)),
                WindowTime(), sys.backend->PointerPosition()});
}

// Typed text arrives as one character message per UTF-16 unit (a surrogate pair as two), as a
// system character while Alt alone is held so that menu mnemonics see it; with Ctrl too (AltGr)
// the characters are plain ones.
void InputText(const RawEvent& e) {
  WindowSystem& sys = Sys();
  const HWND focus = sys.activation.Focus();
  HWND to = focus && GetWnd(focus) ? focus : sys.activation.Active();
  if (!to) return;
  bool alt = sys.keys.GlobalDown(VK_MENU);
  bool ctrl = sys.keys.GlobalDown(VK_CONTROL);
  UINT message = (alt && !ctrl) || !focus ? WM_SYSCHAR : WM_CHAR;
  LPARAM lParam = alt ? (1 | (1 << 29)) : 1;
  for (char16_t unit : e.text)
    PostInput(MSG{to, message, static_cast<WPARAM>(unit), lParam, WindowTime(), sys.backend->PointerPosition()});
}

// A close request acts as the close command of the window's system menu. A disabled window (the
// owner of a modal dialog) ignores it, as its close button would.
void InputCloseRequest(const RawEvent& e) {
  Window* w = GetWnd(e.surface);
  if (!w || (w->style & WS_DISABLED)) return;
  PostMessageW(e.surface, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace

namespace zurerer::window {

HWND HitTestScreen(POINT screen, LRESULT* hitOut) {
  WindowSystem& sys = Sys();
  std::vector<HWND> tops = sys.topLevels;
  for (HWND top : tops) {
    Window* w = GetWnd(top);
    if (!w || !InputTopLevelTakes(*w, screen)) continue;
    HWND h = InputDeepestChild(top, screen);
    while (h) {
      LRESULT hit = CallWindow(h, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
      if (hit != HTTRANSPARENT) {
        if (hitOut) *hitOut = hit;
        return h;
      }
      Window* hw = GetWnd(h);
      h = hw ? hw->parent : nullptr;
    }
  }
  if (hitOut) *hitOut = HTNOWHERE;
  return nullptr;
}

void ProcessRawEvent(const RawEvent& e) {
  WindowSystem& sys = Sys();
  InputFeedGlobal(e);
  if (e.globalOnly) return;
  switch (e.kind) {
    case RawEventKind::PointerMotion:
    case RawEventKind::ButtonDown:
    case RawEventKind::ButtonUp:
    case RawEventKind::Wheel: InputMouse(e); break;
    case RawEventKind::KeyDown:
    case RawEventKind::KeyUp:
      InputKey(e);
      break;
    case RawEventKind::Expose:
      if (Window* w = GetWnd(e.surface); w && !w->buffer.pixels.empty()) {
        RECT area{0, 0, w->buffer.width, w->buffer.height};
        if (e.width > 0 && e.height > 0) area = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
        sys.backend->Present(e.surface, w->buffer, {area});
      }
      break;
    case RawEventKind::DragMotion:
    case RawEventKind::DragLeave:
    case RawEventKind::Drop: DeliverDrag(e, InputMouseKeys()); break;
    case RawEventKind::Text: InputText(e); break;
    case RawEventKind::CloseRequest: InputCloseRequest(e); break;
    case RawEventKind::TrayButtonDown:
    case RawEventKind::TrayButtonUp: DeliverTrayButton(e); break;
    case RawEventKind::SurfaceActivated:
    case RawEventKind::ForeignActivated: ApplyDesktopActivation(e); break;
    case RawEventKind::SurfaceConfigured:
    case RawEventKind::SurfaceMinimized:
    case RawEventKind::SurfaceRestored:
    case RawEventKind::SurfaceMaximized:
    case RawEventKind::SurfaceUnmaximized:
    case RawEventKind::WorkAreaChanged: ApplyDesktopChange(e); break;
  }
}

// The one writer of the capture.
class CaptureKey {
 public:
  static Badge<CaptureKey> Cut() { return Badge<CaptureKey>(); }
};

bool ClickTracker::Press(HWND target, UINT button, DWORD now, POINT screen, bool takesDoubleClicks) {
  const bool dbl = takesDoubleClicks && lastClickWindow_ == target && lastClickButton_ == button &&
                   !lastClickWasDouble_ && now - lastClickTime_ <= kInputDoubleClickTime &&
                   std::abs(screen.x - lastClickPoint_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                   std::abs(screen.y - lastClickPoint_.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  lastClickWindow_ = target;
  lastClickButton_ = button;
  lastClickTime_ = now;
  lastClickPoint_ = screen;
  lastClickWasDouble_ = dbl;
  return dbl;
}

void ClickTracker::Forget(HWND hwnd) {
  if (mouseWindow_ == hwnd) mouseWindow_ = nullptr;
  if (lastClickWindow_ == hwnd) lastClickWindow_ = nullptr;
}

void ReleaseCaptureOf(HWND hwnd) {
  WindowSystem& sys = Sys();
  const HWND capture = sys.capture.Window();
  if (capture && (capture == hwnd || IsChild(hwnd, capture))) ReleaseCapture();
}


}  // namespace zurerer::window

HWND SetCapture(HWND hwnd) {
  WindowSystem& sys = Sys();
  if (!GetWnd(hwnd)) return nullptr;
  HWND old = sys.capture.Window();
  if (old == hwnd) return old;
  sys.capture.Set(CaptureKey::Cut(), hwnd);
  sys.backend->GrabPointer(TopLevelOf(hwnd));
  if (old && GetWnd(old)) CallWindow(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  WindowSystem& sys = Sys();
  HWND old = sys.capture.Window();
  if (!old) return TRUE;
  sys.capture.Set(CaptureKey::Cut(), nullptr);
  sys.backend->GrabPointer(nullptr);
  if (GetWnd(old)) CallWindow(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return Sys().capture.Window(); }

SHORT GetKeyState(int virtualKey) {
  WindowSystem& sys = Sys();
  const auto& keys = sys.keys.Ours();
  BYTE k = keys[static_cast<std::size_t>(virtualKey & 0xFF)];
  // The state byte sign-extended: a key that is down reads 0xFF80 (0xFF81 when toggled on).
  SHORT r = static_cast<SHORT>(k & 0x01);
  if (k & 0x80) r = static_cast<SHORT>(r | static_cast<SHORT>(0xFF80));
  return r;
}

SHORT GetAsyncKeyState(int virtualKey) {
  BYTE k = Sys().keys.Global()[static_cast<std::size_t>(virtualKey & 0xFF)];
  return (k & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetKeyboardState(PBYTE keyState) {
  if (!keyState) return FALSE;
  WindowSystem& sys = Sys();
  const auto& keys = sys.keys.Ours();
  std::copy(keys.begin(), keys.end(), keyState);
  return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  Window* w = GetWnd(track->hwndTrack);
  if (!w) return FALSE;
  if (!(track->dwFlags & TME_LEAVE)) return TRUE;
  if (track->dwFlags & TME_CANCEL) {
    w->trackLeave = false;
    return TRUE;
  }
  w->trackLeave = true;
  // A window the pointer is not over hears at once that it has left.
  if (Sys().clicks.MouseWindow() != track->hwndTrack) {
    w->trackLeave = false;
    PostMessageW(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
  }
  return TRUE;
}

UINT GetDoubleClickTime() { return kInputDoubleClickTime; }

HWND WindowFromPoint(POINT point) {
  for (HWND top : Sys().topLevels) {
    Window* w = GetWnd(top);
    if (!w || !InputTopLevelTakes(*w, point)) continue;
    return InputDeepestChild(top, point);
  }
  return nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, POINT clientPoint, UINT flags) {
  Window* w = GetWnd(parent);
  if (!w) return nullptr;
  RECT client;
  GetClientRect(parent, &client);
  if (!PtInRect(&client, clientPoint)) return nullptr;
  for (HWND c : w->children) {
    Window* cw = GetWnd(c);
    if (!cw) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(cw->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (cw->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (cw->exStyle & WS_EX_TRANSPARENT)) continue;
    if (PtInRect(&cw->rect, clientPoint)) return c;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  return ChildWindowFromPointEx(parent, clientPoint, CWP_ALL);
}
