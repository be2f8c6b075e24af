// The desktop's notification area (system tray) as the window system offers it to the desktop
// services: icons named by the window they report to and an id, whose clicks arrive at that window
// as its callback message (wParam the id, lParam the mouse message).
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace zurerer::window {

bool TrayAvailable();
// False when the desktop has no tray, the window does not exist or the icon is already there.
bool AddTrayIcon(HWND owner, UINT id, UINT callbackMessage, HICON icon, const std::u16string& tip);
// Changes what is given (null pointers leave a value as it is); false for an unknown icon.
bool ModifyTrayIcon(HWND owner, UINT id, const UINT* callbackMessage, const HICON* icon, const std::u16string* tip);
bool DeleteTrayIcon(HWND owner, UINT id);

}  // namespace zurerer::window
