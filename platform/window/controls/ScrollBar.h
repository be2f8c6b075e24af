// Scroll bars: the "ScrollBar" control (SB_CTL) and the bars a window gets from WS_HSCROLL and
// WS_VSCROLL, drawn in its non-client area. Styles, messages and the calls that set and read them.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/window/DialogConstants.h"

constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

constexpr UINT ESB_DISABLE_LTUP = 0x0001;
constexpr UINT ESB_DISABLE_RTDN = 0x0002;

// bar: SB_HORZ or SB_VERT for a window's own bars, SB_CTL for a scroll-bar control. Setting a
// window bar's range shows the bar when there is something to scroll and hides it when not (with
// SIF_DISABLENOSCROLL it stays and is disabled). Returns the new position.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
// Returns the previous position.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos);
// SB_HORZ, SB_VERT, SB_BOTH or SB_CTL; a window bar takes its room from the client area.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
// arrows: ESB_ENABLE_BOTH, ESB_DISABLE_LTUP, ESB_DISABLE_RTDN or ESB_DISABLE_BOTH.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
