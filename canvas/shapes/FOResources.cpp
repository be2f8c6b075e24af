#include "canvas/shapes/FOResources.h"

#include "platform/resource/ResourceImages.h"
#include "platform/resource/Resources.h"
#include "platform/window/WinUser.h"

HBITMAP FOLoadResourceBitmap(UINT id) { return LoadBitmapW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(id))); }

// The program's cursors are loaded once at the system cursor size and shared for the whole run.
HCURSOR FOLoadResourceCursor(UINT id) {
  return LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(static_cast<WORD>(id)));
}

HICON FOLoadResourceIcon(UINT id, int cx, int cy) {
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(static_cast<WORD>(id)), IMAGE_ICON, cx, cy, 0));
}

HCURSOR FOLoadArrowCursor() { return LoadCursorW(nullptr, IDC_ARROW); }
