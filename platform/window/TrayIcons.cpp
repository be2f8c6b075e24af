// Tray icons: what the window system keeps of each icon (its callback message, picture and tip)
// and the clicks the display reports, turned into the owner's callback messages; a second press of
// the same button within the double-click time becomes a double click.
#include "platform/window/TrayIcons.h"

#include <algorithm>
#include <vector>

#include "platform/window/Cursors.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowSystem.h"

namespace zurerer::window {
namespace {

// lastDownTime and lastDownButton remember the last press, so that the next press can be
// recognised as a double click.
struct TrayIcon {
  HWND owner = nullptr;
  UINT id = 0;
  UINT callbackMessage = 0;
  HICON icon = nullptr;
  std::u16string tip;
  DWORD lastDownTime = 0;
  int lastDownButton = 0;
};

// Created on first use; pointers into it are invalidated by push_back and erase.
std::vector<TrayIcon>& Icons() {
  static std::vector<TrayIcon> icons;
  return icons;
}

TrayIcon* FindIcon(HWND owner, UINT id) {
  auto& icons = Icons();
  auto it = std::find_if(icons.begin(), icons.end(), [&](const TrayIcon& i) { return i.owner == owner && i.id == id; });
  return it == icons.end() ? nullptr : &*it;
}

// With no icon handle, or one without a cursor image, the display is given an empty picture; the
// result is the backend's.
bool ShowIcon(const TrayIcon& icon) {
  const CursorImage* image = icon.icon ? CursorImageOf(icon.icon) : nullptr;
  const PixelImage argb = image ? CursorArgb(*image) : PixelImage{};
  return Sys().backend->ShowTrayIcon(icon.owner, icon.id, argb, icon.tip);
}

}  // namespace

bool TrayAvailable() { return Sys().backend->TrayAvailable(); }

bool AddTrayIcon(HWND owner, UINT id, UINT callbackMessage, HICON icon, const std::u16string& tip) {
  if (!IsWindow(owner) || FindIcon(owner, id) || !TrayAvailable()) return false;
  // The double-click fields start at zero.
  TrayIcon added{owner, id, callbackMessage, icon, tip};
  // The icon is kept only once the display has shown it.
  if (!ShowIcon(added)) return false;
  Icons().push_back(added);
  return true;
}

bool ModifyTrayIcon(HWND owner, UINT id, const UINT* callbackMessage, const HICON* icon, const std::u16string* tip) {
  TrayIcon* found = FindIcon(owner, id);
  if (!found) return false;
  if (callbackMessage) found->callbackMessage = *callbackMessage;
  if (icon) found->icon = *icon;
  if (tip) found->tip = *tip;
  // The changes stay recorded even when showing them fails.
  return ShowIcon(*found);
}

bool DeleteTrayIcon(HWND owner, UINT id) {
  auto& icons = Icons();
  auto it = std::find_if(icons.begin(), icons.end(), [&](const TrayIcon& i) { return i.owner == owner && i.id == id; });
  if (it == icons.end()) return false;
  // Taken off the display before it is forgotten.
  Sys().backend->RemoveTrayIcon(owner, id);
  icons.erase(it);
  return true;
}

void DeliverTrayButton(const RawEvent& event) {
  // The event's surface is the owner window and its key field carries the icon id.
  TrayIcon* icon = FindIcon(event.surface, static_cast<UINT>(event.key));
  // Clicks are dropped when the icon has no callback message or its owner is gone.
  if (!icon || !icon->callbackMessage || !IsWindow(icon->owner)) return;
  // Button 3 gives right-button messages; every other button gives left-button ones.
  const bool right = event.button == 3;
  UINT mouse = 0;
  if (event.kind == RawEventKind::TrayButtonDown) {
    const DWORD now = WindowTime();
    // Unsigned subtraction survives clock wraparound: with presses at 1000 and 1300 ms and a
    // double-click time of 500, 300 <= 500 gives a double click.
    const bool twice = icon->lastDownButton == event.button && now - icon->lastDownTime <= GetDoubleClickTime();
    mouse = right ? (twice ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : (twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
    // Clearing the button after a double click makes a third quick press a plain down.
    icon->lastDownButton = twice ? 0 : event.button;
    icon->lastDownTime = now;
  } else {
    mouse = right ? WM_RBUTTONUP : WM_LBUTTONUP;
  }
  PostMessageW(icon->owner, icon->callbackMessage, icon->id, static_cast<LPARAM>(mouse));
}

}  // namespace zurerer::window
