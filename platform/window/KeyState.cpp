// The key-state tables: ours and the global keyboard's.
#include "platform/window/WindowSystem.h"

namespace zurerer::window {
namespace {

// A key going down toggles it when it was up; the high bit says it is down.
void KeyStatePress(KeyState::Table& keys, int vk, bool down) {
  BYTE& k = keys[static_cast<std::size_t>(vk & 0xFF)];
  if (down) {
    if (!(k & 0x80)) k ^= 0x01;
    k |= 0x80;
  } else {
    k &= static_cast<BYTE>(~0x80);
  }
}

int KeyStateButtonKey(int button) { return button == 1 ? VK_LBUTTON : button == 3 ? VK_RBUTTON : VK_MBUTTON; }

}  // namespace

void KeyState::FeedGlobal(const RawEvent& e) {
  keyWasDown_ = e.key && GlobalDown(e.key);
  switch (e.kind) {
    case RawEventKind::KeyDown: KeyStatePress(global_, e.key, true); break;
    case RawEventKind::KeyUp: KeyStatePress(global_, e.key, false); break;
    case RawEventKind::ButtonDown: KeyStatePress(global_, KeyStateButtonKey(e.button), true); break;
    case RawEventKind::ButtonUp: KeyStatePress(global_, KeyStateButtonKey(e.button), false); break;
    default: break;
  }
  // Left/right keys also set the generic key.
  for (auto [generic, left, right] : {std::array<int, 3>{VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
                                      std::array<int, 3>{VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
                                      std::array<int, 3>{VK_MENU, VK_LMENU, VK_RMENU}}) {
    if (e.key == left || e.key == right) KeyStatePress(global_, generic, GlobalDown(left) || GlobalDown(right));
  }
}

void KeyState::TakeInput(const MSG& m) {
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: KeyStatePress(ours_, static_cast<int>(m.wParam), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: KeyStatePress(ours_, static_cast<int>(m.wParam), false); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN: KeyStatePress(ours_, VK_LBUTTON, true); break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: KeyStatePress(ours_, VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: KeyStatePress(ours_, VK_RBUTTON, true); break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP: KeyStatePress(ours_, VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: KeyStatePress(ours_, VK_MBUTTON, true); break;
    case WM_MBUTTONUP: KeyStatePress(ours_, VK_MBUTTON, false); break;
    default: break;
  }
}

void KeyState::TakeHook(const MSG& m, std::shared_ptr<Table> keys) {
  lastHookKeys_ = std::move(keys);
  lastHookMsg_ = m;
}

LRESULT KeyState::Handle(const MSG& m, const std::function<LRESULT()>& handle) {
  const Table* saved = handlingUnder_;
  std::shared_ptr<Table> hold;
  const MSG& h = lastHookMsg_;
  if (lastHookKeys_ && h.hwnd == m.hwnd && h.message == m.message && h.wParam == m.wParam && h.lParam == m.lParam &&
      h.time == m.time) {
    hold = lastHookKeys_;
    handlingUnder_ = hold.get();
  }
  LRESULT r = handle();
  handlingUnder_ = saved;
  if (hold && lastHookKeys_ == hold) lastHookKeys_ = nullptr;
  return r;
}

}  // namespace zurerer::window
