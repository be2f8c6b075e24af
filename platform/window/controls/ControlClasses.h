// Registration of the standard control classes and what their window procedures share: the
// per-window state kept in a window property, notifications to the parent and the colour query.
#pragma once

#include <memory>
#include <string>

#include "platform/window/DialogConstants.h"
#include "platform/window/WinUser.h"

namespace zurerer::controls {

// Registers "Edit", "Button", "Static" and the common controls once; true when this call
// registered them.
bool RegisterStandardControls();

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The per-window state of a control, owned by the window from WM_NCCREATE to WM_NCDESTROY.
template <typename State>
State* ControlState(HWND hwnd) {
  return static_cast<State*>(GetPropW(hwnd, u"ZurererControl"));
}
template <typename State>
State* CreateControlState(HWND hwnd) {
  auto* s = new State();
  SetPropW(hwnd, u"ZurererControl", s);
  return s;
}
template <typename State>
void DestroyControlState(HWND hwnd) {
  delete static_cast<State*>(RemovePropW(hwnd, u"ZurererControl"));
}

// The messages buttons and statics answer alike: no separate erase, the font they draw with, and a
// repaint when their text changes.
LRESULT ControlCommonMessage(HWND hwnd, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND to the parent: the control's id and the code, the control's handle.
void NotifyParent(HWND hwnd, UINT code);
// Asks the parent for the background brush through WM_CTLCOLOR*; the system colour brush when
// the parent answers none.
HBRUSH ControlBrush(HWND hwnd, HDC dc, UINT message, int fallbackColor);
// Draws a control's text with DrawTextW in `ink`, or, for a disabled control, embossed as menus
// show disabled items: the highlight colour one pixel right and down under the grey text.
void DrawControlText(HDC dc, const std::u16string& text, RECT r, UINT format, bool enabled, COLORREF ink);

}  // namespace zurerer::controls

namespace zurerer::controls {

// Draws an icon's mask and colour at (x, y); its size in *size when given.
void DrawControlIcon(HDC dc, HICON icon, int x, int y, SIZE* size);
// Draws a bitmap at (x, y); its size in *size when given.
void DrawControlBitmap(HDC dc, HBITMAP bitmap, int x, int y, SIZE* size);
// The size of an icon or a bitmap (image IMAGE_ICON or IMAGE_BITMAP).
SIZE ControlImageSize(HANDLE image, bool icon);

}  // namespace zurerer::controls
