// Registration of the common control classes and what their window procedures share: sending
// WM_NOTIFY to the parent and the font a control draws with.
#pragma once

#include "platform/window/WinUser.h"
#include "platform/window/controls/CommonControls.h"

namespace zurerer::controls {

// Registers "SysListView32", "SysHeader32" and "SysDateTimePick32" once; true when this call
// registered them.
bool RegisterCommonControls();

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListHeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DateTimeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Fills the header of *header (sender, id, code) and sends it to the parent as WM_NOTIFY;
// returns the parent's answer (0 without a parent).
LRESULT SendNotify(HWND hwnd, UINT code, NMHDR* header);

// The font a control draws with: its own, else the default GUI font.
HGDIOBJ CommonControlFont(HFONT font);

}  // namespace zurerer::controls
