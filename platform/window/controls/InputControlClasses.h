// Registration of the combo box, scroll bar, trackbar, up-down, tab and tooltip classes, and what
// their window procedures share.
#pragma once

#include "platform/window/DialogConstants.h"
#include "platform/window/WinUser.h"

namespace zurerer::controls {

// Registers "ComboBox" (with its drop list), "ScrollBar", "msctls_trackbar32", "msctls_updown32",
// "SysTabControl32" and "tooltips_class32" once.
void RegisterInputControls();

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TrackbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Sends a WM_NOTIFY with the control's id and this code to its parent; the parent's answer.
LRESULT SendControlNotify(HWND hwnd, UINT code, NMHDR* header);
// Sends a bare WM_NOTIFY header.
LRESULT SendControlNotify(HWND hwnd, UINT code);
// The font a control draws with: its own, else the default GUI font.
HGDIOBJ InputControlFont(HFONT font);

}  // namespace zurerer::controls
