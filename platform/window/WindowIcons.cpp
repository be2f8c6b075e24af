// Window icons: WM_SETICON and WM_GETICON keep a big and a small icon per window (the caller owns
// them); a top-level window shows the window manager its big icon, else its small one, else its
// class's.
#include "platform/window/Cursors.h"
#include "platform/window/WindowSystem.h"

namespace zurerer::window {

namespace {

HICON SurfaceIconOf(const Window& w) {
  for (HICON icon : {w.bigIcon, w.smallIcon, w.cls ? w.cls->icon : nullptr, w.cls ? w.cls->smallIcon : nullptr})
    if (icon && CursorImageOf(icon)) return icon;
  return nullptr;
}

}  // namespace

void ShowSurfaceIcon(const Window& w) {
  if (!IsTopLevel(w)) return;
  HICON icon = SurfaceIconOf(w);
  if (!icon) {
    Sys().backend->SetSurfaceIcon(w.handle, nullptr);
    return;
  }
  const PixelImage argb = CursorArgb(*CursorImageOf(icon));
  Sys().backend->SetSurfaceIcon(w.handle, &argb);
}

LRESULT WindowIconMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETICON) {
    if (wParam == ICON_BIG) return reinterpret_cast<LRESULT>(w.bigIcon);
    if (wParam == ICON_SMALL) return reinterpret_cast<LRESULT>(w.smallIcon);
    // The small icon the system would show: the window's, else its big one scaled down.
    return reinterpret_cast<LRESULT>(w.smallIcon ? w.smallIcon : w.bigIcon);
  }
  HICON icon = reinterpret_cast<HICON>(lParam);
  HICON& slot = wParam == ICON_BIG ? w.bigIcon : w.smallIcon;
  HICON previous = slot;
  slot = icon;
  ShowSurfaceIcon(w);
  return reinterpret_cast<LRESULT>(previous);
}

}  // namespace zurerer::window
