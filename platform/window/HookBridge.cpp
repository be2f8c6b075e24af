// The global input bridge: the five registered hook messages posted to one window from the raw
// input of the whole desktop, and the picture that follows the pointer everywhere.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/window/Cursors.h"
#include "platform/window/WindowSystem.h"

using namespace zurerer::window;

namespace {

struct HookState {
  HWND target = nullptr;
  HWND follower = nullptr;  // the window showing the move cursor
  HCURSOR moveCursor = nullptr;
};

HookState& Hook() {
  static HookState state;
  return state;
}

UINT HookMessage(const char16_t* name) { return RegisterWindowMessageW(name); }

LRESULT HookFollowerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    const CursorImage* image = CursorImageOf(Hook().moveCursor);
    Window* w = GetWnd(hwnd);
    if (image && w && w->buffer.pixels.size() == image->picture.pixels.size())
      w->buffer.pixels = image->picture.pixels;
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void HookPlaceFollower(POINT pointer) {
  HookState& h = Hook();
  const CursorImage* image = CursorImageOf(h.moveCursor);
  if (!image || !GetWnd(h.follower)) return;
  SetWindowPos(h.follower, HWND_TOPMOST, pointer.x - image->hotSpot.x, pointer.y - image->hotSpot.y, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE);
}

void HookDestroyFollower() {
  HookState& h = Hook();
  if (GetWnd(h.follower)) DestroyWindow(h.follower);
  h.follower = nullptr;
}

}  // namespace

namespace zurerer::window {

void FeedHookBridge(const RawEvent& e, WPARAM mouseKeys) {
  HookState& h = Hook();
  if (e.kind == RawEventKind::PointerMotion) HookPlaceFollower(POINT{e.x, e.y});
  if (!h.target || !GetWnd(h.target)) return;
  UINT message = 0;
  WPARAM wParam = mouseKeys;
  LPARAM lParam = MAKELPARAM(e.x, e.y);
  switch (e.kind) {
    case RawEventKind::PointerMotion: message = HookMessage(u"ZurererMessageHook-MOUSEMOVE"); break;
    case RawEventKind::ButtonDown:
      if (e.button == 1) message = HookMessage(u"ZurererMessageHook-LBUTTONDOWN");
      else if (e.button == 3) message = HookMessage(u"ZurererMessageHook-RBUTTONDOWN");
      break;
    case RawEventKind::ButtonUp:
      if (e.button == 1) message = HookMessage(u"ZurererMessageHook-LBUTTONUP");
      break;
    case RawEventKind::KeyDown:
      message = HookMessage(u"ZurererMessageHook-WM_KEYDOWN");
      wParam = static_cast<WPARAM>(e.key);
      lParam = 0;
      break;
    default: break;
  }
  if (!message) return;
  // The handler reads the keyboard as it was globally when this input happened.
  auto keys = std::make_shared<KeyState::Table>(Sys().keys.Global());
  NotifyHookMessage(MSG{h.target, message, wParam, lParam, WindowTime(), POINT{e.x, e.y}}, keys);
}

void ForgetHookWindow(HWND hwnd) {
  HookState& h = Hook();
  if (h.target == hwnd) {
    h.target = nullptr;
    Sys().backend->SubscribeGlobalInput(false);
  }
  if (h.follower == hwnd) h.follower = nullptr;
}

}  // namespace zurerer::window

BOOL SetMessageHook(HWND hwnd, DWORD) {
  if (!GetWnd(hwnd)) return FALSE;
  Hook().target = hwnd;
  Sys().backend->SubscribeGlobalInput(true);
  return TRUE;
}

BOOL ClearMessageHook(HWND hwnd) {
  HookState& h = Hook();
  if (h.target != hwnd) return FALSE;
  h.target = nullptr;
  Sys().backend->SubscribeGlobalInput(false);
  return TRUE;
}

BOOL SetMoveCursor(HCURSOR cursor) {
  HookState& h = Hook();
  const CursorImage* image = CursorImageOf(cursor);
  HookDestroyFollower();
  h.moveCursor = image ? cursor : nullptr;
  if (!image) return cursor == nullptr;
  static ATOM atom = 0;
  if (!atom) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = HookFollowerProc;
    wc.lpszClassName = u"ZurererMoveCursor";
    atom = RegisterClassExW(&wc);
  }
  POINT p = Sys().backend->PointerPosition();
  h.follower = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                               u"ZurererMoveCursor", u"", WS_POPUP, p.x - image->hotSpot.x, p.y - image->hotSpot.y,
                               image->picture.width, image->picture.height, nullptr, nullptr, nullptr, nullptr);
  if (!h.follower) return FALSE;
  // Only the cursor's opaque pixels show.
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  for (int y = 0; y < image->picture.height; ++y)
    for (int x = 0; x < image->picture.width; ++x)
      if (image->opaque.empty() || image->opaque[static_cast<std::size_t>(y) * image->picture.width + x]) {
        HRGN dot = CreateRectRgn(x, y, x + 1, y + 1);
        CombineRgn(shape, shape, dot, RGN_OR);
        DeleteObject(dot);
      }
  SetWindowRgn(h.follower, shape, FALSE);
  SetLayeredWindowAttributes(h.follower, 0, 255, LWA_ALPHA);
  ShowWindow(h.follower, SW_SHOWNA);
  UpdateWindow(h.follower);
  return TRUE;
}
