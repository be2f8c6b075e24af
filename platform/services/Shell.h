// The desktop shell: opening files and addresses, file information with the shell's image list, the
// application desktop toolbar (desk bar) and the notification-area (tray) icon.
#pragma once

#include "platform/base/WinTypes.h"

// Opening. Only the verb "open" (or NULL) exists: the target goes to the desktop's opener (xdg-open)
// as one argument, never through a shell. The result is above 32 on success.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_NOASSOC = 31;
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        int showCommand);

// File information.
constexpr UINT SHGFI_LARGEICON = 0x000000000;
constexpr UINT SHGFI_SMALLICON = 0x000000001;
constexpr UINT SHGFI_DISPLAYNAME = 0x000000200;
constexpr UINT SHGFI_TYPENAME = 0x000000400;
constexpr UINT SHGFI_SYSICONINDEX = 0x000004000;
constexpr UINT SHGFI_LINKOVERLAY = 0x000008000;
constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x000000010;

struct SHFILEINFOW {
  HICON hIcon;
  int iIcon;
  DWORD dwAttributes;
  WCHAR szDisplayName[260];
  WCHAR szTypeName[80];
};

// With SHGFI_SYSICONINDEX the result is the shell's image list (small or large) and iIcon the
// index of the file's icon in it; otherwise non-zero on success. 0 when the file cannot be seen
// (unless SHGFI_USEFILEATTRIBUTES says to go by the name alone).
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD fileAttributes, SHFILEINFOW* info, UINT infoSize, UINT flags);

// The application desktop toolbar.
constexpr UINT ABM_NEW = 0x00000000;
constexpr UINT ABM_REMOVE = 0x00000001;
constexpr UINT ABM_QUERYPOS = 0x00000002;
constexpr UINT ABM_SETPOS = 0x00000003;
constexpr UINT ABM_GETSTATE = 0x00000004;
constexpr UINT ABM_GETTASKBARPOS = 0x00000005;
constexpr UINT ABM_ACTIVATE = 0x00000006;
constexpr UINT ABM_GETAUTOHIDEBAR = 0x00000007;
constexpr UINT ABM_SETAUTOHIDEBAR = 0x00000008;
constexpr UINT ABM_WINDOWPOSCHANGED = 0x00000009;

constexpr UINT ABN_STATECHANGE = 0x0000000;
constexpr UINT ABN_POSCHANGED = 0x0000001;
constexpr UINT ABN_FULLSCREENAPP = 0x0000002;
constexpr UINT ABN_WINDOWARRANGE = 0x0000003;

constexpr UINT ABS_AUTOHIDE = 0x0000001;
constexpr UINT ABS_ALWAYSONTOP = 0x0000002;

constexpr UINT ABE_LEFT = 0;
constexpr UINT ABE_TOP = 1;
constexpr UINT ABE_RIGHT = 2;
constexpr UINT ABE_BOTTOM = 3;

struct APPBARDATA {
  DWORD cbSize;
  HWND hWnd;
  UINT uCallbackMessage;
  UINT uEdge;
  RECT rc;
  LPARAM lParam;
};
using PAPPBARDATA = APPBARDATA*;

// The desk bar is kept by this layer: a registered bar that docks reserves its edge of the screen
// (a strut), ABM_QUERYPOS and ABM_SETPOS fit a rectangle into the work area left by the other bars,
// and each edge has at most one auto-hide bar. The other bars hear ABN_POSCHANGED when a bar's place
// changes. ABM_GETSTATE answers 0 (the desktop's own panel is neither auto-hide nor on top for us).
UINT_PTR SHAppBarMessage(DWORD message, PAPPBARDATA data);

// The notification-area icon.
constexpr DWORD NIM_ADD = 0x00000000;
constexpr DWORD NIM_MODIFY = 0x00000001;
constexpr DWORD NIM_DELETE = 0x00000002;
constexpr UINT NIF_MESSAGE = 0x00000001;
constexpr UINT NIF_ICON = 0x00000002;
constexpr UINT NIF_TIP = 0x00000004;

// The first form of the structure (152 bytes on the platform it comes from), the one the program
// fills: the tip holds at most 63 characters and its terminating zero.
struct NOTIFYICONDATAW {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  WCHAR szTip[64];
};
using PNOTIFYICONDATAW = NOTIFYICONDATAW*;

// NIM_ADD fails where the desktop has no notification area, so the caller can fall back to
// iconifying its window. Mouse input on the icon arrives as the callback message with the icon id
// in wParam and the mouse message (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONUP, ...) in lParam.
BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data);
